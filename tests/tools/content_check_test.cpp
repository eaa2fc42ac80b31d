/*
 * Runs poster-tool check-content on content folders and checks the faults and warnings it reports.
 * The fixture writes one folder that passes every check once per suite; each test copies it into
 * its own ContentFolder, changes one thing and reads the findings back through faultsOf and
 * warningsOf, comparing each finding's file and text. Case tables pair a change with the file and
 * text fragment expected, and restore gives every case a fresh copy, so exactly one finding is
 * expected each time. Faults are expected with exit code 1 and warnings with exit code 0. A
 * parameterised suite covers paths that are not content folders, and a last test runs against the
 * demo content.
 */
#include "content_check.h"
#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/win1251.h"
#include "poster/page_pictures.h"
#include "rtf/rtf_reader.h"
#include "support/content_fixture.h"
#include "testing/question_base.h"
#include "testing/question_base_writer.h"
#include "tool_commands.h"
#include "tool_findings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

// For count 2 this gives "?1\nВопрос 1\n+Да\n-Нет\n\n?2\nВопрос 2\n+Да\n-Нет\n\n": each question
// has one answer marked + and one marked -, with a blank line after it.
QString validQuestions(int count)
{
    QString text;
    for (int n = 1; n <= count; ++n)
        text += QStringLiteral("?%1\nВопрос %1\n+Да\n-Нет\n\n").arg(n);
    return text;
}

// The page's picture file name in the form this build reads.
QString pageFile(int page) { return pictureFileName(pageBaseName(page)); }
// The question base's file name in the default source form.
const QString BaseFile = QuestionBaseSource().fileName();
const QString PrintParams = QStringLiteral("ResultPrintParams.ini");

// One bit a pixel: every case decodes 58 page-sized pictures, and inflating full-colour ones is what takes time.
QImage pagePicture() { return solidPicture(Qt::white).convertToFormat(QImage::Format_Mono); }

// Recreates the tree under from inside to, making folders with mkpath and copying files;
// QFile::copy does not overwrite an existing file, so the target should start empty.
void copyFolder(const QString& from, const QString& to)
{
    QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(entry.filePath());
        if (entry.isDir())
            QDir().mkpath(target);
        else
            QFile::copy(entry.filePath(), target);
    }
}

// A content folder that passes every check: page-sized pages and background, marks, empty picture, print parameters,
// Result, the additional information and a base of ten questions, all in the form this build reads. Written once and
// copied for every case: encoding the pictures is the slow part.
class ContentCheck : public ::testing::Test {
protected:
    // Writes pages 1 to PageCount and the test background, a ten-question base in this build's
    // scrambled form and key, and an RTF document whose text is encoded in Windows-1251 to match
    // its ansicpg1251 header.
    static void SetUpTestSuite()
    {
        clean = new ContentFolder;
        clean->writeMinimalContent();
        for (int page = 1; page <= PageCount; ++page)
            clean->writePicture(pageBaseName(page), pagePicture());
        clean->writePicture(TestBackgroundBaseName, pagePicture());
        clean->write(BaseFile, encodeQuestionBase(validQuestions(10), QuestionsScrambled, QuestionKey));
        clean->write(QStringLiteral("AddInfo\\AddInfo.rtf"),
                     "{\\rtf1\\ansi\\ansicpg1251 " + toWin1251(QStringLiteral("Дополнительные сведения")) + "}");
    }

    static void TearDownTestSuite()
    {
        // Runs after the suite's last test; the per-test copies do not depend on this folder by
        // then.
        delete clean;
        clean = nullptr;
    }

    // Runs before each test body, filling that test's own folder.
    void SetUp() override { copyFolder(clean->path(), folder.path()); }

