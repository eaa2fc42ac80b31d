#include "core/built_in_settings.h"
#include "core/scrambling.h"
#include "core/win1251.h"
#include "poster/page_pictures.h"
#include "question_check.h"
#include "support/content_fixture.h"
#include "testing/question_base_writer.h"
#include "tool_commands.h"
#include "tool_findings.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stem of every file name baseName builds and the picture folder that SetUp fills, so a base's
// picture lines resolve without --section.
const QString Section = QStringLiteral("Раздел");

// count questions "?n / Вопрос n / +Да / -Нет / (empty)", five lines each.
QString validQuestions(int count, int first = 1)
{
    // Each question has one correct and one wrong answer, so ten questions give the tool 20
    // answers. For example, validQuestions(2, 11) yields ten lines: "?11", "Вопрос 11", "+Да",
    // "-Нет", a blank line, and the same five for 12.
    QString text;
    for (int n = first; n < first + count; ++n)
        text += QStringLiteral("?%1\nВопрос %1\n+Да\n-Нет\n\n").arg(n);
    return text;
}

// The text in UTF-8, each non-empty line scrambled with the build's key, as a tool unaware of Windows-1251 would.
QByteArray scrambledUtf8(const QString& text)
{
    QByteArray bytes;
    // Splitting on '\n' leaves an empty piece after the final newline, which still gets its own
    // CRLF. XOR leaves empty pieces empty, so blank lines stay blank in the output.
    for (QByteArray line : text.toUtf8().split('\n')) {
        // The UTF-8 bytes are scrambled rather than Windows-1251 bytes.
        // BadInputGetsAClearMessageAndFails expects the tool to recognise this and name it.
        xorBytes(line, QuestionKey);
        bytes += line + "\r\n";
    }
    return bytes;
}

QString baseName(bool scrambled, const QString& section = Section)
{
    // The extension only states what the file claims to be. TellsOrIsToldWhetherTheBaseIsScrambled
    // shows that the tool detects the real form and warns when the two disagree.
    return QStringLiteral("Dat\\") + section + (scrambled ? QStringLiteral(".cod") : QStringLiteral(".txt"));
}

// WarnsWithoutFailing and the fixture rely on the size the checker reads back: 500 × 310 exceeds
// the picture box, while 200 × 150 does not.
QByteArray pngBytes(QSize size)
{
    QByteArray bytes;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A content folder with the section's picture folder; the base is written by each test.
class QuestionCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Referenced as "@рисунок.png" by clean bases; its size fits inside the box, so using it
        // raises no finding.
        folder.write(QStringLiteral("Images\\Раздел\\рисунок.png"), pngBytes({200, 150}));
        // A file with picture extension but unreadable contents, used by the "picture file that is
        // no picture" fault case.
        folder.write(QStringLiteral("Images\\Раздел\\битый.png"), "not a picture");
    }

    // The text as the base file, plain or scrambled with the build's key, checked with the given options.
    ToolResult check(const QString& text, bool scrambled, const QStringList& options = {})
    {
        // Every call rewrites the same file, so several checks in one test reuse one path. The
        // path is kept so assertions can compare it with the file each finding names.
        const QString name = baseName(scrambled);
        folder.write(name, encodeQuestionBase(text, scrambled, QuestionKey));
        path = folder.file(name);
        return runPosterTool(QStringList{QStringLiteral("check-questions"), path} + options);
    }

    // Writes the bytes unchanged, so tests can feed other encodings, binary data or hand-built
    // scrambling that encodeQuestionBase would not produce.
    ToolResult checkBytes(const QByteArray& bytes, const QString& name = baseName(false))
    {
        folder.write(name, bytes);
        path = folder.file(name);
        return runPosterTool({QStringLiteral("check-questions"), path});
    }

    ContentFolder folder;
    QString path;
};

// One expected fault. The tail is appended to ten valid questions, and exactly one fault must be
// reported, at the given line, with the given text fragment.
struct FaultCase {
    const char* what;
    QString tail;           // after ten valid questions, which take lines 1..50
    // 1-based line the fault is expected on. It is the header line when the whole question is at
    // fault, and the offending line otherwise.
    int line;
    const char* fragment;
    // Set for a case that runs only against a plain base; the scrambled pass skips it.
    bool plainOnly = false;
};

