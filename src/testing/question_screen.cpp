#include "testing/question_screen.h"

#include "core/content_path.h"
#include "core/screen_state.h"
#include "testing/answering_area.h"
#include "testing/formatting.h"
#include "testing/testing_session.h"
#include "ui/answer_memo.h"
#include "ui/colors.h"
#include "ui/guard.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/panel.h"
#include "ui/speed_button.h"

#include <QLineEdit>
#include <QProgressBar>

QString AnsweringPictures::questionPicture(const QString& sectionName, const QString& pictureName)
{
    // Windows ignores trailing spaces of a file name; dropping them finds the same file everywhere.
    QString name = pictureName;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return QStringLiteral("Images\\") + sectionName.left(25) + QLatin1Char('\\') + name;
}

QuestionScreen::QuestionScreen(AnsweringArea& view, TestingSession& session, QObject* parent)
    : QObject(parent), view_(view), session_(session)
{
    connect(&view_, &AnsweringArea::answerClicked, this, [this](int slot) {
        if (questionOnScreen())
            guarded(&view_, [&] { ToggleAnswerMark(slot); });
    });
    connect(&view_, &AnsweringArea::confirmPressed, this, [this] {
        if (questionOnScreen())
            guarded(&view_, [&] { confirmAnswer(); });
    });
}

bool QuestionScreen::questionOnScreen() const
{
    const ScreenState state = session_.app.screenState;
    return state == TestingScreen::Answering || state == TestingScreen::Confirmed;
}

void QuestionScreen::showQuestion(int number)
{
    showPosition(number);
    if (!session_.isTest())
        session_.base.file.skipNextHeader(number);
    clearAnswers();
    fillQuestion(number);
    session_.app.screenState = TestingScreen::Answering;
}

void QuestionScreen::showPosition(int number)
{
    const int total = session_.isTest() ? QuestionLimits::TestQuestions : session_.base.questionCount;
    const int shown = session_.isTest() ? session_.currentQuestion : number;
    view_.controls().PAnswerNum->setCaption(QStringLiteral("Номер вопроса : %1/%2").arg(shown).arg(total));
}

void QuestionScreen::showTestQuestion()
{
    // The base is open only while a test question is read; a failure closes it in breakRun.
    showOrBreak([&] {
        session_.base.seekQuestion(session_.currentQuestion);
        showQuestion(session_.base.drawnNumbers[session_.currentQuestion]);
        session_.base.closeQuestionFile();
    });
}

void QuestionScreen::showOrBreak(const std::function<void()>& show)
{
    try {
        show();
    } catch (...) {
        breakRun();
        throw;
    }
}

void QuestionScreen::breakRun()
{
    // Whatever the failed step had left (the previous question's answers, its green marking, "Дальше") must not
    // be answered or judged under the new position: the screen is emptied and nothing on it acts any more.
    const AnsweringArea::Controls& c = view_.controls();
    session_.app.screenState = TestingScreen::RunBroken;
    session_.base.closeQuestionFile();
    session_.answers = {};
    session_.marks.fill(0);
    showPosition(session_.currentQuestion);
    c.MQst->clear();
    c.ImQstPic->setPicture({});
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        c.MVar[slot]->clear();
        c.PVar[slot]->hide();
    }
    ResetAnswerColours();
    c.SB_Confirm->setEnabled(false);
    c.SB_Next->setEnabled(false);
    emit runBroken();
}

void QuestionScreen::clearAnswers()
{
    const AnsweringArea::Controls& c = view_.controls();
    session_.marks.fill(0);
    for (int slot = 1; slot <= MaxAnswers; ++slot)
        c.ImAnswer[slot]->loadFile(AnsweringPictures::Unmarked);
    c.MQst->clear();
    for (int slot = 1; slot <= MaxAnswers; ++slot)
        c.MVar[slot]->clear();
    ResetAnswerColours();
}

