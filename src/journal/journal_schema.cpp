#include "journal/journal_schema.h"

#include "core/poster_error.h"
#include "journal/journal_sql.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Migration n (from 1) brings version n - 1 to version n. Only ever append to this list.
const QList<QStringList>& migrations()
{
    static const QList<QStringList> steps = {
        {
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
        },
        {
            QStringLiteral("CREATE INDEX tests_started ON tests (started_utc)"),
            QStringLiteral("CREATE INDEX tests_surname ON tests (surname)"),
            QStringLiteral("CREATE INDEX tests_group ON tests (group_name)"),
        },
        {
            // Which central journal has which record. A central journal is known by the id its own database holds
            // together with the address it was reached at (host:port/database), so that a new server, a database
            // made anew or one reached elsewhere is sent every record. The id is random text, made by statements
            // both databases run (neither has a UUID function the other knows).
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
        },
    };
    return steps;
}

} // namespace

bool hasJournalTable(QSqlDatabase& db, const QString& table)
{
    QSqlQuery query(db);
    if (db.driver()->dbmsType() == QSqlDriver::PostgreSQL) {
        // As the statements find it: through the connection's search_path, whatever schema that names first. Qt's
        // table list names a table outside "public" as "schema.table".
        prepareSql(query, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"));
    } else {
        prepareSql(query, QStringLiteral("SELECT COUNT(*) > 0 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    }
    query.addBindValue(table);
    execPrepared(query);
    return query.next() && query.value(0).toBool();
}

int journalSchemaVersion(QSqlDatabase& db)
{
    if (!hasJournalTable(db, QStringLiteral("schema_version")))
        return 0;
    QSqlQuery query(db);
    execSql(query, QStringLiteral("SELECT MAX(version) FROM schema_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

void migrateJournal(QSqlDatabase& db, int targetVersion)
{
    Q_ASSERT(migrations().size() == JournalSchemaVersion);
    Q_ASSERT(targetVersion >= 1 && targetVersion <= JournalSchemaVersion);
    // A journal that is up to date runs no CREATE at all: a role that may only read and add records opens it.
    if (!hasJournalTable(db, QStringLiteral("schema_version"))) {
        QSqlQuery query(db);
        execSql(query, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
    }
    const int current = journalSchemaVersion(db);
    if (current > JournalSchemaVersion) {
        throw PosterError(QStringLiteral("журнал записан более новой версией программы (схема %1, известна %2)")
                              .arg(current)
                              .arg(JournalSchemaVersion));
    }
    for (int version = current + 1; version <= targetVersion; ++version) {
        SqlTransaction transaction(db);
        QSqlQuery query(db);
        for (const QString& statement : migrations()[version - 1])
            execSql(query, statement);
        execSql(query, version == 1 ? QStringLiteral("INSERT INTO schema_version (version) VALUES (1)")
                                    : QStringLiteral("UPDATE schema_version SET version = %1").arg(version));
        transaction.commit();
    }
}
