#pragma once
// Running SQL with the program's failures: every error becomes a PosterError whose text a person can read, and a
// transaction that is not committed is rolled back.

#include "core/poster_error.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class QSqlError;
class QSqlDriver;

// A failed statement. The PostgreSQL server's five-character error class (SQLSTATE: "23505", "42501") tells a
// record the server refuses from a connection or a right that fails for every record; SQLite has none.
class SqlError : public PosterError {
public:
    SqlError(const QString& text, const QString& state) : PosterError(text), state_(state) {}
    const QString& state() const { return state_; }

private:
    QString state_;
};

// The reason of a database error in words where the database gives one ("файл занят другой программой",
// "недостаточно прав"), followed by the driver's own text.
QString sqlReason(const QSqlError& error, const QSqlDriver* driver);
[[noreturn]] void throwSqlError(const QSqlError& error, const QSqlDriver* driver);

// Closes and forgets a named connection; every handle of it (a JournalStore holds one) must be gone first.
void removeConnection(const QString& connectionName);

void execSql(QSqlQuery& query, const QString& statement);
void prepareSql(QSqlQuery& query, const QString& statement);
void execPrepared(QSqlQuery& query);

class SqlTransaction {
public:
    // A write transaction takes SQLite's write lock at its start (BEGIN IMMEDIATE), waiting the busy time-out for
    // another program's: what it reads first is then still true when it writes. A read transaction takes a lock
    // only as its statements need one.
    enum Kind { Read, Write };

    explicit SqlTransaction(QSqlDatabase& db, Kind kind = Write);
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    ~SqlTransaction();

    void commit();

private:
    QSqlDatabase& db_;
    bool open_ = true;
};
