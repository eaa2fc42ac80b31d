/*
 * Loads and installs Qt's Russian qtbase translation from Qt's translations folder, parented to
 * the application object.
 */
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* installQtRussianTranslation()
{
    // Russian whatever the system's language: the program itself speaks nothing else.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // A translator that loaded but was refused by installTranslator is freed here too, so a
        // failure leaves nothing behind.
        delete translator;
        return nullptr;
    }
    return translator;
}
