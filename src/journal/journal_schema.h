#pragma once
// The journal's tables. Every statement is plain SQL that SQLite (3.24 or later) and PostgreSQL both run, so one
// schema and one list of migrations serve the local journal and the central one.
//
// Version 1: schema_version, tests (one row per test, one column per field), test_positions (one row per answered
// question of a test). Version 2: indexes for the staff's filters (start time, surname, group). Version 3: the state
// of a test (running, finished, abandoned) and the questions drawn for it. Version 4: the journal's own id
// (journal_identity), the central journals the local one has met (central_journals) and which records each of them
// has (central_sent).
//
// A migration only adds. The journal records, beside its version, the oldest version whose programs may still write
// it: an older program keeps writing a journal a newer one has migrated as long as that allows it, and is refused
// only below it. Reading never migrates and reads a newer journal as it is. A journal that is up to date runs no
// CREATE at all, so that a role that may only read and add records opens it.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct JournalMigration {
    QStringList statements;
    // Whether programs that know only the versions before this step may still write the journal after it: true when
    // the step adds only what they need not fill in (a column with a default, a table or an index of its own).
    bool olderProgramsMayWrite = true;
};

// Whether a connection only reads the journal (and never migrates it) or writes it too.
enum class JournalAccess { Read, Write };

// The program's own steps: step n (from 1) brings version n - 1 to version n. Only ever appended to.
const QList<JournalMigration>& journalMigrations();

inline constexpr int JournalSchemaVersion = 4;
// From this version on a test has a state and its drawn questions; before it, every test is a finished one.
inline constexpr int TestStateSchemaVersion = 3;

struct JournalSchemaState {
    int version = 0;        // 0: no journal in the database yet
    int writableFrom = 1;   // the oldest schema version whose programs may write it
    QString migratedBy;     // the program version that brought it to `version`; empty before that was recorded
};

// What the database's journal is. Throws PosterError when it cannot be read.
JournalSchemaState journalSchemaState(QSqlDatabase& db);
int journalSchemaVersion(QSqlDatabase& db);

// Brings the database to `targetVersion` of `migrations` (all of them unless a test asks for fewer). Each step is a
// write transaction of its own (BEGIN IMMEDIATE on SQLite) that reads the version first, so that programs creating
// or migrating one journal at the same moment each take only the steps nobody has taken. A journal newer than
// `migrations` is left as it is when it allows their writing, and refused otherwise with both versions named.
// Throws PosterError with the reason; a step that fails leaves nothing behind.
void migrateJournal(QSqlDatabase& db, int targetVersion = JournalSchemaVersion);
void migrateJournal(QSqlDatabase& db, const QList<JournalMigration>& migrations, int targetVersion);

// For reading: the database must hold a journal, of any version. Throws PosterError when it holds none.
void requireJournal(QSqlDatabase& db);
