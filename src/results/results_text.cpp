/*
 * Composes the results panels' texts without widgets. These are the seven lines resultLines
 * returns, in the order of the panels' line panels, and the test panel's verdict line, which names
 * the limit a failed test went past.
 */
#include "results/results_text.h"

#include "testing/formatting.h"
#include "testing/test_record.h"

// Surname "Иванов", first name "Иван" and patronymic "Петрович" give "Иванов И.П."; an empty first
// name gives "Иванов .П.".
QString surnameWithInitials(const TestRecord& record)
{
    return record.surname + QLatin1Char(' ') + record.firstName.left(1) + QLatin1Char('.') + record.patronymic.left(1)
           + QLatin1Char('.');
}

QStringList resultLines(const TestRecord& record, const QString& sectionName, const RunSummary& summary,
                        const QLocale& locale)
{
    QString name = surnameWithInitials(record);
    // The group goes onto the name line itself, so the count of lines stays seven.
    if (!record.group.isEmpty())
        name += QStringLiteral(" группа № ") + record.group;
    return {
        name,
        sectionName,
        QStringLiteral("Число верных ответов : ") + QString::number(summary.right),
        QStringLiteral("Число ошибок : ") + QString::number(summary.wrong),
        QStringLiteral("Число частично верных ответов : ") + QString::number(summary.part),
        QStringLiteral("Процент успеха : ") + formatPercent(summary.level, locale),
        QStringLiteral("Время прохождения теста : ") + formatSeconds(summary.seconds),
    };
}

QString verdictLine(ProtocolVerdict verdict)
{
    switch (verdict) {
    case ProtocolVerdict::Passed: return QStringLiteral("Тест пройден !");
    case ProtocolVerdict::TooManyErrors: return QStringLiteral("Тест не пройден (превышен лимит ошибок) !");
    case ProtocolVerdict::TooSlow: return QStringLiteral("Тест не пройден (превышен лимит времени) !");
    }
    // Reached only by a value outside the three verdicts; it gives an empty line.
    return {};
}
