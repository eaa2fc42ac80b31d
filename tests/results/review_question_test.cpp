/*
 * Checks how the review reads one question from a question base and presents it.
 * readReviewQuestion finds the Nth "?" header and takes the next line as the text, an optional "@"
 * picture line, a skipped "!" line, then answers; reviewKeptText limits each line to 255 UTF-16
 * units without splitting a character. reviewAnswerSlots puts the answers back in a recorded order
 * row and strips their marks, reviewPicturePath builds the image path, and reviewHeader builds the
 * title, texts and verdict. The read cases run against both plain and scrambled base sources
 * through writeBase and QuestionFile.
 */
#include "core/poster_error.h"
#include "results/review_question.h"
#include "support/content_fixture.h"
#include "testing/question_base.h"
#include "testing/question_base_fixture.h"
#include "support/sample_record.h"
#include "testing/test_record.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Answers are stored from index 1, so this collects positions 1 through answerCount.
QStringList presentAnswers(const ReviewQuestion& question)
{
    QStringList answers;
    for (int position = 1; position <= question.answerCount; ++position)
        answers << question.answers[position];
    return answers;
}

// base is the lines written to the question base, number the question asked for, and missing
// whether that question is expected to be absent.
struct ReadCase {
    const char* name;
    QStringList base;
    int number;
    bool missing;
    QString text;
    QString picture;
    QStringList answers;
};

// 300 characters is longer than the 255 any line keeps.
const QString Long300 = QString(300, QChar(u'ж'));

// From these cases: the line after the header is always the text, the first two answers are taken
// whatever they hold, from the third on an empty or one-space line ends them, and a new header or
// the end of the file ends them too. A header on the last line gives an empty question that is not
// missing; a number past the last header is missing.
const ReadCase ReadCases[] = {
    {"picture and three answers, second question",
     question(1, "Первый", {"+a", "-b"}) + question(2, "Какой ток опасен?", {"-Никакой", "+Переменный", "+Постоянный"},
                                                    "ток.png"),
     2, false, "Какой ток опасен?", "ток.png", {"-Никакой", "+Переменный", "+Постоянный"}},
    {"\"!\" line after the text",
     {"?1", "Текст", "!пояснение", "+a", "-b", ""}, 1, false, "Текст", "", {"+a", "-b"}},
    {"\"!\" line after the picture line",
     {"?1", "Текст", "@рис.png", "!пояснение", "+a", "-b", "-c", ""}, 1, false, "Текст", "рис.png", {"+a", "-b", "-c"}},
    {"one-space line in place of answer 3",
     {"?1", "Текст", "+a", "-b", " ", "-c", ""}, 1, false, "Текст", "", {"+a", "-b"}},
    {"one-space line in place of answer 5",
     {"?1", "Текст", "+a", "-b", "-c", "-d", " ", "-e"}, 1, false, "Текст", "", {"+a", "-b", "-c", "-d"}},
    {"answers 1 and 2 are the two lines after the text whatever they hold",
     {"?1", "Текст", "+a", "", "-c", ""}, 1, false, "Текст", "", {"+a", "", "-c"}},
    {"an empty line after the header is the question text, the rest taken as it comes",
     {"?1", "", "Текст", "+a", "-b", ""}, 1, false, "", "", {"Текст", "+a", "-b"}},
    {"no line is skipped before the answers",
     {"?1", "Текст", "", "+a", "-b", ""}, 1, false, "Текст", "", {"", "+a", "-b"}},
    {"five answers followed directly by the next header",
     {"?1", "Текст", "-a", "-b", "-c", "-d", "+e", "?2", "Второй", "+x", "-y"}, 1, false, "Текст", "",
     {"-a", "-b", "-c", "-d", "+e"}},
    {"the question after five answers and a header",
     {"?1", "Текст", "-a", "-b", "-c", "-d", "+e", "?2", "Второй", "+x", "-y"}, 2, false, "Второй", "", {"+x", "-y"}},
    {"lines before the first header",
     QStringList{"Введение", "", "тоже не вопрос"} + question(1, "Текст", {"+a", "-b"}), 1, false, "Текст", "",
     {"+a", "-b"}},
    {"number 0 searches once: the first question",
     question(1, "Первый", {"+a", "-b"}) + question(2, "Второй", {"+c", "-d"}), 0, false, "Первый", "", {"+a", "-b"}},
    {"\"@\" inside the first answer is no picture line",
     {"?1", "Текст", "+a@b", "-c", ""}, 1, false, "Текст", "", {"+a@b", "-c"}},
    {"the end of the file ends the answers",
     {"?1", "Текст", "+a"}, 1, false, "Текст", "", {"+a"}},
    {"a header on the last line",
     question(1, "Первый", {"+a", "-b"}) + QStringList{"?2"}, 2, false, "", "", {}},
    {"a number beyond the last header",
     question(1, "Первый", {"+a", "-b"}) + question(2, "Второй", {"+c", "-d"}), 3, true, "", "", {}},
    {"lines keep their first 255 characters, the mark included",
     {"?1", Long300, "@" + Long300, "+" + Long300, "-" + Long300, ""}, 1, false, Long300.left(255), Long300.left(255),
     {"+" + Long300.left(254), "-" + Long300.left(254)}},
};

