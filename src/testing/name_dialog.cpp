#include "testing/name_dialog.h"

#include "app/widgets/colors.h"

NameDialog::NameDialog(QWidget* parent) : Panel(parent, QStringLiteral("PName"))
{
    resize(531, 377);
    setColor(Colors::Silver);
}
