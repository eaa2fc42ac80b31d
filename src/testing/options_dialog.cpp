#include "testing/options_dialog.h"

#include "app/widgets/colors.h"

OptionsDialog::OptionsDialog(QWidget* parent) : Panel(parent, QStringLiteral("POptions"))
{
    resize(521, 337);
    setColor(Colors::Silver);
}
