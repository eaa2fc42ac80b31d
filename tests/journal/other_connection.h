/*
 * Opens a second, separately named Qt SQLite connection to a journal file, through which tests
 * change, lock or count the file as another program would. Each instance takes its name from a
 * fresh UUID, so several can be open at once, and the destructor closes and removes its
 * connection. Failed opens and statements are reported as googletest failures and do not throw.
 */
#pragma once
// A second connection to a journal file, as another program would hold it.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <gtest/gtest.h>

class OtherConnection {
public:
    explicit OtherConnection(const QString& fileName)
        : name_(QStringLiteral("other-") + QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(fileName);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~OtherConnection()
    {
        QSqlDatabase::database(name_).close();
        QSqlDatabase::removeDatabase(name_);
    }
    void exec(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name_));
        EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }
    qint64 count(const QString& table) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }
    // The first value the statement gives, invalid when none.
    QVariant value(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name_));
        EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        // count relies on this: no row gives an invalid QVariant, which converts to 0.
        return query.next() ? query.value(0) : QVariant();
    }
    QSqlDatabase database() const { return QSqlDatabase::database(name_); }

private:
    QString name_;
};

