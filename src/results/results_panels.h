#pragma once
// The two results panels: PResult_EducationDown after self-training, PResult_TestDown after a test.
// They share one build from a table of names and places and differ in their buttons and the pass/fail line.
// The main window puts them into the testing module's frame and connects their buttons.

#include "results/results_text.h"
#include "ui/panel.h"

#include <vector>

class SpeedButton;
struct TestRecord;

class ResultsPanel : public Panel {
    Q_OBJECT
public:
    // Makes the panel visible and fills its lines.
    void showResults(const TestRecord& record, const QString& sectionName, const RunSummary& summary);

signals:
    // A mouse button pressed on "Продолжить " or "Выход".
    void continuePressed();
    void exitPressed();

protected:
    struct ButtonPlace {
        const char* name;
        const char* caption;
        QRect geometry;
    };
    struct Design {
        const char* objectName;
        QSize size;
        const char* titleName;
        const char* title;
        const char* bottomName;
        std::vector<ButtonPlace> buttons;
        const char* continueName;
        const char* exitName;
        const char* innerName;
        QRect inner;
        std::vector<const char*> lineNames;   // name, section, right, wrong, part, level, time
        std::vector<int> lineTops;
    };
    ResultsPanel(QWidget* parent, const Design& design);
    SpeedButton* button(const char* objectName) const;
    Panel* timeLine() const { return lines_.back(); }

private:
    std::vector<Panel*> lines_;
};

class SelfTrainingResultsPanel : public ResultsPanel {
    Q_OBJECT
public:
    explicit SelfTrainingResultsPanel(QWidget* parent);
    void showSelfTrainingResults(const TestRecord& record, const QString& sectionName, const RunSummary& summary);
};

class TestResultsPanel : public ResultsPanel {
    Q_OBJECT
public:
    explicit TestResultsPanel(QWidget* parent);
    // The lines, then the pass/fail line by the rule the protocol and the review judge by (pass_rules.h).
    void showTestResults(const TestRecord& record, const QString& sectionName, const RunSummary& summary);

signals:
    // "Сохранить результат" waits for a completed click, so a press that slides off the button saves nothing.
    void saveClicked();
    // A mouse button pressed on "Просмотр теста".
    void reviewPressed();

private:
    Panel* verdictLine_;
};
