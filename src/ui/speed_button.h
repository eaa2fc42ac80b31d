#pragma once
// A push button that also reports the press itself, for any mouse button: the testing module acts on the
// press, not on the release. A disabled button receives no mouse events at all.

#include <QPushButton>

class SpeedButton : public QPushButton {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& objectName, const QString& caption);

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
