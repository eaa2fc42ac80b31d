/*
 * Drives the review screen from the record: onReviewPressed opens it at question 1, number clicks
 * switch questions and "Закрыть" hides it again. Each question display empties the view, reads the
 * question afresh from the base named by source_, then adds the text, answers, ticks and picture
 * in that order. selected_ is shared state: showAnswers takes the recorded answer order of
 * selected_ rather than of its own argument, so both callers set selected_ before calling
 * showQuestion.
 */
#include "results/test_review.h"

#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/screen_state.h"
#include "results/review_screen.h"
#include "testing/question_screen.h"
#include "testing/scoring.h"
#include "testing/test_record.h"
#include "ui/colors.h"
#include "ui/guard.h"

TestReview::TestReview(ReviewScreen& view, AppState& app, const TestRecord& record, QuestionBaseSource source,
                       QObject* parent)
    : QObject(parent), view_(view), app_(app), record_(record), source_(std::move(source))
{
    connect(&view_, &ReviewScreen::numberClicked, this, &TestReview::onNumberClicked);
    connect(&view_, &ReviewScreen::closePressed, this, &TestReview::onClosePressed);
}

void TestReview::onReviewPressed()
{
    guarded(&view_, [this] {
        app_.screenState = TestingScreen::Review;
        view_.show();
        view_.raise();
        view_.showHeader(reviewHeader(record_));

        selected_ = 1;
        showQuestion(selected_);
        // After the question: when the base cannot be read the buttons keep their earlier colours.
        colourNumberButtons();
    });
}

void TestReview::onNumberClicked(int k)
{
    guarded(&view_, [&] {
        selected_ = quint16(k);
        showQuestion(k);
    });
}

void TestReview::onClosePressed()
{
    guarded(&view_, [this] {
        app_.screenState = TestingScreen::TestResults;
        view_.hide();
    });
}

void TestReview::showQuestion(int k)
{
    view_.clearQuestion();

    // Read before any line is added, so the missing flag decides which lines follow.
    readQuestion(k);

    view_.addQuestionLine(QStringLiteral("Вопрос: ") + QString::number(k));
    if (question_.missing) {
        // A base changed since the test: the question is gone, and with it its answers and marks.
        view_.addQuestionLine(missingQuestionText(record_.questionNumbers[k]));
    } else {
        view_.addQuestionLine(question_.text);
        // A recorded answer count outside 2..MaxAnswers shows no answer boxes, though the ticks
        // are still shown.
        if (const int n = record_.answerCounts[k]; n >= 2 && n <= MaxAnswers)
            showAnswers(n);
        showTicks(k);
    }
    loadPicture();
}

void TestReview::readQuestion(int k)
{
    question_ = {};
    // With no questions recorded, question_ stays default-constructed and no base file is opened.
    if (record_.questionTotal == 0)
        return;
    QuestionFile file(source_);
    question_ = readReviewQuestion(file, record_.questionNumbers[k]);
}

void TestReview::showAnswers(int n)
{
    const ReviewAnswerSlots answerSlots = reviewAnswerSlots(question_, n, record_.orderIndexes[selected_]);
    for (int slot = 1; slot <= n; ++slot) {
        if (answerSlots[slot].filled)
            view_.showAnswer(slot, answerSlots[slot].line, answerSlots[slot].right ? RightColor : PlainColor);
    }
}

void TestReview::showTicks(int k)
{
    // Marked slots outside 1..MaxAnswers are skipped rather than passed to the view.
    for (quint8 slot : record_.markedSlots[k].items)
        if (slot >= 1 && slot <= MaxAnswers)
            view_.showTick(slot);
}

void TestReview::loadPicture()
{
    // An empty path from reviewPicturePath goes straight to the empty picture without a file
    // check.
    const QString own = reviewPicturePath(source_.sectionName, question_.picture);
    if (!own.isEmpty() && contentFileExists(own))
        view_.showPicture(readContentPicture(own));
    else if (contentFileExists(AnsweringPictures::Empty))
        view_.showPicture(readContentPicture(AnsweringPictures::Empty));
}

void TestReview::colourNumberButtons()
{
    // Called even for zero questions, so every button is hidden then.
    view_.showNumberButtons(record_.questionTotal);
    if (record_.questionTotal == 0)
        return;
    // Runs over every slot up to TestQuestions; buttons above questionTotal are hidden but still
    // get their colour.
    for (int k = 1; k <= TestRecord::TestQuestions; ++k) {
        QColor colour;   // a judgement outside the three keeps the button's colour
        switch (record_.results[k]) {
        case quint8(Judgement::Wrong): colour = Colors::Red; break;
        case quint8(Judgement::Right): colour = RightColor; break;
        case quint8(Judgement::PartlyRight): colour = Colors::Aqua; break;
        default: break;
        }
        view_.colourNumberButton(k, colour);
    }
}
