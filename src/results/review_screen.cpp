#include "results/review_screen.h"

#include "app/widgets/colors.h"
#include "app/widgets/image_box.h"
#include "app/widgets/speed_button.h"
#include "app/widgets/ui_fonts.h"

ReviewScreen::ReviewScreen(QWidget* parent) : Panel(parent, QStringLiteral("P_TestShow_Down"))
{
    setColor(Colors::Silver);
    resize(1280, 748);

    Im_ShowTest_BackGround = new ImageBox(this, QStringLiteral("Im_ShowTest_BackGround"));

    P_ShowTest_Title = new Panel(this, QStringLiteral("P_ShowTest_Title"));
    P_ShowTest_Title->setColor(Colors::Navy);
    P_ShowTest_Title->setFontColor(Colors::Yellow);
    P_ShowTest_Title->setFont(uiFont(FontFace::ArialNarrow, 19));

    P_ShowTest_Top = new Panel(this, QStringLiteral("P_ShowTest_Top"));
    auto headerPanel = [this](const char* name, int left, int top) {
        auto* panel = new Panel(P_ShowTest_Top, QLatin1String(name));
        panel->setGeometry(left, top, 400, 23);
        panel->setLoweredBevel(1);
        panel->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panel->setFont(uiFont(FontFace::Arial, 16));
        return panel;
    };
    P_ShowTest_SurName = headerPanel("P_ShowTest_SurName", 100, 4);
    P_ShowTest_SecName = headerPanel("P_ShowTest_SecName", 100, 28);
    P_ShowTest_PatName = headerPanel("P_ShowTest_PatName", 100, 53);
    P_ShowTest_Persent = headerPanel("P_ShowTest_Persent", 780, 5);
    P_ShowTest_Time = headerPanel("P_ShowTest_Time", 780, 29);
    P_ShowTest_Result = headerPanel("P_ShowTest_Result", 780, 53);

    P_ShowTest_QstAnswerDown = new Panel(this, QStringLiteral("P_ShowTest_QstAnswerDown"));
    P_ShowTest_QstAnswerDown->setColor(Colors::Grey);
    P_ShowTest_QstAnswerDown->setGeometry(142, 107, 997, 590);

    P_TestShow_Bottom = new Panel(this, QStringLiteral("P_TestShow_Bottom"));
    SB_TestShow_Exit = new SpeedButton(P_TestShow_Bottom, QStringLiteral("SB_TestShow_Exit"), QStringLiteral("Закрыть"));
    SB_TestShow_Exit->setFont(uiFont(FontFace::Arial, 16));
    SB_TestShow_Exit->setGeometry(1055, 4, 175, 30);
    P_TestShow_NumQst = new Panel(P_TestShow_Bottom, QStringLiteral("P_TestShow_NumQst"));
    P_TestShow_NumQst->setGeometry(197, 3, 430, 33);
}

void ReviewScreen::resizeEvent(QResizeEvent*)
{
    Im_ShowTest_BackGround->setGeometry(rect());
    P_ShowTest_Title->setGeometry(0, 0, width(), 25);
    P_ShowTest_Top->setGeometry(0, 25, width(), 80);
    P_TestShow_Bottom->setGeometry(0, height() - 37, width(), 37);
}
