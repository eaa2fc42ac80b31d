#pragma once
// The journal a classroom shares: a PostgreSQL server that section JOURNAL of the print parameters names. One
// connection per object, used on the thread that made it. The program never holds the password: libpq reads it from
// ~/.pgpass or the file PGPASSFILE names.

#include "core/poster_error.h"
#include "journal/journal_store.h"
#include "journal/server_watchdog.h"
#include "results/print_params.h"

#include <QString>
#include <QStringList>

#include <memory>

// How long the central journal's work may take: a sender blocks nobody while it waits, but a program that closes
// waits for its sender, and a round that hangs holds back every record after it.
struct CentralTimeouts {
    // A connection attempt to one address of the server (libpq counts at least 2 seconds).
    int connectSeconds = 3;
    // One statement on the server (its statement_timeout).
    int statementSeconds = 20;
    // One step's answer (a record sent, a batch of ids looked up), however the network behaves: then the program
    // cuts the connection itself.
    int replySeconds = 25;
    // TCP's own watch over a connection that goes quiet: the first probe after this many idle seconds, then one
    // every interval, the connection given up after `keepaliveCount` unanswered; data the server does not
    // acknowledge is given up after `unacknowledgedSeconds`.
    int keepaliveIdleSeconds = 5;
    int keepaliveIntervalSeconds = 2;
    int keepaliveCount = 3;
    int unacknowledgedSeconds = 10;
};

// What the connected role may do with the journal's tables, each right as "INSERT на test_positions".
struct CentralRights {
    QStringList missing;     // rights the program needs and the role lacks
    QStringList rewriting;   // rights that let the role change or delete records (a classroom's role needs none)
};

// The server would not take a record (a constraint, a trigger, a text it cannot store), but takes others.
class RecordRefused : public PosterError {
public:
    using PosterError::PosterError;
};

class CentralJournal {
public:
    // Connects. For writing it creates the tables when they are missing, or brings them to the newest version, when
    // the role may, and reads the journal's id; for reading it finds the tables as they are, of whatever version, and
    // changes nothing. Throws PosterError "Центральный журнал <where>: <reason>", the reason in words (a missing
    // password file, a refused password, a missing right) followed by the driver's text. A watchdog shared with
    // another thread lets that thread cut the connection (JournalSender when the program closes).
    explicit CentralJournal(const JournalServer& server, JournalAccess access = JournalAccess::Write,
                            const CentralTimeouts& timeouts = {}, std::shared_ptr<ServerWatchdog> watchdog = {});
    CentralJournal(const CentralJournal&) = delete;
    CentralJournal& operator=(const CentralJournal&) = delete;
    ~CentralJournal();

    // The server as messages name it: "user@host:port/database", the password never being part of it.
    static QString where(const JournalServer& server);
    // The server as the local journal keeps track of it: "host:port/database", whatever role reaches it.
    static QString address(const JournalServer& server);

    JournalStore& store() { return *store_; }
    // Empty when the journal was opened for reading.
    const CentralJournalKey& key() const { return key_; }
    // The schema version the tables had before this connection brought them up to date; the current one when
    // nothing was done.
    int versionFound() const { return versionFound_; }

    // Adds a record (JournalStore::insert) within the reply time-out. Throws RecordRefused when the server refuses
    // this record alone (or would: a text PostgreSQL cannot store is not sent at all), PosterError for anything
    // that fails every record (the connection, a right).
    bool send(const JournalEntry& entry);
    // Whether another thread asked for the connection to be cut (the program is closing).
    bool stopAsked() const { return watchdog_->cutAsked(); }
    // Which of these records the central journal has, within the reply time-out for every batch.
    QList<QUuid> idsPresent(const QList<QUuid>& ids);

    // For the staff's check of a classroom's set-up.
    QString serverVersion();
    QString schemaName();
    CentralRights rights();

private:
    void open(const JournalServer& server);
    void migrateAlone();
    void requireCreateRight();
    QString readJournalId();
    // Runs a step within the reply time-out; a cut connection is told as such.
    template <typename Step>
    auto withinReplyTime(Step step) -> decltype(step());
    void close();

    QString where_;
    QString connectionName_;
    CentralTimeouts timeouts_;
    std::shared_ptr<ServerWatchdog> watchdog_;
    std::unique_ptr<JournalStore> store_;
    CentralJournalKey key_;
    int versionFound_ = 0;
};
