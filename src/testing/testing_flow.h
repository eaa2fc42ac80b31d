#pragma once
// The way through the testing module: start panel, choice of mode, names, the run, the end of the run, and the ways
// back to the contents page; with the focus keeper and the test clock. Every handler runs through `guarded`.
// The results panels are not the module's: the end of a run is a signal, and the panels' buttons come back as slots.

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
    // `loadPagePicture` shows the page the screen state names; `dialogParent` owns the message and error boxes.
    TestingFlow(TestingFrame& frame, TestingSession& session, QuestionScreen& screen,
                std::function<void()> loadPagePicture, QWidget* dialogParent);

    void startSelfTraining();
    void startTest();
    void nextSelfTrainingQuestion();

public slots:
    // The two timers of the main window: every 100 ms the focus goes back to the answering area's focus box while
    // the area is up; every second the clock counts while a question is on screen.
    void onFocusTimer();
    void onClockTick();

    // The buttons of the results panels, which the main window connects: "Продолжить " starts the next run of the
    // same mode (refusal checks first, then the panel hides); "Выход" leaves for the contents page.
    void onSelfTrainingContinuePressed();
    void onSelfTrainingExitPressed();
    void onTestContinuePressed();
    void onTestExitPressed();

signals:
    // A test has begun: the record holds the person, its date, time and name and the questions drawn.
    void testStarted();
    // A test question has been confirmed: the record holds its answer, the session the scores so far.
    void testQuestionConfirmed(int position);
    // The run is over and its results panel is to be shown, with the record holding the finished test.
    void selfTrainingFinished(const RunSummary& summary);
    void testFinished(const RunSummary& summary);

private slots:
    void onStartPressed();
    void onOptionsOkPressed();
    void onNamesOkPressed();
    void onNextPressed();
    void onExitCrossPressed();

private:
    // Shows the refusal, or the error of a base that cannot be opened, before anything changes; false if refused.
    bool runCanStart();
    void storeNames();
    RunSummary runSummary() const;
    // The clock caption from the run's seconds, so that a new run shows its own time from its start.
    void showClock();
    // The contents page and its picture, after the module's frame has been hidden.
    void backToContents();

    TestingFrame& frame_;
    TestingSession& session_;
    QuestionScreen& screen_;
    std::function<void()> loadPagePicture_;
    QWidget* dialogParent_;
};
