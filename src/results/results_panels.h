#pragma once
// The two results panels: PResult_EducationDown after self-training, PResult_TestDown after a test.
// They share one build from a table of names and places and differ in their buttons and the pass/fail line.

#include "app/widgets/panel.h"
#include "results/results_text.h"

#include <vector>

class SpeedButton;
struct TestRecord;

class ResultsPanel : public Panel {
    Q_OBJECT
public:
    // Makes the panel visible and fills its lines.
    void showResults(const TestRecord& record, const QString& sectionName, const RunSummary& summary);
    SpeedButton* button(const QString& objectName) const;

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
        const char* innerName;
        QRect inner;
        std::vector<const char*> lineNames;   // name, section, right, wrong, part, level, time
        std::vector<int> lineTops;
    };
    ResultsPanel(QWidget* parent, const Design& design);

    std::vector<Panel*> lines_;
};

class SelfTrainingResultsPanel : public ResultsPanel {
    Q_OBJECT
public:
    explicit SelfTrainingResultsPanel(QWidget* parent);
    // ShowSelfTrainingResults
    void ShowSelfTrainingResults(const TestRecord& record, const QString& sectionName, const RunSummary& summary);
};

class TestResultsPanel : public ResultsPanel {
    Q_OBJECT
public:
    explicit TestResultsPanel(QWidget* parent);
    // ShowTestResults: the lines, then the pass/fail line judged on the level itself.
    void ShowTestResults(const TestRecord& record, const QString& sectionName, const RunSummary& summary);

private:
    Panel* PResult_Success;
};
