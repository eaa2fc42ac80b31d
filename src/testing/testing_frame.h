#pragma once
// The frame of the testing module, PTest_Down: title bar, exit cross, background, and its screens.

#include "ui/panel.h"

class AnsweringArea;
class ImageBox;
class NameDialog;
class OptionsDialog;
class StartPanel;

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
    // The results panels belong to the results; the main window creates them as children of the frame and hands
    // them over, so that the frame hides them with its other screens and the flow can hide the one it leaves.
    void setResultsPanels(QWidget* selfTraining, QWidget* test);
    QWidget* selfTrainingResults() const { return selfTrainingResults_; }
    QWidget* testResults() const { return testResults_; }

    // Hides every inner screen of the module.
    void hideTestPanels();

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
    QWidget* selfTrainingResults_ = nullptr;
    QWidget* testResults_ = nullptr;
};
