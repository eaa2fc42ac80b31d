#pragma once
// The throw-away PostgreSQL server that tests/journal/with-postgres.sh starts around this program: where it is, a
// clean database for every test, its superuser for what a centre's administrator does, and stopping and starting
// it mid-way.

#include "journal/journal_entry.h"
#include "results/print_params.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Texts in failure messages as text, not as UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class CentralServerTest : public ::testing::Test {
public:
    // A second database of the test's own, owned by the test's role; removed by the next test.
    static QString otherDatabase() { return QStringLiteral("poster_journal_other"); }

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

    // Runs statements as the cluster's superuser, as a centre's administrator would, in a database of the cluster
    // (the journal's by default). Each statement must succeed.
    void administer(const QStringList& statements, const QString& database = {});
    // Adds a line to the password file the program reads for this test ("host:port:database:role:password").
    void addPassword(const QString& line);

    // The records the central journal still lacks, by the folder's local journal.
    static QList<QUuid> unsentIn(const QString& folder, const JournalServer& to = server());

private:
    void control(const char* what, bool stopped);

    QSqlDatabase direct_;
    bool stopped_ = false;
    QTemporaryDir passwords_;
    QByteArray originalPassFile_;
};

// Records `count` tests in the folder's local journal, each started after every one recorded before, and gives
// them back.
std::vector<JournalEntry> recordTests(const QString& folder, int count, const QString& surname);
