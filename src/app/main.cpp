#include "app/main_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TFPoster_Main window(app.primaryScreen()->geometry().size());
    window.show();
    return app.exec();
}
