#pragma once
// Every file the content tool writes goes through here.

#include <QByteArray>
#include <QString>

// Writes the bytes, making the folders on the way; throws PosterError naming the file when that fails.
void writeOutputFile(const QString& path, const QByteArray& bytes);
