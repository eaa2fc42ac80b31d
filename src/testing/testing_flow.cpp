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
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/speed_button.h"

#include <QLineEdit>
#include <QProgressBar>

TestingFlow::TestingFlow(TestingFrame& frame, TestingSession& session, QuestionScreen& screen,
                         std::function<void()> loadPagePicture, QWidget* dialogParent)
    : QObject(dialogParent), frame_(frame), session_(session), screen_(screen),
      loadPagePicture_(std::move(loadPagePicture)), dialogParent_(dialogParent)
{
    auto onPress = [this](SpeedButton* button, void (TestingFlow::*handler)()) {
        Q_ASSERT(button);
        connect(button, &SpeedButton::mouseDown, this, handler);
    };
    onPress(frame_.startPanel()->startButton(), &TestingFlow::SB_TestStartMouseDown);
    onPress(frame_.optionsDialog()->okButton(), &TestingFlow::SB_OptionsOKMouseDown);
    onPress(frame_.nameDialog()->okButton(), &TestingFlow::SB_NameOKMouseDown);
    connect(frame_.exitCross(), &Panel::mouseDown, this, &TestingFlow::P_TestExitMouseDown);
    connect(frame_.answeringArea(), &AnsweringArea::nextPressed, this, &TestingFlow::SB_NextMouseDown);
    connect(&screen_, &QuestionScreen::testFinished, this,
            [this] { guarded(dialogParent_, [&] { emit testFinished(runSummary()); }); });
    // The exit cross is hidden during a test; a run broken by a question that cannot be shown ends only through it.
    connect(&screen_, &QuestionScreen::runBroken, this, [this] { frame_.exitCross()->show(); });
}

void TestingFlow::startSelfTraining()
{
    const AnsweringArea::Controls& c = frame_.answeringArea()->controls();
    frame_.title()->setCaption(QStringLiteral("Самоподготовка"));
    session_.resetRun();
    session_.app.screenState = TestingScreen::Answering;
    screen_.showOrBreak([&] {
        session_.base.openQuestionFile();
        c.Gauge_Success->setValue(0);
        session_.currentQuestion = 1;
        screen_.showQuestion(1);
    });
    c.SB_Confirm->show();
    c.SB_Confirm->setEnabled(true);
    c.SB_Next->show();
    c.SB_Next->setEnabled(false);
    session_.app.testSeconds = 0;
}

void TestingFlow::startTest()
{
    const AnsweringArea::Controls& c = frame_.answeringArea()->controls();
    TestRecord& record = session_.record;
    frame_.title()->setCaption(QStringLiteral("Тестирование"));
    session_.resetRun();
    session_.app.screenState = TestingScreen::Answering;
    beginTestRecord(record, QDateTime::currentDateTime(), session_.base.file.source().sectionName);
    c.Gauge_Success->setValue(0);
    session_.base.drawQuestionNumbers();
    record.questionNumbers = session_.base.drawnNumbers;
    record.questionTotal = QuestionLimits::TestQuestions;
    session_.currentQuestion = 1;
    screen_.showTestQuestion();
    c.SB_Confirm->show();
    c.SB_Confirm->setEnabled(false);
    c.SB_Next->hide();
    session_.app.testSeconds = 0;
}

void TestingFlow::nextSelfTrainingQuestion()
{
    const AnsweringArea::Controls& c = frame_.answeringArea()->controls();
    if (session_.currentQuestion < session_.base.questionCount) {
        ++session_.currentQuestion;
        screen_.showOrBreak([&] { screen_.showQuestion(session_.currentQuestion); });
    } else {
        session_.base.closeQuestionFile();
        session_.app.screenState = TestingScreen::SelfTrainingResults;
        emit selfTrainingFinished(runSummary());
    }
    c.SB_Next->setEnabled(false);
    c.SB_Confirm->setEnabled(true);
}

void TestingFlow::SB_TestStartMouseDown()
{
    guarded(dialogParent_, [&] {
        session_.app.screenState = TestingScreen::Options;
        frame_.startPanel()->hide();
        frame_.optionsDialog()->show();
    });
}

