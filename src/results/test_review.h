#pragma once
// Replays the finished test of the record on the review screen: opening, the question chosen by its number button,
// and "Закрыть". Reads the record, never changes it; every question is read again from the base.

#include "results/review_question.h"
#include "testing/question_base.h"

#include <QObject>

class ReviewScreen;
struct AppState;
struct TestRecord;

class TestReview : public QObject {
    Q_OBJECT
public:
    TestReview(ReviewScreen& view, AppState& app, const TestRecord& record, QuestionBaseSource source = {},
               QObject* parent = nullptr);

    // Test question k (1..10): emptied boxes and ticks, then the question read again, its answers, ticks and picture.
    void showQuestion(int k);
    void readQuestion(int k);
    // The n (2..5) answers of the question on display in their recorded order, the right ones in RightColor.
    void showAnswers(int n);
    void showTicks(int k);
    // The question's picture, else the empty picture; when neither file exists the picture shown before stays.
    void loadPicture();
    // Buttons above questionTotal hidden, the others coloured by the judgement of their question.
    void colourNumberButtons();

    // The question on display, 1..10.
    quint16 selectedQuestion() const { return selected_; }
    const ReviewQuestion& reviewQuestion() const { return question_; }

public slots:
    // "Просмотр теста" (the main window connects it): the review screen state, the header, question 1, then the
    // button colours. Each handler shows its failure in the error box and stops there, the review staying as far as
    // it got.
    void onReviewPressed();

private slots:
    void onNumberClicked(int k);
    // "Закрыть": back to the test results screen.
    void onClosePressed();

private:
    ReviewScreen& view_;
    AppState& app_;
    const TestRecord& record_;
    QuestionBaseSource source_;
    quint16 selected_ = 1;
    ReviewQuestion question_;
};
