#pragma once
// The answering area PTestProc_Down: question, answers and their marks, the clock and the gauge.

#include "app/widgets/panel.h"

class QLineEdit;

class AnsweringArea : public Panel {
    Q_OBJECT
public:
    explicit AnsweringArea(QWidget* parent);

    QLineEdit* focusBox() const { return EFocus; }

private:
    Panel* P_Top;
    QLineEdit* EFocus;
};
