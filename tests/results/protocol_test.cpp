/*
 * Checks the results protocol that buildProtocol makes as a list of RTF paragraphs, comparing each
 * paragraph's text line by line with the expected report and checking its point size. Each test
 * starts from sampleProtocolRecord, changes one or two fields, and passes the elapsed seconds and
 * a locale alongside the record. Separate cases pin the verdict at the level and time limits, the
 * table's clock and decimal separator, empty and very long fields, and padRight, which pads the
 * table cells.
 */
#include "results/protocol.h"

#include "support/sample_record.h"
#include "testing/test_record.h"

#include <gtest/gtest.h>

namespace {

// The Russian locale gives the comma separator expected in "83,3 %"; the C locale test below shows
// the point instead.
const QLocale Russian(QLocale::Russian, QLocale::Russia);

// Keeps only the text of each paragraph so whole documents compare as string lists; point sizes
// are checked separately.
QStringList textOf(const QList<RtfParagraph>& document)
{
    QStringList lines;
    for (const RtfParagraph& paragraph : document)
        lines << paragraph.text;
    return lines;
}

// Compares pairwise over the shorter list so each differing line is reported by its 1-based
// number, then checks the sizes, so a missing or extra line still fails after the per-line
// messages.
void expectLines(const QStringList& actual, const QStringList& expected)
{
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
}

// 425 seconds is 7 min 5 s, which gives the "00:07:05" row; 7 right, 1 wrong and 2 partial answers
// make the 10 questions in the table.
TEST(buildProtocol, EveryLineOfTheDocument)
{
    const QStringList expected = {
        QStringLiteral("   Отчет прохождения теста"),
        QStringLiteral("Электробезопасность"),
        QStringLiteral(""),
        QStringLiteral("Организация   : Учебный центр «Энергия»"),
        QStringLiteral("_______________________________________________________"),
        QStringLiteral("Тестируемый   : Иванов Иван Петрович"),
        QStringLiteral("Группа №      : ЭБ-21"),
        QStringLiteral("_______________________________________________________"),
        QStringLiteral("Дата          : 12.03.2024"),
        QStringLiteral("Время         : 14:05:09"),
        QStringLiteral("Название теста: Электробезопасность"),
        QStringLiteral("Тест успешно пройден"),
        QStringLiteral(""),
        QStringLiteral("Протокол теста."),
        QStringLiteral("__________________________________________________"),
        QStringLiteral(" Всего вопросов                      10           "),
        QStringLiteral("__________________________________________________"),
        QStringLiteral(" Правильных ответов                  7            "),
        QStringLiteral("__________________________________________________"),
        QStringLiteral(" Неверных ответов                    1            "),
        QStringLiteral("__________________________________________________"),
        QStringLiteral(" Частично  верных ответов            2            "),
        QStringLiteral("__________________________________________________"),
        QStringLiteral(" Общее время теста                   00:07:05     "),
        QStringLiteral("__________________________________________________"),
        QStringLiteral(" Уровень знаний                      83,3 %       "),
        QStringLiteral("__________________________________________________"),
        QStringLiteral(" Результаты теста                    Пройден      "),
        QStringLiteral("__________________________________________________"),
        QStringLiteral(""),
        QStringLiteral("ПРИМЕЧАНИЯ ТЕСТИРУЮЩЕГО ПО ТЕСТИРОВАНИЮ"),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("Тестирующий : Смирнова Ольга Викторовна"),
        QStringLiteral(""),
        QStringLiteral("Подпись : ______________________"),
        QStringLiteral(""),
        QStringLiteral("С результатами теста ознакомлен : Иванов И.П."),
        QStringLiteral(""),
        QStringLiteral("Подпись : ______________________"),
    };
    const QList<RtfParagraph> document = buildProtocol(sampleProtocolRecord(), 425, Russian);
    expectLines(textOf(document), expected);
    // The first two paragraphs, the title and the test name, are 14 points; every other paragraph
    // is 12.
    for (qsizetype i = 0; i < document.size(); ++i)
        EXPECT_EQ(document[i].points, i < 2 ? 14 : 12) << "line " << i + 1;
}

// Removing the group must drop exactly the group line and shift nothing else.
TEST(buildProtocol, WithoutAGroupThePersonIsFollowedByTheRuleDirectly)
{
    TestRecord record = sampleProtocolRecord();
    QStringList withGroup = textOf(buildProtocol(record, 425, Russian));
    record.group.clear();
    const QStringList withoutGroup = textOf(buildProtocol(record, 425, Russian));

    // Index 6 is the seventh line; takeAt removes it so the remaining list must equal the output
    // without a group, and ASSERT stops the test if that line is not the group.
    ASSERT_EQ(withGroup.takeAt(6), QStringLiteral("Группа №      : ЭБ-21"));
    expectLines(withoutGroup, withGroup);
}

// 75 % passes at exactly 600 s, 601 s fails on time, and 74.96 % fails on errors even though the
// table shows it rounded; at 60 % in 900 s both limits are exceeded and the error reason is the
// one given.
TEST(buildProtocol, VerdictHoldsTheTestToLevelAndTime)
{
    struct Case { float level; qint32 seconds; const char* sentence; const char* row; };
    const Case cases[] = {
        {80.0f, 540, "Тест успешно пройден", " Результаты теста                    Пройден      "},
        {80.0f, 601, "Тест не пройден (превышен лимит времени)", " Результаты теста                    Не пройден   "},
        {75.0f, 600, "Тест успешно пройден", " Результаты теста                    Пройден      "},
        {74.96f, 300, "Тест не пройден (превышен лимит ошибок)", " Результаты теста                    Не пройден   "},
        {60.0f, 900, "Тест не пройден (превышен лимит ошибок)", " Результаты теста                    Не пройден   "},
    };
    for (const Case& c : cases) {
        TestRecord record = sampleProtocolRecord();
        // The same seconds go into the record and into the argument, so the verdict is checked
        // whichever of the two it reads.
        record.successPercent = c.level;
        record.elapsedSeconds = c.seconds;
        const QStringList lines = textOf(buildProtocol(record, c.seconds, Russian));
        SCOPED_TRACE(testing::Message() << c.level << " % in " << c.seconds << " s");
        // Index 11 is the verdict sentence under the header and index 27 the results row of the
        // table.
        EXPECT_EQ(lines[11], QString::fromUtf8(c.sentence));
        EXPECT_EQ(lines[27], QString::fromUtf8(c.row));
        // The filter is case-sensitive, so lowercase "теста" in the title and table does not
        // count; only the verdict sentence matches.
        EXPECT_EQ(lines.filter(QStringLiteral("Тест ")).size(), 1) << "one verdict sentence only";
    }
}

// 3725 s is 1 h 2 min 5 s, so hours appear in the clock, and the C locale writes 6.25 % as "6.2"
// with a point.
TEST(buildProtocol, TableShowsTheClockAndTheLocalesSeparator)
{
    TestRecord record = sampleProtocolRecord();
    record.successPercent = 6.25f;
    const QStringList lines = textOf(buildProtocol(record, 3725, QLocale::c()));
    EXPECT_EQ(lines[23], QStringLiteral(" Общее время теста                   01:02:05     "));
    EXPECT_EQ(lines[25], QStringLiteral(" Уровень знаний                      6.2 %        "));
}

// With no tester names the line keeps "Тестирующий : " and the spaces that would join the three
// names.
TEST(buildProtocol, EmptyTesterAndNamesLeaveTheirSeparators)
{
    TestRecord record = sampleProtocolRecord();
    record.testerSurname.clear();
    record.testerFirstName.clear();
    record.testerPatronymic.clear();
    record.organization.clear();
    const QStringList lines = textOf(buildProtocol(record, 425, Russian));
    EXPECT_EQ(lines[3], QStringLiteral("Организация   : "));
    EXPECT_EQ(lines[35], QStringLiteral("Тестирующий :   "));
}

// The label "Организация   : " is 16 characters, so 16 + 100 gives 116: the organization is kept
// whole, not cut to any width.
TEST(buildProtocol, LongestFieldsAreNeverCut)
{
    TestRecord record = sampleProtocolRecord();
    record.organization = QString(100, QChar(u'Щ'));
    record.surname = QString(20, QChar(u'Ж'));
    const QStringList lines = textOf(buildProtocol(record, 425, Russian));
    EXPECT_EQ(lines[3].size(), 116);
    EXPECT_TRUE(lines[3].endsWith(record.organization));
    // A 20-character surname is likewise kept whole, followed by the initials taken from the first
    // name and patronymic.
    EXPECT_EQ(lines[39],
              QStringLiteral("С результатами теста ознакомлен : ") + record.surname + QStringLiteral(" И.П."));
}

// A width at or below the text length, including a negative one, returns the text unchanged; an
// empty text becomes a run of the fill character.
TEST(padRight, FillsUpToTheWidthAndNeverCuts)
{
    struct Case { const char* text; int width; char fill; const char* padded; };
    const Case cases[] = {
        {"abc", 6, ' ', "abc   "}, {"abc", 3, ' ', "abc"}, {"abcdef", 3, ' ', "abcdef"},
        {"", 4, '_', "____"},        {"", 0, ' ', ""},      {"ab", -1, ' ', "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(padRight(QString::fromUtf8(c.text), c.width, QLatin1Char(c.fill)), QString::fromUtf8(c.padded))
            << c.text << " " << c.width;
    // The padded width is capped at 255, so a request for 300 gives 255 characters.
    EXPECT_EQ(padRight(QStringLiteral("x"), 300, QLatin1Char('.')).size(), 255);
    // The cap only limits padding: a 300-character text is returned as it is.
    EXPECT_EQ(padRight(QString(300, QLatin1Char('x')), 255, QLatin1Char('.')).size(), 300);
}

} // namespace
