#include "journal/journal_schema.h"

#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "journal/journal_sql.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

namespace {

bool isSqlite(const QSqlDatabase& db) { return db.driver()->dbmsType() == QSqlDriver::SQLite; }

// A table or column as the connection sees it: on PostgreSQL through the search path, as an unqualified name in a
// statement finds it.
bool tableExists(QSqlDatabase& db, const QString& table)
{
    QSqlQuery query(db);
    prepareSql(query, isSqlite(db) ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?")
                                   : QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE oid = to_regclass(?)"));
    query.addBindValue(table);
    execPrepared(query);
    return query.next() && query.value(0).toInt() > 0;
}

bool columnExists(QSqlDatabase& db, const QString& table, const QString& column)
{
    QSqlQuery query(db);
    prepareSql(query, isSqlite(db) ? QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?")
                                   : QStringLiteral("SELECT COUNT(*) FROM pg_attribute WHERE attrelid = "
                                                    "to_regclass(?) AND attname = ? AND NOT attisdropped"));
    query.addBindValue(table);
    query.addBindValue(column);
    execPrepared(query);
    return query.next() && query.value(0).toInt() > 0;
}

// The version table with the columns that say who may write the journal. Journals from before they were kept get
// them added: every program up to then wrote what all of them could read, so the oldest writer there is version 1.
void ensureVersionTable(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!tableExists(db, QStringLiteral("schema_version"))) {
        execSql(query, QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL, "
                                      "writable_from INTEGER NOT NULL DEFAULT 1, "
                                      "migrated_by TEXT NOT NULL DEFAULT '')"));
        return;
    }
    if (!columnExists(db, QStringLiteral("schema_version"), QStringLiteral("writable_from")))
        execSql(query, QStringLiteral("ALTER TABLE schema_version ADD COLUMN writable_from INTEGER NOT NULL DEFAULT 1"));
    if (!columnExists(db, QStringLiteral("schema_version"), QStringLiteral("migrated_by")))
        execSql(query, QStringLiteral("ALTER TABLE schema_version ADD COLUMN migrated_by TEXT NOT NULL DEFAULT ''"));
}

[[noreturn]] void refuseNewer(const JournalSchemaState& journal, int known)
{
    const QString by = journal.migratedBy.isEmpty() ? QString() : QStringLiteral(" программой ") + journal.migratedBy;
    throw PosterError(QStringLiteral("журнал переведён на схему %1%2 и принимает записи программ со схемой не ниже "
                                     "%3, а эта программа (версия %4) знает схему %5: нужна программа новее")
                          .arg(journal.version)
                          .arg(by)
                          .arg(journal.writableFrom)
                          .arg(ProgramVersion)
                          .arg(known));
}

// Whether the journal needs no step of `migrations` up to `target`; refuses a newer journal that this program may
// not write.
bool upToDate(const JournalSchemaState& journal, int known, int target)
{
    if (journal.version > known && journal.writableFrom > known)
        refuseNewer(journal, known);
    return journal.version >= target;
}

} // namespace

