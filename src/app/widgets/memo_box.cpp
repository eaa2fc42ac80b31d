/*
 * A read-only, unfocusable, frameless text box that appends whole lines, tells which wrapped
 * display line holds the caret, and emits clicked for a left press followed by a left release.
 */
#include "app/widgets/memo_box.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>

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
    // Both Base and Window take the colour so the text area and its surroundings match; color()
    // reads Base back.
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QColor MemoBox::color() const { return palette().color(QPalette::Base); }

void MemoBox::addLine(const QString& line)
{
    // A VCL memo's Lines.Add leaves the caret at the start of the line after the text.
    moveCursor(QTextCursor::End);
    insertPlainText(line + QLatin1Char('\n'));
    moveCursor(QTextCursor::End);
}

int MemoBox::caretDisplayLine() const
{
    const QTextCursor cursor = textCursor();
    int line = 0;
    // Counts display lines, not paragraphs: each block before the caret's adds its wrapped line
    // count, at least one, then the caret's line within its own block is added. Blocks wrapping to
    // 2 and 3 lines, with the caret on the second line of the third block, give 2 + 3 + 1 = 6,
    // counted from 0.
    for (QTextBlock block = document()->firstBlock(); block.isValid() && block != cursor.block(); block = block.next())
        line += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    if (const QTextLayout* layout = cursor.block().layout(); layout && layout->lineCount() > 0)
        line += layout->lineForTextPosition(cursor.positionInBlock()).lineNumber();
    return line;
}

void MemoBox::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void MemoBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The release position is not looked at, so releasing anywhere after a left press counts as a
    // click.
    const bool click = pressed_ && event->button() == Qt::LeftButton;
    pressed_ = false;
    if (click)
        emit clicked();
}
