#include "testing/start_panel.h"

#include "app/widgets/colors.h"
#include "app/widgets/speed_button.h"
#include "app/widgets/ui_fonts.h"
#include "testing/dialog_parts.h"

StartPanel::StartPanel(QWidget* parent) : Panel(parent, QStringLiteral("PStart"))
{
    resize(400, 97);
    setColor(Colors::Navy);
    setLoweredBevel(1);
    captionStrip(this, QStringLiteral("PStart_Caption"), QStringLiteral("Для начала работы нажмите кнопку \"Старт\" "));
    SB_TestStart = new SpeedButton(this, QStringLiteral("SB_TestStart"), QStringLiteral("Старт"));
    SB_TestStart->setGeometry(168, 53, 100, 30);
    SB_TestStart->setFont(uiFont(FontFace::ArialNarrow, 19));
}
