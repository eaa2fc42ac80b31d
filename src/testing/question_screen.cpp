/*
 * Puts the run's question on the AnsweringArea and handles the clicks on it. All run state is
 * shared through session_: the base handle, the answers and marks, the score, currentQuestion and
 * the screen state. In a test, the base must be positioned on the drawn question before
 * showQuestion reads its body. In self-training, showQuestion reads the next header itself from
 * the base, which stays open. The view's clicks reach toggleMark and confirmAnswer only while the
 * state is Answering or Confirmed. Any failure while a question is shown goes through showOrBreak
 * to breakRun, which empties the screen and sets RunBroken.
 */
#include "testing/question_screen.h"

#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/screen_state.h"
#include "testing/answering_area.h"
#include "testing/formatting.h"
#include "testing/testing_session.h"
#include "ui/guard.h"

QString AnsweringPictures::questionPicture(const QString& sectionName, const QString& pictureName)
{
    // Windows ignores trailing spaces of a file name; dropping them finds the same file everywhere.
    QString name = pictureName;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    // For section "Physics" and the name "p1.bmp  ", the result is "Images\Physics\p1.bmp".
    return QStringLiteral("Images\\") + sectionName.left(25) + QLatin1Char('\\') + name;
}

QuestionScreen::QuestionScreen(AnsweringArea& view, TestingSession& session, QObject* parent)
    : QObject(parent), view_(view), session_(session)
{
    connect(&view_, &AnsweringArea::answerClicked, this, &QuestionScreen::onAnswerClicked);
    connect(&view_, &AnsweringArea::confirmPressed, this, &QuestionScreen::onConfirmPressed);
}

void QuestionScreen::onAnswerClicked(int slot)
{
    if (questionOnScreen())
        guarded(&view_, [&] { toggleMark(slot); });
}

void QuestionScreen::onConfirmPressed()
{
    if (questionOnScreen())
        guarded(&view_, [&] { confirmAnswer(); });
}

bool QuestionScreen::questionOnScreen() const
{
    const ScreenState state = session_.app.screenState;
    return state == TestingScreen::Answering || state == TestingScreen::Confirmed;
}

void QuestionScreen::showQuestion(int number)
{
    showPosition(number);
    // A test's base was already positioned after the header by seekQuestion, so only self-training
    // passes over a header here.
    if (!session_.isTest())
        session_.base.file.skipNextHeader(number);
    clearAnswers();
    fillQuestion(number);
    // The state becomes Answering only after the body has been read and shown, so a throw above
    // leaves it unchanged for breakRun to replace.
    session_.app.screenState = TestingScreen::Answering;
}

void QuestionScreen::showPosition(int number)
{
    // In a test, the third question shows "3/10" whatever base number was drawn for it.
    const int total = session_.isTest() ? QuestionLimits::TestQuestions : session_.base.questionCount;
    const int shown = session_.isTest() ? session_.currentQuestion : number;
    view_.showPosition(QStringLiteral("Номер вопроса : %1/%2").arg(shown).arg(total));
}

void QuestionScreen::showTestQuestion()
{
    // The base is open only while a test question is read; a failure closes it in breakRun.
    showOrBreak([&] {
        // seekQuestion reopens the base, and the drawn number that follows is used only for the
        // position caption and for error messages.
        session_.base.seekQuestion(session_.currentQuestion);
        showQuestion(session_.base.drawnNumbers[session_.currentQuestion]);
        session_.base.closeQuestionFile();
    });
}

void QuestionScreen::showOrBreak(const std::function<void()>& show)
{
    // catch (...) breaks the run for any exception, not only PosterError, and the rethrow keeps
    // the original error for the caller.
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
    session_.app.screenState = TestingScreen::RunBroken;
    session_.base.closeQuestionFile();
    // Emptying answers and marks leaves nothing that a later confirm could judge.
    session_.answers = {};
    session_.marks.fill(0);
    showPosition(session_.currentQuestion);
    view_.clearQuestion();
    view_.showPicture({});
    view_.showAnswers({});
    view_.resetAnswerColours();
    view_.setConfirmEnabled(false);
    view_.setNextEnabled(false);
    emit runBroken();
}

