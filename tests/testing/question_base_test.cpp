/*
 * Checks how question bases are read: single lines in plain and scrambled form, header counting,
 * parsing one question body with its file line numbers, errors naming the question and the file,
 * and drawing ten random question numbers for a test. Each test writes a base into a temporary
 * ContentFolder through the fixture helpers and reads it back through QuestionFile, countQuestions
 * or QuestionBase. A QuestionFile is first opened or positioned with seekQuestion, and
 * readQuestionBody then reads the lines after that header. Failures arrive as PosterError, which
 * errorText turns into plain text.
 */
#include "core/poster_error.h"
#include "core/random_source.h"
#include "core/scrambling.h"
#include "poster/page_pictures.h"
#include "question_base_fixture.h"

#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// Reopens the file from its start and collects every line up to the end.
QStringList readAll(QuestionFile& file)
{
    QStringList lines;
    file.open();
    while (!file.atEnd())
        lines << file.readQuestionLine();
    return lines;
}

// Returns the text of a PosterError thrown by the action, or an empty string if nothing is thrown;
// other exception types pass through.
QString errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const PosterError& error) {
        return error.text();
    }
    return {};
}

TEST(readQuestionLine, PlainLinesLoseLeadingSpacesAndLineBreaksOfEitherKind)
{
    ContentFolder folder;
    const QuestionBaseSource source = plainSource();
    // Expected: leading spaces go but a tab and what follows it stay; a line of spaces becomes
    // empty; LF alone ends a line; of "\r\r\n" only one CR goes with the break; a CR inside a line
    // stays; bytes are decoded as Windows-1251; a last line without a break is still read.
    folder.write(source.fileName(), QByteArray("   ?1\r\n"
                                               "\t tab stays\r\n"
                                               "    \r\n"
                                               "lf only\n"
                                               "two cr\r\r\n"
                                               "inner\rcr\n"
                                               "\xCF\xF0\xE8\xE2\xE5\xF2 @ x\r\n"
                                               "last without break"));
    QuestionFile file(source);
    EXPECT_EQ(readAll(file), (QStringList{"?1", "\t tab stays", "", "lf only", "two cr\r", "inner\rcr",
                                          QStringLiteral("Привет @ x"), "last without break"}));
    EXPECT_TRUE(file.atEnd());
    EXPECT_EQ(file.readQuestionLine(), QString());   // past the end: empty, and no waiting
}

TEST(readQuestionLine, ScrambledLinesAreUnscrambledBeforeDecodingAndKeepTheirSpaces)
{
    ContentFolder folder;
    const QuestionBaseSource source = scrambledSource();
    QByteArray text = QByteArray("   ?1 ") + "\xCF\xF0\xE8";   // "   ?1 При" in Windows-1251
    xorBytes(text, source.key);
    // Only line contents are scrambled, so the breaks and the empty line are stored as they are;
    // unlike a plain line, the unscrambled line keeps its leading spaces.
    folder.write(source.fileName(), text + "\r\n\r\n" + text + "\n");
    QuestionFile file(source);
    EXPECT_EQ(readAll(file), (QStringList{QStringLiteral("   ?1 При"), "", QStringLiteral("   ?1 При")}));
}

TEST(readQuestionLine, ALineOfAMegabyteIsReadWhole)
{
    ContentFolder folder;
    const QuestionBaseSource source = plainSource();
    // The body must come back at its full 1,048,576 characters, so the reader sets no cap on line
    // length.
    const QString longText(1 << 20, QLatin1Char('x'));
    writeBase(folder, source, question(1, longText, {"+a", "-b"}));
    QuestionFile file(source);
    file.seekQuestion(1);
    const QuestionBody body = readQuestionBody(file, 1);
    EXPECT_EQ(body.text.size(), longText.size());
    EXPECT_EQ(body.answers[2], QStringLiteral("b"));
}

