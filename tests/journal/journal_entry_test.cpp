// What a finished test becomes in the journal: the verdict by the protocol's rule, the level as the panel writes it,
// the scores of the run, and the stored forms that must come back exactly.

#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "journal/journal_entry.h"
#include "journal_fixture.h"
#include "testing/scoring.h"

#include <QSysInfo>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// Three cases sit on the edges of the verdict: 75.0 in exactly 600 seconds passes, and one second
// more is too slow. The third, 74.96, rounds to "75,0 %" on the panel yet fails, so the verdict
// must come from the stored float and not from the shown text.
TEST(JournalEntry, TakesTheVerdictOfTheProtocolAndTheLevelAsThePanelShowsIt)
{
    const struct {
        const char* name;
        float level;
        qint32 seconds;
        ProtocolVerdict verdict;
        const char* ruText;
    } cases[] = {
        {"passed on the last second", 75.0f, 600, ProtocolVerdict::Passed, "75,0 %"},
        {"a second too slow", 80.0f, 601, ProtocolVerdict::TooSlow, "80,0 %"},
        {"shown as 75,0 but below the level", 74.96f, 100, ProtocolVerdict::TooManyErrors, "75,0 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRecord record = sampleEntry().record;
        record.successPercent = c.level;
        record.elapsedSeconds = c.seconds;
        RunScore score;
        // The values k/16 are exact binary fractions, so the scores can be compared with exact
        // float equality.
        for (int k = 1; k <= 10; ++k)
            score.questionScores[k] = float(k) / 16.0f;
        // Noon at an offset of +3 hours must be stored as 09:00 UTC with a UTC time spec, as
        // checked below.
        const QDateTime started(QDate(2026, 3, 14), QTime(12, 0), Qt::OffsetFromUTC, 3 * 3600);
        const JournalEntry e = makeJournalEntry(record, score, c.seconds + 2, started, started.addSecs(c.seconds),
                                                QStringLiteral("Охрана труда"), QLocale(QLocale::Russian));
        EXPECT_EQ(e.verdict, c.verdict);
        EXPECT_EQ(e.successText, QString::fromUtf8(c.ruText));
        EXPECT_EQ(e.localeName, QStringLiteral("ru_RU"));
        // The test time is passed to makeJournalEntry as c.seconds + 2, apart from
        // record.elapsedSeconds, and the entry must keep that argument.
        EXPECT_EQ(e.testSeconds, c.seconds + 2);
        EXPECT_EQ(e.startedUtc, QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC));
        EXPECT_EQ(e.startedUtc.timeSpec(), Qt::UTC);
        EXPECT_EQ(e.sectionName, QStringLiteral("Охрана труда"));
        EXPECT_EQ(e.programVersion, ProgramVersion);
        EXPECT_EQ(e.computerName, QSysInfo::machineHostName());
        EXPECT_FALSE(e.id.isNull());
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(e.scores[k], float(k) / 16.0f);
    }
}

TEST(JournalEntry, ProtocolIsMadeWithTheRecordedLocaleAndVersion)
{
    JournalEntry e = sampleEntry();
    const QByteArray ru = remakeProtocol(e);
    // The protocol is rebuilt with the entry's own version "0.9.1" and locale, not those of the
    // running program.
    EXPECT_EQ(ru, protocolFile(e.record, e.testSeconds, QStringLiteral("0.9.1"), QLocale(QLocale::Russian)));
    EXPECT_TRUE(ru.contains("0.9.1"));
    e.localeName = QStringLiteral("en_US");
    EXPECT_NE(remakeProtocol(e), ru) << "the decimal separator of the recorded locale";
}

TEST(JournalEntry, StoredFormsComeBackExactly)
{
    for (const float level : {0.0f, -0.0f, 74.96f, 75.0f, 100.0f, std::nextafter(75.0f, 0.0f),
                              std::numeric_limits<float>::denorm_min()}) {
        // The values are compared as bit patterns, so -0.0 must not come back as 0.0 and the
        // smallest denormal must survive.
        EXPECT_EQ(std::bit_cast<quint32>(successFromBits(successBits(level))), std::bit_cast<quint32>(level));
    }
    for (const ProtocolVerdict verdict :
         {ProtocolVerdict::Passed, ProtocolVerdict::TooManyErrors, ProtocolVerdict::TooSlow})
        EXPECT_EQ(verdictFromKey(verdictKey(verdict)), verdict);
    // Shown text is not a key, so decoding it throws PosterError.
    EXPECT_THROW(verdictFromKey(QStringLiteral("Пройден")), PosterError);

    OneBased<quint8, 5> marked;
    EXPECT_EQ(markedText(marked), QString());
    EXPECT_EQ(markedFromText(QString()), marked);
    marked[2] = 2;
    marked[4] = 4;
    // Marking slots 2 and 4 gives "2,4", and no marks gives the empty string.
    EXPECT_EQ(markedText(marked), QStringLiteral("2,4"));
    EXPECT_EQ(markedFromText(QStringLiteral("2,4")), marked);
    // The bad texts are slots outside 1..5, an empty item, a non-number and a wrong separator.
    for (const char* bad : {"0", "6", "2,,4", "x", "2;4"})
        EXPECT_THROW(markedFromText(QString::fromLatin1(bad)), PosterError) << bad;
}

} // namespace
