/*
 * Checks the text helpers used when a test begins. testDateText gives dd.MM.yyyy under every
 * default locale tried, and longTimeFormatWithoutZone strips the zone field from a locale's long
 * time format along with the brackets, commas or spaces it leaves. testTimeText formats a time
 * with that format and cuts it to eight characters, and beginTestRecord stamps the date, time and
 * name into a TestRecord and clears the previous test's answers. DefaultLocale switches QLocale's
 * default for one scope and restores it afterwards, so the locale loops do not leak into other
 * tests.
 */
#include "testing/test_record.h"
#include "testing/test_start.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) : previous_(QLocale()) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

TEST(TestStartTexts, DateHasFullStopsWhateverTheLocale)
{
    // Each locale is the default only for one iteration, so the date is checked under several
    // defaults.
    for (const char* name : {"ru_RU", "en_US", "de_DE", "ar_EG", "zh_CN"}) {
        const DefaultLocale locale{QLocale(QLatin1String(name))};
        EXPECT_EQ(testDateText(QDate(2024, 3, 7)), QStringLiteral("07.03.2024")) << name;
        EXPECT_EQ(testDateText(QDate(1999, 12, 31)), QStringLiteral("31.12.1999")) << name;
    }
}

TEST(TestStartTexts, TimeIsTheLongFormatWithoutItsZoneCutToEightCharacters)
{
    struct Case {
        const char* locale;
        const char* format;   // the locale's long format as this program uses it
        const char* text;     // 15:04:05 in it, cut to 8
    };
    // Zone fields at the end, in brackets, after a comma, at the start, beside quoted text.
    for (const Case& c : {Case{"ru_RU", "HH:mm:ss", "15:04:05"}, Case{"de_DE", "HH:mm:ss", "15:04:05"},
                          Case{"en_US", "h:mm:ss AP", "3:04:05 "}, Case{"fi_FI", "H.mm.ss", "15.04.05"},
                          Case{"es_ES", "H:mm:ss", "15:04:05"}, Case{"be_BY", "HH:mm:ss", "15:04:05"},
                          Case{"sq_AL", "h:mm:ss AP", "3:04:05 "}, Case{"zh_CN", "HH:mm:ss", "15:04:05"},
                          Case{"fr_CH", "HH.mm:ss 'h'", "15.04:05"}, Case{"nds_DE", "'Klock' H.mm:ss", "Klock 15"}}) {
        const QLocale locale{QLatin1String(c.locale)};
        // Each case's long format must contain a zone field 't', or it would not exercise the
        // removal.
        ASSERT_TRUE(locale.timeFormat(QLocale::LongFormat).contains(QLatin1Char('t'))) << c.locale;
        EXPECT_EQ(longTimeFormatWithoutZone(locale), QString::fromUtf8(c.format)) << c.locale;
        // Texts are cut to eight characters, so "3:04:05 " keeps the space before the AM/PM field
        // and "Klock 15" stops inside the time.
        EXPECT_EQ(testTimeText(QTime(15, 4, 5), locale), QString::fromUtf8(c.text)) << c.locale;
    }
}

TEST(TestStartTexts, NoLocaleLeavesAZoneOrDanglingSeparators)
{
    // The check below needs the current zone's abbreviation.
    const QString zone = QDateTime::currentDateTime().timeZoneAbbreviation();
    ASSERT_FALSE(zone.isEmpty());
    // Runs over every locale that QLocale can match.
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const QString format = longTimeFormatWithoutZone(locale);
        const QString text = locale.toString(QTime(15, 4, 5), format);
        EXPECT_FALSE(text.contains(zone)) << locale.name().toStdString() << ' ' << format.toStdString();
        EXPECT_EQ(format, format.trimmed()) << locale.name().toStdString();
        for (const char* leftover : {"()", "[]", "( )", "[ ]"})
            EXPECT_FALSE(format.contains(QLatin1String(leftover))) << locale.name().toStdString();
        EXPECT_FALSE(format.endsWith(QLatin1Char(','))) << locale.name().toStdString();
        EXPECT_LE(testTimeText(QTime(15, 4, 5), locale).size(), 8);
    }
}

TEST(TestStartTexts, BeginningATestFillsDateTimeAndNameAndClearsTheLastTest)
{
    TestRecord record;
    record.surname = QStringLiteral("Иванов");
    record.testerSurname = QStringLiteral("Петров");
    record.organization = QStringLiteral("Учебный центр");
    record.questionTotal = 10;
    record.rightTotal = 7;
    record.wrongTotal = 2;
    record.partTotal = 1;
    for (int k = 1; k <= 10; ++k) {
        record.questionNumbers[k] = quint8(k);
        record.results[k] = 1;
        record.orderIndexes[k] = 3;
        record.answerCounts[k] = 4;
        // A mark in every question, so the check below can see it cleared.
        record.markedSlots[k][2] = 2;
    }
    // 140 characters, longer than the 100 that testName keeps.
    const QString longName = QStringLiteral("Раздел ").repeated(20);

    // The Russian locale gives the time as 09:08:07 and the date with full stops.
    beginTestRecord(record, QDateTime(QDate(2024, 1, 2), QTime(9, 8, 7)), longName, QLocale(QLocale::Russian));

    EXPECT_EQ(record.testDate, QStringLiteral("02.01.2024"));
    EXPECT_EQ(record.testTime, QStringLiteral("09:08:07"));
    EXPECT_EQ(record.testName, longName.left(100));
    EXPECT_EQ(record.rightTotal + record.wrongTotal + record.partTotal, 0);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(record.questionNumbers[k], 0);
        EXPECT_EQ(record.results[k], 0);
        EXPECT_EQ(record.orderIndexes[k], 0);
        EXPECT_EQ(record.answerCounts[k], 0);
        EXPECT_EQ(record.markedSlots[k], (OneBased<quint8, TestRecord::MaxAnswers>{}));
    }
    // The person and the tester stay: a repeated test keeps them.
    EXPECT_EQ(record.surname, QStringLiteral("Иванов"));
    EXPECT_EQ(record.testerSurname, QStringLiteral("Петров"));
    EXPECT_EQ(record.organization, QStringLiteral("Учебный центр"));
}

} // namespace
