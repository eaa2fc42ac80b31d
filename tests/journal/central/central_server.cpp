#include "central_server.h"

#include "core/poster_error.h"
#include "journal/journal_sql.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString environment(const char* name) { return qEnvironmentVariable(name); }

} // namespace

JournalServer CentralServerTest::server()
{
    return {environment("POSTER_PG_HOST"), environment("POSTER_PG_PORT").toInt(), environment("POSTER_PG_DATABASE"),
            environment("POSTER_PG_USER")};
}

QString CentralServerTest::password() { return environment("POSTER_PG_PASSWORD"); }

void CentralServerTest::control(const char* what, bool stopped)
{
    stopped_ = stopped;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(environment("POSTER_PG_CONTROL"), {QString::fromLatin1(what)});
    ASSERT_TRUE(process.waitForFinished(60000)) << what;
    ASSERT_EQ(process.exitCode(), 0) << what << ": " << process.readAllStandardOutput().toStdString();
}

void CentralServerTest::SetUp()
{
    if (environment("POSTER_PG_HOST").isEmpty() || environment("POSTER_PG_CONTROL").isEmpty())
        GTEST_SKIP() << "no PostgreSQL server: run this program through tests/journal/with-postgres.sh";
    const JournalServer s = server();
    direct_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("central-test-direct"));
    direct_.setHostName(s.host);
    direct_.setPort(s.port);
    direct_.setDatabaseName(s.database);
    direct_.setUserName(s.user);
    direct_.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
    ASSERT_TRUE(direct_.open()) << direct_.lastError().text().toStdString();
    // Every test starts from a database without a journal.
    QSqlQuery query(direct_);
    execSql(query, QStringLiteral("DROP SCHEMA public CASCADE"));
    execSql(query, QStringLiteral("CREATE SCHEMA public"));
}

void CentralServerTest::TearDown()
{
    if (stopped_)
        startServer();
    if (direct_.isValid()) {
        direct_.close();
        direct_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("central-test-direct"));
    }
}

qint64 CentralServerTest::count(const QString& statement)
{
    // The server may have been stopped and started since the last count: always a fresh connection.
    direct_.close();
    if (!direct_.open())
        throw PosterError(direct_.lastError().text());
    QSqlQuery query(direct_);
    execSql(query, statement);
    return query.next() ? query.value(0).toLongLong() : -1;
}