void QuestionScreen::fillQuestion(int number)
{
    const AnsweringArea::Controls& c = view_.controls();
    const QuestionBody body = readQuestionBody(session_.base.file, number);

    c.MQst->clear();
    c.MQst->addLine(body.text);

    const QString ownPicture =
        body.hasPictureLine
            ? AnsweringPictures::questionPicture(session_.base.file.source().sectionName, body.picture)
            : QString();
    if (!ownPicture.isEmpty() && contentFileExists(ownPicture))
        c.ImQstPic->loadFile(ownPicture);
    else if (contentFileExists(AnsweringPictures::Empty))
        c.ImQstPic->loadFile(AnsweringPictures::Empty);

    AnswerSet& answers = session_.answers;
    answers.takeAnswers(body);
    // From the first panel on: a broken run hides them all.
    for (int slot = 1; slot <= MaxAnswers; ++slot)
        c.PVar[slot]->setVisible(slot <= answers.answerCount);
    for (int slot = 1; slot <= MaxAnswers; ++slot)
        c.MVar[slot]->clear();

    answers.orderIndex = drawOrderIndex(answers.answerCount, session_.random);
    answers.applyAnswerOrder();
    for (int slot = 1; slot <= answers.answerCount; ++slot)
        addAnswerLine(*c.MVar[slot], answers.answersBySlot[slot]);
}

void QuestionScreen::ToggleAnswerMark(int slot)
{
    const AnsweringArea::Controls& c = view_.controls();
    c.SB_Confirm->setEnabled(true);
    const int correctAnswers = countCorrectAnswers(session_.answers);
    toggleAnswerMark(session_.marks, slot, correctAnswers);
    if (correctAnswers == 1 && session_.marks[slot] != 0)
        for (int other = 1; other <= MaxAnswers; ++other)
            if (other != slot)
                showMark(other);
    showMark(slot);
    c.EFocus->setFocus();
}

void QuestionScreen::showMark(int slot)
{
    view_.controls().ImAnswer[slot]->loadFile(session_.marks[slot] != 0 ? AnsweringPictures::Marked
                                                                         : AnsweringPictures::Unmarked);
}

void QuestionScreen::ResetAnswerColours()
{
    const AnsweringArea::Controls& c = view_.controls();
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        c.PVar[slot]->setColor(Colors::Silver);
        c.MVar[slot]->setColor(Colors::Silver);
    }
}

void QuestionScreen::highlightCorrectAnswers()
{
    const AnsweringArea::Controls& c = view_.controls();
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        // Panels 3 to 5 are hidden for shorter questions, and their flags are left from an earlier one.
        if (slot > 2 && c.PVar[slot]->isHidden())
            continue;
        if (session_.answers.correctBySlot[slot] != 0) {
            c.PVar[slot]->setColor(Colors::Green);
            c.MVar[slot]->setColor(Colors::Green);
        }
    }
}

void QuestionScreen::confirmAnswer()
{
    const AnsweringArea::Controls& c = view_.controls();
    ResetAnswerColours();
    highlightCorrectAnswers();

    switch (session_.confirmQuestion()) {
    case Judgement::Right: c.PAnswerOk->setCaption(QString::number(session_.score.rightCount)); break;
    case Judgement::Wrong: c.PAnswerError->setCaption(QString::number(session_.score.wrongCount)); break;
    case Judgement::PartlyRight: c.PAnswerPart->setCaption(QString::number(session_.score.partCount)); break;
    }
    showLevel();

    if (!session_.isTest()) {
        c.SB_Next->setEnabled(true);
        c.SB_Confirm->setEnabled(false);
        session_.app.screenState = TestingScreen::Confirmed;
        return;
    }
    c.SB_Confirm->setEnabled(false);
    if (!session_.testComplete()) {
        ++session_.currentQuestion;
        showTestQuestion();
        return;
    }
    session_.finishTest();
    session_.app.screenState = TestingScreen::TestResults;
    emit testFinished();
}

void QuestionScreen::showLevel()
{
    const AnsweringArea::Controls& c = view_.controls();
    const float level = session_.currentSuccessPercent();
    c.P_PercentAnswerValue->setCaption(formatPercent(level));
    c.Gauge_Success->setValue(gaugeValue(level));
}
