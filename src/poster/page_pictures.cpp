/*
 * Maps page numbers to picture base names, builds picture file names, and turns pictures into file
 * bytes and back: PNG, optionally XOR-scrambled with a one-byte key. Loads by the user interface
 * read into one shared buffer, which PictureBufferTrim shrinks back after any load that grew it.
 * readPictureApart uses buffers of its own instead. Decoding tries decodePng first and falls back
 * to Qt's reader when it declines. The overloads without form arguments take the form from the
 * built-in settings.
 */
#include "poster/page_pictures.h"

#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/poster_error.h"
#include "core/scrambling.h"
#include "poster/png_decoder.h"

#include <QBuffer>
#include <array>

namespace {

// Entry page - 1 is the base name of that page's picture, without extension.
constexpr std::array<const char*, PageCount> PageCatalogue = {
    "Pictures\\Page1\\1",       "Pictures\\Page1\\1_1",     "Pictures\\Page1\\1_1_1",   "Pictures\\Page1\\1_1_2",
    "Pictures\\Page2\\2",       "Pictures\\Page2\\21",      "Pictures\\Page3\\3",       "Pictures\\Page3\\3_1",
    "Pictures\\Page3\\3_2",     "Pictures\\Page4\\4",       "Pictures\\Page4\\4_1",     "Pictures\\Page4\\4_2",
    "Pictures\\Page4\\4_3",     "Pictures\\Page4\\4_4",     "Pictures\\Page5\\5",       "Pictures\\Page5\\5_1",
    "Pictures\\Page5\\5_2",     "Pictures\\Page5\\5_3",     "Pictures\\Page5\\5_1_1",   "Pictures\\Page5\\5_1_2",
    "Pictures\\Page5\\5_1_3",   "Pictures\\Page5\\5_1_4",   "Pictures\\Page5\\5_1_5",   "Pictures\\Page5\\5_1_6",
    "Pictures\\Page5\\5_1_7",   "Pictures\\Page5\\5_3_1",   "Pictures\\Page5\\5_3_2",   "Pictures\\Page5\\5_3_3",
    "Pictures\\Page6\\6",       "Pictures\\Page6\\6_1",     "Pictures\\Page6\\6_2",     "Pictures\\Page6\\6_3",
    "Pictures\\Page7\\7",       "Pictures\\Page7\\7_1",     "Pictures\\Page7\\7_2",     "Pictures\\Page8\\8",
    "Pictures\\Page8\\8_1",     "Pictures\\Page8\\8_2",     "Pictures\\Page8\\8_3",     "Pictures\\Page9\\9",
    "Pictures\\Page9\\9_1",     "Pictures\\Page9\\9_2",     "Pictures\\Page9\\9_3",     "Pictures\\Page10\\10",
    "Pictures\\Page10\\10_1_1", "Pictures\\Page10\\10_1_2", "Pictures\\Page10\\10_1_3", "Pictures\\Page10\\10_1_4",
    "Pictures\\Page10\\10_1_5", "Pictures\\Page10\\10_2_1", "Pictures\\Page10\\10_2_2", "Pictures\\Page10\\10_2_3",
    "Pictures\\Page10\\10_2_4", "Pictures\\Page10\\10_3",   "Pictures\\Page10\\10_3_1", "Pictures\\Page10\\10_3_2",
    "Pictures\\Page1\\11",
};

// Shared by every load. A larger file grows it for the length of its load only: one large picture must not keep
// its memory for the rest of the day.
QByteArray pictureBuffer(PictureBufferSize, Qt::Uninitialized);

// The destructor runs however the load ends, by return or by PosterError, so a grown buffer is
// replaced even after a failed decode. A capacity above PictureBufferSize means the file was
// larger than the buffer's usual size.
struct PictureBufferTrim {
    ~PictureBufferTrim()
    {
        if (pictureBuffer.capacity() > PictureBufferSize)
            pictureBuffer = QByteArray(PictureBufferSize, Qt::Uninitialized);
    }
};

} // namespace

