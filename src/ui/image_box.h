#pragma once
// Shows one picture, unscaled, from its top-left corner or centred; reports mouse moves and presses
// in the picture's own pixel coordinates.

#include <QImage>
#include <QPixmap>
#include <QWidget>

class ImageBox : public QWidget {
    Q_OBJECT
public:
    ImageBox(QWidget* parent, const QString& objectName);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setCentred(bool centred);
    // Loads a picture file (type by its extension); throws PosterError naming the file on failure,
    // keeping the picture shown before.
    void loadFile(const QString& contentName);

signals:
    void mouseMoved(int x, int y);
    void mouseDown(Qt::MouseButton button, int x, int y);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool centred_ = false;
    bool pressed_ = false;
};
