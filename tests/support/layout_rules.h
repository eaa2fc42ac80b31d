#pragma once
// Rules every screen keeps whatever its places: each control inside its parent, no two controls of a screen on top
// of each other unless meant, each caption readable in its control at the font it is drawn with. Each returns one
// line per breach, empty when the screen keeps the rule.

#include <QSet>
#include <QStringList>

class QWidget;

// Named widgets under `root`, `root` included; Qt's own inner widgets (unnamed, or "qt_…") are left out.
QList<QWidget*> namedWidgets(QWidget* root);

// Named widgets under `root` that leave their parent's rectangle or have no area.
QStringList controlsOutsideTheirParents(QWidget* root);

// Pairs of named siblings under `root` (root's own children included) whose rectangles meet; a pair "A|B" in
// `meant` (either order) is allowed, and "A|*" allows A under or over any sibling (a backdrop).
QStringList overlappingControls(QWidget* root, const QSet<QString>& meant = {});

// Captions under `root` (of panels, buttons, radio buttons and group boxes) wider or higher than their control at
// the control's font.
QStringList captionsThatDoNotFit(QWidget* root);
