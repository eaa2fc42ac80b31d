#pragma once
// The journal over an open database connection, whatever its driver (SQLite for the local journal, PostgreSQL for
// the central one): the same statements run on both. Every failure throws PosterError with the reason.

#include "journal/journal_entry.h"
#include "journal/journal_schema.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

#include <optional>

// Which tests a listing or an export takes. Empty or invalid members do not filter.
struct JournalFilter {
    // Passed and failed by the protocol's verdict of a finished test; abandoned: not finished (nor running, for a
    // test still running is taken as well: whether its program is still there is for the local journal to say).
    enum class Outcome { Any, Passed, Failed, Abandoned };

    QDate from;        // first day, by the date the test started on its computer (the date its record shows)
    QDate to;          // last day, included
    QString surname;   // the whole surname, letter case ignored
    QString group;     // the whole group
    Outcome outcome = Outcome::Any;
};

// A central journal as the local one keeps track of it: the id its database holds, and the address it was reached
// at ("host:port/database"). A database made anew has a new id, and a copy of one reached elsewhere another address:
// either way it is a journal that has nothing yet.
struct CentralJournalKey {
    QString journalId;
    QString address;
    bool operator==(const CentralJournalKey&) const = default;
};

class JournalStore {
public:
    // Summary leaves the per-position fields of the records at zero: enough for a listing, much quicker.
    enum class Detail { Summary, Whole };

    explicit JournalStore(const QSqlDatabase& db) : db_(db) {}

    // Creates the tables or brings them to the newest version; a newer journal is written as it is if it allows.
    void migrate();
    // Only makes sure there is a journal to read, of whatever version; never changes it.
    void requireJournal();

    // Adds the entry, its test row and its answered positions in one transaction: whole or not at all. An entry
    // whose id is already there is left as it is (so sending a record twice keeps one); returns whether it was added.
    bool insert(const JournalEntry& entry);
    // Keeps the entry: a new one as insert does; a running record brought to the entry (state, totals, times and
    // answered positions) in one transaction. A record finished or abandoned is left as it is. Returns whether
    // anything was written.
    bool write(const JournalEntry& entry);
    // A running test whose program is gone: abandoned, with what it had answered. Returns whether it was running.
    bool markAbandoned(const QUuid& id);
    QList<QUuid> runningIds();

    // The tests the filter takes, oldest first.
    QList<JournalEntry> entries(const JournalFilter& filter = {}, Detail detail = Detail::Whole);
    std::optional<JournalEntry> entry(const QUuid& id);
    // Ids beginning with a prefix someone typed ("3f2a9c"), so a person need not copy all 36 characters.
    QList<QUuid> idsStartingWith(const QString& prefix);

    // Which records each central journal has, as the local journal keeps track of it (the central journal keeps
    // these tables empty).
    //
    // The records the central journal still needs, oldest first: every record not marked sent to it that has ended
    // (finished or abandoned), never a test still running. A key of no journal ({}) gives every record a central
    // journal takes.
    QList<QUuid> idsToSend(const CentralJournalKey& journal);
    // Marks a record sent once the central journal has committed it.
    void markSent(const CentralJournalKey& journal, const QUuid& id);
    // The records marked sent to the journal, the most recently marked first; all of them when `newest` < 0.
    QList<QUuid> sentIds(const CentralJournalKey& journal, int newest = -1);
    // Forgets that the journal has these records (or all of them), so that they are sent again.
    void forgetSent(const CentralJournalKey& journal, const QList<QUuid>& ids);
    void forgetAllSent(const CentralJournalKey& journal);
    // The id of the journal last met at an address, empty when none was; kept so that what waits for a server can
    // be counted while it is out of reach.
    QString knownJournalId(const QString& address);
    void rememberJournal(const CentralJournalKey& journal);

    // The journal's own id (the one a central journal is known by).
    QString journalId();
    // Which of the ids the journal holds (at most a few hundred at a time).
    QList<QUuid> idsPresent(const QList<QUuid>& ids);

    QSqlDatabase& database() { return db_; }

private:
    // Whether the tests have a state and drawn questions (read once: only migrate changes it).
    bool hasTestState();
    QString testColumns();

    QSqlDatabase db_;
    int schemaVersion_ = -1;
};
