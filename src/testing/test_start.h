#pragma once
// What the start of a test writes into the record: its date, its time of day and its name, with the totals and the
// per-question arrays of the previous test cleared.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

struct TestRecord;

// "dd.mm.yyyy", full stops whatever the locale.
QString testDateText(QDate date);

// The locale's long time format without its time-zone part, which would not fit the 8 characters of the record.
QString longTimeFormatWithoutZone(const QLocale& locale);

// The time in that format, cut to the record's 8 characters.
QString testTimeText(QTime time, const QLocale& locale = QLocale());

// Date, time and test name of a test starting at `now`; totals, question numbers, judgements, answer orders,
// answer counts and marks back to zero.
void beginTestRecord(TestRecord& record, const QDateTime& now, const QString& testName,
                     const QLocale& locale = QLocale());
