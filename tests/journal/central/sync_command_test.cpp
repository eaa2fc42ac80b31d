// poster-tool journal FOLDER sync: the staff send what waits, and see how much went and why the rest did not.

#include "central_server.h"

#include "core/win1251.h"
#include "journal/central_journal.h"
#include "journal/journal_fixture.h"
#include "journal/local_journal.h"
#include "journal_central.h"

#include <QDir>
#include <QFile>

namespace {

// Checks the sync path by calling runJournalSync on the folder directly, rather than going through
// the poster-tool command line. Each test writes ResultPrintParams.ini and a local journal into a
// temporary folder. It then compares the exit code and the printed lines with exact texts, and
// counts rows on the central server through the fixture's direct connection. The cases are a
// normal round, a second round with nothing left, a stopped server, and an ini or journal that is
// missing or malformed.
class SyncCommandTest : public CentralServerTest {
protected:
    void writeIni(const QByteArray& bytes)
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("ResultPrintParams.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray journalSection(const JournalServer& s)
    {
        // No PASSWORD key is written; the connection must take its password from the pgpass file.
        return toWin1251(QStringLiteral("[RESULT_PRINT]\r\nSURNAME=Смирнова\r\n[JOURNAL]\r\nHOST=%1\r\nPORT=%2\r\n"
                                        "DATABASE=%3\r\nUSER=%4\r\n")
                             .arg(s.host)
                             .arg(s.port)
                             .arg(s.database, s.user));
    }

    // Calls the sync function itself, with the folder as its only input.
    ToolResult sync() { return runJournalSync(folder.path()); }

    QTemporaryDir folder;
};

TEST_F(SyncCommandTest, SendsWhatWaitsAndSaysHowMany)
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
    // The record written just before the stop is the only one waiting, so the counts line reports
    // 0 sent and 1 not sent.
    stopServer();
    result = sync();
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.lines.size(), 2);
    EXPECT_EQ(result.lines[0], QStringLiteral("Отправлено в центральный журнал %1: 0, не отправлено: 1").arg(where));
    EXPECT_TRUE(result.lines[1].startsWith(QStringLiteral("Центральный журнал %1: ").arg(where)))
        << result.lines[1].toStdString();
    // The server's error text is printed, but the password must never be part of it.
    EXPECT_FALSE(result.lines.join(QLatin1Char('\n')).contains(password()));
}

TEST_F(SyncCommandTest, SaysWhatIsMissing)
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
        // Each case starts from an empty folder, so no journal survives from the previous case.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        writeIni(c.ini);
        if (c.journal)
            LocalJournal(folder.path()).record(sampleEntry());
        const ToolResult result = sync();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.lines, QStringList{c.message});
    }
    // The last case records no journal, so this checks that the failing sync did not create one.
    EXPECT_FALSE(QFileInfo::exists(LocalJournal::fileName(folder.path()))) << "sync never makes a journal";
}

} // namespace
