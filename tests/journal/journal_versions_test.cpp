// The local journal across program versions and across programs at once: a journal a newer program has migrated is
// written and read by this one as long as it allows that, and refused naming both versions when it does not;
// reading never migrates; a journal from before the writers were recorded gets them; two programs creating one
// journal at the same moment both keep every record.

#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "journal/journal_schema.h"
#include "journal/local_journal.h"
#include "journal_fixture.h"
#include "other_connection.h"
#include "support/child_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A step a newer program might add after this program's: a column of the tests and a table of its own.
JournalMigration newerStep(bool olderProgramsMayWrite)
{
    return {{QStringLiteral("ALTER TABLE tests ADD COLUMN room TEXT NOT NULL DEFAULT ''"),
             QStringLiteral("CREATE TABLE rooms (name TEXT PRIMARY KEY, seats INTEGER NOT NULL)")},
            olderProgramsMayWrite};
}

class JournalVersionsTest : public ::testing::Test {
protected:
    QString journalFile() const { return LocalJournal::fileName(folder.path()); }

    // The journal as a newer program leaves it: migrated by this program's steps and `step`, holding one test of
    // that program with a room of that program's table.
    void makeNewerJournal(const JournalMigration& step, const JournalEntry& theirs) const
    {
        QDir(folder.path()).mkpath(QStringLiteral("Result"));
        OtherConnection newer(journalFile());
        QSqlDatabase db = newer.database();
        QList<JournalMigration> steps = journalMigrations();
        steps << step;
        migrateJournal(db, steps, int(steps.size()));
        JournalStore(db).insert(theirs);
        newer.exec(QStringLiteral("UPDATE tests SET room = 'Класс 3'"));
        newer.exec(QStringLiteral("INSERT INTO rooms (name, seats) VALUES ('Класс 3', 12)"));
    }

    QTemporaryDir folder;
};

TEST_F(JournalVersionsTest, ANewerJournalThatAllowsItIsWrittenAndReadAsItIs)
{
    const JournalEntry theirs = sampleEntry(QStringLiteral("Новиков"));
    makeNewerJournal(newerStep(true), theirs);

    JournalEntry mine = sampleEntry(QStringLiteral("Старов"), theirs.startedUtc.addSecs(3600));
    {
        LocalJournal journal(folder.path());
        // A test as this program writes it: running from its start, then finished.
        JournalEntry running = mine;
        running.state = JournalState::Running;
        running.record.rightTotal = running.record.wrongTotal = running.record.partTotal = 0;
        journal.record(running);
        journal.record(mine);

        const QList<JournalEntry> all = journal.store().entries();
        ASSERT_EQ(all.size(), 2);
        expectSameEntry(all[0], theirs);
        expectSameEntry(all[1], mine);
        EXPECT_EQ(all[1].state, JournalState::Finished);
        EXPECT_EQ(journal.store().idsToSend(CentralJournalKey{}), (QList<QUuid>{theirs.id, mine.id}));
    }
    OtherConnection after(journalFile());
    EXPECT_EQ(after.value(QStringLiteral("SELECT version FROM schema_version")).toInt(), JournalSchemaVersion + 1);
    EXPECT_EQ(after.value(QStringLiteral("SELECT COUNT(*) FROM tests WHERE room = 'Класс 3'")).toInt(), 1);
    EXPECT_EQ(after.value(QStringLiteral("SELECT COUNT(*) FROM tests WHERE room = ''")).toInt(), 1);
    EXPECT_EQ(after.count(QStringLiteral("rooms")), 1);
    EXPECT_EQ(after.count(QStringLiteral("test_positions")), 2 * TestRecord::TestQuestions);
}

