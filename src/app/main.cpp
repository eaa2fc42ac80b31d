#include "app/main_window.h"
#include "app/qt_translation.h"
#include "built_in_settings.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(ProgramVersion);
    installQtRussianTranslation();
    TFPoster_Main window(app.primaryScreen()->geometry().size());
    window.show();
    return app.exec();
}