void TestingFlow::SB_OptionsOKMouseDown()
{
    guarded(dialogParent_, [&] {
        TestRecord& record = session_.record;
        NameDialog* names = frame_.nameDialog();
        session_.app.workMode = frame_.optionsDialog()->chosenMode();
        session_.app.screenState = TestingScreen::Names;
        frame_.optionsDialog()->hide();
        names->show();
        names->edit(1)->clear();
        names->edit(1)->setFocus();
        record.surname.clear();
        names->edit(2)->clear();
        record.firstName.clear();
        names->edit(3)->clear();
        record.patronymic.clear();
        names->edit(4)->clear();
        record.group.clear();
    });
}

void TestingFlow::SB_NameOKMouseDown()
{
    guarded(dialogParent_, [&] {
        NameDialog* names = frame_.nameDialog();
        // Only a text without any character is missing: spaces count, nothing is trimmed.
        for (int number = 1; number <= 3; ++number) {
            if (names->edit(number)->text().isEmpty()) {
                names->edit(number)->setFocus();
                return;
            }
        }
        if (!runCanStart())
            return;
        storeNames();
        names->hide();
        session_.app.screenState = TestingScreen::Answering;
        frame_.answeringArea()->show();
        if (session_.isTest()) {
            startTest();
            frame_.exitCross()->hide();
        } else {
            startSelfTraining();
            frame_.exitCross()->show();
        }
    });
}

bool TestingFlow::runCanStart()
{
    // Self-training is checked against the count taken at start-up; the base must still be there to walk through.
    if (!session_.isTest())
        QuestionFile(session_.base.file.source()).open();
    if (const QString refusal = session_.startRefusal(session_.app.workMode); !refusal.isEmpty()) {
        Dialogs::showMessage(dialogParent_, refusal);
        return false;
    }
    return true;
}

void TestingFlow::storeNames()
{
    const NameDialog* names = frame_.nameDialog();
    TestRecord& record = session_.record;
    storeText(record.surname, names->edit(1)->text(), TestRecord::NameCapacity);
    storeText(record.firstName, names->edit(2)->text(), TestRecord::NameCapacity);
    storeText(record.patronymic, names->edit(3)->text(), TestRecord::NameCapacity);
    storeText(record.group, names->edit(4)->text(), TestRecord::NameCapacity);
}

void TestingFlow::SB_NextMouseDown()
{
    if (session_.app.screenState == TestingScreen::RunBroken)
        return;
    guarded(dialogParent_, [&] { nextSelfTrainingQuestion(); });
}

void TestingFlow::onSelfTrainingContinuePressed()
{
    guarded(dialogParent_, [&] {
        if (!runCanStart())
            return;
        frame_.selfTrainingResults()->hide();
        startSelfTraining();
    });
}

void TestingFlow::onSelfTrainingExitPressed()
{
    guarded(dialogParent_, [&] {
        frame_.selfTrainingResults()->hide();
        frame_.hide();
        session_.base.closeQuestionFile();
        backToContents();
    });
}

void TestingFlow::onTestContinuePressed()
{
    guarded(dialogParent_, [&] {
        if (!runCanStart())
            return;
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

void TestingFlow::P_TestExitMouseDown()
{
    guarded(dialogParent_, [&] {
        frame_.selfTrainingResults()->hide();
        frame_.hide();
        frame_.hideTestPanels();
        session_.base.closeQuestionFile();
        backToContents();
    });
}

void TestingFlow::backToContents()
{
    session_.app.screenState = ScreenState::page(ContentsPage);
    loadPagePicture_();
}

void TestingFlow::TimerTest_100Timer()
{
    guarded(dialogParent_, [&] {
        // Visibility as set on the panels themselves: the window may be hidden or not yet shown.
        QLineEdit* focusBox = frame_.answeringArea()->focusBox();
        if (!frame_.isHidden() && !frame_.answeringArea()->isHidden() && !focusBox->hasFocus())
            focusBox->setFocus();
    });
}

void TestingFlow::TimerTest_1000Timer()
{
    guarded(dialogParent_, [&] {
        AppState& app = session_.app;
        if (!app.screenState.clockRuns())
            return;
        ++app.testSeconds;
        frame_.answeringArea()->controls().PTestTime->setCaption(QStringLiteral("Время теста ")
                                                                 + formatSeconds(app.testSeconds));
    });
}

RunSummary TestingFlow::runSummary() const
{
    const RunScore& score = session_.score;
    return {score.rightCount, score.wrongCount, score.partCount, session_.app.testSeconds,
            session_.currentSuccessPercent()};
}