    // A fresh copy of the clean folder.
    void restore()
    {
        // Empties the folder down to its top level before copying again; without this, a change
        // from an earlier case would survive, since the copy does not overwrite existing files.
        const QDir dir(folder.path());
        for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath());
        SetUp();
    }

    // Checks the folder of the running test.
    ToolResult check() const { return runPosterTool({QStringLiteral("check-content"), folder.path()}); }
    // The path the tool gives in a finding: the folder path, a slash, then the content name as
    // toContentPath turns it. Each finding is compared against this.
    QString shown(const QString& name) const { return folder.path() + QLatin1Char('/') + toContentPath(name); }
    // The assertion makes a test fail if the file was not there to remove, rather than go on
    // unchanged.
    void remove(const QString& name) const { ASSERT_TRUE(QFile::remove(folder.file(name))) << name.toStdString(); }

    // Shared by every test in the suite; an inline static member needs no separate definition.
    static inline ContentFolder* clean = nullptr;
    ContentFolder folder;
};

TEST_F(ContentCheck, AFolderInTheBuildsFormPasses)
{
    const ToolResult result = check();
    EXPECT_EQ(result.exitCode, 0) << outputOf(result);
    EXPECT_TRUE(findingsOf(result).empty()) << outputOf(result);
    // The summary line must show zero errors and zero warnings.
    EXPECT_EQ(result.lines.last(), QStringLiteral("Итого по папке содержимого: ошибок 0, предупреждений 0"));
}

TEST_F(ContentCheck, FindsAMissingPageAPageOfAnotherSizeAndAPictureOfAnotherKey)
{
    // Three pages broken three ways; the faults are expected in page order: 7, then 12, then 30.
    remove(pageFile(7));
    folder.writePicture(pageBaseName(12), solidPicture(Qt::red, {1024, 768}));
    // The key differs from PictureKey by XOR with 0x5A, so the expected text depends on whether
    // this build scrambles pictures.
    folder.write(pageFile(30), encodePicture(solidPicture(Qt::blue), true, quint8(PictureKey ^ 0x5A)));

    const ToolResult result = check();
    EXPECT_EQ(result.exitCode, 1);
    const auto faults = faultsOf(result);
    ASSERT_EQ(faults.size(), 3u) << outputOf(result);
    EXPECT_EQ(faults[0].file, shown(pageFile(7)));
    EXPECT_EQ(faults[0].text, QStringLiteral("страница 7: файл не найден"));
    EXPECT_EQ(faults[1].file, shown(pageFile(12)));
    EXPECT_EQ(faults[1].text, QStringLiteral("страница 12: рисунок 1024 × 768, а нужен 1280 × 748: области щелчков не "
                                             "совпадут с нарисованными кнопками"));
    EXPECT_EQ(faults[2].file, shown(pageFile(30)));
    EXPECT_TRUE(faults[2].text.contains(PicturesScrambled ? QStringLiteral("зашифрован другим ключом")
                                                          : QStringLiteral("это не рисунок PNG")))
        << outputOf(result);
    EXPECT_EQ(result.lines.last(), QStringLiteral("Итого по папке содержимого: ошибок 3, предупреждений 0"));
}

// One case: a label for SCOPED_TRACE, a change made to the fresh copy, the content name the single
// finding should give, and a fragment of its text.
struct ContentCase {
    const char* what;
    std::function<void(const ContentFolder&)> change;
    QString file;           // the content name the finding names
    const char* fragment;
};

