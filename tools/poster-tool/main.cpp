// poster-tool: prepares and checks the content folder of the poster.

#include "tool_commands.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const ToolResult result = runPosterTool(app.arguments().mid(1));
    QTextStream out(result.exitCode == 2 ? stderr : stdout);
    for (const QString& line : result.lines)
        out << line << '\n';
    return result.exitCode;
}