const FaultCase FaultCases[] = {
    {"one answer at the end of the file", QStringLiteral("?11\nОдин ответ\n+Да\n"), 51, "один ответ (строка 53)"},
    {"one answer before the next question", QStringLiteral("?11\nОдин ответ\n+Да\n\n?12\nТекст\n+a\n-b\n"), 51,
     "у вопроса 11 один ответ"},
    {"header right after the first answer", QStringLiteral("?11\nТекст\n+a\n?12\nДальше\n+a\n-b\n"), 54,
     "один ответ, а нужно от 2 до 5: эту строку заголовка он прочтёт как свой второй ответ"},
    {"six answers", QStringLiteral("?11\nШесть\n+1\n-2\n-3\n-4\n-5\n-6\n"), 58, "больше 5 ответов"},
    {"no correct answer", QStringLiteral("?11\nНет верного\n-1\n-2\n"), 51, "у вопроса 11 нет правильного ответа"},
    {"empty second answer line", QStringLiteral("?11\nТекст\n+a\n\n-b\n"), 54, "пустая строка на месте второго ответа"},
    {"three answers run into the next header", QStringLiteral("?11\nТри\n+1\n-2\n-3\n?12\nДальше\n+a\n-b\n"), 56,
     "перед этим заголовком нет пустой строки: вопрос 11 (строка 51) прочтёт эту строку как свой ответ 4"},
    {"header without question text", QStringLiteral("?11\n?12\nТекст\n+a\n-b\n"), 52,
     "строка начинается с «?»: подсчёт вопросов и тест считают её заголовком, а вопрос 11 (строка 51) читает её "
     "как свой текст"},
    {"indented question mark line in a plain base", QStringLiteral("?11\n   ?12\nТекст\n+a\n-b\n"), 52,
     "строка начинается с «?»", true},
    {"@ in the first answer of a question without picture", QStringLiteral("?11\nТекст\n-a@b\n+c\n-d\n"), 53,
     "первый ответ содержит «@»: экран ответов примет эту строку за ссылку на рисунок «a@b»"},
    {"blank line after the header", QStringLiteral("?11\n\nТекст\n+a\n-b\n"), 52, "пустая строка внутри вопроса 11"},
    {"blank line before the first answer", QStringLiteral("?11\nТекст\n\n+a\n-b\n"), 53,
     "пустая строка внутри вопроса 11"},
    {"line after the blank line that ends a question", QStringLiteral("?11\nТекст\n+a\n-b\n\n-c\n"), 56,
     "самоподготовка примет её за заголовок следующего вопроса"},
    {"comment line in place of the first answer", QStringLiteral("?11\nТекст\n!пояснение\n+a\n-b\n"), 53,
     "строка начинается с «!»"},
    {"missing picture", QStringLiteral("?11\nТекст\n@нет.png\n+a\n-b\n"), 53,
     "нет файла рисунка «Images/Раздел/нет.png», нужного экрану ответов и просмотру теста"},
    {"picture file that is no picture", QStringLiteral("?11\nТекст\n@битый.png\n+a\n-b\n"), 53,
     "не удалось прочитать рисунок"},
    {"header as the last line", QStringLiteral("?11\n"), 51, "файл кончается"},
    {"no answers before the end of the file", QStringLiteral("?11\nТекст\n"), 51, "нет ответов"},
    {"control character", QStringLiteral("?11\nТекст\x01\n+a\n-b\n"), 52, "знак 6: управляющий знак с кодом 0x01"},
};

