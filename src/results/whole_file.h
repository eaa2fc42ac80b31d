#pragma once
// Writing a file whole or not at all.

#include <QByteArray>
#include <QString>

// Writes `bytes` to a temporary file beside `fileName`, which takes the file's place only when every byte has
// reached it and the disk has confirmed holding them. Any failure leaves the file as it was (absent, or its earlier
// content whole) and no temporary file behind, and throws PosterError naming the file and the system's reason.
void writeFileWhole(const QString& fileName, const QByteArray& bytes);

// The steps of writeFileWhole. Tests make one of them fail as a full disk, a failing medium or a read-only folder
// would (such failures cannot be caused for real when the tests run as root); the failure is then handled as a real
// one.
enum class FileWriteStep { Open, Write, Flush, Sync, Replace };

// The next writeFileWhole fails at `step`, with `reason` as the system's reason; a later one runs normally.
void injectFileWriteFault(FileWriteStep step, const QString& reason);
void clearFileWriteFault();
