#pragma once
// Pieces the dialogs of the testing module share: the navy caption strip across their top.

#include "ui/panel.h"

Panel* captionStrip(Panel* dialog, const QString& objectName, const QString& caption);
