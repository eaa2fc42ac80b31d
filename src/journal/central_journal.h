#pragma once
// The journal a classroom shares: a PostgreSQL server that section JOURNAL of the print parameters names. One
// connection per object, used on the thread that made it. The program never holds the password: libpq reads it from
// ~/.pgpass or the file PGPASSFILE names.

#include "journal/journal_store.h"
#include "results/print_params.h"

#include <QString>

#include <memory>

class CentralJournal {
public:
    // How long a connection attempt waits for a server that does not answer (libpq counts at least 2 seconds).
    static constexpr int DefaultConnectTimeoutSeconds = 3;
    // How long one statement may run before the server gives it up, so that a sender never hangs on a stuck server.
    static constexpr int StatementTimeoutSeconds = 20;

    // Connects and creates the tables when they are missing, or brings them to the newest version; for reading only,
    // finds them as they are. Throws PosterError "Центральный журнал <where>: <reason>".
    explicit CentralJournal(const JournalServer& server, int connectTimeoutSeconds = DefaultConnectTimeoutSeconds,
                            JournalAccess access = JournalAccess::Write);
    CentralJournal(const CentralJournal&) = delete;
    CentralJournal& operator=(const CentralJournal&) = delete;
    ~CentralJournal();

    // The server as messages name it: "user@host:port/database", the password never being part of it.
    static QString where(const JournalServer& server);

    JournalStore& store() { return *store_; }

private:
    void migrateAlone();
    void close();

    QString where_;
    QString connectionName_;
    std::unique_ptr<JournalStore> store_;
};
