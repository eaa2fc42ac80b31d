/*
 * Emits mouseDown before QPushButton handles the press, so listeners act first; the button never
 * takes the keyboard focus.
 */
#include "ui/speed_button.h"

#include <QMouseEvent>

SpeedButton::SpeedButton(QWidget* parent, const QString& objectName, const QString& caption)
    : QPushButton(caption, parent)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button());
    QPushButton::mousePressEvent(event);
}
