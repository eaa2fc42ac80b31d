#pragma once
// The navigation buttons of the poster as pictures; the page painter draws them at the page map's rectangles
// and the help page draws them again as a legend.

#include <QRectF>

class QPainter;

enum class NavIcon { CloseCross, Home, Previous, Back, Next };

// Draws the button so that it fills the box.
void drawNavIcon(QPainter& painter, NavIcon icon, const QRectF& box);
