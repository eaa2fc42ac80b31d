/*
 * Builds the testing frame as a panel holding a background picture, a title bar with an exit
 * cross, and the module's inner screens, all hidden at first. resizeEvent keeps the background,
 * title and cross fitted to the frame's size. The results panels are added later through
 * setResultsPanels, and hideTestPanels then hides them too. Until they are added, their pointers
 * stay null and are skipped.
 */
#include "testing/testing_frame.h"

#include "testing/answering_area.h"
#include "testing/name_dialog.h"
#include "testing/options_dialog.h"
#include "testing/start_panel.h"
#include "ui/colors.h"
#include "ui/image_box.h"
#include "ui/ui_fonts.h"

TestingFrame::TestingFrame(QWidget* parent) : Panel(parent, QStringLiteral("PTest_Down"))
{
    setColor(Colors::LightBlue);
    resize(1280, 748);

    // Created first, so as the earliest child it lies beneath the title and the screens created
    // after it.
    background_ = new ImageBox(this, QStringLiteral("Im_Test_BackGround"));

    title_ = new Panel(this, QStringLiteral("P_TestTitle"));
    title_->setColor(Colors::Navy);
    title_->setFontColor(Colors::Yellow);
    title_->setFont(uiFont(FontFace::ArialNarrow, 19));
    title_->setLoweredBevel(1);
    title_->setCaption(QStringLiteral("Модуль тестирования и самоподготовки"));

    // A child of the title bar, so it moves and hides with it; a press on it becomes
    // exitCrossPressed.
    exitCross_ = new Panel(title_, QStringLiteral("P_TestExit"));
    exitCross_->setColor(Colors::Navy);
    exitCross_->setFontColor(Colors::Yellow);
    exitCross_->setFont(uiFont(FontFace::Arial, 16));
    exitCross_->setCaption(QStringLiteral("X"));
    exitCross_->setCursor(Qt::PointingHandCursor);
    connect(exitCross_, &Panel::mouseDown, this, &TestingFrame::exitCrossPressed);

    answeringArea_ = new AnsweringArea(this);
    startPanel_ = new StartPanel(this);
    optionsDialog_ = new OptionsDialog(this);
    nameDialog_ = new NameDialog(this);
    // Every inner screen starts hidden; showStart later brings back the start panel alone.
    hideTestPanels();
}

void TestingFrame::setBackground(const QPixmap& picture) { background_->setPicture(picture); }

void TestingFrame::showTitle(const QString& title) { title_->setCaption(title); }

void TestingFrame::setExitCrossVisible(bool visible) { exitCross_->setVisible(visible); }

void TestingFrame::setResultsPanels(QWidget* selfTraining, QWidget* test)
{
    // Both panels must already be children of this frame.
    Q_ASSERT(selfTraining->parentWidget() == this && test->parentWidget() == this);
    selfTrainingResults_ = selfTraining;
    testResults_ = test;
    hideTestPanels();
}

void TestingFrame::hideTestPanels()
{
    answeringArea_->hide();
    startPanel_->hide();
    optionsDialog_->hide();
    nameDialog_->hide();
    if (selfTrainingResults_)
        selfTrainingResults_->hide();
    if (testResults_)
        testResults_->hide();
}

void TestingFrame::showStart()
{
    show();
    exitCross_->show();
    hideTestPanels();
    // Hiding everything first means that, from any screen, only the start panel is left.
    startPanel_->show();
}

void TestingFrame::resizeEvent(QResizeEvent*)
{
    background_->setGeometry(rect());
    title_->setGeometry(0, 0, width(), 25);
    // The cross sits 2 pixels in from the title's right edge. With a width of 1280 its left edge
    // is 1280 - 25 - 2 = 1253.
    exitCross_->setGeometry(title_->width() - 25 - 2, 2, 25, 21);
}
