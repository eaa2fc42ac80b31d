#pragma once
// The drawings of the demo poster, by the name the sources give them ("name" or "name:argument").

#include <QRectF>
#include <QString>

class QPainter;

bool hasDiagram(const QString& name);

// Draws the diagram as large as fits the box, keeping its proportions; throws PosterError for an unknown name.
void drawDiagram(QPainter& painter, const QString& name, const QRectF& box);
