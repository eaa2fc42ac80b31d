#pragma once
// The test review screen P_TestShow_Down: header, the question with its picture, five answer boxes with their ticks,
// the question number buttons and "Закрыть". A view only: TestReview tells it what to show.

#include "core/one_based.h"
#include "results/review_question.h"
#include "testing/answer_order.h"
#include "testing/test_record.h"
#include "ui/panel.h"

#include <QImage>

class ImageBox;
class MemoBox;

class ReviewScreen : public Panel {
    Q_OBJECT
public:
    explicit ReviewScreen(QWidget* parent);

    void setBackground(const QPixmap& picture);
    // The title and the six header lines.
    void showHeader(const ReviewHeader& header);
    // The question box and every answer box emptied, the answer boxes silver, every tick hidden.
    void clearQuestion();
    void addQuestionLine(const QString& line);
    // The answer box of `slot` in `colour`, the line added from its first line.
    void showAnswer(int slot, const QString& line, const QColor& colour);
    void showTick(int slot);
    void showPicture(const QImage& picture);
    // Number buttons 1..count shown, the others hidden.
    void showNumberButtons(int count);
    // Button k shows its number, in `colour` when that is valid (otherwise it keeps the colour it had).
    void colourNumberButton(int k, const QColor& colour);

signals:
    // A completed click on question number button k (1..10).
    void numberClicked(int k);
    // A mouse button pressed on "Закрыть".
    void closePressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createHeader();
    void createQuestionArea();
    void createBottomBar();

    ImageBox* background_ = nullptr;
    Panel* title_ = nullptr;
    Panel* header_ = nullptr;
    Panel* surname_ = nullptr;
    Panel* firstName_ = nullptr;
    Panel* patronymic_ = nullptr;
    Panel* percent_ = nullptr;
    Panel* time_ = nullptr;
    Panel* result_ = nullptr;
    MemoBox* question_ = nullptr;
    ImageBox* picture_ = nullptr;
    OneBased<ImageBox*, MaxAnswers> ticks_{};
    OneBased<MemoBox*, MaxAnswers> answers_{};
    Panel* bottomBar_ = nullptr;
    OneBased<Panel*, TestRecord::TestQuestions> numberButtons_{};
};
