// The program's start-up to its first painted page: the program's own main, with the page picture watched.

#include "app/main_window.h"
#include "app/qt_translation.h"
#include "core/built_in_settings.h"
#include "first_paint.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(ProgramVersion);
    installQtRussianTranslation();
    MainWindow window(app.primaryScreen()->geometry().size());
    const FirstPaint probe(window.findChild<QWidget*>(QStringLiteral("Im_Pic")));
    window.show();
    return app.exec();
}
