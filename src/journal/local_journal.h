#pragma once
// The journal of one content folder: Result/journal.sqlite3 beside the protocols, created on first use. One
// connection per object, used on the thread that made it.

#include "journal/journal_store.h"

#include <QString>

#include <memory>

class LocalJournal {
public:
    // How long a write waits for another program that holds the file before it gives up.
    static constexpr int DefaultBusyTimeoutMs = 2000;

    // Opens the journal of the content folder, creating the folder "Result" and the file when missing, in WAL
    // mode, migrated to the newest schema. Throws PosterError naming the file and the reason.
    explicit LocalJournal(const QString& contentFolder, int busyTimeoutMs = DefaultBusyTimeoutMs);
    LocalJournal(const LocalJournal&) = delete;
    LocalJournal& operator=(const LocalJournal&) = delete;
    ~LocalJournal();

    static QString fileName(const QString& contentFolder);

    JournalStore& store() { return *store_; }
    // Records a finished test, whole or not at all. Throws PosterError naming the file and the reason.
    void record(const JournalEntry& entry);

    // A journal that cannot be written is made for real in tests where it can (a locked or damaged file, a file in
    // the way of the folder); a read-only medium cannot be made when the tests run as root, so the next journals
    // open their file read-only instead, and SQLite refuses the writes as it would there.
    static void injectReadOnly(bool readOnly);

private:
    [[noreturn]] void fail(const QString& reason) const;
    // Closes the connection and forgets it; every copy of the handle must be gone first.
    void close();

    QString fileName_;
    QString connectionName_;
    std::unique_ptr<JournalStore> store_;
};
