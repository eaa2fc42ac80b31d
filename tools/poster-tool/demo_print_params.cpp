#include "demo_print_params.h"

#include "app/win1251.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

bool writeDemoPrintParams(const QString& outDir)
{
    const QByteArray ini = toWin1251(QStringLiteral("[RESULT_PRINT]\r\n"
                                                    "SURNAME=Смирнова\r\n"
                                                    "NAME=Ольга\r\n"
                                                    "PATNAME=Викторовна\r\n"
                                                    "ORGANIZATION_NAME=Учебный центр «Энергобезопасность»\r\n"));
    const QString path = outDir + QStringLiteral("/ResultPrintParams.ini");
    QDir().mkpath(outDir);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size()) {
        QTextStream(stderr) << path << ": " << file.errorString() << "\n";
        return false;
    }
    if (!QDir().mkpath(outDir + QStringLiteral("/Result"))) {
        QTextStream(stderr) << outDir << "/Result: cannot create the folder\n";
        return false;
    }
    return true;
}
