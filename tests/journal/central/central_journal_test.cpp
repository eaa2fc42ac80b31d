// The central journal on a real PostgreSQL server: what a classroom's computers send arrives whole and once, and a
// server that is down or wrong never holds up the test nor loses a record.

#include "central_server.h"

#include "core/poster_error.h"
#include "journal/central_journal.h"
#include "journal/journal_fixture.h"
#include "journal/journal_schema.h"
#include "journal/journal_sender.h"
#include "journal/local_journal.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <iostream>
#include <memory>
#include <vector>

namespace {

// Each total is paired with a count of distinct keys: tests by id, positions by (test_id,
// position). All four are read through count() on the server, and where a test expects a pair to
// match, nothing was stored twice.
const QString CountTests = QStringLiteral("SELECT count(*) FROM tests");
const QString CountDistinctTests = QStringLiteral("SELECT count(DISTINCT id) FROM tests");
const QString CountPositions = QStringLiteral("SELECT count(*) FROM test_positions");
const QString CountDistinctPositions =
    QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT test_id, position FROM test_positions) AS p");

using CentralJournalTest = CentralServerTest;

TEST_F(CentralJournalTest, CreatesItsTablesAndReadsARecordBackFieldByField)
{
    const JournalEntry written = sampleEntry();
    {
        // Made and dropped inside this block, so the read below goes through a second
        // CentralJournal opened after the first is gone, on tables the first one created.
        CentralJournal central(server());
        EXPECT_TRUE(central.store().insert(written));
    }
    CentralJournal again(server());
    // Opening on tables that exist already must leave them at this program's schema version.
    EXPECT_EQ(journalSchemaVersion(again.store().database()), JournalSchemaVersion);
    const std::optional<JournalEntry> read = again.store().entry(written.id);
    ASSERT_TRUE(read);
    expectSameEntry(*read, written);
    const QList<JournalEntry> listed = again.store().entries({});
    ASSERT_EQ(listed.size(), 1);
    expectSameEntry(listed.front(), written);
}

