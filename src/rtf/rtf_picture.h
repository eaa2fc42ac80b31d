#pragma once
// Gathers one RTF picture (\pict): its format, its display size and its data, hex-encoded or binary.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

class RtfPicture {
public:
    // A control word inside the picture group (\pngblip, \picwgoalN, ...); others are ignored.
    void controlWord(QByteArrayView word, int parameter);
    void addHexText(QByteArrayView text);
    void addBinary(QByteArrayView data);

    // The decoded picture; null for formats the document cannot show (metafiles, bitmaps) and for broken data.
    QImage image() const;
    // Size in pixels to show an image of the size at: the goal size when given, scaled as asked.
    QSizeF displaySize(QSize imageSize) const;

private:
    enum class Format { Unknown, Png, Jpeg, Unsupported };

    Format format_ = Format::Unknown;
    QByteArray data_;
    int highNibble_ = -1;
    int goalWidth_ = 0; // twips
    int goalHeight_ = 0;
    int scaleX_ = 100; // percent
    int scaleY_ = 100;
};