// The parameter chooses a scrambled or a plain base source, so every read case runs against both.
class ReadReviewQuestionTest : public ::testing::TestWithParam<bool> {
protected:
    QuestionBaseSource source() const { return GetParam() ? scrambledSource() : plainSource(); }

    ContentFolder folder;
};

TEST_P(ReadReviewQuestionTest, TakesTheLinesAsTheyCome)
{
    for (const ReadCase& c : ReadCases) {
        // The base is rewritten before each case and read through a new QuestionFile.
        writeBase(folder, source(), c.base);
        QuestionFile file(source());
        const ReviewQuestion question = readReviewQuestion(file, c.number);
        EXPECT_EQ(question.missing, c.missing) << c.name;
        EXPECT_EQ(question.text, c.text) << c.name;
        EXPECT_EQ(question.picture, c.picture) << c.name;
        EXPECT_EQ(presentAnswers(question), c.answers) << c.name;
        // Slots after the last answer up to MaxAnswers must stay empty, so nothing remains from an
        // earlier read.
        for (int position = question.answerCount + 1; position <= MaxAnswers; ++position)
            EXPECT_TRUE(question.answers[position].isEmpty()) << c.name << " answer " << position;
        // The file must be closed again after each read.
        EXPECT_FALSE(file.isOpen()) << c.name;
    }
}

// No base is written, so reading fails with PosterError.
TEST_P(ReadReviewQuestionTest, AMissingBaseIsAnError)
{
    QuestionFile file(source());
    EXPECT_THROW(readReviewQuestion(file, 1), PosterError);
}

INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, ReadReviewQuestionTest, ::testing::Bool());

// A plain base in UTF-8 may begin with a byte order mark and hold characters of two UTF-16 units or of a letter and
// its accent: the review still finds its first question, and keeps no half of a character at the end of a line.
TEST(ReadReviewQuestion, AUtf8BaseIsCutBetweenCharactersAndMayBeginWithAByteOrderMark)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");   // two units
    const QString shortI = QStringLiteral("и\u0306");                 // й as a letter and its combining breve
    const QString zh254(254, QChar(u'ж'));
    ContentFolder folder;
    // The text's 254 characters are followed by a two-unit character that would straddle the 255
    // cut, so it is dropped; the picture name and the first answer end where a combining breve
    // would fall just past the cut, so the base letter goes too; the second answer, with its mark,
    // reaches 255 units at "a".
    const QString text = QStringLiteral("?1\n") + zh254 + smile + QStringLiteral("конец\n@") + zh254 + shortI
                         + QStringLiteral(".png\n+") + zh254.left(253) + shortI + QStringLiteral("\n-")
                         + zh254.left(253) + QStringLiteral("ab\n\n?2\nВторой\n+a\n-b\n");
    // Only the plain source is written raw, with the byte order mark prepended to the UTF-8 text.
    folder.write(plainSource().fileName(), "\xEF\xBB\xBF" + text.toUtf8());

    QuestionFile file(plainSource());
    const ReviewQuestion question = readReviewQuestion(file, 1);
    EXPECT_FALSE(question.missing);
    EXPECT_EQ(question.text, zh254);
    EXPECT_EQ(question.picture, zh254);
    EXPECT_EQ(presentAnswers(question),
              (QStringList{QLatin1Char('+') + zh254.left(253), QLatin1Char('-') + zh254.left(253) + QLatin1Char('a')}));
    // The same QuestionFile object can read a second question after the first.
    EXPECT_EQ(readReviewQuestion(file, 2).text, QStringLiteral("Второй"));
}

