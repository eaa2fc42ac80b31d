// Sending to a real PostgreSQL server record by record: a record the server refuses holds back no other and stays
// for the next round, a record is marked sent only once the server has committed it, and what was sent is kept per
// central journal, so that a new database or one restored from an older copy gets every record it lacks.

#include "central_server.h"

#include "journal/central_journal.h"
#include "journal/journal_fixture.h"
#include "journal/journal_sender.h"
#include "journal/local_journal.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

const QString CountTests = QStringLiteral("SELECT count(*) FROM tests");
const QString CountPositions = QStringLiteral("SELECT count(*) FROM test_positions");

class SendingTest : public CentralServerTest {
protected:
    void SetUp() override
    {
        CentralServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tables exist before a test puts its triggers and constraints on them.
        CentralJournal central(server());
    }

    // As the journal's owner, as a centre's own checks would be set up.
    void onServer(const QStringList& statements)
    {
        QSqlQuery query(direct());
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString() << ": "
                                               << query.lastError().text().toStdString();
    }

    bool serverHas(const QUuid& id)
    {
        return count(QStringLiteral("SELECT count(*) FROM tests WHERE id = '%1'").arg(idText(id))) == 1;
    }

    QTemporaryDir folder;
};

// A record the server refuses, in every way it can: the others around it go, it is named with the server's
// reason, and it stays unsent for the next round, which sends nothing else again.
struct RefusalCase {
    const char* name;
    // The statements that make the server refuse the record whose id stands for %1; none when the record itself
    // is what cannot be stored.
    QStringList refusal;
    bool nulInName;
    const char* reason;   // a part of the reason given
};

class RefusalTest : public SendingTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, TheRecordIsNamedAndStaysWhileTheOthersGo)
{
    const RefusalCase& c = GetParam();
    std::vector<JournalEntry> entries = recordTests(folder.path(), 1, QStringLiteral("Первый"));
    JournalEntry refused = sampleEntry(QStringLiteral("Второй"), entries[0].startedUtc.addSecs(60));
    if (c.nulInName)
        refused.record.surname = QStringLiteral("Вто") + QChar(0) + QStringLiteral("рой");
    LocalJournal(folder.path()).record(refused);
    const JournalEntry after = recordTests(folder.path(), 1, QStringLiteral("Третий"))[0];
    QStringList refusal;
    for (const QString& statement : c.refusal)
        refusal << (statement.contains(QStringLiteral("%1")) ? statement.arg(idText(refused.id)) : statement);
    onServer(refusal);

    SendOutcome outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 2);
    EXPECT_EQ(outcome.unsent, 1);
    EXPECT_EQ(outcome.failure, QString());
    ASSERT_EQ(outcome.refused.size(), 1);
    EXPECT_EQ(outcome.refused[0].id, refused.id);
    EXPECT_TRUE(outcome.refused[0].reason.contains(QString::fromUtf8(c.reason))) << outcome.refused[0].reason.toStdString();
    EXPECT_TRUE(serverHas(entries[0].id));
    EXPECT_TRUE(serverHas(after.id));
    EXPECT_FALSE(serverHas(refused.id)) << "the server kept nothing of it";
    EXPECT_EQ(count(CountPositions), 2 * TestRecord::TestQuestions);
    EXPECT_EQ(unsentIn(folder.path()), QList<QUuid>{refused.id}) << "marked only once the server committed it";
    EXPECT_TRUE(LocalJournal(folder.path()).store().entry(refused.id)) << "never lost";

    outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 0);
    ASSERT_EQ(outcome.refused.size(), 1);
    EXPECT_EQ(outcome.refused[0].id, refused.id);
}

const QString RefuseByTrigger = QStringLiteral(
    "CREATE FUNCTION refuse_chosen() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.id = '%1' THEN "
    "RAISE EXCEPTION 'запись отклонена проверкой центра'; END IF; RETURN NEW; END $$");
