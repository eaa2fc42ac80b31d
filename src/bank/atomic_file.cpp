#include "bank/atomic_file.h"

#include "core/poster_error.h"

#include <QSaveFile>

void writeFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    const auto fail = [&] {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw PosterError::file(fileName, reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0)
            fail();
        written += now;
    }
    // commit() flushes too, but puts a short file in the target's place when that flush fails.
    if (!file.flush() || !file.commit())
        fail();
}
