#pragma once
// The look shared by every page of the demo poster: colours, fonts and text that must fit a box.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace Style {
inline const QColor Navy{15, 48, 87};
inline const QColor NavyLight{44, 88, 140};
inline const QColor Yellow{255, 194, 14};
inline const QColor YellowPale{255, 244, 204};
inline const QColor Red{198, 40, 40};
inline const QColor Green{46, 125, 50};
inline const QColor Blue{21, 101, 192};
inline const QColor Ink{29, 39, 51};
inline const QColor Muted{90, 104, 122};
inline const QColor Page{226, 233, 242};
inline const QColor Card{255, 255, 255};
inline const QColor TabIdle{214, 224, 238};
inline const QColor Line{160, 176, 196};
inline const QColor Skin{240, 200, 165};
inline const QColor Rubber{222, 180, 40};
inline const QColor Plastic{235, 120, 30};
} // namespace Style

QFont posterFont(int pixelSize, bool bold = false);

// A text set in the largest font from maxPx down to minPx at which it fits the box, wrapped at spaces when
// needed.
struct FittedText {
    QRect box;
    QString text;
    QFont font;
    int flags = 0;
};

// Throws PosterError when the text does not fit even at minPx.
FittedText fitText(const QRect& box, const QString& text, int maxPx, int minPx, bool bold,
                   int alignment = Qt::AlignCenter);
// The same drawn in the pen colour.
FittedText drawFittedText(QPainter& painter, const QRect& box, const QString& text, int maxPx, int minPx,
                          bool bold, int alignment = Qt::AlignCenter);

// True when the text, set with its font and flags, lies inside its box.
bool textFits(const FittedText& text);