TEST_F(CentralJournalTest, FiltersAsTheLocalJournalDoes)
{
    CentralJournal central(server());
    JournalEntry passed = sampleEntry(QStringLiteral("Иванов"));
    // `failed` differs from `passed` in surname, a start two days later, the third argument 40.0f
    // and group 202; each case below picks out one of these differences.
    JournalEntry failed = sampleEntry(QStringLiteral("Петров"), passed.startedUtc.addDays(2), 40.0f);
    failed.record.group = QStringLiteral("202");
    central.store().insert(passed);
    central.store().insert(failed);
    // Ids are kept in the order entries() returns them, so the cases also check order: with no
    // filter the older `passed` comes first.
    const auto idsOf = [&](const JournalFilter& filter) {
        QList<QUuid> ids;
        for (const JournalEntry& e : central.store().entries(filter, JournalStore::Detail::Summary))
            ids.push_back(e.id);
        return ids;
    };
    // Builds a JournalFilter with only the field the given lambda sets; every other field keeps
    // its default.
    const auto filter = [](auto set) {
        JournalFilter f;
        set(f);
        return f;
    };
    struct Case { const char* what; JournalFilter filter; QList<QUuid> expected; };
    // The date limits are compared with local days. From day+1 drops `passed` and keeps `failed`,
    // which started two days later. Up to day keeps only `passed`.
    const QDate day = passed.startedUtc.toLocalTime().date();
    const Case cases[] = {
        {"all, oldest first", {}, {passed.id, failed.id}},
        {"surname in another letter case", filter([](JournalFilter& f) { f.surname = QStringLiteral("иВАНОВ"); }),
         {passed.id}},
        {"group", filter([](JournalFilter& f) { f.group = QStringLiteral("202"); }), {failed.id}},
        {"passed", filter([](JournalFilter& f) { f.outcome = JournalFilter::Outcome::Passed; }), {passed.id}},
        {"failed", filter([](JournalFilter& f) { f.outcome = JournalFilter::Outcome::Failed; }), {failed.id}},
        {"from a day", filter([&](JournalFilter& f) { f.from = day.addDays(1); }), {failed.id}},
        {"to a day", filter([&](JournalFilter& f) { f.to = day; }), {passed.id}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(idsOf(c.filter), c.expected);
    }
}

TEST_F(CentralJournalTest, MigratesAJournalOfTheFirstSchema)
{
    // The server's database is brought only to the first schema, through the direct connection,
    // and a record is written in that form before any CentralJournal opens it.
    migrateJournal(direct(), 1);
    ASSERT_EQ(journalSchemaVersion(direct()), 1);
    const JournalEntry old = sampleEntry(QStringLiteral("Старый"));
    JournalStore(direct()).insert(old);

    // Opening migrates the database to the current schema, and the record written under schema 1
    // must read back unchanged.
    CentralJournal central(server());
    EXPECT_EQ(journalSchemaVersion(central.store().database()), JournalSchemaVersion);
    const std::optional<JournalEntry> read = central.store().entry(old.id);
    ASSERT_TRUE(read);
    expectSameEntry(*read, old);
}

// Whatever is wrong with the server, the message names it in words, keeps the driver's text after them, and never
// shows the password.
TEST_F(CentralJournalTest, AServerThatRefusesIsNamedAndThePasswordNeverShown)
{
    // Holds the password files below. As a folder with no socket in it, it also stands for a host
    // where no server runs.
    QTemporaryDir noServer;
    // Writes one line host:port:database:user:secret, the form of a libpq password file, and sets
    // the permissions only after closing. `wrong` carries a false secret with owner-only rights;
    // `open` carries the real password but is readable by group and others.
    const auto passFile = [&](const QString& name, const QString& secret, QFile::Permissions permissions) {
        const QString path = noServer.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("%1:%2:%3:%4:%5\n")
                       .arg(server().host)
                       .arg(server().port)
                       .arg(server().database, server().user, secret)
                       .toUtf8());
        file.close();
        file.setPermissions(permissions);
        return path;
    };
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QString wrongPassword = passFile(QStringLiteral("wrong"), QStringLiteral("not-the-password"), ownerOnly);
    const QString openToAll = passFile(QStringLiteral("open"), password(), ownerOnly | QFile::ReadGroup | QFile::ReadOther);
    // The fixture's own password file is kept so that PGPASSFILE can be put back after the cases
    // change it.
    const QString ownPassFile = qEnvironmentVariable("PGPASSFILE");
    const QString missing = noServer.filePath(QStringLiteral("pgpass"));
    JournalServer wrongUser = server();
    wrongUser.user = QStringLiteral("nobody_here");
    JournalServer wrongDatabase = server();
    wrongDatabase.database = QStringLiteral("no_such_journal");
    JournalServer noSocket = server();
    // A host given as a folder path makes libpq look for a socket in that folder, and there is
    // none.
    noSocket.host = noServer.path();
    // `words` is the explanation expected right after where() in the message; `driver` is the
    // driver's text expected further on.
    struct Case { const char* what; JournalServer server; QString passFile; QString words; const char* driver; };
    const Case cases[] = {
        {"an unknown user", wrongUser, ownPassFile,
         QStringLiteral("нет пароля роли nobody_here: в файле паролей %1 нет строки для этого сервера").arg(ownPassFile),
         "no password supplied"},
        {"an unknown database", wrongDatabase, ownPassFile,
         QStringLiteral("нет пароля роли %1: в файле паролей %2 нет строки для этого сервера")
             .arg(server().user, ownPassFile),
         "no password supplied"},
        {"no server on the socket", noSocket, ownPassFile,
         QStringLiteral("сервер не принимает соединений (не запущен или не слушает этот адрес и порт)"),
         "No such file or directory"},
        {"no password file", server(), missing,
         QStringLiteral("нет пароля роли %1: файла паролей %2 нет").arg(server().user, missing),
         "fe_sendauth: no password supplied"},
        {"a password file others may read", server(), openToAll,
         QStringLiteral("нет пароля роли %1: файл паролей %2 открыт не только владельцу, и libpq его не читает "
                        "(нужно chmod 600 %2)")
             .arg(server().user, openToAll),
         "fe_sendauth: no password supplied"},
        {"a wrong password", server(), wrongPassword,
         QStringLiteral("сервер не принял роль %1 с паролем из файла %2: пароль неверен или такой роли нет")
             .arg(server().user, wrongPassword),
         "password authentication failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case connects under its own password file; a constructor that returns instead of
        // throwing is a failure.
        qputenv("PGPASSFILE", c.passFile.toLocal8Bit());
        try {
            CentralJournal central(c.server);
            ADD_FAILURE() << "connected";
        } catch (const PosterError& error) {
            // The message must start with the server's place, the words and an opening
            // parenthesis, with the driver's text after it. The password must appear nowhere.
            const QString start = QStringLiteral("Центральный журнал %1: %2 (").arg(CentralJournal::where(c.server), c.words);
            EXPECT_TRUE(error.text().startsWith(start)) << error.text().toStdString();
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.driver))) << error.text().toStdString();
            EXPECT_FALSE(error.text().contains(password())) << error.text().toStdString();
        }
    }
    qputenv("PGPASSFILE", ownPassFile.toLocal8Bit());
}

