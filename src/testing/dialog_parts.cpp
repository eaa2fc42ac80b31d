/*
 * Builds the navy caption strip of a dialog, inset two pixels and as wide as the dialog is at that
 * moment.
 */
#include "testing/dialog_parts.h"

#include "ui/colors.h"
#include "ui/ui_fonts.h"

Panel* captionStrip(Panel* dialog, const QString& objectName, const QString& caption)
{
    auto* strip = new Panel(dialog, objectName);
    strip->setGeometry(2, 2, dialog->width() - 4, 25);
    strip->setColor(Colors::Navy);
    strip->setFontColor(Colors::Yellow);
    strip->setFont(uiFont(FontFace::Arial, 16));
    strip->setCaption(caption);
    return strip;
}
