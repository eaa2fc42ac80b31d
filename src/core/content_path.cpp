/*
 * Resolves names of content files and reads them. A name gets forward slashes and is tried as
 * written. When no file is there, it is matched again part by part, ignoring letter case.
 * readContentFile builds on that lookup and throws PosterError when the file is missing,
 * unreadable or over the size limit.
 */
#include "core/content_path.h"

#include "core/poster_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString toContentPath(const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

namespace {

QString findIgnoringCase(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The walk starts at the root for an absolute path and at the current directory otherwise.
    // Each part is looked for in the directory reached so far; the first entry equal but for case
    // wins, a directory for inner parts and a file for the last.
    QDir dir(path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("."));
    QString found = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool last = i == parts.size() - 1;
        QString match;
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            match = part;
        } else {
            const auto filter = last ? QDir::Files : QDir::Dirs;
            for (const QString& entry : dir.entryList(filter | QDir::Hidden | QDir::NoDotAndDotDot)) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
        }
        if (match.isEmpty())
            return {};
        // No separator is added at the start or after the leading "/".
        found += (found.isEmpty() || found.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + match;
        if (!last && !dir.cd(match))
            return {};
    }
    return found;
}

// "50 МБ (52428800 байт)" for whole megabytes, else the bytes.
QString sizeText(qint64 bytes)
{
    const qint64 megabyte = 1024 * 1024;
    // 52428800 gives "50 МБ (52428800 байт)"; 1000 or 0 gives only the bytes.
    return bytes % megabyte == 0 && bytes > 0 ? QStringLiteral("%1 МБ (%2 байт)").arg(bytes / megabyte).arg(bytes)
                                              : QStringLiteral("%1 байт").arg(bytes);
}

} // namespace

QString findContentFile(const QString& name)
{
    const QString path = toContentPath(name);
    if (path.isEmpty())
        return {};
    // The exact path comes first, so the directory walk runs only when letter case differs or the
    // file is absent.
    if (QFileInfo(path).isFile())
        return path;
    return findIgnoringCase(path);
}

bool contentFileExists(const QString& name) { return !findContentFile(name).isEmpty(); }

// -1 means no size limit.
QByteArray readContentFile(const QString& name) { return readContentFile(name, -1); }

QByteArray readContentFile(const QString& name, qint64 maxSize)
{
    const QString path = findContentFile(name);
    if (path.isEmpty())
        throw PosterError::file(toContentPath(name), QStringLiteral("файл не найден"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PosterError::file(path, file.errorString());
    // Size is checked before reading, so an oversized file is never loaded.
    if (maxSize >= 0 && file.size() > maxSize)
        throw PosterError::file(path, QStringLiteral("файл в %1 байт больше допустимых %2; такой файл не читается, "
                                                     "уменьшите его")
                                          .arg(file.size())
                                          .arg(sizeText(maxSize)));
    QByteArray data = file.readAll();
    // Errors during readAll surface only through error(), so they are checked after it.
    if (file.error() != QFileDevice::NoError)
        throw PosterError::file(path, file.errorString());
    return data;
}