// Tables in a schema of the role's own ("$user", first on PostgreSQL's default search_path), which Qt's table list
// names "poster_test.tests": found on every connection, never created twice.
TEST_F(CentralJournalTest, TablesInASchemaOfTheRoleAreFoundOnEveryConnection)
{
    // The schema bears the role's name and belongs to it, so the journal's tables are created
    // there rather than in public.
    administer({QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %1").arg(server().user)});
    for (int i = 0; i < 5; ++i) {
        CentralJournal central(server());
        // versionFound() is what the connection saw before migrating. It is 0 on the first pass,
        // which creates the tables, and the current version on each later pass, which must not
        // create them again.
        EXPECT_EQ(central.versionFound(), i == 0 ? 0 : JournalSchemaVersion);
        EXPECT_TRUE(central.send(sampleEntry(QStringLiteral("Схема%1").arg(i))));
        // The count grows by one each pass, so every connection sees the records of the passes
        // before it.
        EXPECT_EQ(central.store().entries().size(), i + 1);
    }
    // All six tables sit in the role's schema and none in public, where a second set would appear
    // had a connection missed the first.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = '%1'").arg(server().user)), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'")), 0);
}

// A server that takes the connection and never answers (a machine that hangs, a network that drops the replies)
// would hold a sender for good without the connect time-out.
TEST_F(CentralJournalTest, AServerThatDoesNotAnswerIsGivenUpWithinTheTimeOutAndTheRecordStays)
{
    QTemporaryDir folder;
    const std::vector<JournalEntry> entries = recordTests(folder.path(), 1, QStringLiteral("Сидоров"));
    QTemporaryDir noServer;
    // The system takes its connections; nobody reads them, since this thread waits on the sender.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    struct Case { const char* what; JournalServer server; };
    // A socket folder with no server fails at once. The silent listener takes the connection, so
    // only the connect time-out can end that attempt.
    const Case cases[] = {
        {"a socket folder without a server", {noServer.path(), 5432, server().database, server().user}},
        {"a server that never answers",
         {QStringLiteral("127.0.0.1"), int(silent.serverPort()), server().database, server().user}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer timer;
        timer.start();
        // {2} gives a connect time-out of 2 s, hence the bound of 2000 ms plus a 3000 ms margin
        // checked next.
        const SendOutcome outcome = syncJournal(folder.path(), c.server, {SendScope::Waiting, {2}, {}});
        const qint64 elapsed = timer.elapsed();
        EXPECT_LT(elapsed, 2000 + 3000) << "the connect time-out of 2 s and a margin for a busy machine";
        EXPECT_EQ(outcome.sent, 0);
        EXPECT_EQ(outcome.unsent, 1);
        EXPECT_TRUE(outcome.failure.startsWith(QStringLiteral("Центральный журнал "))) << outcome.failure.toStdString();
        // Giving up must leave the record marked unsent and still in the local journal, ready for
        // a later round.
        EXPECT_EQ(unsentIn(folder.path()), QList<QUuid>{entries[0].id});
        LocalJournal local(folder.path());
        EXPECT_TRUE(local.store().entry(entries[0].id));
        std::cout << c.what << ": given up after " << elapsed << " ms\n";
    }
}

TEST_F(CentralJournalTest, ARecordKeptWhileTheServerIsDownIsSentOnceItIsBack)
{
    QTemporaryDir folder;
    const std::vector<JournalEntry> first = recordTests(folder.path(), 3, QStringLiteral("Первый"));
    SendOutcome outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 3);
    EXPECT_EQ(outcome.failure, QString());

    // While the server is down, the two new records stay unsent. The failure text is not empty and
    // must still not show the password.
    stopServer();
    const std::vector<JournalEntry> second = recordTests(folder.path(), 2, QStringLiteral("Второй"));
    outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 0);
    EXPECT_EQ(outcome.unsent, 2);
    EXPECT_FALSE(outcome.failure.isEmpty());
    EXPECT_FALSE(outcome.failure.contains(password()));
    EXPECT_EQ(unsentIn(folder.path()).size(), 2);

    // Once the server is back, exactly the two kept records go; a further round finds nothing
    // left.
    startServer();
    outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 2);
    EXPECT_EQ(outcome.unsent, 0);
    EXPECT_EQ(outcome.failure, QString());
    EXPECT_TRUE(unsentIn(folder.path()).isEmpty());
    outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 0) << "nothing is sent twice";

    // 3 + 2 = 5 tests on the server, each with TestRecord::TestQuestions positions, so nothing was
    // lost or doubled across the outage.
    EXPECT_EQ(count(CountTests), 5);
    EXPECT_EQ(count(CountPositions), 5 * TestRecord::TestQuestions);
    // The records held back during the outage must arrive field by field as they were recorded.
    CentralJournal central(server());
    for (const JournalEntry& e : second) {
        const std::optional<JournalEntry> read = central.store().entry(e.id);
        ASSERT_TRUE(read);
        expectSameEntry(*read, e);
    }
}

