#pragma once
// The way through the testing module: start panel, choice of mode, names, the run, its results panel, and the ways
// back to the contents page; with the focus keeper and the test clock. Every handler runs through `guarded`.

#include "testing/run_summary.h"

#include <QObject>
#include <functional>

class QWidget;
class QuestionScreen;
class TestingFrame;
class TestingSession;

class TestingFlow : public QObject {
    Q_OBJECT
public:
    // `loadPagePicture` shows the page ScreenState names; `dialogParent` owns the message and error boxes.
    TestingFlow(TestingFrame& frame, TestingSession& session, QuestionScreen& screen,
                std::function<void()> loadPagePicture, QWidget* dialogParent);

    void startSelfTraining();
    void startTest();
    void nextSelfTrainingQuestion();

    // Event handlers of the module's buttons and of the two timers.
    void SB_TestStartMouseDown();
    void SB_OptionsOKMouseDown();
    void SB_NameOKMouseDown();
    void SB_NextMouseDown();
    void P_TestExitMouseDown();
    void TimerTest_100Timer();
    void TimerTest_1000Timer();

public slots:
    // The buttons of the results panels, which the main window connects: "Продолжить " starts the next run of the
    // same mode (refusal checks first, then the panel hides); "Выход" leaves for the contents page.
    void onSelfTrainingContinuePressed();
    void onSelfTrainingExitPressed();
    void onTestContinuePressed();
    void onTestExitPressed();

signals:
    // The run is over and its results panel is to be shown, with the record holding the finished test.
    void selfTrainingFinished(const RunSummary& summary);
    void testFinished(const RunSummary& summary);

private:
    // Shows the refusal, or the error of a base that cannot be opened, before anything changes; false if refused.
    bool runCanStart();
    void storeNames();
    RunSummary runSummary() const;
    // ScreenState 5 and its page picture, after the module's frame has been hidden.
    void backToContents();

    TestingFrame& frame_;
    TestingSession& session_;
    QuestionScreen& screen_;
    std::function<void()> loadPagePicture_;
    QWidget* dialogParent_;
};
