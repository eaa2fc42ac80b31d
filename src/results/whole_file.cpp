#include "results/whole_file.h"

#include "core/poster_error.h"

#include <QSaveFile>

#include <optional>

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

} // namespace

void writeFileWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    // An abandoned temporary file is removed when `file` goes; the target is touched by commit() alone.
    const auto check = [&](FileWriteStep step, const auto& operation) {
        QString reason;
        if (takeFault(step, reason) || !operation()) {
            if (reason.isEmpty())
                reason = file.errorString();
            file.cancelWriting();
            throw PosterError::file(fileName, reason);
        }
    };
    check(FileWriteStep::Open, [&] { return file.open(QIODevice::WriteOnly); });
    check(FileWriteStep::Write, [&] { return writeAll(file, bytes); });
    // Writes are buffered, so a full disk shows first when the buffer goes out; commit() would flush it too, but
    // ignores that failure and puts the short file in the target's place.
    check(FileWriteStep::Flush, [&] { return file.flush(); });
    check(FileWriteStep::Replace, [&] { return file.commit(); });
}

void injectFileWriteFault(FileWriteStep step, const QString& reason) { injected = Fault{step, reason}; }

void clearFileWriteFault() { injected.reset(); }
