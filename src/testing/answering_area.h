#pragma once
// The answering area PTestProc_Down: question counter, clock and success gauge on top, the question with its
// picture, five answer panels with their mark pictures, and the buttons "Подтвердить" and "Дальше".
// A view only: QuestionScreen decides what it shows.

#include "core/one_based.h"
#include "testing/answer_order.h"
#include "ui/panel.h"

class ImageBox;
class MemoBox;
class QLineEdit;
class QProgressBar;
class SpeedButton;

class AnsweringArea : public Panel {
    Q_OBJECT
public:
    explicit AnsweringArea(QWidget* parent);

    struct Controls {
        Panel* P_Top;
        Panel* PAnswerNum;
        Panel* PTestTime;
        Panel* PAnswerOk;
        Panel* PAnswerError;
        Panel* PAnswerPart;
        Panel* P_PercentAnswerValue;
        Panel* P_Success_Wr;
        QProgressBar* Gauge_Success;
        QLineEdit* EFocus;
        Panel* PDates_Type1;
        MemoBox* MQst;
        ImageBox* ImQstPic;
        Panel* PAnswer;
        OneBased<Panel*, MaxAnswers> PVar;
        OneBased<ImageBox*, MaxAnswers> ImAnswer;
        OneBased<MemoBox*, MaxAnswers> MVar;
        Panel* P_Bottom;
        SpeedButton* SB_Confirm;
        SpeedButton* SB_Next;
    };

    const Controls& controls() const { return c_; }
    QLineEdit* focusBox() const { return c_.EFocus; }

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

    Controls c_{};
};
