/*
 * Builds the work mode dialog: a caption strip, a group box with two radio buttons, a read-only
 * information text and an OK button. The radio buttons are the dialog's only state. chosenMode
 * reads them whenever the caller asks, usually after okPressed, which the OK button's press emits
 * directly.
 */
#include "testing/options_dialog.h"

#include "testing/dialog_parts.h"
#include "ui/colors.h"
#include "ui/memo_box.h"
#include "ui/speed_button.h"
#include "ui/ui_fonts.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

// Joined with line breaks into the information memo; the empty entry gives a blank line between
// the two mode descriptions.
const QStringList InfoLines = {
    QStringLiteral("Режим \"Тестирование\" :"),
    QStringLiteral("В ходе теста  предлагается  ответить на 10 вопросов, выбран-"),
    QStringLiteral("ных случайным образом из базы знаний по текущему разделу."),
    QStringLiteral("В итоге производится оценка знаний."),
    QString(),
    QStringLiteral("Режим \"Обучение\" :"),
    QStringLiteral("В ходе обучения предлагается последовательно ответить на"),
    QStringLiteral("все вопросы текущего раздела. В итоге производится оценка"),
    QStringLiteral("знаний."),
};

QRadioButton* modeButton(QWidget* group, const char* name, const QString& caption, QPoint place)
{
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(QLatin1String(name));
    button->move(place);
    button->setFont(uiFont(FontFace::Arial, 16));
    button->setCursor(Qt::PointingHandCursor);
    // Sized after the font is set, so the button fits its caption in that font.
    button->adjustSize();
    return button;
}

} // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : Panel(parent, QStringLiteral("POptions"))
{
    resize(521, 337);
    setColor(Colors::Silver);
    setLoweredBevel(2);
    captionStrip(this, QStringLiteral("POptions_Caption"), QStringLiteral("Выбор режима работы программы "));

    auto* group = new QGroupBox(QStringLiteral(" Тип работы программы "), this);
    group->setObjectName(QStringLiteral("GroupBox_WorkType"));
    group->setGeometry(8, 42, 500, 57);
    group->setFont(uiFont(FontFace::Arial, 16));
    // Starts from the group's own palette so that only the title colour changes.
    QPalette navyTitle = group->palette();
    navyTitle.setColor(QPalette::WindowText, Colors::Navy);
    group->setPalette(navyTitle);
    // Both buttons are children of the same group box, so Qt's auto-exclusive radio buttons let
    // only one of them be checked.
    testChoice_ = modeButton(group, "RButton_Test10", QStringLiteral("Тестирование"), {52, 24});
    selfTrainingChoice_ = modeButton(group, "RButton_TestFull", QStringLiteral("Обучение"), {296, 26});
    // Self-training is checked at start, so chosenMode returns SelfTraining unless the user picks
    // the test.
    selfTrainingChoice_->setChecked(true);

    auto* info = new MemoBox(this, QStringLiteral("MemoInfo"));
    info->setGeometry(8, 106, 500, 169);
    info->setFont(uiFont(FontFace::Arial, 15));
    info->setColor(Colors::White);
    info->setPlainText(InfoLines.join(QLatin1Char('\n')));

    auto* ok = new SpeedButton(this, QStringLiteral("SB_OptionsOK"), QStringLiteral("OK"));
    ok->setGeometry(216, 288, 73, 33);
    ok->setFont(uiFont(FontFace::Arial, 16));
    connect(ok, &SpeedButton::mouseDown, this, &OptionsDialog::okPressed);
}

WorkMode OptionsDialog::chosenMode() const
{
    // Any state where the test button is unchecked counts as self-training.
    return testChoice_->isChecked() ? WorkMode::Testing : WorkMode::SelfTraining;
}
