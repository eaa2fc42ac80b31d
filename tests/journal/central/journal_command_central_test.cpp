// poster-tool journal FOLDER sync, and --central: the staff send what waits and see why the rest did not, and read
// the whole classroom's journal as they read one computer's.

#include "central_server.h"

#include "core/win1251.h"
#include "journal/central_journal.h"
#include "journal/journal_fixture.h"
#include "journal/local_journal.h"
#include "journal_command.h"
#include "tool_commands.h"

#include <QDir>
#include <QFile>

namespace {

class CentralCommandTest : public CentralServerTest {
protected:
    void writeIni(const QByteArray& bytes)
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("ResultPrintParams.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray journalSection(const JournalServer& s)
    {
        return toWin1251(QStringLiteral("[RESULT_PRINT]\r\nSURNAME=Смирнова\r\n[JOURNAL]\r\nHOST=%1\r\nPORT=%2\r\n"
                                        "DATABASE=%3\r\nUSER=%4\r\n")
                             .arg(s.host)
                             .arg(s.port)
                             .arg(s.database, s.user));
    }

    ToolResult sync() { return journal({QStringLiteral("sync")}); }
    ToolResult journal(const QStringList& args, const QString& in = {})
    {
        return runPosterTool(QStringList{QStringLiteral("journal"), in.isEmpty() ? folder.path() : in} + args);
    }

    QTemporaryDir folder;
};

TEST_F(CentralCommandTest, SendsWhatWaitsAndSaysHowMany)
{
    writeIni(journalSection(server()));
    {
        LocalJournal local(folder.path());
        local.record(sampleEntry(QStringLiteral("Первый")));
        local.record(sampleEntry(QStringLiteral("Второй")));
    }
    const QString where = CentralJournal::where(server());
    ToolResult result = sync();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines, QStringList{QStringLiteral("Отправлено в центральный журнал %1: 2").arg(where)});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 2);

    result = sync();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines,
              QStringList{QStringLiteral("Неотправленных записей нет (центральный журнал %1)").arg(where)});

    LocalJournal(folder.path()).record(sampleEntry(QStringLiteral("Третий")));
    stopServer();
    result = sync();
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.lines.size(), 2);
    EXPECT_EQ(result.lines[0], QStringLiteral("Отправлено в центральный журнал %1: 0, не отправлено: 1").arg(where));
    EXPECT_TRUE(result.lines[1].startsWith(QStringLiteral("Центральный журнал %1: ").arg(where)))
        << result.lines[1].toStdString();
    EXPECT_FALSE(result.lines.join(QLatin1Char('\n')).contains(password()));
}

TEST_F(CentralCommandTest, SaysWhatIsMissing)
{
    const QString ini = QDir(folder.path()).filePath(QStringLiteral("ResultPrintParams.ini"));
    struct Case { const char* what; QByteArray ini; bool journal; QString message; };
    const Case cases[] = {
        {"no central journal named", "[RESULT_PRINT]\r\nSURNAME=X\r\n", true,
         ini + QStringLiteral(": центральный журнал не назван (в разделе [JOURNAL] нет HOST)")},
        {"a port that is no number", "[JOURNAL]\r\nHOST=db\r\nPORT=x\r\n", true,
         QStringLiteral("ResultPrintParams.ini: в разделе [JOURNAL] PORT=x — не номер порта (1…65535)")},
        {"no local journal", journalSection(server()), false,
         LocalJournal::fileName(folder.path()) + QStringLiteral(": журнала нет")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        writeIni(c.ini);
        if (c.journal)
            LocalJournal(folder.path()).record(sampleEntry());
        const ToolResult result = sync();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.lines, QStringList{c.message});
    }
    EXPECT_FALSE(QFileInfo::exists(LocalJournal::fileName(folder.path()))) << "sync never makes a journal";
}

// Two computers of a classroom send their tests; either one reads all of them, and a protocol made again from the
// server is the one made from the computer's own journal, byte for byte.
TEST_F(CentralCommandTest, CentralReadsEveryComputersTests)
{
    QTemporaryDir other;
    writeIni(journalSection(server()));
    {
        QFile ini(QDir(other.path()).filePath(QStringLiteral("ResultPrintParams.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(journalSection(server()));
    }
    const JournalEntry mine = sampleEntry(QStringLiteral("Иванов"));
    JournalEntry theirs = sampleEntry(QStringLiteral("Петров"), mine.startedUtc.addDays(1), 50.0f);
    theirs.computerName = QStringLiteral("класс-4");
    LocalJournal(folder.path()).record(mine);
    LocalJournal(other.path()).record(theirs);
    ASSERT_EQ(sync().exitCode, 0);
    ASSERT_EQ(journal({QStringLiteral("sync")}, other.path()).exitCode, 0);

    ToolResult result = journal({QStringLiteral("list"), QStringLiteral("--central")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines, (QStringList{listLine(mine), listLine(theirs), QStringLiteral("записей: 2")}));
    result = journal({QStringLiteral("list"), QStringLiteral("--central"), QStringLiteral("--failed")});
    EXPECT_EQ(result.lines, (QStringList{listLine(theirs), QStringLiteral("записей: 1")}));

    const QString tests = folder.filePath(QStringLiteral("tests.csv"));
    const QString questions = folder.filePath(QStringLiteral("questions.csv"));
    result = journal({QStringLiteral("export"), QStringLiteral("--central"), QStringLiteral("--csv"), tests,
                      QStringLiteral("--questions"), questions});
    EXPECT_EQ(result.exitCode, 0);
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(bytes(tests), testsCsv({mine, theirs}));
    EXPECT_EQ(bytes(questions), questionsCsv({mine, theirs}));

    const QString fromServer = folder.filePath(QStringLiteral("central.rtf"));
    const QString fromComputer = folder.filePath(QStringLiteral("local.rtf"));
    const QString id = idText(theirs.id);
    EXPECT_EQ(journal({QStringLiteral("protocol"), id, fromServer, QStringLiteral("--central")}).exitCode, 0);
    EXPECT_EQ(journal({QStringLiteral("protocol"), id, fromComputer}, other.path()).exitCode, 0);
    EXPECT_FALSE(bytes(fromServer).isEmpty());
    EXPECT_EQ(bytes(fromServer), bytes(fromComputer));
}

TEST_F(CentralCommandTest, CentralWithoutAServerSaysSo)
{
    writeIni("[RESULT_PRINT]\r\nSURNAME=X\r\n");
    const ToolResult result = journal({QStringLiteral("list"), QStringLiteral("--central")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.lines, QStringList{QDir(folder.path()).filePath(QStringLiteral("ResultPrintParams.ini"))
                                        + QStringLiteral(": центральный журнал не назван (в разделе [JOURNAL] нет HOST)")});
}

} // namespace
