/*
 * Counts faults and warnings separately and formats each finding into one report line through add,
 * which leaves out the line number when it is 0 or below.
 */
#include "tool_report.h"

void Report::fault(const QString& file, int line, const QString& text)
{
    ++faults_;
    add(file, line, QStringLiteral("ошибка"), text);
}

void Report::warning(const QString& file, int line, const QString& text)
{
    ++warnings_;
    add(file, line, QStringLiteral("предупреждение"), text);
}

void Report::add(const QString& file, int line, const QString& severity, const QString& text)
{
    const QString where = line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
    lines_ << QStringLiteral("%1: %2: %3").arg(where, severity, text);
}

QString countsText(int faults, int warnings)
{
    return QStringLiteral("ошибок %1, предупреждений %2").arg(faults).arg(warnings);
}
