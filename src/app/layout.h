#pragma once
// Where the start-up sequence puts each control, as a function of the screen size.

#include "poster/page_pictures.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

struct LayoutEntry {
    QString objectName;
    QRect geometry;   // relative to the control's parent
};

// Left of a control of width inner centred in width outer; an exact half goes to the even neighbour.
int centred(int outer, int inner);

// Geometry of every control the start-up sequence places, in the order it places them.
std::vector<LayoutEntry> startupLayout(QSize screen, int copyrightHeight);

