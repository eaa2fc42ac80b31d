#pragma once
// The name dialog PName: surname, first name, patronymic and group of the person tested.

#include "ui/panel.h"

#include <array>

class QLineEdit;

// The four fields as typed, nothing trimmed.
struct PersonNames {
    QString surname;
    QString firstName;
    QString patronymic;
    QString group;
};

class NameDialog : public Panel {
    Q_OBJECT
public:
    explicit NameDialog(QWidget* parent);

    PersonNames names() const;
    // Every field emptied, the focus in the surname.
    void clearNames();
    // Surname, first name and patronymic are required, the group is not; only a field without any character is
    // missing (spaces count). Puts the focus into the first missing one and returns true, or returns false.
    bool focusMissingName();

signals:
    // A mouse button pressed on "OK".
    void okPressed();

private:
    std::array<QLineEdit*, 4> fields_{};
};