// Example: state 5 gives index 4, "Pictures\Page2\2".
QString pageBaseName(int state)
{
    if (state < 1 || state > PageCount)
        throw PosterError(QStringLiteral("Нет страницы плаката с номером %1").arg(state));
    return QString::fromLatin1(PageCatalogue[state - 1]);
}

QString pictureFileName(const QString& baseName, bool scrambled, const QString& scrambledExt)
{
    if (!scrambled)
        return baseName + QStringLiteral(".png");
    // left(4) keeps the dot and at most three characters of the extension: "dat" gives ".dat",
    // while "abcd" gives ".abc".
    return baseName + (QStringLiteral(".") + scrambledExt).left(4);
}

QString pictureFileName(const QString& baseName)
{
    return pictureFileName(baseName, PicturesScrambled, PictureExt);
}

// Writes the PNG into memory, then XORs it with the key. decodePicture applies the same XOR to
// undo it, so both sides must use the same key.
QByteArray encodePicture(const QImage& image, bool scrambled, quint8 key)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw PosterError(QStringLiteral("Не удалось записать рисунок PNG"));
    if (scrambled)
        xorBytes(bytes, key);
    return bytes;
}

QByteArray encodePicture(const QImage& image) { return encodePicture(image, PicturesScrambled, PictureKey); }

namespace {

// An empty path from findContentFile means the file was not found. The error names the content
// path that was looked for.
QString locatePicture(const QString& name)
{
    const QString path = findContentFile(name);
    if (path.isEmpty())
        throw PosterError::file(toContentPath(name), QStringLiteral("файл не найден"));
    return path;
}

} // namespace

// The bytes are unscrambled in place, so the caller's array no longer holds the file as read.
// decodePng's NotMine and Damaged results both lead to Qt's reader, whose failure becomes the
// error.
QImage decodePicture(QByteArray& bytes, bool scrambled, quint8 key, const QString& path)
{
    if (scrambled)
        xorBytes(bytes, key);
    PngDecodeResult fast = decodePng(bytes);
    if (fast.status == PngDecodeStatus::Decoded)
        return std::move(fast.image);
    // Other forms, and files the fast path finds damaged, get Qt's reader: it decides as it always has.
    QImage image;
    if (!image.loadFromData(bytes, "PNG"))
        throw PosterError::file(path, QStringLiteral("файл не является рисунком PNG или зашифрован другим ключом"));
    return image;
}

QImage loadPicture(const QString& baseName, bool scrambled, quint8 key, const QString& scrambledExt)
{
    const QString path = locatePicture(pictureFileName(baseName, scrambled, scrambledExt));
    // Declared before the read, so it trims the buffer after decodePicture has finished with it.
    const PictureBufferTrim trim;
    readPictureFile(path, pictureBuffer);
    return decodePicture(pictureBuffer, scrambled, key, path);
}

QImage loadPicture(const QString& baseName, const ReadyPicture& ready)
{
    const QString path = locatePicture(pictureFileName(baseName));
    const PictureBufferTrim trim;
    readPictureFile(path, pictureBuffer);
    // ready sees the bytes before any unscrambling, which is the form the prefetcher keeps for its
    // comparison.
    if (QImage image = ready(pictureBuffer); !image.isNull())
        return image;
    return decodePicture(pictureBuffer, PicturesScrambled, PictureKey, path);
}

PictureFile readPictureApart(const QString& baseName)
{
    const QString path = locatePicture(pictureFileName(baseName));
    PictureFile file;
    readPictureFile(path, file.fileBytes);
    // A scrambled file is unscrambled in a copy (xorBytes detaches it): the bytes as read stay for comparison.
    QByteArray bytes = file.fileBytes;
    file.image = decodePicture(bytes, PicturesScrambled, PictureKey, path);
    return file;
}

// Lets callers check that the shared buffer has shrunk back after a large file.
qsizetype pictureBufferCapacity() { return pictureBuffer.capacity(); }

QImage loadPicture(const QString& baseName)
{
    return loadPicture(baseName, PicturesScrambled, PictureKey, PictureExt);
}
