// The baseline for start-up: a bare Qt program that shows one PNG picture in a borderless window the size of the
// screen, decoding it with Qt's reader before it shows the window.

#include "first_paint.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

class Picture : public QWidget {
public:
    explicit Picture(const QString& file) : QWidget(nullptr, Qt::FramelessWindowHint), pixmap_(file) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, pixmap_); }

private:
    QPixmap pixmap_;
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Picture window(QString::fromLocal8Bit(argv[1]));
    window.setGeometry(app.primaryScreen()->geometry());
    const FirstPaint probe(&window);
    window.show();
    return app.exec();
}