// A two-unit character across the cut is dropped whole (254 kept), one ending exactly at 255 is
// kept, and a line of ten million units still gives 255.
TEST(reviewKeptText, KeepsTheFirst255UnitsUnlessACharacterWouldBeCut)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case { const char* what; QString line; qsizetype kept; };
    const Case cases[] = {
        {"short", QStringLiteral("abc"), 3},
        {"exactly 255", QString(255, QLatin1Char('x')), 255},
        {"one more", QString(256, QLatin1Char('x')), 255},
        {"a pair across the cut", QString(254, QLatin1Char('x')) + smile, 254},
        {"a pair ending at the cut", QString(253, QLatin1Char('x')) + smile + QLatin1Char('x'), 255},
        {"an accent right after the cut", QString(254, QLatin1Char('x')) + QStringLiteral("и\u0306"), 254},
        {"a line of ten million units", QString(10 * 1000 * 1000, QLatin1Char('x')), 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reviewKeptText(c.line), c.line.left(c.kept)) << c.what;
}

// Builds a question directly, answers at positions 1 to n, so slot tests do not depend on reading
// a file.
ReviewQuestion questionWith(const QStringList& answers)
{
    ReviewQuestion question;
    question.answerCount = int(answers.size());
    for (int position = 1; position <= question.answerCount; ++position)
        question.answers[position] = answers[position - 1];
    return question;
}

// answerCount is the recorded count, which may differ from the question's own, and row selects the
// order within that count's table.
struct SlotCase {
    const char* name;
    QStringList answers;
    int answerCount;
    int row;
    QStringList lines;     // an empty entry: the slot stays empty
    QList<bool> right;
};

// Each slot line is its number, a dot, a space, and the answer without its first character: "x+"
// shows as "+" and is not right, since only a leading "+" makes an answer right. An empty answer
// still fills its slot with "2. ". With 3 recorded answers but 2 in the base, row 5 (3 1 2) leaves
// slot 1 empty. Row 7 of the 3-answer table, row 0 and a count of 6 leave every slot empty.
const SlotCase SlotCases[] = {
    {"row 5 of the 3-answer table is 3 1 2", {"-первый", "+второй", "-третий"}, 3, 5,
     {"1. третий", "2. первый", "3. второй"}, {false, false, true}},
    {"row 17 of the 4-answer table is 3 4 1 2", {"+a", "-b", "-c", "+d"}, 4, 17, {"1. c", "2. d", "3. a", "4. b"},
     {false, true, true, false}},
    {"row 24 of the 5-answer table is 5 4 3 2 1", {"-a", "-b", "+c", "-d", "+e"}, 5, 24,
     {"1. e", "2. d", "3. c", "4. b", "5. a"}, {true, false, true, false, false}},
    {"row 2 of the 2-answer table is 2 1", {"+a", "-b"}, 2, 2, {"1. b", "2. a"}, {false, true}},
    {"only the mark makes an answer right; an empty answer is not right", {"+", "", "x+"}, 3, 1,
     {"1. ", "2. ", "3. +"}, {true, false, false}},
    {"a base that now has fewer answers leaves their slots empty", {"+первый", "-второй"}, 3, 5,
     {"", "2. первый", "3. второй"}, {false, true, false}},
    {"a row beyond the table", {"+a", "-b", "-c"}, 3, 7, {"", "", ""}, {false, false, false}},
    {"row 0", {"+a", "-b"}, 2, 0, {"", ""}, {false, false}},
    {"an answer count outside the tables", {"+a", "-b", "-c", "-d", "-e"}, 6, 1, {"", "", "", "", ""},
     {false, false, false, false, false}},
};

TEST(ReviewAnswerSlots, PutTheAnswersBackInTheRecordedOrder)
{
    for (const SlotCase& c : SlotCases) {
        const ReviewAnswerSlots answerSlots = reviewAnswerSlots(questionWith(c.answers), c.answerCount, c.row);
        for (int slot = 1; slot <= MaxAnswers; ++slot) {
            const qsizetype i = slot - 1;
            const QString line = i < c.lines.size() ? c.lines[i] : QString();
            // A slot counts as filled exactly when its expected line is non-empty.
            EXPECT_EQ(answerSlots[slot].filled, !line.isEmpty()) << c.name << " slot " << slot;
            EXPECT_EQ(answerSlots[slot].line, line) << c.name << " slot " << slot;
            EXPECT_EQ(answerSlots[slot].right, i < c.right.size() && c.right[i]) << c.name << " slot " << slot;
        }
    }
}

