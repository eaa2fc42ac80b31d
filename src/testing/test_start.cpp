/*
 * Fills in the start of a test in the record: a dotted date, the time of day in the locale's long
 * format with its time-zone fields stripped, and the test name. The totals and per-question arrays
 * are cleared. beginTestRecord builds its texts with the two helpers, and testTimeText rebuilds
 * the zone-free format on each call.
 */
#include "testing/test_start.h"

#include "testing/test_record.h"

#include <QRegularExpression>

QString testDateText(QDate date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QString longTimeFormatWithoutZone(const QLocale& locale)
{
    // Zone fields are runs of "t" outside quoted text; a marker stands for each while its separators go.
    const QChar marker(0x1);
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString marked;
    bool quoted = false;
    // Each unquoted run of 't' becomes a single marker; a quote toggles quoting and is copied
    // itself. Example: "HH:mm:ss t" becomes "HH:mm:ss " followed by the marker.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) {
            marked += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t'))
            ++i;
        marked += marker;
    }
    static const QRegularExpression bracketed(QStringLiteral("\\s*[(\\[]\\s*\\x01\\s*[)\\]]"));
    static const QRegularExpression leading(QStringLiteral("^\\x01[\\s,]*"));
    static const QRegularExpression trailing(QStringLiteral("[\\s,]*\\x01$"));
    static const QRegularExpression inside(QStringLiteral("\\s*\\x01\\s*"));
    // Order matters. A bracketed zone goes first, with its brackets. Then a zone at either end
    // goes with its spaces and commas. Any zone still in the middle collapses to one space. So
    // "HH:mm:ss " plus the marker ends as "HH:mm:ss".
    marked.remove(bracketed).remove(leading).remove(trailing).replace(inside, QStringLiteral(" "));
    Q_ASSERT(!marked.contains(marker));
    return marked.trimmed();
}

QString testTimeText(QTime time, const QLocale& locale)
{
    return locale.toString(time, longTimeFormatWithoutZone(locale)).left(TestRecord::TimeCapacity);
}

void beginTestRecord(TestRecord& record, const QDateTime& now, const QString& testName, const QLocale& locale)
{
    storeText(record.testDate, testDateText(now.date()), TestRecord::DateCapacity);
    storeText(record.testTime, testTimeText(now.time(), locale), TestRecord::TimeCapacity);
    storeText(record.testName, testName, TestRecord::TestNameCapacity);
    // questionTotal is not cleared here; startTest sets it after the draw.
    record.rightTotal = 0;
    record.wrongTotal = 0;
    record.partTotal = 0;
    record.questionNumbers.fill(0);
    record.results.fill(0);
    record.orderIndexes.fill(0);
    record.answerCounts.fill(0);
    record.markedSlots.fill({});
}