TEST_F(QuestionCheck, ReportsEachFaultAtItsLine)
{
    // Each case runs twice, as plain and as scrambled text, to show the same fault is found at the
    // same line once the base is unscrambled.
    for (const bool scrambled : {false, true}) {
        for (const FaultCase& c : FaultCases) {
            if (scrambled && c.plainOnly)
                continue;
            SCOPED_TRACE(std::string(c.what) + (scrambled ? " (scrambled)" : " (plain)"));
            const ToolResult result = check(validQuestions(10) + c.tail, scrambled);
            EXPECT_EQ(result.exitCode, 1);
            const auto faults = faultsOf(result);
            // Exactly one fault: a tail that also triggered a second finding would hide which rule
            // fired.
            ASSERT_EQ(faults.size(), 1u) << outputOf(result);
            EXPECT_EQ(faults[0].file, path);
            EXPECT_EQ(faults[0].line, c.line) << outputOf(result);
            EXPECT_TRUE(faults[0].text.contains(QString::fromUtf8(c.fragment))) << outputOf(result);
            // The summary is the last output line, and its fault count must match the single fault
            // found.
            EXPECT_TRUE(result.lines.last().contains(QStringLiteral("ошибок 1"))) << outputOf(result);
        }
    }
}

TEST_F(QuestionCheck, AQuestionTheReviewReadsOtherwiseIsAFault)
{
    // A scrambled line keeps its one space: the answering screen shows it as a third answer, the review ends there.
    const ToolResult result = check(validQuestions(10) + QStringLiteral("?11\nТекст\n+a\n-b\n \n"), true);
    EXPECT_EQ(result.exitCode, 1);
    const auto faults = faultsOf(result);
    ASSERT_EQ(faults.size(), 1u) << outputOf(result);
    EXPECT_EQ(faults[0].line, 51);
    EXPECT_EQ(faults[0].text, QStringLiteral("просмотр теста прочтёт вопрос 11 иначе, чем экран ответов: "
                                             "число ответов: 2 вместо 3"));
    // The same text as a plain base passes with exit code 0, since plain reading loses the space.
    EXPECT_EQ(check(validQuestions(10) + QStringLiteral("?11\nТекст\n+a\n-b\n \n"), false).exitCode, 0)
        << "a plain base loses the space";
}

TEST_F(QuestionCheck, ACleanBaseHasNoFindings)
{
    // Counts in the summary: ten questions of two answers, then 11 with five, 12 with three and 13
    // with two, give 13 questions and 30 answers. Only 11 has a picture. Question 12 also shows
    // that "@" in question text or a later answer, a tab, and several blank lines before the next
    // header are accepted.
    const QString text = validQuestions(10)
                         + QStringLiteral("?11\nС рисунком и пятью ответами\n@рисунок.png\n+1\n+2\n-3\n-4\n-5\n"
                                          "?12\nС @ в тексте и\tтабуляцией\n-a\n+b@c\n-d\n\n\n\n"
                                          "   ?13\n   Отступы снимаются\n   +a\n   -b\n");
    for (const bool scrambled : {false, true}) {
        // The scrambled pass uses the text with the three-space indents removed; only the plain
        // pass shows that indented lines are accepted.
        const ToolResult result = check(scrambled ? QString(text).replace(QStringLiteral("   "), QString()) : text,
                                        scrambled);
        EXPECT_EQ(result.exitCode, 0) << outputOf(result);
        EXPECT_TRUE(findingsOf(result).empty()) << outputOf(result);
        // The base's form appears in brackets, so the expected summary differs between the two
        // passes only in that word.
        EXPECT_EQ(result.lines.last(), QStringLiteral("Итого: вопросов 13, ответов 30, с рисунком 1; ошибок 0, "
                                                      "предупреждений 0 (база %1)")
                                           .arg(scrambled ? QStringLiteral("зашифрована")
                                                          : QStringLiteral("не зашифрована")));
    }
}

struct WarningCase {
    const char* what;
    QString text;
    int line;
    const char* fragment;
};

