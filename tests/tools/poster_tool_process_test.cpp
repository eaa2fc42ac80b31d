/*
 * Runs the built poster-tool executable as a child process and checks what it does from the
 * outside: its stdout and stderr, its exit code (0 for success, 1 for findings or failure, 2 for
 * bad usage) and the files it leaves behind. runTool strips the desktop-session and plugin
 * variables so that every case runs as it would in a plain shell, and ProgramRun collects the
 * outcome and prints it with any failure. The tests cover question checking, help and argument
 * errors, scrambling round trips, refusals under a wrong key, how make-demo builds, replaces and
 * cleans up its output folder, and the message for a missing database driver. Small helpers build
 * the inputs: a character the build's question key would turn into a line break, parsing of the
 * key ranges the tool names, and a recursive folder copy.
 */
#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "core/win1251.h"
#include "poster/page_pictures.h"
#include "support/content_fixture.h"
#include "testing/question_base_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Exit code and both output streams of one tool run, decoded as UTF-8.
struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

// Lets gtest print a whole run after a failing expectation.
std::ostream& operator<<(std::ostream& stream, const ProgramRun& run)
{
    return stream << "exit " << run.exitCode << "\nstdout:\n" << run.out.toStdString() << "stderr:\n"
                  << run.err.toStdString();
}

// Runs the tool as a shell on a machine without a desktop session would: no XDG_RUNTIME_DIR, no platform chosen.
ProgramRun runTool(const QStringList& args, const QString& program = QStringLiteral(POSTER_BIN_DIR "/poster-tool"))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // With QT_PLUGIN_PATH removed, plugins come only from the tool's own Qt setup or from a
    // qt.conf beside it, which the driver test relies on.
    environment.remove(QStringLiteral("QT_PLUGIN_PATH"));
    process.setProcessEnvironment(environment);
    process.start(program, args);
    // A run longer than 60 seconds fails this expectation.
    EXPECT_TRUE(process.waitForFinished(60000));
    // A crash ends with CrashExit, and only after a normal exit does the exit code mean what the
    // tests check.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A file that cannot be opened fails the expectation, and readAll then returns an empty array.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(PosterToolProgram, PrintsItsFindingsAndExitsByThem)
{
    ContentFolder folder;
    QString text;
    // Ten well-formed questions of five lines each (header, text, a right answer, a wrong answer
    // and a blank line), so 50 lines in all.
    for (int n = 1; n <= 10; ++n)
        text += QStringLiteral("?%1\nВопрос %1\n+Да\n-Нет\n\n").arg(n);
    folder.write(QStringLiteral("Dat/Раздел.txt"), encodeQuestionBase(text, false, 0));
    const QString base = folder.file(QStringLiteral("Dat/Раздел.txt"));

    const ProgramRun clean = runTool({QStringLiteral("check-questions"), base});
    EXPECT_EQ(clean.exitCode, 0) << clean;
    // 20 answers is 10 questions × 2.
    EXPECT_TRUE(clean.out.startsWith(QStringLiteral("Итого: вопросов 10, ответов 20"))) << clean;
    EXPECT_TRUE(clean.err.isEmpty()) << "nothing but the tool's own lines: " << clean;

    folder.write(QStringLiteral("Dat/Раздел.txt"),
                 encodeQuestionBase(text + QStringLiteral("?11\nОдин ответ\n+Да\n"), false, 0));
    const ProgramRun faulty = runTool({QStringLiteral("check-questions"), base});
    EXPECT_EQ(faulty.exitCode, 1);
    EXPECT_TRUE(faulty.out.startsWith(base + QStringLiteral(":51: ошибка: у вопроса 11 один ответ"))) << faulty;
    EXPECT_TRUE(faulty.err.isEmpty()) << faulty;

    const ProgramRun usage = runTool({QStringLiteral("check-questions")});
    // Exit code 2 marks a usage error, which goes to stderr with nothing on stdout.
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.out.isEmpty()) << usage;
    EXPECT_TRUE(usage.err.contains(QStringLiteral("использование:"))) << usage;
}

