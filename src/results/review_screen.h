#pragma once
// The test review screen P_TestShow_Down: replays a finished test question by question.

#include "app/widgets/panel.h"

class ImageBox;
class SpeedButton;

class ReviewScreen : public Panel {
    Q_OBJECT
public:
    explicit ReviewScreen(QWidget* parent);

    ImageBox* background() const { return Im_ShowTest_BackGround; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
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
    Panel* P_TestShow_Bottom;
    SpeedButton* SB_TestShow_Exit;
    Panel* P_TestShow_NumQst;
};
