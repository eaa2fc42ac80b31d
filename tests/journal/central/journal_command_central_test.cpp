// poster-tool journal FOLDER sync, and --central: the staff send what waits and see why the rest did not, and read
// the whole classroom's journal as they read one computer's.

#include "central_server.h"

#include "core/win1251.h"
#include "journal/central_journal.h"
#include "journal/journal_schema.h"
#include "journal/journal_fixture.h"
#include "journal/journal_recorder.h"
#include "journal/local_journal.h"
#include "journal_command.h"
#include "tool_commands.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Drives the poster-tool journal command through runPosterTool against the PostgreSQL server that
// CentralServerTest provides. Each test writes ResultPrintParams.ini into its own temporary
// folder, fills that folder's local journal, then runs sync, list, export, protocol or
// check-central and compares the exit code and the printed lines with exact texts. The direct
// connection then counts rows to confirm what actually reached the server. To reach the failure
// paths, the tests change the server part-way through: stopServer, an added CHECK constraint, a
// TRUNCATE, or a PGPASSFILE that points nowhere.
class CentralCommandTest : public CentralServerTest {
protected:
    // WriteOnly truncates the file, so each call replaces the whole ini rather than appending to
    // it.
    void writeIni(const QByteArray& bytes)
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("ResultPrintParams.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // No PASSWORD key is written, so the tool has to find the password in the pgpass file. The
    // chained arg calls fill %1 with the host and %2 with the port, then fill %3 and %4 with the
    // database and the role in one call.
    QByteArray journalSection(const JournalServer& s)
    {
        return toWin1251(QStringLiteral("[RESULT_PRINT]\r\nSURNAME=Смирнова\r\n[JOURNAL]\r\nHOST=%1\r\nPORT=%2\r\n"
                                        "DATABASE=%3\r\nUSER=%4\r\n")
                             .arg(s.host)
                             .arg(s.port)
                             .arg(s.database, s.user));
    }

    ToolResult sync() { return journal({QStringLiteral("sync")}); }
    // An empty `in` means this test's own folder. The folder always comes straight after
    // "journal", ahead of the subcommand and its options.
    ToolResult journal(const QStringList& args, const QString& in = {})
    {
        return runPosterTool(QStringList{QStringLiteral("journal"), in.isEmpty() ? folder.path() : in} + args);
    }

    // Each test gets a fresh directory, which is removed when the fixture is destroyed.
    QTemporaryDir folder;
};

// Three rounds against one local journal: two records go, then nothing waits, then one record
// waits while the server is down.
TEST_F(CentralCommandTest, SendsWhatWaitsAndSaysHowMany)
{
    writeIni(journalSection(server()));
    {
        // The inner block ends this LocalJournal's life before the tool opens the same folder.
        LocalJournal local(folder.path());
        local.record(sampleEntry(QStringLiteral("Первый")));
        local.record(sampleEntry(QStringLiteral("Второй")));
    }
    // Computed once and reused, so every expected message names the server in exactly the form the
    // tool prints.
    const QString where = CentralJournal::where(server());
    ToolResult result = sync();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines, QStringList{QStringLiteral("Отправлено в центральный журнал %1: 2").arg(where)});
    // The row count checks the server itself, not just the tool's report of what it sent.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 2);

    result = sync();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines,
              QStringList{QStringLiteral("Неотправленных записей нет (центральный журнал %1)").arg(where)});

    LocalJournal(folder.path()).record(sampleEntry(QStringLiteral("Третий")));
    // The third record is written before the stop, so it is the one unsent record. The failure
    // then prints two lines: the counts, and the reason prefixed with the server's name.
    stopServer();
    result = sync();
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.lines.size(), 2);
    EXPECT_EQ(result.lines[0], QStringLiteral("Отправлено в центральный журнал %1: 0, не отправлено: 1").arg(where));
    EXPECT_TRUE(result.lines[1].startsWith(QStringLiteral("Центральный журнал %1: ").arg(where)))
        << result.lines[1].toStdString();
    // The connection error text from the server must not carry the password that is held in the
    // pgpass file.
    EXPECT_FALSE(result.lines.join(QLatin1Char('\n')).contains(password()));
}

