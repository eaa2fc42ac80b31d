// The central journal and the records of tests that run and end, and of journals newer programs have migrated: a
// test reaches the server once it has finished or been abandoned, exactly once; a journal migrated past this program
// is written, read and sent as long as it allows, and refused naming both versions when it does not.

#include "central_server.h"

#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "journal/central_journal.h"
#include "journal/journal_fixture.h"
#include "journal/journal_recorder.h"
#include "journal/journal_schema.h"
#include "journal/journal_sender.h"
#include "journal/local_journal.h"
#include "journal_command.h"
#include "tool_commands.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using CentralRecordsTest = CentralServerTest;

// The sample test after `answered` confirmed questions, all of them right.
JournalEntry runningAfter(const JournalEntry& test, int answered)
{
    // Copies the sample as still running, with `answered` right answers and no wrong or partial
    // ones; after three, answeredCount() below reads 3.
    JournalEntry e = test;
    e.state = JournalState::Running;
    e.record.rightTotal = quint16(answered);
    e.record.wrongTotal = e.record.partTotal = 0;
    return e;
}

TEST_F(CentralRecordsTest, ATestReachesTheServerOnceItHasEndedAndOnlyOnce)
{
    QTemporaryDir folder;
    const JournalEntry left = sampleEntry(QStringLiteral("Ушедший"));
    const JournalEntry finished = sampleEntry(QStringLiteral("Закончивший"), left.startedUtc.addSecs(900));
    // The recorder keeps the test in the local journal under folder as it runs: started, then
    // three confirmed answers.
    JournalRecorder recorder(folder.path());
    recorder.testStarted(runningAfter(left, 0));
    for (int k = 1; k <= 3; ++k)
        recorder.answerConfirmed(runningAfter(left, k));

    // A running test is not sent, and holding it back is not a failure.
    SendOutcome outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 0) << "a test still running";
    EXPECT_EQ(outcome.failure, QString());

    // Abandoning ends the first test while a second starts. Only the abandoned one is sent, with
    // its state and the three positions answered so far.
    recorder.abandonTest();
    recorder.testStarted(runningAfter(finished, 0));
    outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.failure, QString());
    CentralJournal central(server());
    std::optional<JournalEntry> sent = central.store().entry(left.id);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->state, JournalState::Abandoned);
    EXPECT_EQ(sent->answeredCount(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM test_positions")), 3);

    // Once finished, the second test is sent alone. A further round sends nothing, and the server
    // holds two tests with 3 + TestQuestions positions.
    EXPECT_EQ(recorder.testFinished(finished), QString());
    outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(syncJournal(folder.path(), server()).sent, 0) << "nothing is sent twice";
    sent = central.store().entry(finished.id);
    ASSERT_TRUE(sent);
    expectSameEntry(*sent, finished);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM test_positions")), 3 + TestRecord::TestQuestions);
}

// Both journals as a newer program leaves them: its step after this program's adds a column and a table.
class NewerJournalsTest : public CentralServerTest {
protected:
    // This program's migrations plus one step after them, which adds a column with a default and a
    // table. The flag says whether programs that stop one step short may still write.
    QList<JournalMigration> newerSteps(bool olderProgramsMayWrite) const
    {
        QList<JournalMigration> steps = journalMigrations();
        steps << JournalMigration{{QStringLiteral("ALTER TABLE tests ADD COLUMN room TEXT NOT NULL DEFAULT ''"),
                                   QStringLiteral("CREATE TABLE rooms (name TEXT PRIMARY KEY)")},
                                  olderProgramsMayWrite};
        return steps;
    }
    // Migrates the server, through the direct connection, and the local SQLite journal to every
    // step of newerSteps, then writes `theirs` locally in that newer form. The database object is
    // closed and out of scope before removeDatabase, which Qt expects to be called with no
    // connection still in use.
    void migrateBoth(bool olderProgramsMayWrite)
    {
        const QList<JournalMigration> steps = newerSteps(olderProgramsMayWrite);
        migrateJournal(direct(), steps, int(steps.size()));
        const QString name = QStringLiteral("newer-local");
        {
            QDir(folder.path()).mkpath(QStringLiteral("Result"));
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(LocalJournal::fileName(folder.path()));
            ASSERT_TRUE(db.open());
            migrateJournal(db, steps, int(steps.size()));
            JournalStore(db).insert(theirs);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QTemporaryDir folder;
    const JournalEntry theirs = sampleEntry(QStringLiteral("Новиков"));
};

TEST_F(NewerJournalsTest, AreWrittenReadAndSentByThisProgram)
{
    // Programs as old as this one may write. This program records `mine` in the newer local
    // journal and sends both records, the server stays at the newer version, and the column it
    // does not know takes its default '' in both rows.
    migrateBoth(true);
    const JournalEntry mine = sampleEntry(QStringLiteral("Старов"), theirs.startedUtc.addSecs(600));
    LocalJournal(folder.path()).record(mine);

    const SendOutcome outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.failure, QString());
    EXPECT_EQ(outcome.sent, 2);
    CentralJournal central(server());
    const QList<JournalEntry> all = central.store().entries();
    ASSERT_EQ(all.size(), 2);
    expectSameEntry(all[0], theirs);
    expectSameEntry(all[1], mine);
    EXPECT_EQ(count(QStringLiteral("SELECT max(version) FROM schema_version")), JournalSchemaVersion + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests WHERE room = ''")), 2);
}

TEST_F(NewerJournalsTest, ThatForbidItAreRefusedNamingBothVersionsAndKeepTheRecords)
{
    migrateBoth(false);
    // The text names both numbers: the server needs at least JournalSchemaVersion + 1, while this
    // program, of version ProgramVersion, knows only JournalSchemaVersion.
    const QString expected = QStringLiteral("схемой не ниже %1, а эта программа (версия %2) знает схему %3")
                                 .arg(JournalSchemaVersion + 1)
                                 .arg(ProgramVersion)
                                 .arg(JournalSchemaVersion);
    // Opening the central journal whose newer step forbids older writers throws with the server's
    // place and both versions.
    try {
        CentralJournal central(server());
        ADD_FAILURE() << "written";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Центральный журнал ") + CentralJournal::where(server())))
            << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(expected)) << error.text().toStdString();
    }
    // A send fails with the same text, sends nothing and leaves the server's tests table empty.
    // The local journal, opened only to read, still has `theirs`.
    const SendOutcome outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 0);
    EXPECT_TRUE(outcome.failure.contains(expected)) << outcome.failure.toStdString();
    LocalJournal reading(folder.path(), JournalAccess::Read);
    EXPECT_EQ(reading.store().entries().size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 0);
}

// list, export and protocol with --central read the server's journal as it is: one of the first schema stays so, and
// a database without one is said to have none and is given none.
TEST_F(CentralRecordsTest, ReadingTheCentralJournalNeverMigratesIt)
{
    QTemporaryDir folder;
    {
        // A settings file naming the server in its JOURNAL section, where the tool below, run on
        // this folder with --central, finds it.
        QFile ini(QDir(folder.path()).filePath(QStringLiteral("ResultPrintParams.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        const JournalServer s = server();
        ini.write(QStringLiteral("[JOURNAL]\r\nHOST=%1\r\nPORT=%2\r\nDATABASE=%3\r\nUSER=%4\r\n")
                      .arg(s.host)
                      .arg(s.port)
                      .arg(s.database, s.user)
                      .toUtf8());
    }
    const auto list = [&] {
        return runPosterTool({QStringLiteral("journal"), folder.path(), QStringLiteral("list"),
                              QStringLiteral("--central")});
    };
    // With no journal in the database, the tool exits 1 with a single line saying so and creates
    // no tables.
    ToolResult result = list();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.lines, QStringList{QStringLiteral("Центральный журнал %1: в базе нет журнала")
                                            .arg(CentralJournal::where(server()))});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'")), 0);

    // After a first-schema journal with one record is made, listing shows that record and the
    // count. The schema version stays 1, so reading never migrated it.
    migrateJournal(direct(), 1);
    const JournalEntry old = sampleEntry(QStringLiteral("Старый"));
    JournalStore(direct()).insert(old);
    result = list();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines, (QStringList{listLine(old), QStringLiteral("записей: 1")}));
    EXPECT_EQ(count(QStringLiteral("SELECT max(version) FROM schema_version")), 1);
}

} // namespace
