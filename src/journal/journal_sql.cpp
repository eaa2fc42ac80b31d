#include "journal/journal_sql.h"

#include "core/poster_error.h"

#include <QSqlDriver>
#include <QSqlError>

namespace {

// SQLite's primary result codes that a person can act on; the driver reports them as its native error code.
QString sqliteReason(int code)
{
    switch (code & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("файл занят другой программой");
    case 8: return QStringLiteral("запись запрещена"); // SQLITE_READONLY
    case 10: return QStringLiteral("ошибка ввода-вывода"); // SQLITE_IOERR
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("файл повреждён или не является журналом");
    case 13: return QStringLiteral("диск заполнен"); // SQLITE_FULL
    case 14: return QStringLiteral("файл не открывается"); // SQLITE_CANTOPEN
    default: return {};
    }
}

} // namespace

QString sqlReason(const QSqlError& error, const QSqlDriver* driver)
{
    QString driverText = error.databaseText();
    if (driverText.isEmpty())
        driverText = error.driverText();
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    // Other servers' codes (PostgreSQL's SQLSTATE) may look numeric too but mean something else.
    const bool sqlite = driver && driver->dbmsType() == QSqlDriver::SQLite;
    const QString words = numeric && sqlite ? sqliteReason(code) : QString();
    if (words.isEmpty())
        return driverText.isEmpty() ? QStringLiteral("ошибка базы данных") : driverText;
    return driverText.isEmpty() ? words : words + QStringLiteral(" (") + driverText + QLatin1Char(')');
}

void throwSqlError(const QSqlError& error, const QSqlDriver* driver)
{
    throw PosterError(sqlReason(error, driver));
}

void removeConnection(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

void execSql(QSqlQuery& query, const QString& statement)
{
    if (!query.exec(statement))
        throwSqlError(query.lastError(), query.driver());
}

void prepareSql(QSqlQuery& query, const QString& statement)
{
    if (!query.prepare(statement))
        throwSqlError(query.lastError(), query.driver());
}

void execPrepared(QSqlQuery& query)
{
    if (!query.exec())
        throwSqlError(query.lastError(), query.driver());
}

SqlTransaction::SqlTransaction(QSqlDatabase& db, Kind kind) : db_(db)
{
    if (kind == Write && db_.driver()->dbmsType() == QSqlDriver::SQLite) {
        QSqlQuery query(db_);
        execSql(query, QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    if (!db_.transaction())
        throwSqlError(db_.lastError(), db_.driver());
}

SqlTransaction::~SqlTransaction()
{
    if (open_)
        db_.rollback();
}

void SqlTransaction::commit()
{
    if (!db_.commit())
        throwSqlError(db_.lastError(), db_.driver());
    open_ = false;
}
