// poster-tool: prepares and checks the content folder of the poster.

#include "tool_commands.h"

#include "core/built_in_settings.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// Scripts and people read the tool's own lines only: Qt's diagnostics (such as "QStandardPaths: XDG_RUNTIME_DIR
// not set" from the platform set-up on a machine without a desktop session) are not the tool's to print. A fatal
// message still says why the program ends.
void keepQtMessagesOut(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(keepQtMessagesOut);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(ProgramVersion);
    const ToolResult result = runPosterTool(app.arguments().mid(1));
    QTextStream out(result.exitCode == 2 ? stderr : stdout);
    for (const QString& line : result.lines)
        out << line << '\n';
    return result.exitCode;
}