TEST_F(JournalVersionsTest, ANewerJournalThatForbidsItIsRefusedNamingBothVersionsAndStillRead)
{
    const JournalEntry theirs = sampleEntry(QStringLiteral("Новиков"));
    makeNewerJournal(newerStep(false), theirs);
    const int newer = JournalSchemaVersion + 1;
    try {
        LocalJournal journal(folder.path());
        FAIL() << "a journal that forbids this program's writing was opened for writing";
    } catch (const PosterError& error) {
        const QString text = error.text();
        EXPECT_TRUE(text.startsWith(journalFile() + QStringLiteral(": "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("переведён на схему %1 программой %2").arg(newer).arg(ProgramVersion)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("схемой не ниже %1").arg(newer))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("эта программа (версия %1) знает схему %2")
                                      .arg(ProgramVersion)
                                      .arg(JournalSchemaVersion)))
            << text.toStdString();
    }

    LocalJournal reading(folder.path(), JournalAccess::Read);
    const QList<JournalEntry> all = reading.store().entries();
    ASSERT_EQ(all.size(), 1);
    expectSameEntry(all.front(), theirs);
    OtherConnection after(journalFile());
    EXPECT_EQ(after.value(QStringLiteral("SELECT version FROM schema_version")).toInt(), newer);
    EXPECT_EQ(after.value(QStringLiteral("SELECT writable_from FROM schema_version")).toInt(), newer);
    EXPECT_EQ(after.count(QStringLiteral("tests")), 1);
}

TEST_F(JournalVersionsTest, ReadingNeverMigrates)
{
    const JournalEntry old = sampleEntry(QStringLiteral("Старый"));
    {
        QDir(folder.path()).mkpath(QStringLiteral("Result"));
        OtherConnection first(journalFile());
        QSqlDatabase db = first.database();
        migrateJournal(db, 1);
        JournalStore(db).insert(old);
    }
    {
        LocalJournal reading(folder.path(), JournalAccess::Read);
        const QList<JournalEntry> all = reading.store().entries();
        ASSERT_EQ(all.size(), 1);
        expectSameEntry(all.front(), old);
        EXPECT_EQ(all.front().state, JournalState::Finished);
        JournalFilter abandoned;
        abandoned.outcome = JournalFilter::Outcome::Abandoned;
        EXPECT_TRUE(reading.store().entries(abandoned).isEmpty());
        EXPECT_TRUE(reading.store().runningIds().isEmpty());
        EXPECT_EQ(reading.markAbandonedTests(), 0);
    }
    OtherConnection after(journalFile());
    EXPECT_EQ(after.value(QStringLiteral("SELECT version FROM schema_version")).toInt(), 1);
}

// What reading refuses, and leaves as it was: nothing is created where nothing was.
struct UnreadableCase {
    const char* name;
    QByteArray fileBytes;   // no file when null
    const char* reason;
};

