#pragma once
// The frame of the testing module, PTest_Down: title bar, exit cross, background, and its screens.

#include "app/widgets/panel.h"

class AnsweringArea;
class ImageBox;
class NameDialog;
class OptionsDialog;
class SelfTrainingResultsPanel;
class StartPanel;
class TestResultsPanel;

class TestingFrame : public Panel {
    Q_OBJECT
public:
    explicit TestingFrame(QWidget* parent);

    ImageBox* background() const { return Im_Test_BackGround; }
    Panel* title() const { return P_TestTitle; }
    Panel* exitCross() const { return P_TestExit; }
    AnsweringArea* answeringArea() const { return PTestProc_Down; }
    StartPanel* startPanel() const { return PStart; }
    OptionsDialog* optionsDialog() const { return POptions; }
    NameDialog* nameDialog() const { return PName; }
    SelfTrainingResultsPanel* selfTrainingResults() const { return PResult_EducationDown; }
    TestResultsPanel* testResults() const { return PResult_TestDown; }

    // Hides every inner screen of the module.
    void HideTestPanels();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageBox* Im_Test_BackGround;
    Panel* P_TestTitle;
    Panel* P_TestExit;
    AnsweringArea* PTestProc_Down;
    StartPanel* PStart;
    OptionsDialog* POptions;
    NameDialog* PName;
    SelfTrainingResultsPanel* PResult_EducationDown;
    TestResultsPanel* PResult_TestDown;
};