TEST_F(CentralCommandTest, SaysWhatIsMissing)
{
    const QString ini = QDir(folder.path()).filePath(QStringLiteral("ResultPrintParams.ini"));
    // `journal` says whether a local journal is recorded before the sync. `message` is the only
    // line the tool may print.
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
        // The folder is wiped and remade so that no case sees a journal or an ini left over by the
        // case before it.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        writeIni(c.ini);
        if (c.journal)
            LocalJournal(folder.path()).record(sampleEntry());
        const ToolResult result = sync();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.lines, QStringList{c.message});
    }
    // After the loop the folder holds the last case, where no journal was recorded, so this checks
    // that the failing sync did not create one.
    EXPECT_FALSE(QFileInfo::exists(LocalJournal::fileName(folder.path()))) << "sync never makes a journal";
}

// Two computers of a classroom send their tests; either one reads all of them, and a protocol made again from the
// server is the one made from the computer's own journal, byte for byte.
TEST_F(CentralCommandTest, CentralReadsEveryComputersTests)
{
    // The second classroom computer's folder, which names the same central journal.
    QTemporaryDir other;
    writeIni(journalSection(server()));
    {
        QFile ini(QDir(other.path()).filePath(QStringLiteral("ResultPrintParams.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(journalSection(server()));
    }
    const JournalEntry mine = sampleEntry(QStringLiteral("Иванов"));
    // This entry starts one day after `mine`, so the central listing puts it second. The 50.0f
    // argument makes it the only entry that --failed keeps below.
    JournalEntry theirs = sampleEntry(QStringLiteral("Петров"), mine.startedUtc.addDays(1), 50.0f);
    // A different computer name, so the two records are told apart as coming from two machines.
    theirs.computerName = QStringLiteral("класс-4");
    LocalJournal(folder.path()).record(mine);
    LocalJournal(other.path()).record(theirs);
    ASSERT_EQ(sync().exitCode, 0);
    // The second computer sends through the same command, pointed at its own folder.
    ASSERT_EQ(journal({QStringLiteral("sync")}, other.path()).exitCode, 0);

    ToolResult result = journal({QStringLiteral("list"), QStringLiteral("--central")});
    EXPECT_EQ(result.exitCode, 0);
    // Both records appear even though each computer sent only its own, followed by a count line.
    EXPECT_EQ(result.lines, (QStringList{listLine(mine), listLine(theirs), QStringLiteral("записей: 2")}));
    result = journal({QStringLiteral("list"), QStringLiteral("--central"), QStringLiteral("--failed")});
    EXPECT_EQ(result.lines, (QStringList{listLine(theirs), QStringLiteral("записей: 1")}));

    const QString tests = folder.filePath(QStringLiteral("tests.csv"));
    const QString questions = folder.filePath(QStringLiteral("questions.csv"));
    result = journal({QStringLiteral("export"), QStringLiteral("--central"), QStringLiteral("--csv"), tests,
                      QStringLiteral("--questions"), questions});
    EXPECT_EQ(result.exitCode, 0);
    // An unreadable or missing file yields empty bytes, so a file the export failed to write fails
    // the comparison.
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The central export must equal byte for byte what the fixture's CSV writers produce for the
    // same two entries.
    EXPECT_EQ(bytes(tests), testsCsv({mine, theirs}));
    EXPECT_EQ(bytes(questions), questionsCsv({mine, theirs}));

    const QString fromServer = folder.filePath(QStringLiteral("central.rtf"));
    const QString fromComputer = folder.filePath(QStringLiteral("local.rtf"));
    const QString id = idText(theirs.id);
    // One protocol is made from the server and the other from the second computer's own journal.
    // The non-empty check stops two empty files from counting as equal.
    EXPECT_EQ(journal({QStringLiteral("protocol"), id, fromServer, QStringLiteral("--central")}).exitCode, 0);
    EXPECT_EQ(journal({QStringLiteral("protocol"), id, fromComputer}, other.path()).exitCode, 0);
    EXPECT_FALSE(bytes(fromServer).isEmpty());
    EXPECT_EQ(bytes(fromServer), bytes(fromComputer));
}

// A record the server refuses is named with the server's reason; the others go.
TEST_F(CentralCommandTest, SyncNamesEachRecordTheServerRefuses)
{
    writeIni(journalSection(server()));
    const std::vector<JournalEntry> entries = recordTests(folder.path(), 3, QStringLiteral("Отказ"));
    CentralJournal tables(server());   // the tables, for the constraint below
    QSqlQuery query(direct());
    // The constraint refuses only the middle entry's id, so the first and third entries insert and
    // the second fails with the server's reason.
    ASSERT_TRUE(query.exec(QStringLiteral("ALTER TABLE tests ADD CONSTRAINT centre_check CHECK (id <> '%1')")
                               .arg(idText(entries[1].id))))
        << query.lastError().text().toStdString();

    const ToolResult result = sync();
    EXPECT_EQ(result.exitCode, 1);
    // Asserted before indexing, with the whole output shown if the count differs.
    ASSERT_EQ(result.lines.size(), 2) << result.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.lines[0], QStringLiteral("Отправлено в центральный журнал %1: 2, не отправлено: 1")
                                   .arg(CentralJournal::where(server())));
    EXPECT_TRUE(result.lines[1].startsWith(QStringLiteral("запись %1: не принята: сервер не принял запись: нарушено "
                                                          "ограничение таблицы (")
                                               .arg(idText(entries[1].id))))
        << result.lines[1].toStdString();
    // The constraint's own name must reach the message, so the administrator can find the rule
    // that refused the record.
    EXPECT_TRUE(result.lines[1].contains(QStringLiteral("centre_check"))) << result.lines[1].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 2);
}

// sync notices a server that lost records it had been sent; sync --all sends everything, and the server keeps
// each record once.
TEST_F(CentralCommandTest, SyncSendsWhatTheServerLostAndAllSendsEverything)
{
    writeIni(journalSection(server()));
    recordTests(folder.path(), 2, QStringLiteral("Копия"));
    const QString where = CentralJournal::where(server());
    ASSERT_EQ(sync().exitCode, 0);
    QSqlQuery query(direct());
    // TRUNCATE with CASCADE empties tests and the rows that depend on it. The server then lacks
    // records that the local journal still marks as sent to it.
    ASSERT_TRUE(query.exec(QStringLiteral("TRUNCATE tests CASCADE"))) << query.lastError().text().toStdString();

    ToolResult result = sync();
    EXPECT_EQ(result.exitCode, 0);
    // The plain sync first reports the two lost records, then resends them in the same round.
    EXPECT_EQ(result.lines, (QStringList{QStringLiteral("На сервере нет записей, отмеченных отправленными ему: 2 (сервер "
                                                        "восстановлен из старой копии?); они отправлены снова"),
                                         QStringLiteral("Отправлено в центральный журнал %1: 2").arg(where)}));

    // --all resends every record even though none wait. The counts below show the server kept one
    // copy of each, with the positions of both tests.
    result = journal({QStringLiteral("sync"), QStringLiteral("--all")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines, QStringList{QStringLiteral("Отправлено в центральный журнал %1: 2").arg(where)});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 2);
    // Each test carries TestRecord::TestQuestions positions, so two tests give twice that many
    // rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM test_positions")), 2 * TestRecord::TestQuestions);
}

// check-central on a set-up that works: the server, the tables (made by the first check), the role's rights (the
// test's role owns the tables, so it could rewrite records: a warning) and what waits.
TEST_F(CentralCommandTest, CheckCentralTellsEachPartOfTheSetUp)
{
    writeIni(journalSection(server()));
    recordTests(folder.path(), 2, QStringLiteral("Проверка"));
    const auto check = [&] { return journal({QStringLiteral("check-central")}); };
    const QString role = server().user;
    // The test's role owns the tables, so it holds every right listed here. These lines are the
    // rights report and the warning that makes up the summary's one warning.
    const QStringList expectedEnd = {
        QStringLiteral("права роли %1: чтение журнала и добавление записей есть").arg(role),
        QStringLiteral("права роли %1: предупреждение: роль может изменять или удалять записи (INSERT на "
                       "schema_version, UPDATE на schema_version, DELETE на schema_version, TRUNCATE на schema_version, INSERT на "
                       "journal_identity, UPDATE на journal_identity, DELETE на journal_identity, TRUNCATE на "
                       "journal_identity, UPDATE на tests, DELETE на tests, TRUNCATE на tests, UPDATE на "
                       "test_positions, DELETE на test_positions, TRUNCATE на test_positions); компьютерам класса "
                       "нужна роль, что только добавляет")
            .arg(role),
    };

    ToolResult result = check();
    EXPECT_EQ(result.exitCode, 0);
    // Seven lines: the header, the server, the tables, two rights lines, the waiting count and the
    // summary.
    ASSERT_EQ(result.lines.size(), 7) << result.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.lines[0], QStringLiteral("Центральный журнал %1").arg(CentralJournal::where(server())));
    // Only the version prefix is fixed; the rest of the server line depends on the running server.
    EXPECT_TRUE(result.lines[1].startsWith(QStringLiteral("сервер: соединение есть, PostgreSQL 15.")))
        << result.lines[1].toStdString();
    // The first check creates the tables; the second check, after the sync, reports them as
    // already present.
    EXPECT_EQ(result.lines[2], QStringLiteral("таблицы: созданы в схеме public, версия %1").arg(JournalSchemaVersion));
    EXPECT_EQ(result.lines.mid(3, 2), expectedEnd);
    EXPECT_EQ(result.lines[5], QStringLiteral("ждут отправки с этого компьютера: 2"));
    EXPECT_EQ(result.lines[6], QStringLiteral("итог: ошибок 0, предупреждений 1"));

    ASSERT_EQ(sync().exitCode, 0);
    recordTests(folder.path(), 1, QStringLiteral("Ещё"));
    result = check();
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(result.lines.size(), 7);
    EXPECT_EQ(result.lines[2], QStringLiteral("таблицы: схема public, версия %1").arg(JournalSchemaVersion));
    // After the sync only the one record added afterwards waits.
    EXPECT_EQ(result.lines[5], QStringLiteral("ждут отправки с этого компьютера: 1"));
}

