#pragma once
// What tests read off the widgets of a screen.

#include "ui/image_box.h"
#include "ui/memo_box.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdlib>

// The text of a memo without the line break that adding a line leaves at its end.
inline QString memoText(const MemoBox* memo)
{
    QString text = memo->toPlainText();
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

inline QColor centrePixel(const ImageBox* box)
{
    const QImage image = box->picture().toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// Colours equal but for what JPEG compression changes.
inline bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16
           && std::abs(a.blue() - b.blue()) < 16;
}

// Display lines the memo needs for its first line of text, wrapped at the memo's own width and font.
inline int firstLineDisplayLines(const MemoBox* memo)
{
    const QTextBlock block = memo->document()->firstBlock();
    memo->document()->documentLayout()->blockBoundingRect(block);   // lays the block out if it is not yet
    return block.layout()->lineCount();
}

// A text of whole words, `prefix` first, that wraps to exactly `lines` display lines in `memo`: measured on the memo
// itself, which is left empty. Of all such texts the one of middle length, so that it still wraps the same when a
// scroll bar takes some of the width. `start` picks the word to begin with, so that texts differ.
inline QString textOfDisplayLines(MemoBox* memo, int lines, int start = 0, const QString& prefix = {})
{
    static const QStringList words =
        QStringLiteral("Человек, стоящий на изолирующем основании, касается одной токоведущей части сети с "
                       "глухозаземлённой нейтралью до и после УЗО, а ток через тело не превышает уставки")
            .split(QLatin1Char(' '));
    QString text = prefix + words[start % words.size()];
    QStringList fitting;
    for (int next = start + 1;; ++next) {
        memo->setPlainText(text);
        const int shown = firstLineDisplayLines(memo);
        if (shown > lines)
            break;
        if (shown == lines)
            fitting << text;
        text += QLatin1Char(' ') + words[next % words.size()];
    }
    memo->clear();
    return fitting.isEmpty() ? QString() : fitting[fitting.size() / 2];
}

// The display line at the top of the memo's viewport: what a person reads first in the box.
inline QString topDisplayLine(const MemoBox* memo)
{
    const int y = int(memo->document()->documentMargin()) + memo->fontMetrics().height() / 2;
    const QTextCursor at = memo->cursorForPosition(QPoint(memo->viewport()->width() / 2, y));
    const QTextLine line = at.block().layout()->lineForTextPosition(at.positionInBlock());
    return line.isValid() ? at.block().text().mid(line.textStart(), line.textLength()) : QString();
}