TEST_F(QuestionCheck, WarnsWithoutFailing)
{
    // 500 × 310 is wider than the 400 × 310 box that the warning text names, while its height
    // fits.
    folder.write(QStringLiteral("Images\\Раздел\\Большой.png"), pngBytes({500, 310}));
    // A picture file whose name is shorter than five characters. It exists, so the only finding is
    // the review's name-length warning.
    folder.write(QStringLiteral("Images\\Раздел\\ab"), pngBytes({20, 20}));
    const WarningCase cases[] = {
        {"text before the first header", QStringLiteral("Комментарий\n\n") + validQuestions(10), 1,
         "самоподготовка примет эту строку за заголовок вопроса 1"},
        {"answer without a flag", validQuestions(10) + QStringLiteral("?11\nТекст\n+a\nОтвет\n"), 54,
         "его первый знак «О» будет снят"},
        {"picture name in another letter case", validQuestions(10) + QStringLiteral("?11\nТекст\n@РИСУНОК.PNG\n+a\n-b\n"),
         53, "есть только как «Images/Раздел/рисунок.png»: имена различаются регистром букв"},
        {"picture larger than its box", validQuestions(10) + QStringLiteral("?11\nТекст\n@Большой.png\n+a\n-b\n"), 53,
         "размером 500 × 310 больше поля 400 × 310"},
        {"picture name the review does not show", validQuestions(10) + QStringLiteral("?11\nТекст\n@ab\n+a\n-b\n"), 53,
         "короче 5 знаков"},
        {"line the review cuts", validQuestions(10) + QStringLiteral("?11\n") + QString(256, QLatin1Char('x'))
                                     + QStringLiteral("\n+a\n-b\n"),
         52, "строка длиной 256 знаков"},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolResult result = check(c.text, false);
        // Warnings alone keep exit code 0, and no fault may appear next to the single warning.
        EXPECT_EQ(result.exitCode, 0) << outputOf(result);
        const auto warnings = warningsOf(result);
        ASSERT_EQ(warnings.size(), 1u) << outputOf(result);
        EXPECT_TRUE(faultsOf(result).empty()) << outputOf(result);
        EXPECT_EQ(warnings[0].line, c.line) << outputOf(result);
        EXPECT_TRUE(warnings[0].text.contains(QString::fromUtf8(c.fragment))) << outputOf(result);
    }
}

TEST_F(QuestionCheck, ChecksBytesThatAreNoWindows1251Text)
{
    QByteArray base = toWin1251(validQuestions(10)).replace("\n", "\r\n");
    base += toWin1251(QStringLiteral("?11\r\nТекст с байтом ")) + '\x98' + "\r\n+a\r\n-b\r\n";
    const ToolResult result = checkBytes(base);
    const auto faults = faultsOf(result);
    ASSERT_EQ(faults.size(), 1u) << outputOf(result);
    EXPECT_EQ(faults[0].line, 52);
    EXPECT_TRUE(faults[0].text.contains(QStringLiteral("знак 16: байт 0x98"))) << outputOf(result);

    // In a scrambled base the byte is looked at after unscrambling.
    const quint8 key = 91;
    QByteArray header = QByteArray("?11") + '\x98';
    xorBytes(header, key);
    const QByteArray scrambled = encodeQuestionBase(validQuestions(10), true, key) + header + "\r\n"
                                 + encodeQuestionBase(QStringLiteral("Текст\n+a\n-b\n"), true, key);
    folder.write(baseName(true), scrambled);
    const ToolResult scrambledResult = runPosterTool(
        {QStringLiteral("check-questions"), folder.file(baseName(true)), QStringLiteral("--key"), QStringLiteral("91")});
    const auto scrambledFaults = faultsOf(scrambledResult);
    ASSERT_EQ(scrambledFaults.size(), 1u) << outputOf(scrambledResult);
    EXPECT_EQ(scrambledFaults[0].line, 51);
    EXPECT_TRUE(scrambledFaults[0].text.contains(QStringLiteral("знак 4: байт 0x98"))) << outputOf(scrambledResult);
}