const QString RefuseAtCommit = QStringLiteral(
    "CREATE FUNCTION refuse_chosen() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.id = '%1' THEN "
    "RAISE EXCEPTION 'запись отклонена при фиксации'; END IF; RETURN NULL; END $$");

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(
        RefusalCase{"ByATrigger",
                    {RefuseByTrigger, QStringLiteral("CREATE TRIGGER refuse_chosen BEFORE INSERT ON tests FOR EACH ROW "
                                                     "EXECUTE FUNCTION refuse_chosen()")},
                    false, "запись отклонена проверкой центра"},
        RefusalCase{"ByAConstraint",
                    {QStringLiteral("ALTER TABLE tests ADD CONSTRAINT not_chosen CHECK (id <> '%1')")}, false,
                    "not_chosen"},
        // The statements succeed and the commit fails: a record marked before the commit would be lost.
        RefusalCase{"AtTheCommit",
                    {RefuseAtCommit, QStringLiteral("CREATE CONSTRAINT TRIGGER refuse_chosen AFTER INSERT ON tests "
                                                    "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
                                                    "EXECUTE FUNCTION refuse_chosen()")},
                    false, "запись отклонена при фиксации"},
        RefusalCase{"ForANulInTheName", {}, true, "U+0000"}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

// The connection dies while the server commits a record: the round stops there, the record is not marked (the
// server never committed it), and the next round sends it and the ones after it.
TEST_F(SendingTest, AConnectionLostAtTheCommitStopsTheRoundAndLosesNothing)
{
    const std::vector<JournalEntry> entries = recordTests(folder.path(), 3, QStringLiteral("Обрыв"));
    onServer({QStringLiteral("CREATE FUNCTION cut_chosen() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                             "IF NEW.id = '%1' THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
                             "PERFORM pg_sleep(5); END IF; RETURN NULL; END $$")
                  .arg(idText(entries[1].id)),
              QStringLiteral("CREATE CONSTRAINT TRIGGER cut_chosen AFTER INSERT ON tests DEFERRABLE INITIALLY "
                             "DEFERRED FOR EACH ROW EXECUTE FUNCTION cut_chosen()")});

    SendOutcome outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.unsent, 2);
    EXPECT_TRUE(outcome.refused.isEmpty());
    EXPECT_FALSE(outcome.failure.isEmpty());
    EXPECT_FALSE(serverHas(entries[1].id));
    EXPECT_EQ(unsentIn(folder.path()), (QList<QUuid>{entries[1].id, entries[2].id}));

    onServer({QStringLiteral("DROP TRIGGER cut_chosen ON tests")});
    outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 2);
    EXPECT_EQ(outcome.failure, QString());
    EXPECT_EQ(count(CountTests), 3);
    EXPECT_TRUE(unsentIn(folder.path()).isEmpty());
}

// The server has the record, the local journal fails to note it: the round goes on, the record is named, and the
// next round sends it again (the server keeps one) and notes it.
TEST_F(SendingTest, AFailedLocalMarkDoesNotStopTheRound)
{
    const std::vector<JournalEntry> entries = recordTests(folder.path(), 3, QStringLiteral("Отметка"));
    {
        LocalJournal local(folder.path());
        QSqlQuery query(local.store().database());
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TRIGGER refuse_mark BEFORE INSERT ON central_sent WHEN "
                                              "NEW.test_id = '%1' BEGIN SELECT RAISE(ABORT, 'отметка не "
                                              "записана'); END")
                                   .arg(idText(entries[1].id))))
            << query.lastError().text().toStdString();
    }
    SendOutcome outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 3);
    EXPECT_EQ(outcome.failure, QString());
    ASSERT_EQ(outcome.unmarked.size(), 1);
    EXPECT_EQ(outcome.unmarked[0].id, entries[1].id);
    EXPECT_TRUE(outcome.unmarked[0].reason.contains(QStringLiteral("отметка не записана")))
        << outcome.unmarked[0].reason.toStdString();
    EXPECT_EQ(count(CountTests), 3);
    EXPECT_EQ(unsentIn(folder.path()), QList<QUuid>{entries[1].id});

    {
        LocalJournal local(folder.path());
        QSqlQuery query(local.store().database());
        ASSERT_TRUE(query.exec(QStringLiteral("DROP TRIGGER refuse_mark")));
    }
    outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_TRUE(outcome.unmarked.isEmpty());
    EXPECT_EQ(count(CountTests), 3);
    EXPECT_EQ(count(CountPositions), 3 * TestRecord::TestQuestions);
    EXPECT_TRUE(unsentIn(folder.path()).isEmpty());
}

