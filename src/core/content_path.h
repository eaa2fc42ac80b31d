#pragma once
// Content names come from Windows: written with "\" and not always in the letter case of the files.

#include <QByteArray>
#include <QString>

// "Pictures\Page1\1.png" -> "Pictures/Page1/1.png".
QString toContentPath(const QString& name);

// The path of an existing file for a content name relative to the current folder: the exact name when it
// exists, otherwise the first file whose every path component matches without regard to letter case.
// Empty when there is none.
QString findContentFile(const QString& name);

bool contentFileExists(const QString& name);

// The whole file, found as above; throws PosterError naming the file when it is missing or unreadable.
QByteArray readContentFile(const QString& name);

// As above, and refuses a file larger than maxSize bytes before reading any of it: the reason names its size and
// the limit.
QByteArray readContentFile(const QString& name, qint64 maxSize);
