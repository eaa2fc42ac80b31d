#pragma once
// The frame of the testing module, PTest_Down: title bar, exit cross, background, and its inner screens.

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

    void setBackground(const QPixmap& picture);
    void showTitle(const QString& title);
    void setExitCrossVisible(bool visible);

    // The inner screens, each a view of its own.
    AnsweringArea* answeringArea() const { return answeringArea_; }
    StartPanel* startPanel() const { return startPanel_; }
    OptionsDialog* optionsDialog() const { return optionsDialog_; }
    NameDialog* nameDialog() const { return nameDialog_; }

    // The results panels belong to the results; the main window creates them as children of the frame and hands
    // them over, so that the frame hides them with its other screens and the flow can hide the one it leaves.
    void setResultsPanels(QWidget* selfTraining, QWidget* test);
    QWidget* selfTrainingResults() const { return selfTrainingResults_; }
    QWidget* testResults() const { return testResults_; }

    // Hides every inner screen of the module.
    void hideTestPanels();
    // The frame with its exit cross and, of its inner screens, the start panel alone.
    void showStart();

signals:
    // A mouse button pressed on the exit cross.
    void exitCrossPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageBox* background_;
    Panel* title_;
    Panel* exitCross_;
    AnsweringArea* answeringArea_;
    StartPanel* startPanel_;
    OptionsDialog* optionsDialog_;
    NameDialog* nameDialog_;
    QWidget* selfTrainingResults_ = nullptr;
    QWidget* testResults_ = nullptr;
};
