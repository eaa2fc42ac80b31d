#pragma once
// Qt's own texts (the save dialog, standard buttons) in Russian, like every other word of the program.

class QTranslator;

// Installs Qt's Russian translation from Qt's translation folder. Returns the installed translator, owned by the
// application, or nullptr when the translation is not installed (then Qt keeps its English texts).
QTranslator* installQtRussianTranslation();
