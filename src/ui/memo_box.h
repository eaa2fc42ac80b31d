#pragma once
// A read-only, word-wrapped, borderless text box that never takes the keyboard focus and reports clicks.

#include <QColor>
#include <QPlainTextEdit>

class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    MemoBox(QWidget* parent, const QString& objectName);

    void setColor(const QColor& color);
    QColor color() const;
    void addLine(const QString& line);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
