/*
 * Paints a filled rectangle, then bevel_ nested one-pixel rings, then the caption inset past the
 * bevel; each setter stores its value and schedules a repaint. A press of any button emits
 * mouseDown at once. clicked follows only a left press and then a left release inside the panel.
 */
#include "ui/panel.h"

#include <QMouseEvent>
#include <QPainter>

Panel::Panel(QWidget* parent, const QString& objectName) : QWidget(parent)
{
    setObjectName(objectName);
}

void Panel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Panel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void Panel::setFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void Panel::setCaptionAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void Panel::setLoweredBevel(int width)
{
    bevel_ = width;
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    for (int i = 0; i < bevel_; ++i) {
        // Ring i is inset i pixels at the left and top and i+1 at the right and bottom. Example:
        // bevel 2 on a 100-pixel-wide panel draws vertical lines at x 0 and 98, then 1 and 97.
        const QRect r = rect().adjusted(i, i, -i - 1, -i - 1);
        // Dark top and left edges with light bottom and right edges make the panel look sunk
        // rather than raised.
        painter.setPen(color_.darker(160));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(color_.lighter(160));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (!caption_.isEmpty()) {
        painter.setPen(fontColor_);
        painter.setFont(font());
        // Example: with bevel 2 the caption keeps 5 pixels from the left and right edges; its
        // vertical place comes from the alignment alone.
        const int margin = bevel_ + 3;
        // TextSingleLine keeps line breaks in the caption from wrapping it onto further lines.
        painter.drawText(rect().adjusted(margin, 0, -margin, 0), int(alignment_) | Qt::TextSingleLine, caption_);
    }
}

void Panel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    emit mouseDown(event->button());
}

void Panel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
