#pragma once
// overlay: every page picture with its hotspots drawn over it, so an author sees at a glance that each drawn
// button has its clickable rectangle.

#include "tool_report.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

struct Hotspot;

// Click hotspots are outlined and labelled in one colour; hover rectangles that are no click rectangle (the hand
// shows there, a click does nothing) in the other.
inline const QColor ClickOutline{230, 0, 0};
inline const QColor HoverOnlyOutline{0, 140, 255};

// What a click does, as its label says it: "→ 16", "Закрыть", "Тест", "Доп. инф.", "Скрыть доп. инф. → 5".
QString hotspotLabel(const Hotspot& hotspot);

// The page's picture with its hotspots drawn over it.
QImage overlayPage(const QImage& picture, int page);

// Writes OUT_DIR/pageNN.png for every page of the content folder, or for the one page asked.
void writeOverlays(const QString& dir, const QString& outDir, std::optional<int> page, Report& report);
