#pragma once
// The test review screen P_TestShow_Down: header, the question with its picture, five answer boxes with their ticks,
// the question number buttons and "Закрыть". A view only: TestReview decides what it shows.

#include "core/one_based.h"
#include "testing/answer_order.h"
#include "testing/test_record.h"
#include "ui/panel.h"

class ImageBox;
class MemoBox;
class SpeedButton;

class ReviewScreen : public Panel {
    Q_OBJECT
public:
    explicit ReviewScreen(QWidget* parent);

    struct Controls {
        ImageBox* Im_ShowTest_BackGround;
        Panel* P_ShowTest_Title;
        Panel* P_ShowTest_Top;
        Panel* P_ShowTest_SurName;
        Panel* P_ShowTest_SecName;
        Panel* P_ShowTest_PatName;
        Panel* P_ShowTest_Persent;
        Panel* P_ShowTest_Time;
        Panel* P_ShowTest_Result;
        Panel* P_ShowTest_QstAnswerDown;
        MemoBox* MDayQst;
        ImageBox* ImDayLog;
        Panel* P_ShowTest_Left;
        OneBased<ImageBox*, MaxAnswers> ImVar;
        OneBased<MemoBox*, MaxAnswers> MDayAnswer;
        Panel* P_TestShow_Bottom;
        SpeedButton* SB_TestShow_Exit;
        Panel* P_TestShow_NumQst;
        OneBased<Panel*, TestRecord::TestQuestions> P_Qst_Num;
    };

    const Controls& controls() const { return c_; }
    ImageBox* background() const { return c_.Im_ShowTest_BackGround; }

signals:
    // A completed click on question number button k (1..10).
    void numberClicked(int k);
    // A mouse button pressed on "Закрыть".
    void exitPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createHeader();
    void createQuestionArea();
    void createBottomBar();

    Controls c_{};
};