// The central journal got the record, then the sending computer failed before marking it sent: the next round sends
// it again, and the central journal keeps it once with its positions once.
TEST_F(CentralJournalTest, ARecordSentAgainAfterAFailureBetweenTheStepsIsKeptOnce)
{
    QTemporaryDir folder;
    const std::vector<JournalEntry> entries = recordTests(folder.path(), 2, QStringLiteral("Дважды"));
    {
        // The server gets the first record directly while the local journal still holds it as
        // unsent, as if the sender failed after the insert.
        CentralJournal central(server());
        central.store().insert(entries[0]);
    }
    // Both records count as sent, yet only two tests and their positions exist: sending a record
    // the server already has adds no second copy.
    const SendOutcome outcome = syncJournal(folder.path(), server());
    EXPECT_EQ(outcome.sent, 2);
    EXPECT_EQ(count(CountTests), 2);
    EXPECT_EQ(count(CountPositions), 2 * TestRecord::TestQuestions);
}

// A classroom starting at once against a server without tables: three senders, two of them on one computer's
// journal, every journal holding records the others hold as well.
TEST_F(CentralJournalTest, SendersAtTheSameTimeLeaveNoDuplicates)
{
    QTemporaryDir first, second;
    // first ends with 15 + 10 = 25 records, and second has its own 15 plus the same 10 copied in,
    // so 40 distinct tests exist across both folders.
    recordTests(first.path(), 15, QStringLiteral("Первый"));
    recordTests(second.path(), 15, QStringLiteral("Второй"));
    const std::vector<JournalEntry> shared = recordTests(first.path(), 10, QStringLiteral("Общий"));
    {
        LocalJournal local(second.path());
        for (const JournalEntry& e : shared)
            local.record(e);
    }

    // Three senders start together, two of them on the first folder's journal, so both the table
    // creation and the shared records are raced.
    std::vector<std::unique_ptr<JournalSender>> senders;
    senders.push_back(std::make_unique<JournalSender>(first.path(), server()));
    senders.push_back(std::make_unique<JournalSender>(second.path(), server()));
    senders.push_back(std::make_unique<JournalSender>(first.path(), server()));
    // Spies are attached before any round starts, so no roundFinished is missed. The count() check
    // below covers a round that ended before wait() is called.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto& sender : senders)
        spies.push_back(std::make_unique<QSignalSpy>(sender.get(), &JournalSender::roundFinished));
    for (const auto& sender : senders)
        sender->sendUnsent();
    for (const auto& spy : spies) {
        ASSERT_TRUE(spy->count() > 0 || spy->wait(60000));
        // The first argument of the first roundFinished is the round's SendOutcome.
        const auto outcome = spy->front().front().value<SendOutcome>();
        EXPECT_EQ(outcome.failure, QString());
    }
    senders.clear();

    // Totals equal distinct counts: 40 tests and 40 × TestQuestions positions, each stored once
    // despite the overlap.
    EXPECT_EQ(count(CountTests), 40);
    EXPECT_EQ(count(CountDistinctTests), 40);
    EXPECT_EQ(count(CountPositions), 40 * TestRecord::TestQuestions);
    EXPECT_EQ(count(CountDistinctPositions), 40 * TestRecord::TestQuestions);
    EXPECT_TRUE(unsentIn(first.path()).isEmpty());
    EXPECT_TRUE(unsentIn(second.path()).isEmpty());
}

// The program's own sender: a round while the server is down keeps the record, the next round after it is back
// sends it, and asking returns at once either way.
TEST_F(CentralJournalTest, TheSenderKeepsARecordWhileTheServerIsDownAndSendsItLater)
{
    QTemporaryDir folder;
    const std::vector<JournalEntry> entries = recordTests(folder.path(), 1, QStringLiteral("Фоновый"));
    JournalSender sender(folder.path(), server());
    // Rounds run in the background. takeFirst removes each round's signal, so the next wait counts
    // only the next round.
    QSignalSpy rounds(&sender, &JournalSender::roundFinished);

    // sendUnsent() returns without waiting. The round against the stopped server must end with the
    // record kept and a failure given.
    stopServer();
    sender.sendUnsent();
    ASSERT_TRUE(rounds.wait(30000));
    SendOutcome outcome = rounds.takeFirst().front().value<SendOutcome>();
    EXPECT_EQ(outcome.unsent, 1);
    EXPECT_FALSE(outcome.failure.isEmpty());
    EXPECT_EQ(unsentIn(folder.path()), QList<QUuid>{entries[0].id});

    // The same sender, asked again once the server is back, sends the record and clears it from
    // the unsent list.
    startServer();
    sender.sendUnsent();
    ASSERT_TRUE(rounds.wait(30000));
    outcome = rounds.takeFirst().front().value<SendOutcome>();
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.failure, QString());
    EXPECT_TRUE(unsentIn(folder.path()).isEmpty());
    EXPECT_EQ(count(CountTests), 1);
}

} // namespace
