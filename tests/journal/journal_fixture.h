/*
 * Builds one finished journal entry whose fields all differ, and compares two entries field by
 * field with gtest expectations. sampleEntry takes a surname, start time, level and duration so
 * tests can make several entries that can be told apart, and it derives the verdict from the level
 * and duration. expectSameEntry checks every stored field and each question position, so a round
 * trip through storage that drops or alters any field fails. The success percent is compared by
 * its bits.
 */
#pragma once
// A test entry with a distinct value in every field, and a field-by-field comparison of two entries.

#include "journal/journal_entry.h"
#include "support/sample_record.h"

#include <QDateTime>
#include <gtest/gtest.h>

inline JournalEntry sampleEntry(const QString& surname = QStringLiteral("Иванов"),
                                const QDateTime& started = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53, 589),
                                                                     Qt::UTC),
                                float level = 83.3f, qint32 seconds = 321)
{
    JournalEntry e;
    // Each call gets a fresh id, so repeated calls never make the same test.
    e.id = QUuid::createUuid();
    e.startedUtc = started;
    // With the defaults, 09:26:53.589 plus 321 s plus 17 ms gives 09:32:14.606, which checks that
    // milliseconds are kept.
    e.finishedUtc = started.addSecs(seconds).addMSecs(17);
    e.computerName = QStringLiteral("класс-3");
    e.programVersion = QStringLiteral("0.9.1");
    e.sectionName = QStringLiteral("Электробезопасность");
    e.localeName = QStringLiteral("ru_RU");
    e.record = samplePerson(QStringLiteral("101-б"));
    TestRecord& r = e.record;
    r.surname = surname;
    r.testerSurname = QStringLiteral("Сидорова");
    r.testerFirstName = QStringLiteral("Анна");
    r.testerPatronymic = QStringLiteral("Львовна");
    // The text holds a semicolon and both kinds of quotes, which every stored form must carry
    // through unchanged.
    r.organization = QStringLiteral("ООО «Ток; и \"напряжение\"»");
    r.testName = QStringLiteral("Электробезопасность");
    // The day the test started on its computer, which the staff's filters take.
    r.testDate = started.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
    r.testTime = QStringLiteral("12:26:53");
    r.questionTotal = 10;
    r.rightTotal = 7;
    r.wrongTotal = 2;
    r.partTotal = 1;
    r.successPercent = level;
    r.elapsedSeconds = seconds;
    // The results follow the totals: positions 1–7 right (1), 8–9 wrong (0), 10 partly (2). The
    // answer counts cycle through 2+k%4, for example 3, 4, 5 and 2 for k = 1..4. A slot is marked
    // where s+k is even, so position 1 with 3 answers marks slots 1 and 3.
    for (int k = 1; k <= TestRecord::TestQuestions; ++k) {
        r.questionNumbers[k] = quint8(10 + 3 * k);
        r.answerCounts[k] = quint8(2 + k % 4);
        r.orderIndexes[k] = quint8(k + 11);
        r.results[k] = quint8(k <= 7 ? 1 : k <= 9 ? 0 : 2);
        e.scores[k] = k <= 7 ? 1.0f : k <= 9 ? 0.0f : 0.33f;
        for (int s = 1; s <= r.answerCounts[k]; ++s) {
            if ((s + k) % 2 == 0)
                r.markedSlots[k][s] = quint8(s);
        }
    }
    e.testSeconds = seconds;
    // This text is fixed to the default level of 83.3 and is not remade when another level is
    // passed.
    e.successText = QStringLiteral("83,3 %");
    // The verdict is computed from the level and seconds passed, so it matches them for any level.
    e.verdict = protocolVerdict(level, seconds);
    return e;
}

// EXPECT is used rather than ASSERT, so every differing field is reported, not only the first.
inline void expectSameEntry(const JournalEntry& got, const JournalEntry& want)
{
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.state, want.state);
    EXPECT_EQ(got.startedUtc, want.startedUtc);
    EXPECT_EQ(got.finishedUtc, want.finishedUtc);
    EXPECT_EQ(got.computerName, want.computerName);
    EXPECT_EQ(got.programVersion, want.programVersion);
    EXPECT_EQ(got.sectionName, want.sectionName);
    EXPECT_EQ(got.localeName, want.localeName);
    EXPECT_EQ(got.testSeconds, want.testSeconds);
    EXPECT_EQ(got.successText, want.successText);
    EXPECT_EQ(got.verdict, want.verdict);
    const TestRecord& g = got.record;
    const TestRecord& w = want.record;
    EXPECT_EQ(g.surname, w.surname);
    EXPECT_EQ(g.firstName, w.firstName);
    EXPECT_EQ(g.patronymic, w.patronymic);
    EXPECT_EQ(g.group, w.group);
    EXPECT_EQ(g.testerSurname, w.testerSurname);
    EXPECT_EQ(g.testerFirstName, w.testerFirstName);
    EXPECT_EQ(g.testerPatronymic, w.testerPatronymic);
    EXPECT_EQ(g.organization, w.organization);
    EXPECT_EQ(g.testName, w.testName);
    EXPECT_EQ(g.testDate, w.testDate);
    EXPECT_EQ(g.testTime, w.testTime);
    EXPECT_EQ(g.questionTotal, w.questionTotal);
    EXPECT_EQ(g.rightTotal, w.rightTotal);
    EXPECT_EQ(g.wrongTotal, w.wrongTotal);
    EXPECT_EQ(g.partTotal, w.partTotal);
    // Comparing bits tells -0.0 from 0.0, which float equality would treat as equal.
    EXPECT_EQ(successBits(g.successPercent), successBits(w.successPercent));
    EXPECT_EQ(g.elapsedSeconds, w.elapsedSeconds);
    for (int k = 1; k <= TestRecord::TestQuestions; ++k) {
        // The trace names the failing position in every message from the loop.
        SCOPED_TRACE(testing::Message() << "position " << k);
        EXPECT_EQ(g.questionNumbers[k], w.questionNumbers[k]);
        EXPECT_EQ(g.answerCounts[k], w.answerCounts[k]);
        EXPECT_EQ(g.orderIndexes[k], w.orderIndexes[k]);
        EXPECT_EQ(g.results[k], w.results[k]);
        EXPECT_EQ(g.markedSlots[k], w.markedSlots[k]);
        EXPECT_EQ(got.scores[k], want.scores[k]);
    }
}