// [JOURNAL] pointed at another database, or the same database made anew: the local journal's marks were for
// another journal, and every record goes to this one, at the program's next start.
struct NewJournalCase {
    const char* name;
    bool otherDatabase;   // else the same database, its tables dropped and made again
};

class NewJournalTest : public SendingTest, public ::testing::WithParamInterface<NewJournalCase> {};

TEST_P(NewJournalTest, GetsEveryRecord)
{
    const std::vector<JournalEntry> entries = recordTests(folder.path(), 3, QStringLiteral("Новый"));
    ASSERT_EQ(syncJournal(folder.path(), server()).sent, 3);

    JournalServer target = server();
    if (GetParam().otherDatabase) {
        target.database = otherDatabase();
        administer({QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(target.database, target.user)},
                   QStringLiteral("postgres"));
        addPassword(QStringLiteral("%1:%2:%3:%4:%5")
                        .arg(target.host)
                        .arg(target.port)
                        .arg(target.database, target.user, password()));
    } else {
        administer({QStringLiteral("DROP SCHEMA public CASCADE"),
                    QStringLiteral("CREATE SCHEMA public AUTHORIZATION pg_database_owner")});
    }
    JournalSender sender(folder.path(), target);
    QSignalSpy rounds(&sender, &JournalSender::roundFinished);
    sender.sendUnsent();
    ASSERT_TRUE(rounds.wait(30000));
    const SendOutcome outcome = rounds.front().front().value<SendOutcome>();
    EXPECT_EQ(outcome.failure, QString());
    EXPECT_EQ(outcome.sent, 3);
    CentralJournal central(target);
    const QList<JournalEntry> there = central.store().entries();
    ASSERT_EQ(there.size(), 3);
    for (int i = 0; i < 3; ++i)
        expectSameEntry(there[i], entries[size_t(i)]);
    EXPECT_TRUE(unsentIn(folder.path(), target).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Journals, NewJournalTest,
                         ::testing::Values(NewJournalCase{"AnotherDatabase", true},
                                           NewJournalCase{"TheSameDatabaseMadeAnew", false}),
                         [](const ::testing::TestParamInfo<NewJournalCase>& row) {
                             return std::string(row.param.name);
                         });

// The server restored from a copy older than the last records sent: the journal's id is the one the marks were
// made for, but the records sent after the copy are gone. The next round, after the next test, finds them missing
// and sends them with the new one.
TEST_F(SendingTest, AServerRestoredFromAnOlderCopyGetsWhatItLacks)
{
    const std::vector<JournalEntry> before = recordTests(folder.path(), 2, QStringLiteral("До"));
    ASSERT_EQ(syncJournal(folder.path(), server()).sent, 2);
    const std::vector<JournalEntry> after = recordTests(folder.path(), 2, QStringLiteral("После"));
    ASSERT_EQ(syncJournal(folder.path(), server()).sent, 2);
    QStringList lost;
    for (const JournalEntry& e : after)
        lost << QStringLiteral("'%1'").arg(idText(e.id));
    onServer({QStringLiteral("DELETE FROM test_positions WHERE test_id IN (%1)").arg(lost.join(u',')),
              QStringLiteral("DELETE FROM tests WHERE id IN (%1)").arg(lost.join(u','))});

    recordTests(folder.path(), 1, QStringLiteral("Следующий"));
    const SendOutcome outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.lost, 2);
    EXPECT_EQ(outcome.sent, 3);
    EXPECT_EQ(outcome.failure, QString());
    EXPECT_EQ(count(CountTests), 5);
    EXPECT_EQ(count(CountPositions), 5 * TestRecord::TestQuestions);
    EXPECT_TRUE(unsentIn(folder.path()).isEmpty());
}

} // namespace
