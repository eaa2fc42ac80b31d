#pragma once
// Reading a picture file whole, with a bound on its size: a file of several hundred megabytes would otherwise be
// read into memory before the decoder could refuse it.

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

inline constexpr qint64 MaxPictureFileSize = qint64(64) * 1024 * 1024;

// The whole file into `buffer`, resized to the file's size. Throws PosterError naming the file when it is larger
// than MaxPictureFileSize (before anything is read), cannot be opened or read, or comes back shorter than its size.
void readPictureFile(const QString& path, QByteArray& buffer);

// The reading step alone: `size` bytes of an open device into `buffer`, with the failures named as above.
void readPictureBytes(QIODevice& device, qint64 size, const QString& path, QByteArray& buffer);

// Decodes a picture file of the content folder the way image boxes load it: by its extension, else by its content.
// Throws PosterError naming the file when it is missing, larger than MaxPictureFileSize or no picture.
QImage readContentPicture(const QString& contentName);
// The decoding step of readContentPicture: the bytes of the file `contentName` names.
QImage decodeContentPicture(const QByteArray& data, const QString& contentName);
