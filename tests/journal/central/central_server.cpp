/*
 * A fixture for tests against a live PostgreSQL cluster named by POSTER_PG_* environment
 * variables. SetUp skips without them, gives each test a private copy of the password file through
 * PGPASSFILE, and wipes what earlier tests left as the postgres superuser. It then opens a direct
 * connection as the configured user. TearDown restarts a server that was stopped, drops that
 * connection and restores PGPASSFILE. administer runs superuser statements on a short-lived
 * connection, count reads one number over the direct connection, and recordTests writes sample
 * records with start times in recording order.
 */
#include "central_server.h"

#include "core/poster_error.h"
#include "journal/central_journal.h"
#include "journal/journal_fixture.h"
#include "journal/journal_sql.h"
#include "journal/local_journal.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString environment(const char* name) { return qEnvironmentVariable(name); }

// Roles the tests make for a classroom's and a staff's set-up; the cluster lives for one run, the roles are
// removed before every test.
const QStringList TestRoles = {QStringLiteral("poster_class"), QStringLiteral("poster_staff")};

} // namespace

JournalServer CentralServerTest::server()
{
    // The environment is read on each call. A missing port gives 0 from toInt.
    return {environment("POSTER_PG_HOST"), environment("POSTER_PG_PORT").toInt(), environment("POSTER_PG_DATABASE"),
            environment("POSTER_PG_USER")};
}

QString CentralServerTest::password() { return environment("POSTER_PG_PASSWORD"); }

void CentralServerTest::control(const char* what, bool stopped)
{
    // stopped_ is set before the command runs, so TearDown still restarts the server even if
    // stopping fails midway.
    stopped_ = stopped;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(environment("POSTER_PG_CONTROL"), {QString::fromLatin1(what)});
    // The control program must finish within 60 seconds and exit with 0.
    ASSERT_TRUE(process.waitForFinished(60000)) << what;
    ASSERT_EQ(process.exitCode(), 0) << what << ": " << process.readAllStandardOutput().toStdString();
}

void CentralServerTest::SetUp()
{
    if (environment("POSTER_PG_HOST").isEmpty() || environment("POSTER_PG_CONTROL").isEmpty())
        GTEST_SKIP() << "no PostgreSQL server: run this program through tests/journal/with-postgres.sh";
    // The password file of this test: the cluster's, and what the test adds.
    originalPassFile_ = qgetenv("PGPASSFILE");
    ASSERT_TRUE(passwords_.isValid());
    const QString passFile = passwords_.filePath(QStringLiteral("pgpass"));
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(originalPassFile_), passFile));
    // libpq ignores a password file that group or others can read, so the copy is limited to the
    // owner.
    QFile::setPermissions(passFile, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", passFile.toLocal8Bit());

    // Every test starts from a database without a journal, and without what other tests made beside it.
    administer({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(otherDatabase())},
               QStringLiteral("postgres"));
    for (const QString& role : TestRoles) {
        // DROP OWNED runs only for a role that exists, since naming an unknown role is an error.
        // It runs in the server's own database.
        administer({QStringLiteral("DO $$ BEGIN IF EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') THEN "
                                   "EXECUTE 'DROP OWNED BY %1 CASCADE'; END IF; END $$")
                        .arg(role)});
    }
    for (const QString& role : TestRoles)
        administer({QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)}, QStringLiteral("postgres"));
    const JournalServer s = server();
    // This drops the schema named after the user, the poster schema and public, recreates public
    // with usage for everyone, and resets the database's search_path.
    administer({QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s.user),
                QStringLiteral("DROP SCHEMA IF EXISTS poster CASCADE"),
                QStringLiteral("DROP SCHEMA public CASCADE"),
                QStringLiteral("CREATE SCHEMA public AUTHORIZATION pg_database_owner"),
                QStringLiteral("GRANT USAGE ON SCHEMA public TO PUBLIC"),
                QStringLiteral("ALTER DATABASE %1 RESET search_path").arg(s.database)});

    direct_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("central-test-direct"));
    direct_.setHostName(s.host);
    direct_.setPort(s.port);
    direct_.setDatabaseName(s.database);
    direct_.setUserName(s.user);
    // The warning level keeps notices out of the test output.
    direct_.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
    ASSERT_TRUE(direct_.open()) << direct_.lastError().text().toStdString();
}

void CentralServerTest::TearDown()
{
    // The server is restarted here so the next test finds it running.
    if (stopped_)
        startServer();
    if (direct_.isValid()) {
        direct_.close();
        // The handle is reset before removeDatabase so no copy of the connection is still held.
        direct_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("central-test-direct"));
    }
    // PGPASSFILE is restored only when it had a value before the test.
    if (!originalPassFile_.isEmpty())
        qputenv("PGPASSFILE", originalPassFile_);
}

qint64 CentralServerTest::count(const QString& statement)
{
    // The server may have been stopped and started since the last count: always a fresh connection.
    direct_.close();
    // A failed reopen throws PosterError, because no count can be given. A query with no row
    // yields -1.
    if (!direct_.open())
        throw PosterError(direct_.lastError().text());
    QSqlQuery query(direct_);
    execSql(query, statement);
    return query.next() ? query.value(0).toLongLong() : -1;
}

void CentralServerTest::administer(const QStringList& statements, const QString& database)
{
    const QString name = QStringLiteral("central-test-admin");
    {
        // The cluster's superuser may connect over its socket without a password.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server().host);
        db.setPort(server().port);
        // An empty name means the server's configured database.
        db.setDatabaseName(database.isEmpty() ? server().database : database);
        db.setUserName(QStringLiteral("postgres"));
        db.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
        if (!db.open()) {
            // ADD_FAILURE rather than ASSERT, so the code still reaches removeConnection. Each
            // statement is checked on its own, and one that fails does not stop the rest.
            ADD_FAILURE() << db.lastError().text().toStdString();
        } else {
            QSqlQuery query(db);
            for (const QString& statement : statements)
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": "
                                                   << query.lastError().text().toStdString();
        }
    }
    // This runs outside the scope, once the db handle is released.
    removeConnection(name);
}

void CentralServerTest::addPassword(const QString& line)
{
    QFile file(QString::fromLocal8Bit(qgetenv("PGPASSFILE")));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(line.toUtf8() + '\n');
}

QList<QUuid> CentralServerTest::unsentIn(const QString& folder, const JournalServer& to)
{
    LocalJournal local(folder);
    const QString address = CentralJournal::address(to);
    // The unsent ids are taken per central journal: the journal id known for this address,
    // together with the address itself.
    return local.store().idsToSend({local.store().knownJournalId(address), address});
}

std::vector<JournalEntry> recordTests(const QString& folder, int count, const QString& surname)
{
    // Ten minutes after the test recorded last, so that "oldest first" is the order they were recorded in.
    static int recorded = 0;
    LocalJournal local(folder);
    std::vector<JournalEntry> entries;
    for (int i = 0; i < count; ++i) {
        const QDateTime started = QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC).addSecs(600 * recorded++);
        entries.push_back(sampleEntry(surname + QString::number(i), started));
        local.record(entries.back());
    }
    return entries;
}
