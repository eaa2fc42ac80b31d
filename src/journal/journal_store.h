#pragma once
// The journal over an open database connection, whatever its driver (SQLite for the local journal, PostgreSQL for
// the central one): the same statements run on both. Every failure throws PosterError with the reason.

#include "journal/journal_entry.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

#include <optional>

// Which tests a listing or an export takes. Empty or invalid members do not filter.
struct JournalFilter {
    enum class Outcome { Any, Passed, Failed };   // by the protocol's verdict

    QDate from;        // first day, by the local date the test started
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

    // Creates the tables or brings them to the newest version.
    void migrate();

    // Adds the entry, its test row and its positions in one transaction: whole or not at all. An entry whose id is
    // already there is left as it is (so sending a record twice keeps one); returns whether it was added.
    bool insert(const JournalEntry& entry);

    // The tests the filter takes, oldest first.
    QList<JournalEntry> entries(const JournalFilter& filter = {}, Detail detail = Detail::Whole);
    std::optional<JournalEntry> entry(const QUuid& id);
    // Ids beginning with a prefix someone typed ("3f2a9c"), so a person need not copy all 36 characters.
    QList<QUuid> idsStartingWith(const QString& prefix);

    // The local journal remembers which records the central one has; the central journal keeps the column unused.
    QList<QUuid> unsentIds();
    void markSent(const QUuid& id);

    QSqlDatabase& database() { return db_; }

private:
    QSqlDatabase db_;
};
