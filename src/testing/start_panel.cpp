/*
 * Builds the navy start panel with its caption strip and the "Старт" button. A mouse press on the
 * button is passed on as the panel's startPressed signal for the flow to answer.
 */
#include "testing/start_panel.h"

#include "testing/dialog_parts.h"
#include "ui/colors.h"
#include "ui/speed_button.h"
#include "ui/ui_fonts.h"

StartPanel::StartPanel(QWidget* parent) : Panel(parent, QStringLiteral("PStart"))
{
    resize(400, 97);
    setColor(Colors::Navy);
    setLoweredBevel(1);
    captionStrip(this, QStringLiteral("PStart_Caption"), QStringLiteral("Для начала работы нажмите кнопку \"Старт\" "));
    auto* start = new SpeedButton(this, QStringLiteral("SB_TestStart"), QStringLiteral("Старт"));
    start->setGeometry(168, 53, 100, 30);
    start->setFont(uiFont(FontFace::ArialNarrow, 19));
    // The signal comes on the button's mouseDown, before the mouse button is released.
    connect(start, &SpeedButton::mouseDown, this, &StartPanel::startPressed);
}
