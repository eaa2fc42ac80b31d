/*
 * Reads a content picture in guarded stages and decodes it. readContentPicture resolves the name
 * with findContentFile, readPictureFile checks the size before opening, and readPictureBytes
 * checks it again before reading. decodeContentPicture tries the extension's format first and then
 * lets Qt detect it. Each failure becomes a PosterError naming the file.
 */
#include "core/picture_file.h"

#include "core/content_path.h"
#include "core/poster_error.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Both reading paths call this, so the size is checked from the file's metadata and again from the
// size the reader is given.
void refuseOversized(const QString& path, qint64 size)
{
    if (size > MaxPictureFileSize)
        throw PosterError::file(path, QStringLiteral("файл рисунка в %1 байт больше допустимых 64 МБ (%2 байт); "
                                                     "такой файл не читается, уменьшите рисунок")
                                          .arg(size).arg(MaxPictureFileSize));
}

} // namespace

void readPictureBytes(QIODevice& device, qint64 size, const QString& path, QByteArray& buffer)
{
    refuseOversized(path, size);
    buffer.resize(size);
    // For an empty file no read is made and read stays 0, equal to size, so the buffer ends empty
    // without error.
    const qint64 read = size == 0 ? 0 : device.read(buffer.data(), size);
    if (read < 0)
        throw PosterError::file(path, device.errorString());
    if (read != size) {
        // The buffer is cut to what was actually read before throwing, so 100 bytes of 4096 leave
        // a 100-byte buffer.
        buffer.resize(read);
        // The device reports no error for an end of file that comes early, so its own text would be "Unknown error".
        throw PosterError::file(path, QStringLiteral("файл прочитан не полностью: %1 байт из %2; он изменился во "
                                                     "время чтения или носитель не отдал данные")
                                          .arg(read).arg(size));
    }
}

void readPictureFile(const QString& path, QByteArray& buffer)
{
    QFile file(path);
    // An oversized file is refused before it is opened.
    refuseOversized(path, file.size());
    if (!file.open(QIODevice::ReadOnly))
        throw PosterError::file(path, file.errorString());
    readPictureBytes(file, file.size(), path, buffer);
}

QImage readContentPicture(const QString& contentName)
{
    const QString path = findContentFile(contentName);
    // An empty path means no file matched, even without regard to case; the error shows the name
    // with forward slashes.
    if (path.isEmpty())
        throw PosterError::file(toContentPath(contentName), QStringLiteral("файл не найден"));
    QByteArray data;
    readPictureFile(path, data);
    return decodeContentPicture(data, contentName);
}

QImage decodeContentPicture(const QByteArray& data, const QString& contentName)
{
    QImage image;
    // "Pictures\Page1\1.PNG" gives "png"; a name without an extension gives an empty format,
    // passed as null so Qt detects it.
    const QByteArray format = QFileInfo(toContentPath(contentName)).suffix().toLower().toLatin1();
    // If the extension's decoder fails, as for JPEG bytes in a .png file, the second call detects
    // the format from the bytes.
    if (!image.loadFromData(data, format.isEmpty() ? nullptr : format.constData()) && !image.loadFromData(data))
        throw PosterError::file(toContentPath(contentName), QStringLiteral("не удалось прочитать рисунок"));
    return image;
}
