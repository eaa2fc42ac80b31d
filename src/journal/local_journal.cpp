#include "journal/local_journal.h"

#include "core/poster_error.h"
#include "journal/journal_sql.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

const QString ResultFolder = QStringLiteral("Result");
const QString JournalFile = QStringLiteral("journal.sqlite3");
const QString LockFolder = QStringLiteral("journal-running");

bool readOnlyInjected = false;

} // namespace

void LocalJournal::injectReadOnly(bool readOnly) { readOnlyInjected = readOnly; }

QString LocalJournal::fileName(const QString& contentFolder)
{
    return QDir(contentFolder).filePath(ResultFolder + QLatin1Char('/') + JournalFile);
}

LocalJournal::LocalJournal(const QString& contentFolder, int busyTimeoutMs)
    : LocalJournal(contentFolder, JournalAccess::Write, busyTimeoutMs)
{
}

LocalJournal::LocalJournal(const QString& contentFolder, JournalAccess access, int busyTimeoutMs)
    : fileName_(fileName(contentFolder)), connectionName_(QStringLiteral("journal-") + QUuid::createUuid().toString())
{
    const QString folder = QFileInfo(fileName_).path();
    if (access == JournalAccess::Read) {
        // Looking must not leave an empty journal (and a "Result" folder) behind in a folder that had none.
        if (!QFileInfo(fileName_).isFile())
            fail(QStringLiteral("журнала нет"));
    } else if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        throw PosterError::file(folder, QStringLiteral("папка не создаётся"));
    }
    if (QFileInfo(fileName_).isDir())
        fail(QStringLiteral("на месте файла журнала папка"));
    try {
        open(access, busyTimeoutMs);
    } catch (const PosterError& error) {
        close();
        fail(error.text());
    }
}

void LocalJournal::open(JournalAccess access, int busyTimeoutMs)
{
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
    if (access == JournalAccess::Read) {
        store_->requireJournal();
        return;
    }
    QSqlQuery query(db);
    // WAL lets the staff's tool read while a test is written; a damaged file usually fails here first. Programs
    // creating the file together both ask for it, one after the other as the busy time-out lets them.
    execSql(query, QStringLiteral("PRAGMA journal_mode=WAL"));
    execSql(query, QStringLiteral("PRAGMA foreign_keys=ON"));
    // Reading a journal of many thousand tests through the memory map saves a system call per page.
    execSql(query, QStringLiteral("PRAGMA mmap_size=268435456"));
    store_->migrate();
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
        store_->write(entry);
    } catch (const PosterError& error) {
        fail(error.text());
    }
}

QString LocalJournal::lockName(const QUuid& id) const
{
    return QFileInfo(fileName_).dir().filePath(LockFolder + QLatin1Char('/') + idText(id) + QStringLiteral(".lock"));
}

std::unique_ptr<QLockFile> LocalJournal::tryLock(const QUuid& id) const
{
    auto lock = std::make_unique<QLockFile>(lockName(id));
    // Only a lock whose process is gone is stale, however long a test takes.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() != QLockFile::LockFailedError)
        throw PosterError::file(lockName(id), QStringLiteral("файл блокировки не создаётся"));
    return nullptr;
}

std::unique_ptr<QLockFile> LocalJournal::lockRunningTest(const QUuid& id) const
{
    const QString folder = QFileInfo(lockName(id)).path();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw PosterError::file(folder, QStringLiteral("папка не создаётся"));
    std::unique_ptr<QLockFile> lock = tryLock(id);
    if (!lock)
        throw PosterError::file(lockName(id), QStringLiteral("тест уже идёт в другой программе"));
    return lock;
}

bool LocalJournal::testInProgress(const QUuid& id) const
{
    // Without the folder no lock was ever taken here; nor is one made by asking.
    if (!QFileInfo(QFileInfo(lockName(id)).path()).isDir())
        return false;
    return tryLock(id) == nullptr;
}

int LocalJournal::markAbandonedTests()
{
    int marked = 0;
    try {
        // Only the program that ran a test finishes it, and only while it holds the lock: a test found here with its
        // lock free stays abandoned.
        for (const QUuid& id : store_->runningIds()) {
            if (!testInProgress(id) && store_->markAbandoned(id))
                ++marked;
        }
    } catch (const PosterError& error) {
        fail(error.text());
    }
    return marked;
}
