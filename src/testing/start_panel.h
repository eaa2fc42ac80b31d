#pragma once
// The start panel PStart with its button "Старт".

#include "ui/panel.h"

class StartPanel : public Panel {
    Q_OBJECT
public:
    explicit StartPanel(QWidget* parent);

signals:
    // A mouse button pressed on "Старт".
    void startPressed();
};
