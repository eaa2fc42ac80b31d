#pragma once
// The journal's tables. Every statement is plain SQL that SQLite (3.24 or later) and PostgreSQL both run, so one
// schema and one list of migrations serve the local journal and the central one.
//
// Version 1: schema_version, tests (one row per finished test, one column per field), test_positions (one row per
// question of a test). Version 2: indexes for the staff's filters (start time, surname, group).
// A migration only adds: a newer program reads an older journal after migrating it, and refuses a journal that a
// newer program has migrated past what it knows.

#include <QSqlDatabase>

inline constexpr int JournalSchemaVersion = 2;

// The schema version of the database, 0 when it holds no journal yet. Throws PosterError when it cannot be read.
int journalSchemaVersion(QSqlDatabase& db);

// Brings the database from its version to `targetVersion` (the newest unless a test asks for an older one), each
// step in a transaction of its own together with the new version number. Throws PosterError with the reason when a
// step fails (that step leaves nothing behind) or when the database is newer than this program.
void migrateJournal(QSqlDatabase& db, int targetVersion = JournalSchemaVersion);
