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

    Im_Test_BackGround = new ImageBox(this, QStringLiteral("Im_Test_BackGround"));

    P_TestTitle = new Panel(this, QStringLiteral("P_TestTitle"));
    P_TestTitle->setColor(Colors::Navy);
    P_TestTitle->setFontColor(Colors::Yellow);
    P_TestTitle->setFont(uiFont(FontFace::ArialNarrow, 19));
    P_TestTitle->setLoweredBevel(1);
    P_TestTitle->setCaption(QStringLiteral("Модуль тестирования и самоподготовки"));

    P_TestExit = new Panel(P_TestTitle, QStringLiteral("P_TestExit"));
    P_TestExit->setColor(Colors::Navy);
    P_TestExit->setFontColor(Colors::Yellow);
    P_TestExit->setFont(uiFont(FontFace::Arial, 16));
    P_TestExit->setCaption(QStringLiteral("X"));
    P_TestExit->setCursor(Qt::PointingHandCursor);

    PTestProc_Down = new AnsweringArea(this);
    PStart = new StartPanel(this);
    POptions = new OptionsDialog(this);
    PName = new NameDialog(this);
    hideTestPanels();
}

void TestingFrame::setResultsPanels(QWidget* selfTraining, QWidget* test)
{
    Q_ASSERT(selfTraining->parentWidget() == this && test->parentWidget() == this);
    selfTrainingResults_ = selfTraining;
    testResults_ = test;
    hideTestPanels();
}

void TestingFrame::hideTestPanels()
{
    PTestProc_Down->hide();
    PStart->hide();
    POptions->hide();
    PName->hide();
    if (selfTrainingResults_)
        selfTrainingResults_->hide();
    if (testResults_)
        testResults_->hide();
}

void TestingFrame::resizeEvent(QResizeEvent*)
{
    Im_Test_BackGround->setGeometry(rect());
    P_TestTitle->setGeometry(0, 0, width(), 25);
    P_TestExit->setGeometry(P_TestTitle->width() - 25 - 2, 2, 25, 21);
}