// Reading keeps the mark and 254 characters of the long answer; the slot drops the mark and shows
// those 254 after "1. ".
TEST(ReviewAnswerSlots, ALongAnswerShowsItsFirst254CharactersAfterItsNumber)
{
    ContentFolder folder;
    writeBase(folder, plainSource(), {"?1", "Текст", "-" + Long300, "+b", ""});
    QuestionFile file(plainSource());
    const ReviewAnswerSlots answerSlots = reviewAnswerSlots(readReviewQuestion(file, 1), 2, 1);
    EXPECT_EQ(answerSlots[1].line, "1. " + Long300.left(254));
    EXPECT_FALSE(answerSlots[1].right);
}

// Names shorter than five characters give no path; the length counts trailing spaces, so "ab   "
// still gives a path, with those spaces removed. The whole section name sits between "Images" and
// the file name, joined by backslashes.
TEST(ReviewPicturePath, NamesOfFiveCharactersOrMoreUnderTheWholeSectionName)
{
    const QString longSection = QStringLiteral("Охрана труда при работе в электроустановках до 1000 В");
    struct Case { QString section; QString name; QString path; };
    for (const Case& c : {Case{"Раздел", "", ""},
                          Case{"Раздел", "a.pn", ""},
                          Case{"Раздел", "a.png", "Images\\Раздел\\a.png"},
                          Case{"Раздел", "ток.png   ", "Images\\Раздел\\ток.png"},
                          Case{"Раздел", "ab   ", "Images\\Раздел\\ab"},
                          Case{longSection, "схема.jpg", "Images\\" + longSection + "\\схема.jpg"}})
        EXPECT_EQ(reviewPicturePath(c.section, c.name), c.path) << c.name.toStdString();
}

// The verdict follows the protocol: 74.96 % fails though shown as "75,0 %", 80 % in 0 s passes,
// and 83.3 % in 3725 s fails on time.
TEST(ReviewHeader, TextsAndTheVerdictByTheProtocolsRule)
{
    TestRecord record = samplePassedTest();
    struct Case { float percent; qint32 seconds; const char* percentText; const char* time; const char* result; };
    for (const Case& c : {Case{75.0f, 599, "Процент успеха : 75,0 %", "Время теста : 00:09:59",
                               "Результат : тест пройден"},
                          Case{75.0f, 600, "Процент успеха : 75,0 %", "Время теста : 00:10:00",
                               "Результат : тест пройден"},
                          Case{75.0f, 601, "Процент успеха : 75,0 %", "Время теста : 00:10:01",
                               "Результат : тест не пройден"},
                          Case{74.96f, 599, "Процент успеха : 75,0 %", "Время теста : 00:09:59",
                               "Результат : тест не пройден"},
                          Case{74.9f, 100, "Процент успеха : 74,9 %", "Время теста : 00:01:40",
                               "Результат : тест не пройден"},
                          Case{80.0f, 0, "Процент успеха : 80,0 %", "Время теста : 00:00:00",
                               "Результат : тест пройден"},
                          Case{83.3333f, 3725, "Процент успеха : 83,3 %", "Время теста : 01:02:05",
                               "Результат : тест не пройден"}}) {
        record.successPercent = c.percent;
        record.elapsedSeconds = c.seconds;
        const ReviewHeader header = reviewHeader(record, QLocale(QLocale::Russian, QLocale::Russia));
        EXPECT_EQ(header.title, QStringLiteral("Просмотр результатов теста Электробезопасность"));
        EXPECT_EQ((QStringList{header.surname, header.firstName, header.patronymic}),
                  (QStringList{"Иванов", "Иван", "Петрович"}));
        EXPECT_EQ(header.percent, QString::fromUtf8(c.percentText)) << c.percent;
        EXPECT_EQ(header.time, QString::fromUtf8(c.time)) << c.seconds;
        EXPECT_EQ(header.result, QString::fromUtf8(c.result)) << c.percent << " " << c.seconds;
    }
    // The record still holds 3725 s from the last case; only the percent text is checked, here
    // with the C locale's point.
    record.successPercent = 80.0f;
    EXPECT_EQ(reviewHeader(record, QLocale::c()).percent, QStringLiteral("Процент успеха : 80.0 %"));
}

} // namespace
