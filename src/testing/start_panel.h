#pragma once
// The start panel PStart with its button "Старт".

#include "ui/panel.h"

class SpeedButton;

class StartPanel : public Panel {
    Q_OBJECT
public:
    explicit StartPanel(QWidget* parent);

    SpeedButton* startButton() const { return SB_TestStart; }

private:
    SpeedButton* SB_TestStart;
};
