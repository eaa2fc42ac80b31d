#include "journal/journal_sql.h"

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

// PostgreSQL's error classes (SQLSTATE) that a person at a classroom or a centre can act on.
QString postgresReason(const QString& state)
{
    if (state == u"42501")
        return QStringLiteral("недостаточно прав");
    if (state == u"42P01")
        return QStringLiteral("нет таблицы журнала");
    if (state == u"57014")
        return QStringLiteral("сервер прервал оператор по времени");
    if (state == u"22021" || state == u"22P05")
        return QStringLiteral("в тексте символ, который сервер не хранит");
    if (state.startsWith(u"08"))
        return QStringLiteral("связь с сервером потеряна");
    if (state.startsWith(u"57P"))
        return QStringLiteral("сервер остановлен или перезапускается");
    if (state.startsWith(u"53"))
        return QStringLiteral("серверу не хватает места или памяти");
    if (state.startsWith(u"23"))
        return QStringLiteral("сервер не принял запись: нарушено ограничение таблицы");
    if (state.startsWith(u"22"))
        return QStringLiteral("сервер не принял запись: недопустимое значение");
    if (state.startsWith(u"P0"))
        return QStringLiteral("сервер не принял запись");
    return {};
}

bool isPostgres(const QSqlDriver* driver) { return driver && driver->dbmsType() == QSqlDriver::PostgreSQL; }

// The server's message without the statement it quotes and the caret under it ("LINE 1: ...", "^"), nor the
// function that raised it, in English or in the server's Russian.
QString postgresText(const QString& text)
{
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // "()": the driver's place for an error class that libpq's own failures have not.
        if (trimmed.isEmpty() || trimmed == u"^" || trimmed == u"()")
            continue;
        if (trimmed.startsWith(u"LINE ") || trimmed.startsWith(u"CONTEXT:") || trimmed.startsWith(u"СТРОКА ")
            || trimmed.startsWith(u"КОНТЕКСТ:"))
            continue;
        kept << trimmed;
    }
    return kept.join(QLatin1Char(' '));
}

} // namespace

QString sqlReason(const QSqlError& error, const QSqlDriver* driver)
{
    QString driverText = error.databaseText();
    if (driverText.isEmpty())
        driverText = error.driverText();
    driverText = isPostgres(driver) ? postgresText(driverText) : driverText.simplified();
    QString words;
    if (isPostgres(driver)) {
        words = postgresReason(error.nativeErrorCode());
    } else if (driver && driver->dbmsType() == QSqlDriver::SQLite) {
        // Other servers' codes (PostgreSQL's SQLSTATE) may look numeric too but mean something else.
        bool numeric = false;
        const int code = error.nativeErrorCode().toInt(&numeric);
        if (numeric)
            words = sqliteReason(code);
    }
    if (words.isEmpty())
        return driverText.isEmpty() ? QStringLiteral("ошибка базы данных") : driverText;
    return driverText.isEmpty() ? words : words + QStringLiteral(" (") + driverText + QLatin1Char(')');
}

void throwSqlError(const QSqlError& error, const QSqlDriver* driver)
{
    throw SqlError(sqlReason(error, driver), isPostgres(driver) ? error.nativeErrorCode() : QString());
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
    // A lost connection took the transaction with it.
    if (open_ && db_.isOpen())
        db_.rollback();
}

void SqlTransaction::commit()
{
    if (!db_.commit()) {
        // PostgreSQL ends a transaction whose commit fails; SQLite keeps it open to be rolled back.
        if (isPostgres(db_.driver()))
            open_ = false;
        throwSqlError(db_.lastError(), db_.driver());
    }
    open_ = false;
}
