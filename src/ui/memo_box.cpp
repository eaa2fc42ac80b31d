#include "ui/memo_box.h"

#include <QMouseEvent>

MemoBox::MemoBox(QWidget* parent, const QString& objectName) : QPlainTextEdit(parent)
{
    setObjectName(objectName);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::ArrowCursor);
    setColor(QColor(192, 192, 192));
}

void MemoBox::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QColor MemoBox::color() const { return palette().color(QPalette::Base); }

void MemoBox::addLine(const QString& line)
{
    // Each line ends with its line break and the caret is left on the empty line after it, so the box scrolls
    // there (answer boxes scroll back: ui/answer_memo.h).
    moveCursor(QTextCursor::End);
    insertPlainText(line + QLatin1Char('\n'));
    moveCursor(QTextCursor::End);
}

void MemoBox::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void MemoBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton;
    pressed_ = false;
    if (click)
        emit clicked();
}
