#pragma once
// The options dialog POptions: the choice between a test and self-training.

#include "core/screen_state.h"
#include "ui/panel.h"

class QRadioButton;

class OptionsDialog : public Panel {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent);

    // By the radio button selected.
    WorkMode chosenMode() const;

signals:
    // A mouse button pressed on "OK".
    void okPressed();

private:
    QRadioButton* testChoice_;
    QRadioButton* selfTrainingChoice_;
};
