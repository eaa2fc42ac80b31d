#pragma once
// The journal's tables. Every statement is plain SQL that SQLite (3.24 or later) and PostgreSQL both run, so one
// schema and one list of migrations serve the local journal and the central one.
//
// Version 1: schema_version, tests (one row per finished test, one column per field), test_positions (one row per
// question of a test). Version 2: indexes for the staff's filters (start time, surname, group). Version 3: the
// journal's own id (journal_identity), the central journals the local one has met (central_journals) and which
// records each of them has (central_sent).
// A migration only adds: a newer program reads an older journal after migrating it, and refuses a journal that a
// newer program has migrated past what it knows.

#include <QSqlDatabase>

inline constexpr int JournalSchemaVersion = 3;

// Whether the database has the table where its statements would find it (PostgreSQL: through search_path).
bool hasJournalTable(QSqlDatabase& db, const QString& table);

// The schema version of the database, 0 when it holds no journal yet. Throws PosterError when it cannot be read.
int journalSchemaVersion(QSqlDatabase& db);

// Brings the database from its version to `targetVersion` (the newest unless a test asks for an older one), each
// step in a transaction of its own together with the new version number. Throws PosterError with the reason when a
// step fails (that step leaves nothing behind) or when the database is newer than this program.
void migrateJournal(QSqlDatabase& db, int targetVersion = JournalSchemaVersion);