void QuestionScreen::clearAnswers()
{
    session_.marks.fill(0);
    // All five slots are reset, not just answerCount of them, so a mark from an earlier question
    // with more answers cannot stay visible.
    for (int slot = 1; slot <= MaxAnswers; ++slot)
        view_.setMarkPicture(slot, readContentPicture(AnsweringPictures::Unmarked));
    view_.clearQuestion();
    view_.clearAnswers();
    view_.resetAnswerColours();
}

void QuestionScreen::fillQuestion(int number)
{
    const QuestionBody body = readQuestionBody(session_.base.file, number);

    view_.showQuestion(body.text);

    const QString ownPicture =
        body.hasPictureLine
            ? AnsweringPictures::questionPicture(session_.base.file.source().sectionName, body.picture)
            : QString();
    // The question's own picture is used only when it has a picture line and the file exists.
    // Otherwise EmptyPic is shown if it exists; if neither exists, showPicture is not called at
    // all.
    if (!ownPicture.isEmpty() && contentFileExists(ownPicture))
        view_.showPicture(readContentPicture(ownPicture));
    else if (contentFileExists(AnsweringPictures::Empty))
        view_.showPicture(readContentPicture(AnsweringPictures::Empty));

    AnswerSet& answers = session_.answers;
    answers.takeAnswers(body);
    // A random order index is drawn for this question's answer count; applyAnswerOrder uses it to
    // fill answersBySlot, and a test records it in its record.
    answers.orderIndex = drawOrderIndex(answers.answerCount, session_.random);
    answers.applyAnswerOrder();
    QStringList bySlot;
    for (int slot = 1; slot <= answers.answerCount; ++slot)
        bySlot << answers.answersBySlot[slot];
    view_.showAnswers(bySlot);
}

void QuestionScreen::toggleMark(int slot)
{
    view_.setConfirmEnabled(true);
    const int correctAnswers = countCorrectAnswers(session_.answers);
    toggleAnswerMark(session_.marks, slot, correctAnswers);
    // With a single correct answer, setting one mark can change the others, so every other slot's
    // picture is read again. Clearing a mark touches only its own slot.
    if (correctAnswers == 1 && session_.marks[slot] != 0)
        for (int other = 1; other <= MaxAnswers; ++other)
            if (other != slot)
                showMark(other);
    showMark(slot);
    view_.keepFocus();
}

void QuestionScreen::showMark(int slot)
{
    view_.setMarkPicture(slot, readContentPicture(session_.marks[slot] != 0 ? AnsweringPictures::Marked
                                                                           : AnsweringPictures::Unmarked));
}

void QuestionScreen::highlightCorrectAnswers() { view_.highlightCorrect(session_.answers.correctBySlot); }

void QuestionScreen::confirmAnswer()
{
    view_.resetAnswerColours();
    // Colours are reset first so that only this question's correct slots end up highlighted.
    highlightCorrectAnswers();

    const Judgement judgement = session_.confirmQuestion();
    const RunScore& score = session_.score;
    // Only the counter that belongs to the judgement is shown, for example wrongCount after a
    // Wrong answer.
    view_.showCount(judgement, judgement == Judgement::Right   ? score.rightCount
                               : judgement == Judgement::Wrong ? score.wrongCount
                                                               : score.partCount);
    showLevel();

    if (!session_.isTest()) {
        view_.setNextEnabled(true);
        view_.setConfirmEnabled(false);
        session_.app.screenState = TestingScreen::Confirmed;
        return;
    }
    view_.setConfirmEnabled(false);
    // The signal is sent before currentQuestion moves on, so its receivers see the position that
    // was just confirmed.
    emit testQuestionConfirmed(session_.currentQuestion);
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
    const float level = session_.currentSuccessPercent();
    view_.showLevel(formatPercent(level), gaugeValue(level));
}