TEST_F(ContentCheck, ReportsEachFaultOfTheFolder)
{
    // Page 5's file name in the form this build does not read.
    const QString other = pictureFileName(pageBaseName(5), !PicturesScrambled, PictureExt);
    QuestionBaseSource otherForm;
    otherForm.scrambled = !QuestionsScrambled;
    std::vector<ContentCase> cases = {
        {"background of another size",
         [](const ContentFolder& f) { f.writePicture(TestBackgroundBaseName, solidPicture(Qt::gray, {800, 600})); },
         pictureFileName(TestBackgroundBaseName), "фон модуля тестирования: рисунок 800 × 600"},
        {"empty page file", [](const ContentFolder& f) { f.write(pageFile(3), QByteArray()); }, pageFile(3),
         "страница 3: файл пуст"},
        {"page file over the limit",
         [](const ContentFolder& f) {
             QFile file(f.file(pageFile(4)));
             // Resizing to one byte past MaxPictureFileSize gives the expected count: 64 × 1048576
             // + 1 = 67108865. An ASSERT inside the lambda returns only from the lambda, and the
             // case goes on.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(MaxPictureFileSize + 1));
         },
         pageFile(4), "страница 4: файл в 67108865 байт больше допустимых 64 МБ"},
        {"page in the other form",
         [&](const ContentFolder& f) {
             // Page 5 then exists only in the other form, and the fault is expected to name the
             // file that is there.
             QFile::remove(f.file(pageFile(5)));
             f.write(other, encodePicture(solidPicture(Qt::green), !PicturesScrambled, PictureKey));
         },
         pageFile(5), "файла нет, есть «"},
        {"mark picture missing", [](const ContentFolder& f) { QFile::remove(f.file("Pictures/Keys/Apply.bmp")); },
         QStringLiteral("Pictures\\Keys\\Apply.bmp"), "файл не найден"},
        {"empty picture unreadable", [](const ContentFolder& f) { f.write("Images/EmptyPic.jpg", "not a jpeg"); },
         QStringLiteral("Images\\EmptyPic.jpg"), "не удалось прочитать рисунок"},
        {"additional information missing", [](const ContentFolder& f) { QFile::remove(f.file("AddInfo/AddInfo.rtf")); },
         QStringLiteral("AddInfo\\AddInfo.rtf"), "файл не найден"},
        {"additional information not RTF", [](const ContentFolder& f) { f.write("AddInfo/AddInfo.rtf", "plain text"); },
         QStringLiteral("AddInfo\\AddInfo.rtf"), "не является документом RTF"},
        {"additional information over the limit",
         [](const ContentFolder& f) {
             QFile file(f.file("AddInfo/AddInfo.rtf"));
             // As above, one byte over: 50 × 1048576 + 1 = 52428801.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(MaxRtfDocumentSize + 1));
         },
         QStringLiteral("AddInfo\\AddInfo.rtf"), "файл в 52428801 байт больше допустимых 50 МБ"},
        {"print parameters missing", [](const ContentFolder& f) { QFile::remove(f.file(PrintParams)); }, PrintParams,
         "файл не найден: программа при каждом запуске сообщит об этом"},
        {"print parameters without a key",
         [](const ContentFolder& f) { f.write(PrintParams, "[RESULT_PRINT]\r\nSURNAME=a\r\nPATNAME=b\r\n"
                                                           "ORGANIZATION_NAME=c\r\n"); },
         PrintParams, "в разделе [RESULT_PRINT] нет ключа NAME"},
        {"print parameters without the section",
         [](const ContentFolder& f) { f.write(PrintParams, "[PRINT]\r\nSURNAME=a\r\n"); }, PrintParams,
         "нет раздела [RESULT_PRINT]"},
        {"Result folder missing", [](const ContentFolder& f) { QDir(f.file("Result")).removeRecursively(); },
         QStringLiteral("Result"), "папки нет"},
        {"question base missing", [](const ContentFolder& f) { QFile::remove(f.file(BaseFile)); }, BaseFile,
         "базы вопросов нет"},
        {"question base in the other form",
         [&](const ContentFolder& f) {
             QFile::remove(f.file(BaseFile));
             // The same ten valid questions, written under the other form's file name with the
             // other scrambling.
             f.write(otherForm.fileName(), encodeQuestionBase(validQuestions(10), otherForm.scrambled, QuestionKey));
         },
         BaseFile, "базы вопросов нет, есть «"},
        {"question base with a fault",
         [](const ContentFolder& f) {
             // Nine valid questions instead of ten; the fault expected is that testing is
             // impossible.
             f.write(BaseFile, encodeQuestionBase(validQuestions(9), QuestionsScrambled, QuestionKey));
         },
         BaseFile, "Тестирование невозможно"},
    };
    // Only a build that scrambles pictures counts an unscrambled picture as a fault.
    if (PicturesScrambled)
        cases.push_back({"picture not scrambled",
                         [](const ContentFolder& f) { f.write(pageFile(9), encodePicture(solidPicture(Qt::red), false, 0)); },
                         pageFile(9), "файл не зашифрован"});
    // Each case starts from a fresh copy and must give exactly one fault, naming the expected
    // file.
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        c.change(folder);
        const ToolResult result = check();
        EXPECT_EQ(result.exitCode, 1);
        const auto faults = faultsOf(result);
        ASSERT_EQ(faults.size(), 1u) << outputOf(result);
        EXPECT_EQ(faults[0].file, shown(c.file)) << outputOf(result);
        EXPECT_TRUE(faults[0].text.contains(QString::fromUtf8(c.fragment))) << outputOf(result);
    }
}

