#pragma once
// Writing a file whole or not at all, for the base and the pictures this layer writes.

#include <QByteArray>
#include <QString>

// Writes `bytes` to a temporary file beside `fileName`, which takes the file's place only once every byte has reached
// the disk. Any failure leaves the file as it was and no temporary file behind, and throws PosterError naming the file
// and the system's reason.
void writeFileAtomically(const QString& fileName, const QByteArray& bytes);
