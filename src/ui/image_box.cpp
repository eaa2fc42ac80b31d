/*
 * Keeps one pixmap and paints it unscaled, at the widget's origin or centred in it, and every
 * setter schedules a repaint through update(). Presses and moves are passed on as signals in
 * widget coordinates. A completed click needs a left press, tracked in pressed_, followed by a
 * left release inside the widget.
 */
#include "ui/image_box.h"

#include "core/picture_file.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget* parent, const QString& objectName) : QWidget(parent)
{
    setObjectName(objectName);
}

void ImageBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void ImageBox::setCentred(bool centred)
{
    centred_ = centred;
    update();
}

void ImageBox::loadFile(const QString& contentName)
{
    // If readContentPicture throws, setPicture is never reached, so the picture shown before
    // stays.
    setPicture(QPixmap::fromImage(readContentPicture(contentName)));
}

void ImageBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    QPoint origin(0, 0);
    if (centred_)
        origin = QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
    painter.drawPixmap(origin, picture_);
}

void ImageBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y());
}

void ImageBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    pressed_ = event->button() == Qt::LeftButton;
    emit mouseDown(event->button(), p.x(), p.y());
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the widget gives no click, and neither does a left release after a press
    // of another button.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