TEST(shownQuestionLine, CutsALongLineWithAnEllipsisButNeverACharacterInHalf)
{
    const QString ellipsis(QChar(0x2026));
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");   // two UTF-16 units
    struct Row {
        const char* name;
        QString line;
        QString shown;
    };
    // The cut keeps 4000 UTF-16 units and adds U+2026. After 3999 units the pair would end at unit
    // 4001, so the whole pair is dropped; after 3998 it ends exactly at 4000 and is kept.
    const Row rows[] = {
        {"short", QStringLiteral("Вопрос"), QStringLiteral("Вопрос")},
        {"exactly the length", QString(4000, u'ж'), QString(4000, u'ж')},
        {"one more", QString(4001, u'ж'), QString(4000, u'ж') + ellipsis},
        {"a megabyte", QString(1 << 20, u'x'), QString(4000, u'x') + ellipsis},
        {"a pair across the cut", QString(3999, u'x') + smile + QStringLiteral("y"), QString(3999, u'x') + ellipsis},
        {"a pair before the cut", QString(3998, u'x') + smile + QStringLiteral("y"),
         QString(3998, u'x') + smile + ellipsis},
    };
    for (const Row& row : rows)
        EXPECT_EQ(shownQuestionLine(row.line), row.shown) << row.name;
}

TEST(countQuestions, CountsHeaderLinesAfterTheRulesOfEachForm)
{
    ContentFolder folder;
    struct Case {
        const char* what;
        QStringList lines;
        int plain;
        int scrambled;
    };
    // A header is a line beginning with '?' once it has been read, so "? not first" counts and the
    // total is 2. Plain reading strips the spaces of "   ?7" and finds a header there; scrambled
    // reading keeps the spaces and finds none.
    const Case cases[] = {
        {"no lines at all", {}, 0, 0},
        {"two questions", question(1, "a", {"+x", "-y"}) + question(2, "b", {"+x", "-y"}), 2, 2},
        {"lines before the first header",
         QStringList{"title", "", "? not first"} + question(1, "a", {"+x", "-y"}), 2, 2},
        {"spaces before a header", QStringList{"   ?7", "t", "+x", "-y"}, 1, 0},
        {"question mark inside a line", QStringList{"a?", "b ?"}, 0, 0},
    };
    for (const Case& c : cases) {
        for (const QuestionBaseSource& source : {plainSource(), scrambledSource()}) {
            writeBase(folder, source, c.lines);
            EXPECT_EQ(countQuestions(source), source.scrambled ? c.scrambled : c.plain)
                << c.what << (source.scrambled ? " (scrambled)" : " (plain)");
        }
    }
}

TEST(countQuestions, LeavesTheSharedHandleOpenWhereItWas)
{
    ContentFolder folder;
    RandomSource random(1);
    QuestionBase base(random, plainSource());
    writeBase(folder, base.file.source(), question(1, "a", {"+x", "-y"}) + question(2, "b", {"+x", "-y"}));
    // Reads "?1" and "a" through the shared handle, then counts; the count of 2 followed by "+x"
    // shows that counting neither closes the handle nor moves it.
    base.openQuestionFile();
    base.file.readQuestionLine();
    base.file.readQuestionLine();
    EXPECT_EQ(base.countQuestions(), 2);
    EXPECT_TRUE(base.questionFileOpen());
    EXPECT_EQ(base.file.readQuestionLine(), QStringLiteral("+x"));
    base.closeQuestionFile();
    base.closeQuestionFile();
    EXPECT_FALSE(base.questionFileOpen());
}

// Expected answers are in file order without their flag; correct is 1 for a '+' flag and 0
// otherwise.
struct BodyCase {
    const char* what;
    QStringList lines;
    int number;
    const char* text;
    const char* picture;   // nullptr: no picture line
    QStringList answers;
    QList<int> correct;
    const char* next;      // the line read after the body
};

