#pragma once
// The answering area PTestProc_Down: question counter, clock and success gauge on top, the question with its
// picture, five answer panels with their mark pictures, and the buttons "Подтвердить" and "Дальше".
// A view only: QuestionScreen and TestingFlow tell it what to show.

#include "core/one_based.h"
#include "testing/answer_order.h"
#include "testing/scoring.h"
#include "ui/panel.h"

#include <QImage>
#include <QStringList>

class ImageBox;
class MemoBox;
class QLineEdit;
class QProgressBar;
class SpeedButton;

class AnsweringArea : public Panel {
    Q_OBJECT
public:
    explicit AnsweringArea(QWidget* parent);

    // "Номер вопроса : k/n".
    void showPosition(const QString& caption);
    // The run's time; red once a test has run past its time limit.
    void showClock(const QString& caption, bool pastTimeLimit);

    void clearQuestion();
    void showQuestion(const QString& text);
    // A null image empties the picture box.
    void showPicture(const QImage& picture);

    void clearAnswers();
    // One answer a slot from the first: the panels of these slots shown, the others hidden; every answer box emptied
    // first, then each answer added from its first line. An empty list hides every panel.
    void showAnswers(const QStringList& bySlot);
    void setMarkPicture(int slot, const QImage& picture);
    // Every answer panel and box back to silver.
    void resetAnswerColours();
    // The panels and boxes of the correct answers green. Panels 3 to 5 that are hidden keep their colour: their
    // flags may be left from an earlier question with more answers.
    void highlightCorrect(const OneBased<quint8, MaxAnswers>& correctBySlot);

    // The counter of one kind of judgement (hidden, but written on every confirmation).
    void showCount(Judgement judgement, int count);
    // The success level as text (hidden) and on the gauge.
    void showLevel(const QString& text, int gaugeValue);
    void resetGauge();

    void setConfirmEnabled(bool enabled);
    void setConfirmVisible(bool visible);
    void setNextEnabled(bool enabled);
    void setNextVisible(bool visible);

    // Keys go to the hidden focus box, never to an answer box or a button.
    void keepFocus();

signals:
    // A click on the answer memo or the mark picture of display slot 1..5.
    void answerClicked(int slot);
    // A mouse button pressed on "Подтвердить" or "Дальше" (a disabled button reports nothing).
    void confirmPressed();
    void nextPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createTopBar();
    void createQuestionArea();
    void createAnswerPanels();
    void createBottomBar();

    Panel* topBar_ = nullptr;
    Panel* position_ = nullptr;
    Panel* clock_ = nullptr;
    Panel* rightCount_ = nullptr;
    Panel* wrongCount_ = nullptr;
    Panel* partCount_ = nullptr;
    Panel* level_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLineEdit* focusBox_ = nullptr;
    MemoBox* question_ = nullptr;
    ImageBox* picture_ = nullptr;
    Panel* answerArea_ = nullptr;
    OneBased<Panel*, MaxAnswers> answerPanels_{};
    OneBased<ImageBox*, MaxAnswers> marks_{};
    OneBased<MemoBox*, MaxAnswers> answers_{};
    Panel* bottomBar_ = nullptr;
    SpeedButton* confirm_ = nullptr;
    SpeedButton* next_ = nullptr;
};
