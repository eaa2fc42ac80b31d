#pragma once
// Fonts of the layout are named by their Windows names; the Liberation fonts stand in for them
// with the same metrics where the Windows fonts are missing.

#include <QFont>
#include <QString>

enum class FontFace { Arial, ArialNarrow, CourierNew };

// A font whose characters are pixelHeight pixels high.
QFont uiFont(FontFace face, int pixelHeight, bool bold = true);