TEST(readQuestionBody, FollowsTheLineGrammarInBothForms)
{
    const BodyCase cases[] = {
        {"two answers, flags removed whatever they are",
         question(1, "Текст", {"+да", "*нет"}) + question(2, "b", {"+x", "-y"}), 1, "Текст", nullptr,
         {"да", "нет"}, {1, 0}, "?2"},
        {"picture reference", question(1, "t", {"-a", "+b", "+c"}, "рис 1.png"), 1, "t", "рис 1.png",
         {"a", "b", "c"}, {0, 1, 1}, ""},
        {"@ in the middle of the line is a picture reference too", {"?1", "t", "see@pic.jpg", "+a", "-b"}, 1, "t",
         "ee@pic.jpg", {"a", "b"}, {1, 0}, ""},
        {"blank lines before the text and before the first answer", {"?1", "", "", "t", "", "", "+a", "-b", "", "?2"},
         1, "t", nullptr, {"a", "b"}, {1, 0}, "?2"},
        {"three answers followed directly by a header take it as the fourth answer",
         {"?1", "t", "+a", "-b", "-c", "?2", "next text", "", "+x", "-y"}, 1, "t", nullptr,
         {"a", "b", "c", "2", "ext text"}, {1, 0, 0, 0, 0}, ""},
        {"five answers followed directly by a header", {"?1", "t", "-a", "+b", "-c", "+d", "-e", "?2", "u", "+x", "-y"},
         1, "t", nullptr, {"a", "b", "c", "d", "e"}, {0, 1, 0, 1, 0}, "?2"},
        {"lines before the first header and a later question",
         QStringList{"title", "text"} + question(1, "a", {"+x", "-y"}) + question(2, "b", {"-p", "-q", "+r", "-s"}),
         2, "b", nullptr, {"p", "q", "r", "s"}, {0, 0, 1, 0}, ""},
        {"file ends right after the answers", {"?1", "t", "+a", "-b", "-c"}, 1, "t", nullptr, {"a", "b", "c"},
         {1, 0, 0}, ""},
    };
    ContentFolder folder;
    for (const BodyCase& c : cases) {
        // Every case must give the same body in all four forms: plain or scrambled, with CR LF or
        // LF-only breaks.
        for (const auto& [source, lineFeedsOnly] : {std::pair{plainSource(), false}, std::pair{plainSource(), true},
                                                    std::pair{scrambledSource(), false},
                                                    std::pair{scrambledSource(), true}}) {
            const std::string where = std::string(c.what) + (source.scrambled ? " (scrambled" : " (plain")
                                      + (lineFeedsOnly ? ", LF)" : ", CR LF)");
            writeBase(folder, source, c.lines, lineFeedsOnly);
            QuestionFile file(source);
            file.seekQuestion(c.number);
            const QuestionBody body = readQuestionBody(file, c.number);
            EXPECT_EQ(body.text, QString::fromUtf8(c.text)) << where;
            EXPECT_EQ(body.hasPictureLine, c.picture != nullptr) << where;
            EXPECT_EQ(body.picture, c.picture ? QString::fromUtf8(c.picture) : QString()) << where;
            ASSERT_EQ(body.answerCount, c.answers.size()) << where;
            for (int k = 1; k <= body.answerCount; ++k) {
                EXPECT_EQ(body.answers[k], c.answers[k - 1]) << where << " answer " << k;
                EXPECT_EQ(body.correct[k], c.correct[k - 1]) << where << " answer " << k;
            }
            EXPECT_EQ(file.readQuestionLine(), QString::fromUtf8(c.next)) << where;
        }
    }
}

TEST(readQuestionBody, AQuestionThatCannotBeReadNamesItsNumber)
{
    struct Case {
        const char* what;
        QStringList lines;
        int number;
        const char* reason;
    };
    // A body needs a text and at least two answers. An empty line straight after the first answer
    // gives "нет второго ответа", while a file that ends early gives "кончается внутри вопроса".
    const Case cases[] = {
        {"file ends after the header", {"?1", "t", "+a", "-b", "", "?2"}, 2, "кончается внутри вопроса"},
        {"file ends after the text", {"?1", "", "t", "", ""}, 1, "кончается внутри вопроса"},
        {"file ends after the first answer", {"?1", "t", "+a"}, 1, "кончается внутри вопроса"},
        {"empty second answer", {"?1", "t", "+a", "", "-b", "", "?2"}, 1, "нет второго ответа"},
        {"header beyond the last one", question(1, "a", {"+x", "-y"}) + question(2, "b", {"+x", "-y"}), 3,
         "нет такого вопроса"},
        {"no header at all", {"t", "+a", "-b"}, 1, "нет такого вопроса"},
    };
    ContentFolder folder;
    for (const Case& c : cases) {
        for (const QuestionBaseSource& source : {plainSource(), scrambledSource()}) {
            writeBase(folder, source, c.lines);
            QuestionFile file(source);
            // The failure may come from seekQuestion or from readQuestionBody, so both run inside
            // one action.
            const QString text = errorText([&] {
                file.seekQuestion(c.number);
                readQuestionBody(file, c.number);
            });
            const std::string where = std::string(c.what) + ": " + text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("вопрос № %1").arg(c.number))) << where;
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << where;
            EXPECT_TRUE(text.contains(file.displayName())) << where;
        }
    }
}