TEST(PosterToolProgram, AnswersHelpAndVersionAndRefusesWhatItDoesNotUnderstand)
{
    // firstLine must equal the first line of whichever stream is expected to carry output, and
    // contains must appear somewhere in that stream.
    const struct {
        const char* what;
        QStringList args;
        int exitCode;
        const char* firstLine;      // of stdout for exit 0, of stderr otherwise
        const char* contains;
    } cases[] = {
        {"--help", {QStringLiteral("--help")}, 0, "использование:", "poster-tool unscramble-questions IN OUT"},
        {"-h", {QStringLiteral("-h")}, 0, "использование:", "poster-tool КОМАНДА --help"},
        {"a command's help", {QStringLiteral("unscramble-questions"), QStringLiteral("--help")}, 0, "использование:",
         "--encoding NAME  кодировка текста: utf-8 (по умолчанию) или windows-1251"},
        {"a command's help among its arguments",
         {QStringLiteral("make-demo"), QStringLiteral("a"), QStringLiteral("-h")}, 0, "использование:",
         "poster-tool make-demo SOURCE_DIR OUT_DIR"},
        {"no command", {}, 2, "использование:", "poster-tool check-content DIR"},
        {"an unknown command", {QStringLiteral("check")}, 2, "check: такой команды нет", "использование:"},
        {"an unknown option",
         {QStringLiteral("check-content"), QStringLiteral("dir"), QStringLiteral("--deep")}, 2,
         "--deep: такого параметра у команды check-content нет", "poster-tool check-content DIR"},
        {"a missing value", {QStringLiteral("scramble-picture"), QStringLiteral("a"), QStringLiteral("b"),
                             QStringLiteral("--key")}, 2, "--key: не задано значение", "параметры:"},
        {"a key out of range", {QStringLiteral("unscramble-picture"), QStringLiteral("a"), QStringLiteral("b"),
                                QStringLiteral("--key=256")}, 2, "--key: нужно число от 0 до 255", "параметры:"},
        {"too many arguments", {QStringLiteral("check-content"), QStringLiteral("a"), QStringLiteral("b")}, 2,
         "check-content: нужны аргументы DIR, а дано 2", "использование:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = runTool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run;
        // Success output goes to stdout and errors go to stderr, and the other stream must stay
        // empty in both cases.
        const QString& shown = c.exitCode == 0 ? run.out : run.err;
        const QString& silent = c.exitCode == 0 ? run.err : run.out;
        EXPECT_TRUE(silent.isEmpty()) << run;
        // section(…, 0, 0) is the text before the first newline, so the whole first line must
        // match exactly.
        EXPECT_EQ(shown.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.firstLine)) << run;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.contains))) << run;
    }

    const ProgramRun version = runTool({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("poster-tool %1\n").arg(ProgramVersion));
    // Also pins ProgramVersion's value itself, not just how it is printed.
    EXPECT_EQ(ProgramVersion, QStringLiteral("1.0.0"));
    EXPECT_TRUE(version.err.isEmpty()) << version;
}

