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

    // The local journal remembers which records the central one has; the central journal keeps the column unused.
    // A record is sent once it is finished or abandoned, never while it runs.
    QList<QUuid> unsentIds();
    void markSent(const QUuid& id);

    QSqlDatabase& database() { return db_; }

private:
    // Whether the tests have a state and drawn questions (read once: only migrate changes it).
    bool hasTestState();
    QString testColumns();

    QSqlDatabase db_;
    int schemaVersion_ = -1;
};
