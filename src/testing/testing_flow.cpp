/*
 * Drives the testing module from the start panel to the end of a run, reacting to signals from the
 * frame, its inner screens and the question screen. Start leads to the options dialog; its OK
 * stores the mode and opens the name dialog. That dialog's OK checks the names and the base, then
 * starts a test or a self-training run. Run state lives in the TestingSession, while the flow sets
 * the screen state, the answering area's buttons and the clock. Most handlers run inside guarded,
 * with dialogParent_ as the parent of message and error boxes.
 */
#include "testing/testing_flow.h"

#include "core/screen_state.h"
#include "testing/answering_area.h"
#include "testing/formatting.h"
#include "testing/name_dialog.h"
#include "testing/options_dialog.h"
#include "testing/question_screen.h"
#include "testing/start_panel.h"
#include "testing/test_record.h"
#include "testing/test_start.h"
#include "testing/testing_frame.h"
#include "testing/testing_session.h"
#include "testing/time_limit.h"
#include "ui/dialogs.h"
#include "ui/guard.h"


// Connects the start, options and name dialogs, the exit cross and the answering area's next
// button to the private slots. A confirmed test question is forwarded unchanged as this object's
// own signal.
TestingFlow::TestingFlow(TestingFrame& frame, TestingSession& session, QuestionScreen& screen,
                         std::function<void()> loadPagePicture, QWidget* dialogParent)
    : QObject(dialogParent), frame_(frame), session_(session), screen_(screen),
      loadPagePicture_(std::move(loadPagePicture)), dialogParent_(dialogParent)
{
    connect(frame_.startPanel(), &StartPanel::startPressed, this, &TestingFlow::onStartPressed);
    connect(frame_.optionsDialog(), &OptionsDialog::okPressed, this, &TestingFlow::onOptionsOkPressed);
    connect(frame_.nameDialog(), &NameDialog::okPressed, this, &TestingFlow::onNamesOkPressed);
    connect(&frame_, &TestingFrame::exitCrossPressed, this, &TestingFlow::onExitCrossPressed);
    connect(frame_.answeringArea(), &AnsweringArea::nextPressed, this, &TestingFlow::onNextPressed);
    connect(&screen_, &QuestionScreen::testQuestionConfirmed, this, &TestingFlow::testQuestionConfirmed);
    // The summary is built when the screen reports the end, so it carries the counters and seconds
    // of the finished test.
    connect(&screen_, &QuestionScreen::testFinished, this,
            [this] { guarded(dialogParent_, [&] { emit testFinished(runSummary()); }); });
    // The exit cross is hidden during a test; a run broken by a question that cannot be shown ends only through it.
    connect(&screen_, &QuestionScreen::runBroken, this, [this] { frame_.setExitCrossVisible(true); });
}

void TestingFlow::startSelfTraining()
{
    AnsweringArea& area = *frame_.answeringArea();
    frame_.showTitle(QStringLiteral("Самоподготовка"));
    session_.resetRun();
    session_.app.screenState = TestingScreen::Answering;
    screen_.showOrBreak([&] {
        session_.base.openQuestionFile();
        area.resetGauge();
        session_.currentQuestion = 1;
        screen_.showQuestion(1);
    });
    // Self-training starts with Confirm enabled and Next disabled; nextSelfTrainingQuestion
    // restores this pair after each step.
    area.setConfirmVisible(true);
    area.setConfirmEnabled(true);
    area.setNextVisible(true);
    area.setNextEnabled(false);
    // Seconds restart at zero once the state is Answering; onClockTick adds to them only while the
    // screen state lets the clock run.
    session_.app.testSeconds = 0;
    showClock();
}

void TestingFlow::startTest()
{
    AnsweringArea& area = *frame_.answeringArea();
    TestRecord& record = session_.record;
    frame_.showTitle(QStringLiteral("Тестирование"));
    session_.resetRun();
    session_.app.screenState = TestingScreen::Answering;
    // The start is kept in UTC; the record's date and time texts are made from its local time.
    session_.testStartedAt = QDateTime::currentDateTimeUtc();
    beginTestRecord(record, session_.testStartedAt.toLocalTime(), session_.base.file.source().sectionName);
    area.resetGauge();
    session_.base.drawQuestionNumbers();
    // The drawn numbers go into the record right after the draw, before testStarted is emitted.
    record.questionNumbers = session_.base.drawnNumbers;
    // A test always counts the fixed number of test questions, whatever the size of the base.
    record.questionTotal = QuestionLimits::TestQuestions;
    session_.currentQuestion = 1;
    // Before the first question shows: a run broken by it is a test begun all the same.
    emit testStarted();
    screen_.showTestQuestion();
    area.setConfirmVisible(true);
    // In a test, Confirm starts disabled and Next is hidden.
    area.setConfirmEnabled(false);
    area.setNextVisible(false);
    session_.app.testSeconds = 0;
    showClock();
}

void TestingFlow::nextSelfTrainingQuestion()
{
    AnsweringArea& area = *frame_.answeringArea();
    // Example: with questionCount 12 and currentQuestion 12, the else branch closes the file and
    // reports the results instead of showing question 13.
    if (session_.currentQuestion < session_.base.questionCount) {
        ++session_.currentQuestion;
        screen_.showOrBreak([&] { screen_.showQuestion(session_.currentQuestion); });
    } else {
        session_.base.closeQuestionFile();
        session_.app.screenState = TestingScreen::SelfTrainingResults;
        emit selfTrainingFinished(runSummary());
    }
    // Runs after either branch, so the end of a run also leaves Next disabled and Confirm enabled.
    area.setNextEnabled(false);
    area.setConfirmEnabled(true);
}

