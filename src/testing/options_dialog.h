#pragma once
// The options dialog POptions: the choice between a test and self-training.

#include "ui/panel.h"

class MemoBox;
class QRadioButton;
class SpeedButton;

class OptionsDialog : public Panel {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent);

    // 1 testing, 0 self-training, by the radio button selected.
    quint8 chosenMode() const;
    SpeedButton* okButton() const { return SB_OptionsOK; }

private:
    QRadioButton* RButton_Test10;
    QRadioButton* RButton_TestFull;
    MemoBox* MemoInfo;
    SpeedButton* SB_OptionsOK;
};
