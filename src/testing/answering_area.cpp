#include "testing/answering_area.h"

#include "app/widgets/colors.h"

#include <QLineEdit>

AnsweringArea::AnsweringArea(QWidget* parent) : Panel(parent, QStringLiteral("PTestProc_Down"))
{
    resize(1010, 720);
    setColor(Colors::Grey);

    P_Top = new Panel(this, QStringLiteral("P_Top"));
    P_Top->setGeometry(0, 0, width(), 40);
    P_Top->setLoweredBevel(1);

    EFocus = new QLineEdit(P_Top);
    EFocus->setObjectName(QStringLiteral("EFocus"));
    EFocus->setFrame(false);
    EFocus->setGeometry(4, 8, 1, 1);
}
