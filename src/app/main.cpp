/*
 * Starts the application: sets its version, installs the Russian Qt translation, opens a
 * screen-sized main window and runs the event loop.
 */
#include "app/main_window.h"
#include "app/qt_translation.h"
#include "core/built_in_settings.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(ProgramVersion);
    installQtRussianTranslation();
    MainWindow window(app.primaryScreen()->geometry().size());
    window.show();
    return app.exec();
}
