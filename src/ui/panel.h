#pragma once
// A coloured rectangle with an optional lowered bevel and a caption; also serves as a button where the
// layout uses panels that way (mouseDown on any button press, clicked on a completed left click).

#include <QColor>
#include <QString>
#include <QWidget>

class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent, const QString& objectName = {});

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    void setFontColor(const QColor& color);
    QColor fontColor() const { return fontColor_; }
    void setCaptionAlignment(Qt::Alignment alignment);
    // Width 0 means no bevel.
    void setLoweredBevel(int width);

signals:
    void mouseDown(Qt::MouseButton button);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QColor color_{192, 192, 192};
    QColor fontColor_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignCenter;
    int bevel_ = 0;
    bool pressed_ = false;
};