const QList<JournalMigration>& journalMigrations()
{
    static const QList<JournalMigration> steps = {
        {{
            QStringLiteral("CREATE TABLE tests ("
                           "id TEXT PRIMARY KEY, "
                           "started_utc TEXT NOT NULL, "
                           "finished_utc TEXT NOT NULL, "
                           "test_date TEXT NOT NULL, "
                           "test_time TEXT NOT NULL, "
                           "computer TEXT NOT NULL, "
                           "program_version TEXT NOT NULL, "
                           "section TEXT NOT NULL, "
                           "locale TEXT NOT NULL, "
                           "test_name TEXT NOT NULL, "
                           "surname TEXT NOT NULL, "
                           "first_name TEXT NOT NULL, "
                           "patronymic TEXT NOT NULL, "
                           "group_name TEXT NOT NULL, "
                           "tester_surname TEXT NOT NULL, "
                           "tester_first_name TEXT NOT NULL, "
                           "tester_patronymic TEXT NOT NULL, "
                           "organization TEXT NOT NULL, "
                           "question_total INTEGER NOT NULL, "
                           "right_total INTEGER NOT NULL, "
                           "wrong_total INTEGER NOT NULL, "
                           "part_total INTEGER NOT NULL, "
                           "success_bits INTEGER NOT NULL, "
                           "success_percent DOUBLE PRECISION NOT NULL, "
                           "success_text TEXT NOT NULL, "
                           "elapsed_seconds INTEGER NOT NULL, "
                           "test_seconds INTEGER NOT NULL, "
                           "verdict TEXT NOT NULL, "
                           "sent INTEGER NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE TABLE test_positions ("
                           "test_id TEXT NOT NULL REFERENCES tests (id), "
                           "position INTEGER NOT NULL, "
                           "question INTEGER NOT NULL, "
                           "answer_count INTEGER NOT NULL, "
                           "order_row INTEGER NOT NULL, "
                           "marked TEXT NOT NULL, "
                           "judgement INTEGER NOT NULL, "
                           "score DOUBLE PRECISION NOT NULL, "
                           "PRIMARY KEY (test_id, position))"),
        }},
        {{
            QStringLiteral("CREATE INDEX tests_started ON tests (started_utc)"),
            QStringLiteral("CREATE INDEX tests_surname ON tests (surname)"),
            QStringLiteral("CREATE INDEX tests_group ON tests (group_name)"),
        }},
        // A test is on record from its start. What older programs write is a finished test, which the defaults
        // describe; but their senders would take a running test for a finished one, so they may no longer write.
        {{
             QStringLiteral("ALTER TABLE tests ADD COLUMN state TEXT NOT NULL DEFAULT 'finished'"),
             QStringLiteral("ALTER TABLE tests ADD COLUMN drawn_questions TEXT NOT NULL DEFAULT ''"),
             QStringLiteral("CREATE INDEX tests_state ON tests (state)"),
         },
         false},
        // Which central journal has which record. A central journal is known by the id its own database holds
        // together with the address it was reached at (host:port/database), so that a new server, a database made
        // anew or one reached elsewhere is sent every record. The id is random text, made by statements both
        // databases run (neither has a UUID function the other knows).
        // Older programs may still write: they never touch these tables, and the server keeps once what they resend.
        {{
            QStringLiteral("CREATE TABLE journal_identity (journal_id TEXT NOT NULL)"),
            QStringLiteral("INSERT INTO journal_identity (journal_id) VALUES (CAST(random() AS TEXT) || '/' || "
                           "CAST(random() AS TEXT) || '/' || CAST(CURRENT_TIMESTAMP AS TEXT))"),
            QStringLiteral("CREATE TABLE central_journals ("
                           "address TEXT PRIMARY KEY, "
                           "journal_id TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE central_sent ("
                           "journal_id TEXT NOT NULL, "
                           "address TEXT NOT NULL, "
                           "test_id TEXT NOT NULL REFERENCES tests (id), "
                           "sent_utc TEXT NOT NULL, "
                           "PRIMARY KEY (journal_id, address, test_id))"),
        }},
    };
    return steps;
}

JournalSchemaState journalSchemaState(QSqlDatabase& db)
{
    JournalSchemaState state;
    if (!tableExists(db, QStringLiteral("schema_version")))
        return state;
    const bool recorded = columnExists(db, QStringLiteral("schema_version"), QStringLiteral("writable_from"));
    QSqlQuery query(db);
    execSql(query, recorded ? QStringLiteral("SELECT version, writable_from, migrated_by FROM schema_version "
                                             "ORDER BY version DESC")
                            : QStringLiteral("SELECT MAX(version) FROM schema_version"));
    if (query.next()) {
        state.version = query.value(0).toInt();
        if (recorded) {
            state.writableFrom = query.value(1).toInt();
            state.migratedBy = query.value(2).toString();
        }
    }
    return state;
}

int journalSchemaVersion(QSqlDatabase& db) { return journalSchemaState(db).version; }

void migrateJournal(QSqlDatabase& db, int targetVersion)
{
    migrateJournal(db, journalMigrations(), targetVersion);
}

void migrateJournal(QSqlDatabase& db, const QList<JournalMigration>& migrations, int targetVersion)
{
    const int known = int(migrations.size());
    Q_ASSERT(targetVersion >= 1 && targetVersion <= known);
    // A journal already up to date is the usual case: it needs no write lock, and runs no CREATE, so that a role that
    // may only read and add records opens it.
    if (upToDate(journalSchemaState(db), known, targetVersion))
        return;
    for (;;) {
        SqlTransaction transaction(db, SqlTransaction::Write);
        ensureVersionTable(db);
        const JournalSchemaState journal = journalSchemaState(db);
        if (upToDate(journal, known, targetVersion)) {
            transaction.commit();
            return;
        }
        const int version = journal.version + 1;
        const JournalMigration& step = migrations[version - 1];
        QSqlQuery query(db);
        for (const QString& statement : step.statements)
            execSql(query, statement);
        execSql(query, QStringLiteral("DELETE FROM schema_version"));
        prepareSql(query, QStringLiteral("INSERT INTO schema_version (version, writable_from, migrated_by) "
                                         "VALUES (?, ?, ?)"));
        query.addBindValue(version);
        query.addBindValue(step.olderProgramsMayWrite ? journal.writableFrom : version);
        query.addBindValue(ProgramVersion);
        execPrepared(query);
        transaction.commit();
    }
}

void requireJournal(QSqlDatabase& db)
{
    if (journalSchemaVersion(db) == 0)
        throw PosterError(QStringLiteral("в базе нет журнала"));
}
