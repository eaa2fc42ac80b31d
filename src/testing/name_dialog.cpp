/*
 * Builds the name dialog: a caption strip, then an inner lavender panel holding four rows, each a
 * navy label and a yellow-on-navy edit, and an OK button. The edits are kept in fields_ in the
 * order surname, first name, patronymic, group. names, clearNames and focusMissingName all index
 * them in that order. A press on OK is only forwarded as okPressed, so the caller decides when to
 * read or check the names.
 */
#include "testing/name_dialog.h"

#include "testing/dialog_parts.h"
#include "ui/colors.h"
#include "ui/speed_button.h"
#include "ui/ui_fonts.h"

#include <QLineEdit>

namespace {

struct NameRow {
    const char* label;
    const char* placeholder;
    int labelTop;
    int editTop;
};

// The second string of each row is passed to QLineEdit as its initial contents, not as placeholder
// text. It stays in the field until clearNames empties it.
const NameRow Rows[] = {
    {"Фамилия", "Строка для фамилии тестируемого", 25, 25},
    {"Имя", "Строка для имени тестируемого", 80, 81},
    {"Отчество", "Строка для отчества тестируемого", 135, 135},
    {"№ группы", "Строка для номера группы", 185, 185},
};

} // namespace

NameDialog::NameDialog(QWidget* parent) : Panel(parent, QStringLiteral("PName"))
{
    resize(531, 377);
    setColor(Colors::Silver);
    setLoweredBevel(2);
    captionStrip(this, QStringLiteral("PName_Caption"), QStringLiteral("Ф.И.О. тестируемого "));

    auto* inner = new Panel(this, QStringLiteral("PName_Fields"));
    inner->setGeometry(16, 48, 497, 250);
    inner->setColor(Colors::Lavender);

    // Base is the edit's background and Text its text colour.
    QPalette yellowOnNavy;
    yellowOnNavy.setColor(QPalette::Base, Colors::Navy);
    yellowOnNavy.setColor(QPalette::Text, Colors::Yellow);
    // The row index i fixes both the object name suffix (from 1) and the fields_ position, which
    // names() maps to PersonNames members in order.
    for (int i = 0; i < 4; ++i) {
        const NameRow& row = Rows[i];
        auto* label = new Panel(inner, QStringLiteral("PName_Label%1").arg(i + 1));
        label->setGeometry(16, row.labelTop, 137, 28);
        label->setColor(Colors::Navy);
        label->setFontColor(Colors::Yellow);
        label->setFont(uiFont(FontFace::Arial, 16));
        label->setCaption(QString::fromUtf8(row.label));

        auto* edit = new QLineEdit(QString::fromUtf8(row.placeholder), inner);
        edit->setObjectName(QStringLiteral("EName%1").arg(i + 1));
        edit->setGeometry(171, row.editTop, 310, 27);
        edit->setFont(uiFont(FontFace::Arial, 16));
        edit->setPalette(yellowOnNavy);
        fields_[i] = edit;
    }

    auto* ok = new SpeedButton(this, QStringLiteral("SB_NameOK"), QStringLiteral("OK"));
    ok->setGeometry(240, 324, 73, 33);
    ok->setFont(uiFont(FontFace::Arial, 16));
    // The button's press is connected straight to the signal, with no check here.
    connect(ok, &SpeedButton::mouseDown, this, &NameDialog::okPressed);
}

PersonNames NameDialog::names() const
{
    return {fields_[0]->text(), fields_[1]->text(), fields_[2]->text(), fields_[3]->text()};
}

void NameDialog::clearNames()
{
    fields_[0]->clear();
    fields_[0]->setFocus();
    for (std::size_t i = 1; i < fields_.size(); ++i)
        fields_[i]->clear();
}

bool NameDialog::focusMissingName()
{
    // Only indexes 0 to 2 are checked, so an empty group field never counts as missing.
    for (std::size_t i = 0; i < 3; ++i) {
        if (fields_[i]->text().isEmpty()) {
            fields_[i]->setFocus();
            return true;
        }
    }
    return false;
}
