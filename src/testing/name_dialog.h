#pragma once
// The name dialog PName: surname, first name, patronymic and group of the person tested.

#include "ui/panel.h"

#include <array>

class QLineEdit;
class SpeedButton;

class NameDialog : public Panel {
    Q_OBJECT
public:
    explicit NameDialog(QWidget* parent);

    // EName1..EName4 by number 1..4.
    QLineEdit* edit(int number) const { return edits_.at(number - 1); }
    SpeedButton* okButton() const { return SB_NameOK; }

private:
    std::array<QLineEdit*, 4> edits_{};
    SpeedButton* SB_NameOK;
};
