/*
 * Builds the poster's fonts and finds the largest size at which a text fits a box. fitText tries
 * sizes from large to small, first on one line and then with word wrap, and measures each try with
 * textFits. drawFittedText draws with the same box, font and flags, so the drawn text matches the
 * measured one.
 */
#include "poster_style.h"

#include "core/poster_error.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

QFont posterFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

bool textFits(const FittedText& text)
{
    // boundingRect lays the text out inside the box with the given flags, so wrapping and
    // alignment are measured as they will be drawn.
    const QRect needed = QFontMetrics(text.font).boundingRect(text.box, text.flags, text.text);
    return text.box.contains(needed);
}

FittedText fitText(const QRect& box, const QString& text, int maxPx, int minPx, bool bold, int alignment)
{
    // One line is preferred while it needs little shrinking; beyond that two lines in a larger font read better.
    const int smallestSingleLine = std::max(minPx, maxPx - 2);
    for (int wrap : {0, int(Qt::TextWordWrap)}) {
        // With maxPx 20 and minPx 12, the single-line pass tries 20, 19 and 18, and the wrapped
        // pass then tries 20 down to 12. With minPx 19, the single-line pass stops at 19.
        for (int px = maxPx; px >= (wrap ? minPx : smallestSingleLine); --px) {
            FittedText fitted{box, text, posterFont(px, bold), alignment | wrap};
            if (textFits(fitted))
                return fitted;
        }
    }
    throw PosterError(QStringLiteral("Надпись «%1» не помещается в %2 × %3 пикселей")
                          .arg(text).arg(box.width()).arg(box.height()));
}

FittedText drawFittedText(QPainter& painter, const QRect& box, const QString& text, int maxPx, int minPx, bool bold,
                          int alignment)
{
    FittedText fitted = fitText(box, text, maxPx, minPx, bold, alignment);
    painter.setFont(fitted.font);
    painter.drawText(fitted.box, fitted.flags, fitted.text);
    return fitted;
}
