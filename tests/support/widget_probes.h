#pragma once
// What tests read off the widgets of a screen.

#include "app/widgets/image_box.h"
#include "app/widgets/memo_box.h"

#include <QColor>
#include <QImage>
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