// The answering screen shows 4,000 characters of a question text or an answer; the review 255 of any line.
TEST_F(QuestionCheck, NamesTheLinesTheScreensCut)
{
    const QString text = validQuestions(10) + QStringLiteral("?11\n") + QString(100 * 1000, QLatin1Char('x'))
                         + QStringLiteral("\n+") + QString(4001, QLatin1Char('y')) + QStringLiteral("\n-")
                         + QString(4000, QLatin1Char('z')) + QStringLiteral("\n");
    const ToolResult result = check(text, true);
    // Cut lines are warnings only, so the exit code stays 0 despite five findings.
    EXPECT_EQ(result.exitCode, 0) << outputOf(result);
    std::vector<std::pair<int, QString>> found;
    for (const ToolFinding& warning : warningsOf(result))
        found.emplace_back(warning.line, warning.text);
    const std::vector<std::pair<int, QString>> expected{
        {52, QStringLiteral("строка длиной 100000 знаков: просмотр теста покажет только первые 255")},
        {52, QStringLiteral("текст вопроса длиной 100000 знаков: экран ответов покажет только первые 4000 и «…»")},
        {53, QStringLiteral("строка длиной 4002 знаков: просмотр теста покажет только первые 255")},
        {53, QStringLiteral("ответ длиной 4001 знаков: экран ответов покажет только первые 4000 и «…»")},
        {54, QStringLiteral("строка длиной 4001 знаков: просмотр теста покажет только первые 255")},
    };
    // The vectors are compared in order, so for each line the review's length warning is expected
    // before the answering screen's warning.
    EXPECT_EQ(found, expected) << outputOf(result);
}

// A plain base in UTF-8 is read as UTF-8, as the program with plain bases reads it, with or without the byte order
// mark of a Windows editor, which is no part of its first line; under the scrambled name the program refuses it,
// and the warning says so.
TEST_F(QuestionCheck, SaysHowAPlainBaseInUtf8IsRead)
{
    const QString text = validQuestions(10);
    // With the UTF-8 byte order mark in front, the first line must still read as the "?1" header,
    // or the run would report findings.
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(mark.isEmpty() ? "without the byte order mark" : "after the byte order mark");
        const ToolResult plain = checkBytes(mark + text.toUtf8());
        EXPECT_EQ(plain.exitCode, 0) << outputOf(plain);
        EXPECT_TRUE(findingsOf(plain).empty()) << outputOf(plain);
        EXPECT_EQ(plain.lines.last(), QStringLiteral("Итого: вопросов 10, ответов 20, с рисунком 0; ошибок 0, "
                                                     "предупреждений 0 (база не зашифрована, текст в кодировке UTF-8)"))
            << outputOf(plain);
    }

    // The same UTF-8 text under the .cod name still passes, with one warning that the program
    // would refuse to read it.
    const ToolResult underCod = checkBytes(text.toUtf8(), baseName(true));
    EXPECT_EQ(underCod.exitCode, 0) << outputOf(underCod);
    ASSERT_EQ(warningsOf(underCod).size(), 1u) << outputOf(underCod);
    EXPECT_TRUE(warningsOf(underCod)[0].text.contains(QStringLiteral("откажется читать: строки базы читаются как "
                                                                     "незашифрованный текст")))
        << outputOf(underCod);
}

