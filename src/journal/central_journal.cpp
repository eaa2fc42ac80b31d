#include "journal/central_journal.h"

#include "core/poster_error.h"
#include "journal/journal_sql.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString Driver = QStringLiteral("QPSQL");

// Every computer of a classroom may start at once against a server without tables; the migrations of one at a time
// keep the others from failing on tables being created beside them. Any fixed number would do.
constexpr qint64 MigrationLockKey = 0x506f73746572;   // "Poster"

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("central-journal-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

QString CentralJournal::where(const JournalServer& server)
{
    QString text;
    if (!server.user.isEmpty())
        text += server.user + QLatin1Char('@');
    text += server.host + QLatin1Char(':') + QString::number(server.port);
    if (!server.database.isEmpty())
        text += QLatin1Char('/') + server.database;
    return text;
}

CentralJournal::CentralJournal(const JournalServer& server, int connectTimeoutSeconds, JournalAccess access)
    : where_(where(server)), connectionName_(nextConnectionName())
{
    if (!QSqlDatabase::isDriverAvailable(Driver))
        throw PosterError(QStringLiteral("Центральный журнал %1: нет драйвера PostgreSQL для Qt (пакет libqt6sql6-psql)")
                              .arg(where_));
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, connectionName_);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.database);
        db.setUserName(server.user);
        // No password is set: libpq takes it from the pgpass file, so it is never in the program's hands or texts.
        // The server's notices ("already exists, skipping") are of no use to anyone reading the program's output.
        db.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=training-poster;"
                                            "keepalives_idle=10;keepalives_interval=3;keepalives_count=3;"
                                            "options='-c statement_timeout=%2s -c client_min_messages=warning'")
                                 .arg(connectTimeoutSeconds)
                                 .arg(StatementTimeoutSeconds));
        if (db.open()) {
            store_ = std::make_unique<JournalStore>(db);
        } else {
            const QSqlError error = db.lastError();
            failure = error.databaseText().simplified();
            if (failure.isEmpty())
                failure = error.text().simplified();
        }
    }
    if (!store_) {
        close();
        throw PosterError(QStringLiteral("Центральный журнал %1: %2").arg(where_, failure));
    }
    try {
        if (access == JournalAccess::Write)
            migrateAlone();
        else
            store_->requireJournal();
    } catch (const PosterError& error) {
        close();
        throw PosterError(QStringLiteral("Центральный журнал %1: %2").arg(where_, error.text()));
    }
}

CentralJournal::~CentralJournal()
{
    close();
}

void CentralJournal::migrateAlone()
{
    QSqlQuery lock(store_->database());
    execSql(lock, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(MigrationLockKey));
    try {
        store_->migrate();
    } catch (...) {
        // Closing the connection releases the lock as well, should the unlock fail with it.
        lock.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(MigrationLockKey));
        throw;
    }
    execSql(lock, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(MigrationLockKey));
}

void CentralJournal::close()
{
    store_.reset();
    removeConnection(connectionName_);
}