// Seed 7 makes the same picture on every run; random pixels with the alpha byte forced to opaque
// leave the encoder little to compress, so the file comes out large.
QImage noise(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    return image;
}

TEST_F(ContentCheck, WarnsWithoutFailing)
{
    // Each case must give exactly one warning and no fault, and the exit code stays 0.
    std::vector<ContentCase> cases = {
        {"mark picture of another size",
         [](const ContentFolder& f) { solidPicture(Qt::green, {30, 30}).save(f.file("Pictures/Keys/FileClose.bmp"), "BMP"); },
         QStringLiteral("Pictures\\Keys\\FileClose.bmp"), "рисунок 30 × 30, а его место на экране 40 × 40"},
        {"empty picture larger than its box",
         [](const ContentFolder& f) { solidPicture(Qt::white, {500, 400}).save(f.file("Images/EmptyPic.jpg"), "JPEG"); },
         QStringLiteral("Images\\EmptyPic.jpg"), "рисунок 500 × 400, а его место на экране 400 × 310"},
        {"page file name in another letter case",
         [](const ContentFolder& f) {
             const QString path = f.file(pageFile(1));
             const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
             // Upper-cases everything from the last dot; any file already at that name is removed
             // first, since QFile::rename fails when the target exists.
             QFile::remove(path.left(dot) + path.mid(dot).toUpper());
             ASSERT_TRUE(QFile::rename(path, path.left(dot) + path.mid(dot).toUpper()));
         },
         pageFile(1), "имена различаются регистром букв"},
        {"organisation longer than the protocol keeps",
         [](const ContentFolder& f) {
             // 101 characters, one more than the 100 the warning names.
             f.write(PrintParams, "[RESULT_PRINT]\r\nSURNAME=a\r\nNAME=b\r\nPATNAME=c\r\nORGANIZATION_NAME="
                                      + QByteArray(101, 'x') + "\r\n");
         },
         PrintParams, "значение ключа ORGANIZATION_NAME длиннее 100 знаков"},
        {"print parameters in UTF-8 with a character Windows-1251 lacks",
         [](const ContentFolder& f) {
             // UTF-8 with no byte order mark and LF line ends; the two characters in SURNAME have
             // no Windows-1251 code, and the warning names each with its code point.
             f.write(PrintParams, QStringLiteral("[RESULT_PRINT]\nSURNAME=Łukasz Ŀ\nNAME=b\nPATNAME=c\n"
                                                 "ORGANIZATION_NAME=Центр\n").toUtf8());
         },
         PrintParams, "в Windows-1251 нет знаков «Ł» (U+0141), «Ŀ» (U+013F): программа прочтёт вместо них «?»"},
        {"additional information without text",
         [](const ContentFolder& f) { f.write("AddInfo/AddInfo.rtf", "{\\rtf1\\ansi }"); },
         QStringLiteral("AddInfo\\AddInfo.rtf"), "в документе нет текста"},
    };
    if (PicturesScrambled)
        cases.push_back({"scrambled picture over the historic buffer",
                         [](const ContentFolder& f) { f.writePicture(pageBaseName(20), noise({1280, 748})); },
                         pageFile(20), "больше 2500000 байт"});
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        c.change(folder);
        const ToolResult result = check();
        EXPECT_EQ(result.exitCode, 0) << outputOf(result);
        const auto warnings = warningsOf(result);
        ASSERT_EQ(warnings.size(), 1u) << outputOf(result);
        EXPECT_TRUE(faultsOf(result).empty()) << outputOf(result);
        EXPECT_EQ(warnings[0].file, shown(c.file)) << outputOf(result);
        EXPECT_TRUE(warnings[0].text.contains(QString::fromUtf8(c.fragment))) << outputOf(result);
    }
}

