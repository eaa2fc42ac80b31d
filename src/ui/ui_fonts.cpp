/*
 * Builds a font from an ordered list of families, the Windows face first and its Liberation
 * counterpart as the fallback. It sets a pixel size rather than a point size.
 */
#include "ui/ui_fonts.h"

#include <QStringList>

QFont uiFont(FontFace face, int pixelHeight, bool bold)
{
    QFont font;
    switch (face) {
    case FontFace::Arial:
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        break;
    case FontFace::ArialNarrow:
        font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow")});
        break;
    case FontFace::CourierNew:
        font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
        break;
    }
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
