#pragma once

#include "app/widgets/panel.h"

class NameDialog : public Panel {
    Q_OBJECT
public:
    explicit NameDialog(QWidget* parent);
};