TEST_F(CentralCommandTest, CheckCentralSaysWhatIsWrong)
{
    writeIni(journalSection(server()));
    const QString where = CentralJournal::where(server());
    const auto check = [&] { return journal({QStringLiteral("check-central")}); };

    // Before the first test: no journal on the computer, and none is made.
    ToolResult result = check();
    EXPECT_EQ(result.exitCode, 0);
    // Matched anywhere in the output, since the other lines here depend on the server.
    EXPECT_TRUE(result.lines.contains(QStringLiteral("ждут отправки с этого компьютера: 0 (журнала на этом компьютере "
                                                     "ещё нет)")))
        << result.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(LocalJournal::fileName(folder.path())));

    recordTests(folder.path(), 2, QStringLiteral("Ждёт"));
    // The old value is restored right after the check and before any assertion, so an ASSERT that
    // ends the test early cannot leave later code reading the missing file.
    const QByteArray passFile = qgetenv("PGPASSFILE");
    const QString missing = folder.filePath(QStringLiteral("no-pgpass"));
    qputenv("PGPASSFILE", missing.toLocal8Bit());
    result = check();
    qputenv("PGPASSFILE", passFile);
    EXPECT_EQ(result.exitCode, 1);
    // With no connection the tables and rights lines are absent, leaving the header, the server
    // error, the waiting count and the summary.
    ASSERT_EQ(result.lines.size(), 4) << result.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(result.lines[1].startsWith(QStringLiteral("сервер: ошибка: Центральный журнал %1: нет пароля роли %2: "
                                                          "файла паролей %3 нет (")
                                               .arg(where, server().user, missing)))
        << result.lines[1].toStdString();
    // The reason ends with libpq's own error text, in brackets.
    EXPECT_TRUE(result.lines[1].endsWith(QStringLiteral("fe_sendauth: no password supplied)")))
        << result.lines[1].toStdString();
    // Without the server, the waiting count rests on what the local journal records about that
    // server.
    EXPECT_EQ(result.lines[2], QStringLiteral("ждут отправки с этого компьютера: 2 (по тому, что известно об этом "
                                              "сервере)"));
    EXPECT_EQ(result.lines[3], QStringLiteral("итог: ошибок 1, предупреждений 0"));

    // A stopped server produces a different reason from a missing password, checked through the
    // same second line.
    stopServer();
    result = check();
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.lines.size(), 4);
    EXPECT_TRUE(result.lines[1].startsWith(QStringLiteral("сервер: ошибка: Центральный журнал %1: сервер не принимает "
                                                          "соединений")
                                               .arg(where)))
        << result.lines[1].toStdString();
}