TEST(PosterToolProgram, UnscramblingGivesBackWhatWasScrambled)
{
    ContentFolder folder;
    const QString pictureFile = folder.file(QStringLiteral("page.png"));
    ASSERT_TRUE(solidPicture(QColor(40, 90, 160), {64, 48}).save(pictureFile, "PNG"));
    // Leading spaces and empty lines stay as they are in a scrambled base.
    const QString text = QStringLiteral("?1\n  Вопрос «один» — №1?\n+Да\n-Нет\n\n\n?2\nВопрос 2\n@a.png\n+x\n-y\n");
    folder.write(QStringLiteral("questions.txt"), text.toUtf8());
    const QString plainBase = folder.file(QStringLiteral("plain.txt"));
    // The --plain base made from the same text is what unscrambling with Windows-1251 output must
    // give back in the last case.
    ASSERT_EQ(runTool({QStringLiteral("scramble-questions"), folder.file(QStringLiteral("questions.txt")), plainBase,
                       QStringLiteral("--plain")})
                  .exitCode,
              0);

    // keyOption is passed to both steps, so a round trip with key 3 or 140 must give back the same
    // bytes as one with the build's key.
    const struct {
        const char* what;
        QString command;
        QString in;
        QStringList keyOption;          // of both steps
        QStringList encodingOption;     // of unscrambling
        QByteArray expected;
    } cases[] = {
        {"picture with the build's key", QStringLiteral("picture"), pictureFile, {}, {}, readAll(pictureFile)},
        {"picture with another key", QStringLiteral("picture"), pictureFile,
         {QStringLiteral("--key"), QStringLiteral("3")}, {}, readAll(pictureFile)},
        {"questions as UTF-8 text", QStringLiteral("questions"), folder.file(QStringLiteral("questions.txt")), {}, {},
         text.toUtf8()},
        {"questions with another key", QStringLiteral("questions"), folder.file(QStringLiteral("questions.txt")),
         {QStringLiteral("--key"), QStringLiteral("140")}, {QStringLiteral("--encoding"), QStringLiteral("utf-8")},
         text.toUtf8()},
        {"questions as Windows-1251 text: the plain base", QStringLiteral("questions"),
         folder.file(QStringLiteral("questions.txt")), {},
         {QStringLiteral("--encoding"), QStringLiteral("windows-1251")}, readAll(plainBase)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString scrambled = folder.file(QStringLiteral("scrambled"));
        const QString back = folder.file(QStringLiteral("back"));
        // Both files are removed before each case so that a leftover from the previous case cannot
        // pass for this case's output.
        QFile::remove(scrambled);
        QFile::remove(back);
        const ProgramRun scramble = runTool(QStringList{QStringLiteral("scramble-") + c.command, c.in, scrambled}
                                            + c.keyOption);
        ASSERT_EQ(scramble.exitCode, 0) << scramble;
        // The scrambled file must differ from the expected bytes, or a tool that just copied its
        // input would pass.
        EXPECT_NE(readAll(scrambled), c.expected);
        const ProgramRun unscramble =
            runTool(QStringList{QStringLiteral("unscramble-") + c.command, scrambled, back} + c.keyOption
                    + c.encodingOption);
        EXPECT_EQ(unscramble.exitCode, 0) << unscramble;
        EXPECT_TRUE(unscramble.err.isEmpty()) << unscramble;
        EXPECT_EQ(readAll(back), c.expected);
    }
}

TEST(PosterToolProgram, UnscramblingWithAnotherKeyIsRefusedAndWritesNothing)
{
    ContentFolder folder;
    // The .cod files are made with key 41, while the loop below unscrambles with 42.
    QByteArray picture = encodePicture(solidPicture(Qt::red, {8, 8}), true, 41);
    folder.write(QStringLiteral("page.cod"), picture);
    folder.write(QStringLiteral("plain.png"), encodePicture(solidPicture(Qt::red, {8, 8}), false, 0));
    folder.write(QStringLiteral("base.cod"), encodeQuestionBase(QStringLiteral("?1\nВопрос\n+Да\n-Нет\n"), true, 41));
    folder.write(QStringLiteral("plain.txt"), encodeQuestionBase(QStringLiteral("?1\nВопрос\n+Да\n-Нет\n"), false, 0));
    const struct {
        const char* what;
        QStringList args;
        const char* fragment;
    } cases[] = {
        {"picture", {QStringLiteral("unscramble-picture"), folder.file(QStringLiteral("page.cod"))},
         "не становится рисунком PNG"},
        {"plain picture", {QStringLiteral("unscramble-picture"), folder.file(QStringLiteral("plain.png"))},
         "файл не зашифрован"},
        {"base", {QStringLiteral("unscramble-questions"), folder.file(QStringLiteral("base.cod"))},
         "ни одна строка не становится заголовком"},
        {"plain base", {QStringLiteral("unscramble-questions"), folder.file(QStringLiteral("plain.txt"))},
         "ни одна строка не становится заголовком"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = folder.file(QStringLiteral("out"));
        // Every case tries key 42, which was used for none of the inputs, so each one must be
        // refused with a message naming why.
        const ProgramRun run = runTool(c.args + QStringList{out, QStringLiteral("--key"), QStringLiteral("42")});
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.fragment))) << run;
        // A refused run leaves no output file at all, not even an empty one.
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A character of the text that the build's question key turns into a line break; empty when there is none.
QString characterTheKeyBreaks()
{
    // Assumes the key is applied by XOR, which undoes itself: the text byte that scrambles into LF
    // or CR is QuestionKey ^ that byte. For example, with a key of 0x4A, LF (0x0A) comes from
    // 0x40, '@'.
    for (const int lineByte : {'\n', '\r'}) {
        const int byte = QuestionKey ^ lineByte;
        const QString character = fromWin1251(QByteArray(1, char(byte)));
        // Control bytes below 0x20 and bytes that Windows-1251 cannot decode are passed over,
        // since neither can stand as a character in the text.
        if (byte >= 0x20 && character != QChar(QChar::ReplacementCharacter))
            return character;
    }
    // Neither line-break byte gives a usable character, and the test that uses this helper then
    // skips.
    return {};
}

// "0–12, 14, 15": the keys a refusal names.
QSet<int> keysNamed(const QString& ranges)
{
    QSet<int> keys;
    // "0–12, 14" splits into "0–12" and "14". A part without a dash has the same first and last
    // end, so "14" adds just the key 14.
    for (const QString& part : ranges.split(QStringLiteral(", "))) {
        const QStringList ends = part.split(QStringLiteral("–"));
        // ends.first() and ends.last() are the range's bounds, so "0–12" adds the keys 0 through
        // 12.
        for (int key = ends.first().toInt(); key <= ends.last().toInt(); ++key)
            keys.insert(key);
    }
    return keys;
}

QStringList entriesOf(const QString& dir)
{
    // Hidden entries are included so that leftover dot-folders would also show up in the listings
    // compared below.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(entry.filePath());
        if (entry.isDir())
            QDir().mkpath(target);
        else
            ASSERT_TRUE(QFile::copy(entry.filePath(), target));
    }
}

