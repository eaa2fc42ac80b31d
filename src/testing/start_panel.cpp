#include "testing/start_panel.h"

#include "app/widgets/colors.h"

StartPanel::StartPanel(QWidget* parent) : Panel(parent, QStringLiteral("PStart"))
{
    resize(400, 97);
    setColor(Colors::Navy);
}
