#pragma once

#include "app/widgets/panel.h"

class OptionsDialog : public Panel {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent);
};