TEST(PosterToolProgram, MakeDemoWithAKeyTheBaseCannotTakeNamesTheKeysThatWorkAndLeavesNoFolder)
{
    const QString broken = characterTheKeyBreaks();
    // The test only makes sense when questions are scrambled and some character turns into a line
    // break.
    if (!QuestionsScrambled || broken.isEmpty())
        GTEST_SKIP() << "this build's question key turns no character into a line break";
    QTemporaryDir source;
    copyFolder(QStringLiteral(POSTER_CONTENT_SOURCE_DIR), source.path());
    const QString questionsFile = source.filePath(QStringLiteral("questions/questions.txt"));
    QString text = QString::fromUtf8(readAll(questionsFile));
    const qsizetype secondLineEnd = text.indexOf(QLatin1Char('\n'), text.indexOf(QLatin1Char('\n')) + 1);
    text.insert(secondLineEnd, QStringLiteral(" «") + broken + QStringLiteral("»"));
    QFile file(questionsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    QTemporaryDir parent;
    const QString target = parent.filePath(QStringLiteral("demo"));
    const ProgramRun run = runTool({QStringLiteral("make-demo"), source.path(), target});
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_TRUE(run.err.contains(QStringLiteral("Строка 2, знак"))) << run;
    // Captures the list of working keys at the end of a stderr line, such as "0–12, 14".
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("работают ключи ([0-9–, ]+)$"), QRegularExpression::MultilineOption)
            .match(run.err);
    ASSERT_TRUE(named.hasMatch()) << run;
    const QSet<int> keys = keysNamed(named.captured(1));
    // Every one of the 256 keys is tried directly: a key works exactly when encoding the edited
    // text throws no PosterError, and the tool's list must agree for each key.
    for (int key = 0; key < 256; ++key) {
        bool encodes = true;
        try {
            encodeQuestionBase(text, true, quint8(key));
        } catch (const PosterError&) {
            encodes = false;
        }
        EXPECT_EQ(keys.contains(key), encodes) << "key " << key;
    }
    // The refusal comes before anything is written: the parent stays empty, with neither the
    // target nor a half-made folder.
    EXPECT_TRUE(entriesOf(parent.path()).isEmpty()) << "no target and no half-made folder: "
                                                    << entriesOf(parent.path()).join(QLatin1Char(' ')).toStdString();

    // An earlier folder stays as it was.
    ASSERT_TRUE(QDir().mkpath(target));
    QFile earlier(target + QStringLiteral("/earlier.txt"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    // A second failing run must leave an existing target folder untouched.
    EXPECT_EQ(runTool({QStringLiteral("make-demo"), source.path(), target}).exitCode, 1);
    EXPECT_EQ(entriesOf(parent.path()), QStringList{QStringLiteral("demo")});
    EXPECT_EQ(entriesOf(target), QStringList{QStringLiteral("earlier.txt")});
}

TEST(PosterToolProgram, MakeDemoReplacesAnEarlierFolderOnlyWhole)
{
    QTemporaryDir parent;
    const QString target = parent.filePath(QStringLiteral("demo"));
    // The earlier folder holds a Dat subfolder and a file, earlier.txt, that no demo contains.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/Dat")));
    QFile earlier(target + QStringLiteral("/earlier.txt"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();

    const ProgramRun run = runTool({QStringLiteral("make-demo"), QStringLiteral(POSTER_CONTENT_SOURCE_DIR), target});
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(entriesOf(parent.path()), QStringList{QStringLiteral("demo")}) << "nothing left beside the target";
    // The target holds exactly the new demo's entries, listed in name order, and earlier.txt is
    // gone, so the old folder was replaced whole rather than merged.
    EXPECT_EQ(entriesOf(target),
              (QStringList{QStringLiteral("AddInfo"), QStringLiteral("Dat"), QStringLiteral("Images"),
                           QStringLiteral("Pictures"), QStringLiteral("Result"), QStringLiteral("ResultPrintParams.ini")}));

    // A failure after the base was checked, while the pages are made: the folder made before stays.
    QTemporaryDir source;
    copyFolder(QStringLiteral(POSTER_CONTENT_SOURCE_DIR), source.path());
    // Without pages.json the run gets past the base check and fails while making the pages.
    ASSERT_TRUE(QFile::remove(source.filePath(QStringLiteral("poster/pages.json"))));
    const ProgramRun failed = runTool({QStringLiteral("make-demo"), source.path(), target});
    EXPECT_EQ(failed.exitCode, 1) << failed;
    EXPECT_TRUE(failed.err.contains(QStringLiteral("pages.json"))) << failed;
    // The failed run leaves the demo made just before it in place.
    EXPECT_EQ(entriesOf(parent.path()), QStringList{QStringLiteral("demo")});
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/ResultPrintParams.ini")));
}

// A make-demo killed while it builds leaves its half-made folder beside the target; the next run removes it, and
// an earlier folder a killed run had moved aside once the new one is in place. Folders of other names stay.
TEST(PosterToolProgram, MakeDemoRemovesWhatAKilledRunLeftBehind)
{
    QTemporaryDir parent;
    const QString target = parent.filePath(QStringLiteral("demo"));
    QProcess killed;
    killed.start(QStringLiteral(POSTER_BIN_DIR "/poster-tool"),
                 {QStringLiteral("make-demo"), QStringLiteral(POSTER_CONTENT_SOURCE_DIR), target});
    ASSERT_TRUE(killed.waitForStarted(10000));
    // Name of the folder make-demo builds into beside the target.
    const QString halfMade = target + QStringLiteral(".new-1");
    // qWaitFor polls until the half-made folder appears or 60 seconds pass. The kill follows in
    // both cases, so no tool process outlives the test.
    const bool building = QTest::qWaitFor([&] { return QFileInfo::exists(halfMade); }, 60000);
    killed.kill();
    killed.waitForFinished(10000);
    ASSERT_TRUE(building) << "make-demo never started building";
    // The half-made folder still being there after the kill, with no target yet, shows that the
    // kill came in the middle of the build.
    ASSERT_TRUE(QFileInfo(halfMade).isDir()) << "the run ended before it could be killed";
    ASSERT_FALSE(QFileInfo::exists(target));

    // Names that resemble a run's leftovers: the next run removes demo.old-2 and keeps demo.new-x,
    // demo.newer and demo.new-, as the listing below checks.
    for (const char* other : {"demo.old-2", "demo.new-x", "demo.newer", "demo.new-"})
        ASSERT_TRUE(QDir().mkpath(parent.filePath(QLatin1String(other)) + QStringLiteral("/Dat")));

    const ProgramRun run = runTool({QStringLiteral("make-demo"), QStringLiteral(POSTER_CONTENT_SOURCE_DIR), target});
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(entriesOf(parent.path()), (QStringList{QStringLiteral("demo"), QStringLiteral("demo.new-"),
                                                     QStringLiteral("demo.new-x"), QStringLiteral("demo.newer")}));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/ResultPrintParams.ini")));
}

// On a computer without Qt's driver for the journal's database the tool says which driver is missing, in which
// Debian package it comes, and which journal it was for. The tool runs from a folder of its own whose qt.conf gives
// it Qt's plugins without the database drivers.
TEST(PosterToolProgram, AMissingDatabaseDriverIsNamedWithItsPackage)
{
    QTemporaryDir machine;
    // Plugin folder of the Qt installation the test itself uses.
    const QDir systemPlugins(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    const QString plugins = machine.filePath(QStringLiteral("plugins"));
    ASSERT_TRUE(QDir().mkpath(plugins));
    // Every plugin kind except sqldrivers is linked in, so the tool gets Qt's other plugins but no
    // database driver.
    for (const QString& kind : systemPlugins.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kind != QLatin1String("sqldrivers")) {
            ASSERT_TRUE(QFile::link(systemPlugins.filePath(kind), plugins + QLatin1Char('/') + kind));
        }
    }
    const QString tool = machine.filePath(QStringLiteral("poster-tool"));
    // The tool is copied beside qt.conf because Qt reads a qt.conf from the application's own
    // folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(POSTER_BIN_DIR "/poster-tool"), tool));
    QFile conf(machine.filePath(QStringLiteral("qt.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Paths]\nPlugins = " + plugins.toUtf8() + "\n");
    conf.close();

    ContentFolder folder;
    // An empty local journal file, which the tool must reach before it finds that no driver can
    // open it.
    folder.write(QStringLiteral("Result/journal.sqlite3"), QByteArray());
    // Connection settings for the central journal; the expected message shows them as
    // user@host:port/database.
    folder.write(QStringLiteral("ResultPrintParams.ini"),
                 "[JOURNAL]\r\nHOST=journal.example\r\nPORT=5433\r\nDATABASE=tests\r\nUSER=poster\r\n");
    const struct {
        const char* name;
        QStringList options;
        QString message;
    } cases[] = {
        {"local", {}, folder.file(QStringLiteral("Result/journal.sqlite3"))
                          + QStringLiteral(": нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite)")},
        {"central", {QStringLiteral("--central")},
         QStringLiteral("Центральный журнал poster@journal.example:5433/tests: нет драйвера PostgreSQL для Qt "
                        "(пакет libqt6sql6-psql)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run =
            runTool(QStringList{QStringLiteral("journal"), folder.path(), QStringLiteral("list")} + c.options, tool);
        EXPECT_EQ(run.exitCode, 1) << run;
        // trimmed() drops the trailing newline, so stdout must be exactly the one message line.
        EXPECT_EQ(run.out.trimmed(), c.message) << run;
    }
}

} // namespace
