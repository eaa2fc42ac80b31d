#pragma once

#include "app/widgets/panel.h"

class StartPanel : public Panel {
    Q_OBJECT
public:
    explicit StartPanel(QWidget* parent);
};
