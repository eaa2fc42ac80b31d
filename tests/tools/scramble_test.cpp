/*
 * Runs the poster tool's scramble-picture and scramble-questions commands in a throwaway content
 * folder and checks what they write by reading it back. Picture files are compared with the source
 * bytes XORed with a key and with loadPicture. Question bases are checked through decodeBaseFile.
 * Refusals are checked by the exit code, by the count of faults or warnings parsed from the
 * output, and by the output file not existing.
 */
#include "core/built_in_settings.h"
#include "core/scrambling.h"
#include "core/win1251.h"
#include "poster/page_pictures.h"
#include "support/content_fixture.h"
#include "support/question_base_bytes.h"
#include "tool_commands.h"
#include "tool_findings.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The open is an expectation, not an assertion, so an unreadable file fails the test but the
// caller still carries on with an empty array.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// With no --key the command uses PictureKey and keeps PNG bytes as they are, so the expected file
// is the source XORed with that key, and it must also load back as the same picture.
TEST(ScramblePicture, APngKeepsItsBytesUnderTheKey)
{
    ContentFolder folder;
    const QImage picture = solidPicture(QColor(10, 20, 30));
    picture.save(folder.file(QStringLiteral("page.png")), "PNG");
    const ToolResult result = runPosterTool({QStringLiteral("scramble-picture"), folder.file(QStringLiteral("page.png")),
                                             folder.file(QStringLiteral("Pictures/Page1/1.cod"))});
    EXPECT_EQ(result.exitCode, 0) << outputOf(result);
    QByteArray expected = readAll(folder.file(QStringLiteral("page.png")));
    xorBytes(expected, PictureKey);
    EXPECT_EQ(readAll(folder.file(QStringLiteral("Pictures/Page1/1.cod"))), expected);
    EXPECT_EQ(loadPicture(QStringLiteral("Pictures\\Page1\\1"), true, PictureKey, QStringLiteral("cod")), picture);
}

// A BMP source is turned into PNG, so only the loaded picture is compared, using the key 7 given
// by --key. The 640 × 480 size yields exactly one warning that names it.
TEST(ScramblePicture, AnotherFormatIsWrittenAsPngAndAnotherSizeIsAWarning)
{
    ContentFolder folder;
    const QImage picture = solidPicture(QColor(200, 20, 30), {640, 480});
    picture.save(folder.file(QStringLiteral("page.bmp")), "BMP");
    const ToolResult result =
        runPosterTool({QStringLiteral("scramble-picture"), folder.file(QStringLiteral("page.bmp")),
                       folder.file(QStringLiteral("page.cod")), QStringLiteral("--key"), QStringLiteral("7")});
    EXPECT_EQ(result.exitCode, 0) << outputOf(result);
    ASSERT_EQ(warningsOf(result).size(), 1u) << outputOf(result);
    EXPECT_TRUE(warningsOf(result)[0].text.contains(QStringLiteral("рисунок 640 × 480")));
    EXPECT_EQ(loadPicture(QStringLiteral("page"), true, 7, QStringLiteral("cod")), picture);
}

TEST(ScramblePicture, InputThatIsNoPictureFails)
{
    ContentFolder folder;
    folder.write(QStringLiteral("text.png"), "not a picture");
    // There are three inputs that are not pictures: a text file named .png, a missing file and the
    // folder itself. Each must give exit 1 and one fault, and leave no out.cod.
    for (const QString& in : {folder.file(QStringLiteral("text.png")), folder.file(QStringLiteral("missing.png")),
                              folder.path()}) {
        const ToolResult result = runPosterTool({QStringLiteral("scramble-picture"), in, folder.file("out.cod")});
        EXPECT_EQ(result.exitCode, 1) << outputOf(result);
        ASSERT_EQ(faultsOf(result).size(), 1u) << outputOf(result);
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("out.cod"))));
    }
}

// Each of three encodings is written both scrambled with QuestionKey and with --plain: UTF-8,
// UTF-8 with a byte order mark, and Windows-1251. The decoded base must hold the same four lines
// every time.
TEST(ScrambleQuestions, WritesTheBaseFileFromUtf8OrWindows1251Text)
{
    ContentFolder folder;
    const QString text = QStringLiteral("?1\nВопрос «один»\n+Да\n-Нет\n");
    for (const QByteArray& source : {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8(), toWin1251(text)}) {
        folder.write(QStringLiteral("source.txt"), source);
        for (const bool plain : {false, true}) {
            QStringList args{QStringLiteral("scramble-questions"), folder.file(QStringLiteral("source.txt")),
                             folder.file(QStringLiteral("base"))};
            if (plain)
                args << QStringLiteral("--plain");
            const ToolResult result = runPosterTool(args);
            EXPECT_EQ(result.exitCode, 0) << outputOf(result);
            const DecodedBase base = decodeBaseFile(readAll(folder.file(QStringLiteral("base"))), !plain, QuestionKey);
            // text ends in a line feed, so split gives a fifth, empty item; first(4) drops it.
            EXPECT_EQ(base.lines, text.split(QLatin1Char('\n')).first(4));
        }
    }
}

// With this key "a" would become a line feed and split its line.
constexpr quint8 KeyThatBreaksA = 'a' ^ '\n';

// name becomes the test name's suffix, options follow the two paths, and fragment is UTF-8 text
// that the single fault must contain.
struct RefusalCase {
    const char* name;
    QByteArray source;
    QStringList options;
    const char* fragment;
};

class ScrambleQuestionsRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ScrambleQuestionsRefuses, TextTheKeyOrTheCodePageCannotCarry)
{
    const RefusalCase& c = GetParam();
    ContentFolder folder;
    folder.write(QStringLiteral("source.txt"), c.source);
    const ToolResult result = runPosterTool(QStringList{QStringLiteral("scramble-questions"),
                                                        folder.file(QStringLiteral("source.txt")),
                                                        folder.file(QStringLiteral("base.cod"))} + c.options);
    EXPECT_EQ(result.exitCode, 1) << outputOf(result);
    ASSERT_EQ(faultsOf(result).size(), 1u) << outputOf(result);
    EXPECT_TRUE(faultsOf(result)[0].text.contains(QString::fromUtf8(c.fragment))) << outputOf(result);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("base.cod"))));
}

INSTANTIATE_TEST_SUITE_P(
    ScrambleQuestions, ScrambleQuestionsRefuses,
    ::testing::Values(
        RefusalCase{"ACharacterTheKeyTurnsIntoALineBreak", "?1\nText a\n+x\n-y\n",
                    {QStringLiteral("--key"), QString::number(KeyThatBreaksA)}, "Строка 2, знак 6"},
        RefusalCase{"AndNamesTheKeysThatWouldDo", "?1\nText a\n+x\n-y\n",
                    {QStringLiteral("--key"), QString::number(KeyThatBreaksA)},
                    "с этим текстом работают ключи 0–31, 34–37, 40, 41, 43, 44, 46–49, 51, 52, 54–58, 61–88, 90–93, "
                    "95–103, 105, 106, 109, 110, 112, 113, 118–120, 122–125, 127–255"},
        RefusalCase{"ACharacterOutsideWindows1251", QStringLiteral("?1\nВопрос 日\n+x\n-y\n").toUtf8(), {},
                    "Строка 2, знак 8"},
        RefusalCase{"ANullByte", QByteArray("?1\n\0\n", 5), {}, "нулевые байты"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
