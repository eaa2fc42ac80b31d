/*
 * Makes the parent folders, then writes the bytes; a failed open or a short write throws
 * PosterError with QFile's error text.
 */
#include "output_file.h"

#include "core/poster_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void writeOutputFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw PosterError::file(path, file.errorString());
}
