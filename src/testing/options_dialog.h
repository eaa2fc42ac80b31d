#pragma once
// The options dialog POptions: the choice between a test and self-training.

#include "core/screen_state.h"
#include "ui/panel.h"

class MemoBox;
class QRadioButton;
class SpeedButton;

class OptionsDialog : public Panel {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent);

    // By the radio button selected.
    WorkMode chosenMode() const;
    SpeedButton* okButton() const { return SB_OptionsOK; }

private:
    QRadioButton* RButton_Test10;
    QRadioButton* RButton_TestFull;
    MemoBox* MemoInfo;
    SpeedButton* SB_OptionsOK;
};
