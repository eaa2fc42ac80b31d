// poster-tool: prepares and checks the content folder of the poster.

#include "demo_maker.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

int usage()
{
    QTextStream(stderr) << "usage:\n"
                           "  poster-tool make-demo SOURCE_DIR OUT_DIR   assemble the demo content\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.first();
    if (command == QLatin1String("make-demo") && args.size() == 3)
        return makeDemo(args[1], args[2]);
    return usage();
}