TEST_F(QuestionCheck, CountsAgainstTheLimitsOfBothModes)
{
    struct Case { int questions; bool test; bool selfTraining; };
    // A case lists the question count and whether testing and self-training should each remain
    // possible: 9 is too few for testing, 10 to 150 suit both, 151 is too many for self-training,
    // and 256 is expected to make both impossible.
    const Case cases[] = {{9, false, true}, {10, true, true}, {150, true, true}, {151, true, false},
                          {256, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questions);
        const ToolResult result = check(validQuestions(c.questions), false);
        const auto faults = faultsOf(result);
        QStringList texts;
        for (const ToolFinding& fault : faults) {
            EXPECT_EQ(fault.line, 0);
            texts << fault.text;
        }
        EXPECT_EQ(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Тестирование невозможно")), !c.test);
        EXPECT_EQ(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Самоподготовка невозможна")), !c.selfTraining);
        // Either mode being impossible is a fault, so only counts valid for both modes exit with
        // 0.
        EXPECT_EQ(result.exitCode, c.test && c.selfTraining ? 0 : 1);
    }
}

TEST_F(QuestionCheck, LooksForPicturesInTheFoldersOfBothScreens)
{
    // The answering screen uses the first 25 characters of the section name, the review all of it.
    const QString longSection = QStringLiteral("Электробезопасность при работе в электроустановках");
    // For this name, left(25) is "Электробезопасность при р", the 19 letters of the first word
    // plus a space, "при", a space and one letter, so the two folders differ.
    const QString shortFolder = QStringLiteral("Images\\") + longSection.left(25) + QStringLiteral("\\а.png");
    const QString longFolder = QStringLiteral("Images\\") + longSection + QStringLiteral("\\а.png");
    const QString text = validQuestions(10) + QStringLiteral("?11\nТекст\n@а.png\n+a\n-b\n");
    struct Case { bool inShort, inLong; const char* missing; };
    // Each case lists which folder holds the picture and a fragment naming the screen that lacks
    // it; with both present no fault is expected.
    const Case cases[] = {{true, true, nullptr}, {true, false, "нужного просмотру теста"},
                          {false, true, "нужного экрану ответов"}};
    for (const Case& c : cases) {
        // A fresh folder per case keeps a picture written by one case from satisfying the next.
        ContentFolder content;
        if (c.inShort)
            content.write(shortFolder, pngBytes({10, 10}));
        if (c.inLong)
            content.write(longFolder, pngBytes({10, 10}));
        content.write(baseName(false, longSection), encodeQuestionBase(text, false, 0));
        const QString file = content.file(baseName(false, longSection));
        const ToolResult result = runPosterTool({QStringLiteral("check-questions"), file});
        const auto faults = faultsOf(result);
        if (!c.missing) {
            EXPECT_TRUE(faults.empty()) << outputOf(result);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << outputOf(result);
        EXPECT_EQ(faults[0].line, 53);
        EXPECT_TRUE(faults[0].text.contains(QString::fromUtf8(c.missing))) << outputOf(result);
    }
}

TEST_F(QuestionCheck, TheSectionAndTheContentFolderCanBeNamed)
{
    folder.write(QStringLiteral("Images\\Другой\\рис.png"), pngBytes({10, 10}));
    const QString text = validQuestions(10) + QStringLiteral("?11\nТекст\n@рис.png\n+a\n-b\n");
    // Without --section the section comes from the file name Раздел, whose picture folder lacks
    // рис.png.
    EXPECT_EQ(check(text, false).exitCode, 1);
    EXPECT_EQ(check(text, false, {QStringLiteral("--section"), QStringLiteral("Другой")}).exitCode, 0);

    // A base outside Dat\ looks for Images\ in the current folder, or in the one --content names.
    const QString contentDir = folder.path();
    ContentFolder elsewhere;
    elsewhere.write(QStringLiteral("Другой.txt"),
                    encodeQuestionBase(text + QStringLiteral("\n?12\nТекст\n@нет.png\n+a\n-b\n"), false, 0));
    const QString file = elsewhere.file(QStringLiteral("Другой.txt"));
    const ToolResult withoutContent = runPosterTool({QStringLiteral("check-questions"), file});
    EXPECT_EQ(withoutContent.exitCode, 0) << outputOf(withoutContent);
    ASSERT_EQ(warningsOf(withoutContent).size(), 1u) << outputOf(withoutContent);
    EXPECT_TRUE(warningsOf(withoutContent)[0].text.contains(QStringLiteral("рисунки вопросов не проверены")));
    const ToolResult withContent =
        runPosterTool({QStringLiteral("check-questions"), file, QStringLiteral("--content"), contentDir});
    EXPECT_EQ(withContent.exitCode, 1) << outputOf(withContent);
    ASSERT_EQ(faultsOf(withContent).size(), 1u) << outputOf(withContent);
    EXPECT_EQ(faultsOf(withContent)[0].line, 59);
    EXPECT_TRUE(faultsOf(withContent)[0].text.contains(QStringLiteral("Images/Другой/нет.png")));
}

TEST_F(QuestionCheck, TellsOrIsToldWhetherTheBaseIsScrambled)
{
    const QString text = validQuestions(10);
    // Detected either way, whatever the name says; a name the program would read otherwise is a warning.
    folder.write(QStringLiteral("Dat\\Раздел.cod"), encodeQuestionBase(text, false, 0));
    // A plain base under the .cod name is read by detection as plain; the name only adds a
    // warning.
    const ToolResult plainAsCod = runPosterTool({QStringLiteral("check-questions"), folder.file("Dat/Раздел.cod")});
    EXPECT_EQ(plainAsCod.exitCode, 0) << outputOf(plainAsCod);
    ASSERT_EQ(warningsOf(plainAsCod).size(), 1u) << outputOf(plainAsCod);
    EXPECT_TRUE(warningsOf(plainAsCod)[0].text.contains(QStringLiteral("база не зашифрована, а файл «.cod»")));

    const ToolResult detected = check(text, true);
    EXPECT_EQ(detected.exitCode, 0) << outputOf(detected);
    EXPECT_TRUE(detected.lines.last().endsWith(QStringLiteral("(база зашифрована)")));

    // Forcing --plain on a scrambled base means no line reads as a header. The fault says that
    // read as scrambled it would hold the 10 headers.
    const ToolResult forcedPlain = check(text, true, {QStringLiteral("--plain")});
    EXPECT_EQ(forcedPlain.exitCode, 1);
    ASSERT_EQ(faultsOf(forcedPlain).size(), 1u) << outputOf(forcedPlain);
    EXPECT_TRUE(faultsOf(forcedPlain)[0].text.contains(QStringLiteral("прочитанный как зашифрованный, он содержит "
                                                                      "их 10")));

    // Another key: no header decodes, whether the key is the build's or given.
    const quint8 otherKey = quint8(QuestionKey ^ 0x21);
    folder.write(baseName(true), encodeQuestionBase(text, true, otherKey));
    const QString file = folder.file(baseName(true));
    const ToolResult wrongKey = runPosterTool({QStringLiteral("check-questions"), file, QStringLiteral("--scrambled")});
    EXPECT_EQ(wrongKey.exitCode, 1);
    ASSERT_EQ(faultsOf(wrongKey).size(), 1u) << outputOf(wrongKey);
    EXPECT_TRUE(faultsOf(wrongKey)[0].text.contains(QStringLiteral("зашифрована другим ключом")));
    const ToolResult rightKey = runPosterTool(
        {QStringLiteral("check-questions"), file, QStringLiteral("--key"), QString::number(otherKey)});
    EXPECT_EQ(rightKey.exitCode, 0) << outputOf(rightKey);
    // The file path is removed before searching, so only a printed key, not digits in a temporary
    // path, can fail this check.
    for (const QString& line : rightKey.lines + wrongKey.lines)
        EXPECT_FALSE(QString(line).remove(file).contains(QString::number(otherKey))) << "keys are never printed";
}

TEST_F(QuestionCheck, BadInputGetsAClearMessageAndFails)
{
    QByteArray binary = pngBytes({64, 64});
    QByteArray noHeaders;
    // The bytes run from 0x40 to 0xBF and repeat, so there is no zero byte, no newline and no '?'
    // (0x3F). The input is one line with no header, which the tool must report rather than
    // mistaking for binary.
    for (int i = 0; i < 4000; ++i)
        noHeaders += char(0x40 + i % 0x80);
    // With the mark written, every ASCII character in UTF-16LE carries a zero byte, which the case
    // expects to be reported.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    struct Case { const char* what; QByteArray bytes; const char* fragment; };
    const Case cases[] = {
        {"empty file", QByteArray(), "файл пуст"},
        {"picture", binary, "нулевые байты"},
        {"UTF-16 text", utf16.encode(validQuestions(10)), "нулевые байты"},
        {"bytes without a header", noHeaders, "нет ни одной строки заголовка"},
        {"scrambled UTF-8 text", scrambledUtf8(validQuestions(10)), "зашифрована из текста в кодировке UTF-8"},
        {"Windows-1251 text after a UTF-8 byte order mark",
         "\xEF\xBB\xBF" + toWin1251(validQuestions(10)), "начинается с метки кодировки UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolResult result = checkBytes(c.bytes);
        EXPECT_EQ(result.exitCode, 1) << outputOf(result);
        ASSERT_FALSE(faultsOf(result).empty()) << outputOf(result);
        EXPECT_TRUE(faultsOf(result)[0].text.contains(QString::fromUtf8(c.fragment))) << outputOf(result);
        // Even input that cannot be read as a base still ends in the summary line.
        EXPECT_TRUE(result.lines.last().startsWith(QStringLiteral("Итого:"))) << outputOf(result);
    }

    // A missing path gives exactly one fault with this text and nothing else.
    const ToolResult missing = runPosterTool({QStringLiteral("check-questions"), folder.file("Dat/нет.txt")});
    EXPECT_EQ(missing.exitCode, 1);
    ASSERT_EQ(faultsOf(missing).size(), 1u);
    EXPECT_EQ(faultsOf(missing)[0].text, QStringLiteral("файл не найден"));

    const ToolResult folderGiven = runPosterTool({QStringLiteral("check-questions"), folder.path()});
    EXPECT_EQ(folderGiven.exitCode, 1);
    ASSERT_EQ(faultsOf(folderGiven).size(), 1u);
    EXPECT_TRUE(faultsOf(folderGiven)[0].text.contains(QStringLiteral("это папка")));
}

// The failure is put in through the checker's seam: permissions would not stop root, who runs the tests in CI.
TEST_F(QuestionCheck, AnUnreadableFileIsReported)
{
    folder.write(baseName(false), encodeQuestionBase(validQuestions(10), false, 0));
    const QString file = folder.file(baseName(false));
    QStringList asked;
    // The hook receives the path the tool is about to read, and its returned text becomes the
    // reason in the fault.
    setUnreadableReason([&](const QString& checkedPath) {
        asked << checkedPath;
        return QStringLiteral("Permission denied");
    });
    const ToolResult result = runPosterTool({QStringLiteral("check-questions"), file});
    // The hook is reset right after the run, before any assertion can stop the test, so later runs
    // read the real file.
    setUnreadableReason({});

    // The tool asks once, with the absolute path, though the command got the folder's form of the
    // path.
    EXPECT_EQ(asked, QStringList{QFileInfo(file).absoluteFilePath()});
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(faultsOf(result).size(), 1u) << outputOf(result);
    EXPECT_EQ(faultsOf(result)[0].file, file);
    EXPECT_EQ(faultsOf(result)[0].line, 0);
    EXPECT_EQ(faultsOf(result)[0].text, QStringLiteral("файл не удаётся прочитать: Permission denied"));
    EXPECT_TRUE(warningsOf(result).empty()) << outputOf(result);

    // The same file passes once the hook is gone, which shows the fault came from the hook and not
    // from the file.
    const ToolResult readable = runPosterTool({QStringLiteral("check-questions"), file});
    EXPECT_EQ(readable.exitCode, 0) << "the real reading is back: " << outputOf(readable);
}

TEST(PosterToolArguments, AreCheckedBeforeAnyWork)
{
    // Each list is missing an argument, uses an unknown command, pairs --plain with --scrambled,
    // puts --page on check-questions, gives --page a non-number, or gives --key a value outside 0
    // to 255.
    const QStringList bad[] = {
        {},
        {QStringLiteral("no-such-command")},
        {QStringLiteral("check-questions")},
        {QStringLiteral("check-questions"), QStringLiteral("a.txt"), QStringLiteral("--key"), QStringLiteral("256")},
        {QStringLiteral("check-questions"), QStringLiteral("a.txt"), QStringLiteral("--key")},
        {QStringLiteral("check-questions"), QStringLiteral("a.txt"), QStringLiteral("--plain"),
         QStringLiteral("--scrambled")},
        {QStringLiteral("check-questions"), QStringLiteral("a.txt"), QStringLiteral("--page"), QStringLiteral("3")},
        {QStringLiteral("check-content")},
        {QStringLiteral("overlay"), QStringLiteral("dir")},
        {QStringLiteral("overlay"), QStringLiteral("dir"), QStringLiteral("out"), QStringLiteral("--page"),
         QStringLiteral("x")},
        {QStringLiteral("scramble-picture"), QStringLiteral("in.png")},
        {QStringLiteral("scramble-questions"), QStringLiteral("in.txt"), QStringLiteral("out.cod"),
         QStringLiteral("--key"), QStringLiteral("-1")},
    };
    for (const QStringList& args : bad) {
        const ToolResult result = runPosterTool(args);
        // Exit code 2 keeps usage errors apart from the 1 that means the base has faults, and the
        // usage line must be printed.
        EXPECT_EQ(result.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.lines.contains(QStringLiteral("использование:")));
    }
}

} // namespace
