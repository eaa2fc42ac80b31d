#pragma once
// The throw-away PostgreSQL server that tests/journal/with-postgres.sh starts around this program: where it is, a
// clean database for every test, and stopping and starting it mid-way.

#include "results/print_params.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CentralServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static JournalServer server();
    // The server's password, which only the pgpass file holds: no message may show it.
    static QString password();
    // Stops or starts the server; waits until it is done. A server a test leaves stopped is started again.
    void stopServer() { control("stop", true); }
    void startServer() { control("start", false); }

    // A connection of the test's own for counting what the central journal holds.
    QSqlDatabase& direct() { return direct_; }
    qint64 count(const QString& statement);

private:
    void control(const char* what, bool stopped);

    QSqlDatabase direct_;
    bool stopped_ = false;
};

// A content folder of its own for a local journal, without becoming the current folder.
struct LocalFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
};
