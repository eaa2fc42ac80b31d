#pragma once
// The journal of one content folder: Result/journal.sqlite3 beside the protocols, created on first use. One
// connection per object, used on the thread that made it.

#include "journal/journal_store.h"

#include <QString>

#include <memory>

class QLockFile;

class LocalJournal {
public:
    // How long a write waits for another program that holds the file before it gives up.
    static constexpr int DefaultBusyTimeoutMs = 2000;

    // Opens the journal of the content folder for writing, creating the folder "Result" and the file when missing,
    // in WAL mode, migrated to the newest schema. Throws PosterError naming the file and the reason.
    explicit LocalJournal(const QString& contentFolder, int busyTimeoutMs = DefaultBusyTimeoutMs);
    // For reading only: the journal must be there already, and is read as it is, whatever its version.
    LocalJournal(const QString& contentFolder, JournalAccess access, int busyTimeoutMs = DefaultBusyTimeoutMs);
    LocalJournal(const LocalJournal&) = delete;
    LocalJournal& operator=(const LocalJournal&) = delete;
    ~LocalJournal();

    static QString fileName(const QString& contentFolder);

    JournalStore& store() { return *store_; }
    // Keeps a test: a new one, a running one brought up to date, or one finished; whole or not at all. Throws
    // PosterError naming the file and the reason.
    void record(const JournalEntry& entry);

    // A program holds the lock of a test from before its record is written as running until after it is finished
    // or abandoned, so a running record whose lock is free belongs to a program that is gone (closed, killed, or
    // the computer switched off). The locks are files in Result/journal-running that the system frees with their
    // process. Throws PosterError naming the file when the lock cannot be taken.
    std::unique_ptr<QLockFile> lockRunningTest(const QUuid& id) const;
    // Whether a program still has the running test in progress.
    bool testInProgress(const QUuid& id) const;
    // Marks abandoned every running test whose program is gone, never one another program has in progress;
    // returns how many.
    int markAbandonedTests();

    // A journal that cannot be written is made for real in tests where it can (a locked or damaged file, a file in
    // the way of the folder); a read-only medium cannot be made when the tests run as root, so the next journals
    // open their file read-only instead, and SQLite refuses the writes as it would there.
    static void injectReadOnly(bool readOnly);

private:
    void open(JournalAccess access, int busyTimeoutMs);
    [[noreturn]] void fail(const QString& reason) const;
    // Closes the connection and forgets it; every copy of the handle must be gone first.
    void close();
    // The lock file of a test, whether it is taken or not.
    QString lockName(const QUuid& id) const;
    // The lock if it is free now, else null.
    std::unique_ptr<QLockFile> tryLock(const QUuid& id) const;

    QString fileName_;
    QString connectionName_;
    std::unique_ptr<JournalStore> store_;
};
