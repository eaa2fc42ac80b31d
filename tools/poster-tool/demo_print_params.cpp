/*
 * Writes the print-parameters file and then makes the empty result folder; each step reports its
 * own failure and returns false.
 */
#include "demo_print_params.h"

#include "output_file.h"

#include "core/poster_error.h"
#include "core/win1251.h"

#include <QDir>
#include <QTextStream>

bool writeDemoPrintParams(const QString& outDir)
{
    // Each line ends in CR LF, and the whole text is converted to Windows-1251 before it is
    // written; the keys hold the tester's surname, name, patronymic and organisation.
    const QByteArray ini = toWin1251(QStringLiteral("[RESULT_PRINT]\r\n"
                                                    "SURNAME=Смирнова\r\n"
                                                    "NAME=Ольга\r\n"
                                                    "PATNAME=Викторовна\r\n"
                                                    "ORGANIZATION_NAME=Учебный центр «Энергобезопасность»\r\n"));
    try {
        writeOutputFile(outDir + QStringLiteral("/ResultPrintParams.ini"), ini);
    } catch (const PosterError& error) {
        QTextStream(stderr) << error.text() << "\n";
        return false;
    }
    // Reached only once the file has been written.
    if (!QDir().mkpath(outDir + QStringLiteral("/Result"))) {
        QTextStream(stderr) << outDir << "/Result: cannot create the folder\n";
        return false;
    }
    return true;
}
