#pragma once
// The page catalogue and the loading of page and background pictures, plain or XOR-scrambled PNG.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

inline constexpr int PageCount = 57;
// Every page picture fills the poster area exactly.
inline constexpr QSize PosterSize{1280, 748};
inline const QString TestBackgroundBaseName = QStringLiteral("Pictures\\KIM\\KIM_BackGround");

// Base name of the picture of page 1..57, e.g. "Pictures\Page1\1"; throws PosterError for any other number.
QString pageBaseName(int state);

// The file name of a picture: base name plus ".png", or plus "." and the scrambled extension cut to 4 characters.
QString pictureFileName(const QString& baseName, bool scrambled, const QString& scrambledExt);
// The same by the built-in settings.
QString pictureFileName(const QString& baseName);

// A picture as the bytes of its file: PNG, XOR-scrambled when asked (by default as the built-in settings say).
QByteArray encodePicture(const QImage& image, bool scrambled, quint8 key);
QByteArray encodePicture(const QImage& image);

// What the shared load buffer keeps between loads; a larger file grows it only while it is loaded.
inline constexpr qsizetype PictureBufferSize = 2'500'000;
qsizetype pictureBufferCapacity();

// Reads and decodes one picture by the built-in settings; throws PosterError naming the file on failure, and for a
// file larger than MaxPictureFileSize (core/picture_file.h) before reading it.
QImage loadPicture(const QString& baseName);
// The same with the form and key given, for the content tool.
QImage loadPicture(const QString& baseName, bool scrambled, quint8 key, const QString& scrambledExt);
// The decoding step of loadPicture: the bytes of a picture file, unscrambled in place when scrambled. Throws
// PosterError naming `path` when they are no PNG.
QImage decodePicture(QByteArray& bytes, bool scrambled, quint8 key, const QString& path);

// A page change's load: reads the file into the shared buffer like loadPicture, then offers the file's bytes as read
// to `ready`; a picture it gives back (decoded earlier from exactly those bytes) is shown as it is, a null one
// lets the bytes be decoded as always. Failures are those of loadPicture.
using ReadyPicture = std::function<QImage(QByteArrayView fileBytes)>;
QImage loadPicture(const QString& baseName, const ReadyPicture& ready);

// A picture read and decoded in buffers of its own, never the shared one, so any thread may call it: the bytes of
// the file as read (scrambled when the pictures are) and the picture. Throws PosterError as loadPicture does.
struct PictureFile {
    QByteArray fileBytes;
    QImage image;
};
PictureFile readPictureApart(const QString& baseName);