TEST_F(ContentCheck, SaysWhichEncodingThePrintParametersAreReadIn)
{
    // Valid parameters with Cyrillic in every value, so the tool must choose an encoding to read
    // them.
    const QString ini = QStringLiteral("[RESULT_PRINT]\r\nSURNAME=Смирнова\r\nNAME=Ольга\r\nPATNAME=Викторовна\r\n"
                                       "ORGANIZATION_NAME=Учебный центр «Энергия»\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* encoding;
    } cases[] = {
        {"Windows-1251", toWin1251(ini), "Windows-1251"},
        {"UTF-8", ini.toUtf8(), "UTF-8"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + ini.toUtf8(), "UTF-8 с меткой порядка байтов"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites only this file, so no restore is needed between them.
        folder.write(PrintParams, c.bytes);
        const ToolResult result = check();
        EXPECT_EQ(result.exitCode, 0) << outputOf(result);
        EXPECT_TRUE(findingsOf(result).empty()) << outputOf(result);
        // With no findings, the report must still state which encoding the file was read in.
        EXPECT_TRUE(result.lines.contains(shown(PrintParams) + QStringLiteral(": прочитан в кодировке ")
                                          + QString::fromUtf8(c.encoding)))
            << outputOf(result);
    }
}

struct NoFolderCase {
    const char* name;
    // Either a name missing from the scratch folder or that one file.
    const char* entry;      // in a scratch folder that holds one file, "file"
    const char* text;
};

class CheckContentRefuses : public ::testing::TestWithParam<NoFolderCase> {};

// Neither a missing path nor a plain file may be checked as content; each gives one fault naming
// the path as given.
TEST_P(CheckContentRefuses, WhatIsNoContentFolder)
{
    ContentFolder folder;
    folder.write(QStringLiteral("file"), "x");
    const QString dir = folder.file(QLatin1String(GetParam().entry));
    const ToolResult result = runPosterTool({QStringLiteral("check-content"), dir});
    EXPECT_EQ(result.exitCode, 1);
    const auto faults = faultsOf(result);
    ASSERT_EQ(faults.size(), 1u) << outputOf(result);
    EXPECT_EQ(faults[0].file, dir);
    EXPECT_EQ(faults[0].text, QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(CheckContent, CheckContentRefuses,
                         ::testing::Values(NoFolderCase{"AFolderThatIsNotThere", "no-such-folder", "папка не найдена"},
                                           NoFolderCase{"AFile", "file", "это файл, а не папка содержимого"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CheckContent, TheDemoContentPassesEveryCheck)
{
    const QString demo = QStringLiteral(POSTER_DEMO_DIR);
    // The demo folder must already exist, made by poster-tool make-demo; the message shows the
    // command and the path expected.
    ASSERT_TRUE(QDir(demo).exists()) << "make the demo first: poster-tool make-demo content " << demo.toStdString();
    const ToolResult result = runPosterTool({QStringLiteral("check-content"), demo});
    EXPECT_EQ(result.exitCode, 0) << outputOf(result);
    EXPECT_TRUE(faultsOf(result).empty()) << outputOf(result);
}

} // namespace
