/*
 * A widget that paints one pixmap, either at its top-left corner or centred, and reports mouse
 * moves, presses and completed left clicks as signals. readContentPicture finds a content file,
 * reads its bytes and decodes them into an image, throwing PosterError when the file is missing or
 * cannot be decoded. loadFile chains the two to show a content picture.
 */
#include "app/widgets/image_box.h"

#include "app/content_path.h"
#include "app/picture_file.h"
#include "app/poster_error.h"

#include <QFileInfo>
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
    // Asks for a repaint so the new picture shows without waiting for another event.
    update();
}

void ImageBox::setCentred(bool centred)
{
    centred_ = centred;
    update();
}

QImage readContentPicture(const QString& contentName)
{
    const QString path = findContentFile(contentName);
    if (path.isEmpty())
        throw PosterError::file(toContentPath(contentName), QStringLiteral("файл не найден"));
    QByteArray data;
    readPictureFile(path, data);
    QImage image;
    // The extension of the content name picks the decoder first; when that fails, or there is no
    // extension, Qt guesses the format from the bytes.
    const QByteArray format = QFileInfo(toContentPath(contentName)).suffix().toLower().toLatin1();
    if (!image.loadFromData(data, format.isEmpty() ? nullptr : format.constData()) && !image.loadFromData(data))
        throw PosterError::file(toContentPath(contentName), QStringLiteral("не удалось прочитать рисунок"));
    return image;
}

void ImageBox::loadFile(const QString& contentName)
{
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
    // A click needs a left press on the widget followed by a left release inside its rect; a
    // release outside it, or a right-button press in between, emits nothing.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
