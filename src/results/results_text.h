#pragma once
// The lines of the results panels, composed without widgets.

#include "results/pass_rules.h"
#include "testing/run_summary.h"

#include <QLocale>
#include <QString>
#include <QStringList>

struct TestRecord;

// "Иванов И.П." — the surname with the initials of the first name and patronymic.
QString surnameWithInitials(const TestRecord& record);

// Name, section, right, wrong, partly right, level and time lines, in the order the panels show them.
QStringList resultLines(const TestRecord& record, const QString& sectionName, const RunSummary& summary,
                        const QLocale& locale = QLocale());

// The pass/fail line of the test panel; a failed test says why.
QString verdictLine(ProtocolVerdict verdict);