void TestingFlow::onStartPressed()
{
    guarded(dialogParent_, [&] {
        session_.app.screenState = TestingScreen::Options;
        frame_.startPanel()->hide();
        frame_.optionsDialog()->show();
    });
}

void TestingFlow::onOptionsOkPressed()
{
    guarded(dialogParent_, [&] {
        TestRecord& record = session_.record;
        NameDialog* names = frame_.nameDialog();
        // The mode is stored before the name dialog shows, so the isTest() checks in the later
        // steps see the new choice.
        session_.app.workMode = frame_.optionsDialog()->chosenMode();
        session_.app.screenState = TestingScreen::Names;
        frame_.optionsDialog()->hide();
        names->show();
        // Both the dialog's fields and the record's person fields are cleared, so the previous
        // person's names and group do not carry into the next run.
        names->clearNames();
        record.surname.clear();
        record.firstName.clear();
        record.patronymic.clear();
        record.group.clear();
    });
}

void TestingFlow::onNamesOkPressed()
{
    guarded(dialogParent_, [&] {
        NameDialog* names = frame_.nameDialog();
        // If focusMissingName returns true, nothing else happens and the dialog stays up.
        if (names->focusMissingName())
            return;
        // Refusal is checked before names are stored or the dialog hides, so a refused run leaves
        // the dialog as it was.
        if (!runCanStart())
            return;
        storeNames();
        names->hide();
        session_.app.screenState = TestingScreen::Answering;
        frame_.answeringArea()->show();
        if (session_.isTest()) {
            startTest();
            frame_.setExitCrossVisible(false);
        } else {
            startSelfTraining();
            frame_.setExitCrossVisible(true);
        }
    });
}

bool TestingFlow::runCanStart()
{
    // Self-training is checked against the count taken at start-up; the base must still be there to walk through.
    if (!session_.isTest())
        QuestionFile(session_.base.file.source()).open();
    // An empty refusal lets the run start. Otherwise the text is shown as a plain message and
    // nothing else changes.
    if (const QString refusal = session_.startRefusal(session_.app.workMode); !refusal.isEmpty()) {
        Dialogs::showMessage(dialogParent_, refusal);
        return false;
    }
    return true;
}

void TestingFlow::storeNames()
{
    const PersonNames names = frame_.nameDialog()->names();
    TestRecord& record = session_.record;
    // Each of the four fields is cut to NameCapacity, 20 characters, by storeText.
    storeText(record.surname, names.surname, TestRecord::NameCapacity);
    storeText(record.firstName, names.firstName, TestRecord::NameCapacity);
    storeText(record.patronymic, names.patronymic, TestRecord::NameCapacity);
    storeText(record.group, names.group, TestRecord::NameCapacity);
}

void TestingFlow::onNextPressed()
{
    // Checked outside guarded: after a broken run, Next does nothing at all.
    if (session_.app.screenState == TestingScreen::RunBroken)
        return;
    guarded(dialogParent_, [&] { nextSelfTrainingQuestion(); });
}

void TestingFlow::onSelfTrainingContinuePressed()
{
    guarded(dialogParent_, [&] {
        if (!runCanStart())
            return;
        // Hidden only after the refusal check, so a refused continue leaves the results panel on
        // screen.
        frame_.selfTrainingResults()->hide();
        startSelfTraining();
    });
}

void TestingFlow::onSelfTrainingExitPressed()
{
    guarded(dialogParent_, [&] {
        frame_.selfTrainingResults()->hide();
        frame_.hide();
        // Unlike the test exit, leaving self-training closes the question file.
        session_.base.closeQuestionFile();
        backToContents();
    });
}

void TestingFlow::onTestContinuePressed()
{
    guarded(dialogParent_, [&] {
        if (!runCanStart())
            return;
        // As with self-training, a refused continue keeps the test results panel up.
        frame_.testResults()->hide();
        startTest();
    });
}

void TestingFlow::onTestExitPressed()
{
    guarded(dialogParent_, [&] {
        frame_.testResults()->hide();
        frame_.hide();
        backToContents();
    });
}

void TestingFlow::onExitCrossPressed()
{
    guarded(dialogParent_, [&] {
        // The cross can be pressed on any inner screen, so all of them are hidden and the question
        // file closed.
        frame_.selfTrainingResults()->hide();
        frame_.hide();
        frame_.hideTestPanels();
        session_.base.closeQuestionFile();
        backToContents();
    });
}

void TestingFlow::backToContents()
{
    // The state is set first because the callback shows the page this state names.
    session_.app.screenState = ScreenState::page(ContentsPage);
    loadPagePicture_();
}

void TestingFlow::onFocusTimer()
{
    guarded(dialogParent_, [&] {
        // Visibility as set on the panels themselves: the window may be hidden or not yet shown.
        if (!frame_.isHidden() && !frame_.answeringArea()->isHidden())
            frame_.answeringArea()->keepFocus();
    });
}

void TestingFlow::onClockTick()
{
    guarded(dialogParent_, [&] {
        AppState& app = session_.app;
        // A tick counts only when the screen state says the clock runs; otherwise not even the
        // caption is redrawn.
        if (!app.screenState.clockRuns())
            return;
        ++app.testSeconds;
        showClock();
    });
}

void TestingFlow::showClock()
{
    const qint32 seconds = session_.app.testSeconds;
    // Self-training has no time limit; a test shows the moment it runs past its limit, which fails it.
    frame_.answeringArea()->showClock(QStringLiteral("Время теста ") + formatSeconds(seconds),
                                      session_.isTest() && pastTimeLimit(seconds));
}

RunSummary TestingFlow::runSummary() const
{
    const RunScore& score = session_.score;
    // The success percent covers questions 1..currentQuestion.
    return {score.rightCount, score.wrongCount, score.partCount, session_.app.testSeconds,
            session_.currentSuccessPercent()};
}
