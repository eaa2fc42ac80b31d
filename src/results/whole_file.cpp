#include "results/whole_file.h"

#include "core/poster_error.h"

#include <QSaveFile>

#include <cerrno>
#include <optional>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

struct Fault {
    FileWriteStep step;
    QString reason;
};
std::optional<Fault> injected;

// True when a test asked `step` to fail; `reason` then holds the reason it gave.
bool takeFault(FileWriteStep step, QString& reason)
{
    if (!injected || injected->step != step)
        return false;
    reason = injected->reason;
    injected.reset();
    return true;
}

// A write the disk cuts short reports no error; the next one gives the system's reason.
bool writeAll(QSaveFile& file, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0)
            return false;
        written += now;
    }
    return true;
}

// Puts the file's bytes on the disk itself. QSaveFile::commit() asks for that too but ignores the answer, so a
// file the disk could not take would replace the earlier one; `reason` says why it failed.
bool syncToDisk(QSaveFile& file, QString& reason)
{
#ifdef Q_OS_WIN
    const bool synced = _commit(file.handle()) == 0;
#else
    const bool synced = ::fsync(file.handle()) == 0;
#endif
    if (!synced)
        reason = QString::fromLocal8Bit(std::generic_category().message(errno));
    return synced;
}

} // namespace

void writeFileWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    // An abandoned temporary file is removed when `file` goes; the target is touched by commit() alone. An operation
    // that fails without a reason of its own has the file's.
    const auto check = [&](FileWriteStep step, const auto& operation) {
        QString reason;
        if (takeFault(step, reason) || !operation(reason)) {
            if (reason.isEmpty())
                reason = file.errorString();
            file.cancelWriting();
            throw PosterError::file(fileName, reason);
        }
    };
    check(FileWriteStep::Open, [&](QString&) { return file.open(QIODevice::WriteOnly); });
    check(FileWriteStep::Write, [&](QString&) { return writeAll(file, bytes); });
    // Writes are buffered, so a full disk shows first when the buffer goes out; commit() would flush it too, but
    // ignores that failure and puts the short file in the target's place.
    check(FileWriteStep::Flush, [&](QString&) { return file.flush(); });
    check(FileWriteStep::Sync, [&](QString& reason) { return syncToDisk(file, reason); });
    check(FileWriteStep::Replace, [&](QString&) { return file.commit(); });
}

void injectFileWriteFault(FileWriteStep step, const QString& reason) { injected = Fault{step, reason}; }

void clearFileWriteFault() { injected.reset(); }