// What check-central counts as waiting is what a round would send: a test still running is not, with the server
// reached or out of reach, and it is once abandoned.
TEST_F(CentralCommandTest, CheckCentralCountsOnlyTestsThatHaveEnded)
{
    writeIni(journalSection(server()));
    recordTests(folder.path(), 1, QStringLiteral("Закончивший"));
    JournalEntry running = sampleEntry(QStringLiteral("Отвечающий"));
    running.state = JournalState::Running;
    // The running entry is started through the recorder, as the window would start a test, so the
    // local journal holds it as still in progress.
    JournalRecorder recorder(folder.path());
    recorder.testStarted(running);
    // Returns the waiting line, or the whole output when that line is missing, so a failed
    // comparison shows what was printed.
    const auto waiting = [&] {
        const ToolResult result = journal({QStringLiteral("check-central")});
        for (const QString& line : result.lines) {
            if (line.startsWith(QStringLiteral("ждут отправки")))
                return line;
        }
        return result.lines.join(QLatin1Char('\n'));
    };
    EXPECT_EQ(waiting(), QStringLiteral("ждут отправки с этого компьютера: 1"));
    stopServer();
    const QString known = QStringLiteral(" (по тому, что известно об этом сервере)");
    // A running test is left out of the count whether or not the server answers.
    EXPECT_EQ(waiting(), QStringLiteral("ждут отправки с этого компьютера: 1") + known);
    recorder.abandonTest();
    // Once abandoned, the test has ended and counts as waiting, which gives 1 + 1 = 2.
    EXPECT_EQ(waiting(), QStringLiteral("ждут отправки с этого компьютера: 2") + known);
}

TEST_F(CentralCommandTest, CentralWithoutAServerSaysSo)
{
    // No [JOURNAL] section, so --central fails with the same message that sync gives.
    writeIni("[RESULT_PRINT]\r\nSURNAME=X\r\n");
    const ToolResult result = journal({QStringLiteral("list"), QStringLiteral("--central")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.lines, QStringList{QDir(folder.path()).filePath(QStringLiteral("ResultPrintParams.ini"))
                                        + QStringLiteral(": центральный журнал не назван (в разделе [JOURNAL] нет HOST)")});
}

} // namespace