struct BaseForm {
    const char* name;
    bool scrambled;
    bool lineFeedsOnly;
};

class QuestionBodyLines : public ::testing::TestWithParam<BaseForm> {};

TEST_P(QuestionBodyLines, NamesTheFileLinesOfItsParts)
{
    ContentFolder folder;
    const QStringList lines = {"title", "?1", "", "t", "", "@p.png", "", "+a", "-b", "-c", "", "?2", "u", "+x", ""};
    const QuestionBaseSource source = GetParam().scrambled ? scrambledSource() : plainSource();
    writeBase(folder, source, lines, GetParam().lineFeedsOnly);
    QuestionFile file(source);
    file.seekQuestion(1);
    EXPECT_EQ(file.lineNumber(), 2);
    const QuestionBody body = readQuestionBody(file, 1);
    EXPECT_EQ(body.textLine, 4);
    EXPECT_EQ(body.pictureLine, 6);
    EXPECT_EQ(body.answerLines, (OneBased<int, 5>{{8, 9, 10, 0, 0}}));
    EXPECT_EQ(file.lineNumber(), 11) << "the empty line that ends the answers is read";

    // A body the reader cannot finish keeps what it read.
    file.seekQuestion(2);
    // Question 2 has its text on 13, one answer on 14, then an empty 15 and the end of the file;
    // reading throws, and the body that was passed in keeps what was found.
    QuestionBody broken;
    EXPECT_THROW(readQuestionBodyInto(file, 2, broken), PosterError);
    EXPECT_EQ(broken.textLine, 13);
    EXPECT_EQ(broken.answerCount, 1);
    EXPECT_EQ(broken.answerLines[1], 14);
    EXPECT_EQ(file.lineNumber(), 15);
    file.open();
    EXPECT_EQ(file.lineNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(readQuestionBody, QuestionBodyLines,
                         ::testing::Values(BaseForm{"PlainWithCrLf", false, false},
                                           BaseForm{"ScrambledWithLf", true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(QuestionFile, SelfTrainingTakesTheNextNonEmptyLineForTheHeader)
{
    ContentFolder folder;
    const QuestionBaseSource source = plainSource();
    // skipNextHeader takes the next non-empty line as the header without looking for '?', so "not
    // a header" stands in for question 1 and the real "?2" is read as its text. Reading again from
    // the start, the second skip takes "?2", and a third past the end throws an error naming
    // question 3.
    writeBase(folder, source, QStringList{"", "not a header"} + question(2, "b", {"+x", "-y"}));
    QuestionFile file(source);
    file.open();
    file.skipNextHeader(1);
    EXPECT_EQ(readQuestionBody(file, 1).text, QStringLiteral("?2"));   // the real header is read as the text
    file.open();
    file.skipNextHeader(1);
    file.skipNextHeader(2);
    readQuestionBody(file, 2);
    EXPECT_TRUE(errorText([&] { file.skipNextHeader(3); }).contains(QStringLiteral("вопрос № 3")));
}

TEST(QuestionFile, MissingOrUnreadableBaseIsAnErrorNamingTheFile)
{
    ContentFolder folder;
    const QuestionBaseSource source = plainSource(QStringLiteral("Нет такого"));
    QuestionFile missing(source);
    // The path in the message is the section under Dat with the form's extension: .txt for a plain
    // base, .cod for a scrambled one.
    EXPECT_TRUE(errorText([&] { missing.open(); }).contains(QStringLiteral("Dat/Нет такого.txt")));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(errorText([&] { countQuestions(source); }).contains(QStringLiteral("Dat/Нет такого.txt")));

    const QuestionBaseSource folderInstead = scrambledSource(QStringLiteral("Папка"));
    QDir().mkpath(folder.file(folderInstead.fileName()));
    EXPECT_TRUE(errorText([&] { countQuestions(folderInstead); }).contains(QStringLiteral("Dat/Папка.cod")));
}

TEST(QuestionFile, FindsTheBaseInAnotherLetterCase)
{
    ContentFolder folder;
    // The stored names differ in letter case from what the source asks for, yet the base is found.
    folder.write(QStringLiteral("dat\\РАЗДЕЛ.TXT"), QByteArray("?1\r\na\r\n+x\r\n-y\r\n"));
    EXPECT_EQ(countQuestions(plainSource(QStringLiteral("раздел"))), 1);
}

TEST(QuestionFile, BinaryGarbageNeverHangsOrCrashes)
{
    ContentFolder folder;
    for (const QuestionBaseSource& source : {plainSource(), scrambledSource()}) {
        QRandomGenerator generator(2024);
        QByteArray garbage(256 * 1024, '\0');
        for (char& byte : garbage)
            byte = char(generator.bounded(256));
        // Headers sprinkled in, so that question bodies are read from the garbage too.
        const QByteArray header = "\n" + encodeQuestionBase(QStringLiteral("?\n"), source.scrambled, source.key);
        // A LF before each inserted header makes it begin a line, and the count must be at least
        // these 40.
        for (int i = 0; i < 40; ++i)
            garbage.insert(generator.bounded(garbage.size()), header);
        folder.write(source.fileName(), garbage);

        const int count = countQuestions(source);
        EXPECT_GE(count, 40) << source.scrambled;
        QuestionFile file(source);
        int read = 0;
        int failed = 0;
        // One number past the count is also tried: each attempt must either read a body or throw
        // PosterError, and at least one attempt must fail.
        for (int number = 1; number <= count + 1; ++number) {
            try {
                file.seekQuestion(number);
                readQuestionBody(file, number);
                ++read;
            } catch (const PosterError&) {
                ++failed;
            }
        }
        EXPECT_EQ(read + failed, count + 1) << source.scrambled;
        EXPECT_GE(failed, 1) << source.scrambled;   // at least the header beyond the last
    }
}

TEST(QuestionBaseRefusal, RunsOutsideTheLimitsAreRefusedNamingCountAndLimit)
{
    struct Case {
        WorkMode mode;
        int count;
        const char* limit;   // nullptr: the run may start
    };
    const WorkMode test = WorkMode::Testing;
    const WorkMode selfTraining = WorkMode::SelfTraining;
    // A test needs 10 to 255 questions and self-training at most 150; a refusal names both the
    // count and the broken limit. Self-training on an empty base is refused as well, but only the
    // presence of some text is checked.
    for (const Case c : {Case{test, 0, "10"}, {test, 9, "10"}, {test, 10, nullptr}, {test, 255, nullptr},
                         {test, 256, "255"}, {selfTraining, 0, nullptr}, {selfTraining, 1, nullptr},
                         {selfTraining, 150, nullptr}, {selfTraining, 151, "150"}}) {
        const QString text = questionBaseRefusal(c.mode, c.count);
        const std::string where = testing::PrintToString(c.mode) + "/" + std::to_string(c.count);
        if (c.mode == selfTraining && c.count == 0) {
            EXPECT_FALSE(text.isEmpty()) << where;
        } else if (!c.limit) {
            EXPECT_TRUE(text.isEmpty()) << where << ": " << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains(QString::number(c.count))) << where << ": " << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String(c.limit))) << where << ": " << text.toStdString();
        }
    }
}

// The first line is not a header; questions 1 to n follow, with texts q1, q2 and so on, a correct
// answer a and a wrong answer b.
QStringList baseOf(int questions)
{
    QStringList lines{"header of the file"};
    for (int k = 1; k <= questions; ++k)
        lines += question(k, QStringLiteral("q%1").arg(k), {"+a", "-b"});
    return lines;
}

TEST(drawQuestionNumbers, TenDistinctNumbersOfTheBase)
{
    ContentFolder folder;
    RandomSource random(5);
    QuestionBase base(random, scrambledSource());
    writeBase(folder, base.file.source(), baseOf(12));
    // The stale count of 3 could not give ten distinct numbers, so the draw must count the 12
    // questions again.
    base.questionCount = 3;   // the draw counts afresh
    for (int run = 0; run < 200; ++run) {
        base.drawQuestionNumbers();
        const std::set<int> distinct(base.drawnNumbers.items.begin(), base.drawnNumbers.items.end());
        ASSERT_EQ(distinct.size(), 10u);
        ASSERT_GE(*distinct.begin(), 1);
        ASSERT_LE(*distinct.rbegin(), 12);
    }
    for (int position = 1; position <= 10; ++position) {
        // seekQuestion takes a place in the draw, 1 to 10, and lands on the question that
        // drawnNumbers holds for that place.
        base.seekQuestion(position);
        EXPECT_EQ(readQuestionBody(base.file, 0).text, QStringLiteral("q%1").arg(base.drawnNumbers[position]));
    }
}

TEST(drawQuestionNumbers, ATenQuestionBaseGivesAllTenInRandomOrder)
{
    ContentFolder folder;
    RandomSource random(11);
    QuestionBase base(random, plainSource());
    writeBase(folder, base.file.source(), baseOf(10));
    // Each draw must be a permutation of 1 to 10, and more than 15 of the 20 orders must differ.
    std::set<std::vector<int>> orders;
    for (int run = 0; run < 20; ++run) {
        base.drawQuestionNumbers();
        std::vector<int> drawn(base.drawnNumbers.items.begin(), base.drawnNumbers.items.end());
        orders.insert(drawn);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
    EXPECT_GT(orders.size(), 15u);
}

// Pearson's statistic against equal expected counts.
double chiSquare(const std::map<int, int>& counts, int categories, double expected)
{
    // A category missing from counts is taken as observed 0, which adds expected to the sum.
    double sum = 0;
    for (int k = 1; k <= categories; ++k) {
        const auto found = counts.find(k);
        const double observed = found == counts.end() ? 0 : found->second;
        sum += (observed - expected) * (observed - expected) / expected;
    }
    return sum;
}

TEST(drawQuestionNumbers, EveryQuestionIsEquallyLikelyInEveryPlace)
{
    ContentFolder folder;
    RandomSource random(20240611);
    QuestionBase base(random, plainSource());
    constexpr int Questions = 20;
    constexpr int Runs = 3000;
    writeBase(folder, base.file.source(), baseOf(Questions));
    // Expected counts: anywhere in the draw, 3000 × 10 / 20 = 1500 per question; in the first or
    // the tenth place, 3000 / 20 = 150.
    std::map<int, int> anywhere;
    std::map<int, int> first;
    std::map<int, int> last;
    for (int run = 0; run < Runs; ++run) {
        base.drawQuestionNumbers();
        for (const quint8 number : base.drawnNumbers.items)
            ++anywhere[number];
        ++first[base.drawnNumbers[1]];
        ++last[base.drawnNumbers[10]];
    }
    // 19 degrees of freedom: 43.8 is exceeded by chance once in a thousand.
    EXPECT_LT(chiSquare(anywhere, Questions, Runs * 10.0 / Questions), 43.8);
    EXPECT_LT(chiSquare(first, Questions, double(Runs) / Questions), 43.8);
    EXPECT_LT(chiSquare(last, Questions, double(Runs) / Questions), 43.8);
}

TEST(drawQuestionNumbers, ABaseThatCannotGiveATestIsRefusedWithoutWaiting)
{
    ContentFolder folder;
    RandomSource random(3);
    QuestionBase base(random, plainSource());
    // Each count outside 10 to 255 must fail with exactly the testing refusal text; baseOf(0)
    // holds only its first line and no header.
    for (const int questions : {0, 1, 9, 256}) {
        writeBase(folder, base.file.source(), baseOf(questions));
        const QString text = errorText([&] { base.drawQuestionNumbers(); });
        EXPECT_EQ(text, questionBaseRefusal(WorkMode::Testing, questions)) << questions;
        EXPECT_FALSE(text.isEmpty()) << questions;
    }
}

} // namespace