class UnreadableJournalTest : public JournalVersionsTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableJournalTest, SaysSoNamingTheFile)
{
    const UnreadableCase& c = GetParam();
    if (!c.fileBytes.isNull()) {
        QDir(folder.path()).mkpath(QStringLiteral("Result"));
        QFile file(journalFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.fileBytes);
    }
    try {
        LocalJournal reading(folder.path(), JournalAccess::Read);
        FAIL() << "read";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().startsWith(journalFile() + QStringLiteral(": ") + QString::fromUtf8(c.reason)))
            << error.text().toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).exists(QStringLiteral("Result")), !c.fileBytes.isNull());
    QFile file(journalFile());
    if (file.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(file.readAll(), c.fileBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reading, UnreadableJournalTest,
    ::testing::Values(UnreadableCase{"NoJournal", QByteArray(), "журнала нет"},
                      UnreadableCase{"EmptyFile", QByteArray(""), "в базе нет журнала"},
                      UnreadableCase{"Garbage", QByteArray(4096, '\x5a'), "файл повреждён или не является журналом"}),
    [](const auto& row) { return std::string(row.param.name); });

// A journal of the first released program: its version table knows nothing of writers. Migrated, it names the
// oldest schema that may write it now and the program that migrated it.
TEST_F(JournalVersionsTest, AJournalFromBeforeWritersWereRecordedIsMigratedAndRecordsThem)
{
    const JournalEntry old = sampleEntry(QStringLiteral("Прежний"));
    {
        QDir(folder.path()).mkpath(QStringLiteral("Result"));
        OtherConnection released(journalFile());
        for (int step = 0; step < 2; ++step) {
            for (const QString& statement : journalMigrations()[step].statements)
                released.exec(statement);
        }
        released.exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
        released.exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (2)"));
        QSqlDatabase db = released.database();
        JournalStore(db).insert(old);
    }
    LocalJournal journal(folder.path());
    expectSameEntry(*journal.store().entry(old.id), old);
    OtherConnection after(journalFile());
    EXPECT_EQ(after.count(QStringLiteral("schema_version")), 1);
    EXPECT_EQ(after.value(QStringLiteral("SELECT version FROM schema_version")).toInt(), JournalSchemaVersion);
    EXPECT_EQ(after.value(QStringLiteral("SELECT writable_from FROM schema_version")).toInt(), TestStateSchemaVersion);
    EXPECT_EQ(after.value(QStringLiteral("SELECT migrated_by FROM schema_version")).toString(), ProgramVersion);
}

// Programs that create a journal at the same moment: each starts on the journal when told, and its result is read.
class CreatorsTest : public JournalVersionsTest {
protected:
    static constexpr int Records = 5;

    void start(int count)
    {
        for (int p = 0; p < count; ++p) {
            programs.push_back(std::make_unique<ChildProgram>(QStringList{
                QStringLiteral("create"), folder.path(), QString::number(Records), QStringLiteral("П%1-").arg(p)}));
        }
        for (const auto& program : programs)
            ASSERT_EQ(program->nextLine().toStdString(), "ready");
        for (const auto& program : programs)
            program->writeLine("go");
    }
    void expectAllRecorded(int othersRecords = 0)
    {
        for (const auto& program : programs) {
            EXPECT_EQ(program->nextLine().toStdString(), "recorded " + std::to_string(Records));
            EXPECT_EQ(program->finish(), 0);
        }
        LocalJournal journal(folder.path(), JournalAccess::Read);
        EXPECT_EQ(journal.store().entries().size(), int(programs.size()) * Records + othersRecords);
        EXPECT_EQ(journalSchemaVersion(journal.store().database()), JournalSchemaVersion);
    }

    std::vector<std::unique_ptr<ChildProgram>> programs;
};

// Two programs (two windows on one content folder, or the window and the tool) meet a folder without a journal:
// each creates it, or finds the other's, and neither loses a record. Several rounds, since who comes first is the
// system's choice.
TEST_F(CreatorsTest, TwoProgramsCreatingOneJournalAtOnceBothKeepEveryRecord)
{
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_TRUE(QDir(folder.path()).removeRecursively() && QDir().mkpath(folder.path()));
        programs.clear();
        start(2);
        expectAllRecorded();
    }
}

// The moment two programs meet a journal that a third is creating, made to last: they find it without tables, and
// must not both take the step the third is taking, nor one after the other.
TEST_F(CreatorsTest, ProgramsMeetingAJournalBeingCreatedTakeOnlyTheStepsNobodyHasTaken)
{
    QDir(folder.path()).mkpath(QStringLiteral("Result"));
    OtherConnection first(journalFile());
    first.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    first.exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL, writable_from INTEGER NOT NULL "
                              "DEFAULT 1, migrated_by TEXT NOT NULL DEFAULT '')"));
    first.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (const QString& statement : journalMigrations().front().statements)
        first.exec(statement);
    start(2);
    // Well within the others' busy time-out, long enough for them to reach the journal.
    QTest::qWait(LocalJournal::DefaultBusyTimeoutMs / 4);
    first.exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (1)"));
    first.exec(QStringLiteral("COMMIT"));
    expectAllRecorded();
}

} // namespace
