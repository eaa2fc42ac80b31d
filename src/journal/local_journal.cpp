#include "journal/local_journal.h"

#include "core/poster_error.h"
#include "journal/journal_sql.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

const QString ResultFolder = QStringLiteral("Result");
const QString JournalFile = QStringLiteral("journal.sqlite3");

bool readOnlyInjected = false;

} // namespace

void LocalJournal::injectReadOnly(bool readOnly) { readOnlyInjected = readOnly; }

QString LocalJournal::fileName(const QString& contentFolder)
{
    return QDir(contentFolder).filePath(ResultFolder + QLatin1Char('/') + JournalFile);
}

LocalJournal::LocalJournal(const QString& contentFolder, int busyTimeoutMs)
    : fileName_(fileName(contentFolder)), connectionName_(QStringLiteral("journal-") + QUuid::createUuid().toString())
{
    const QString folder = QFileInfo(fileName_).path();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw PosterError::file(folder, QStringLiteral("папка не создаётся"));
    if (QFileInfo(fileName_).isDir())
        fail(QStringLiteral("на месте файла журнала папка"));

    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        if (!db.isValid())
            throw PosterError(QStringLiteral("нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite)"));
        db.setDatabaseName(fileName_);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
        if (readOnlyInjected)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        store_ = std::make_unique<JournalStore>(db);
        if (!db.open())
            throwSqlError(db.lastError(), db.driver());
        QSqlQuery query(db);
        // WAL lets the staff's tool read while a test is written; a damaged file usually fails here first.
        execSql(query, QStringLiteral("PRAGMA journal_mode=WAL"));
        execSql(query, QStringLiteral("PRAGMA foreign_keys=ON"));
        // Reading a journal of many thousand tests through the memory map saves a system call per page.
        execSql(query, QStringLiteral("PRAGMA mmap_size=268435456"));
        store_->migrate();
    } catch (const PosterError& error) {
        close();
        fail(error.text());
    }
}

void LocalJournal::close()
{
    store_.reset();
    removeConnection(connectionName_);
}

LocalJournal::~LocalJournal() { close(); }

void LocalJournal::fail(const QString& reason) const { throw PosterError::file(fileName_, reason); }

void LocalJournal::record(const JournalEntry& entry)
{
    try {
        store_->insert(entry);
    } catch (const PosterError& error) {
        fail(error.text());
    }
}
