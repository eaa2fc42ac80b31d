/*
 * Fixed RGB colours shared by the layout's panels. Each is an inline constant, so every file
 * including this header sees the same object.
 */
#pragma once
// The named colours of the layout.

#include <QColor>

namespace Colors {
inline const QColor Navy{0, 0, 128};
inline const QColor Yellow{255, 255, 0};
inline const QColor Silver{192, 192, 192};
inline const QColor Grey{128, 128, 128};
inline const QColor Green{0, 128, 0};
inline const QColor Red{255, 0, 0};
inline const QColor Aqua{0, 255, 255};
inline const QColor LightBlue{163, 203, 255};
inline const QColor Lavender{128, 128, 192};
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};
} // namespace Colors
