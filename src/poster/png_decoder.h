#pragma once
// A fast decoder for the one PNG form the pages use: 8-bit RGB or RGBA, not interlaced. It gives the same QImage
// (format, pixels, colour space, resolution) Qt's reader gives; every other form it hands back as "not mine" so the
// caller can give it to Qt's reader. Plain functions over bytes with no shared state: any thread may call it.

#include <QByteArrayView>
#include <QImage>

enum class PngDecodeStatus {
    Decoded,  // image holds the picture
    NotMine,  // a valid start of a PNG in a form this decoder leaves to Qt's reader (or not a PNG at all)
    Damaged,  // the file breaks the rules this decoder checks; Qt's reader has the last word on it
};

struct PngDecodeResult {
    PngDecodeStatus status = PngDecodeStatus::NotMine;
    QImage image;
    const char* reason = ""; // why not decoded, for tests and diagnostics; a static string
};

// Pictures of more pixels (64 MB as RGB32) are left to Qt's reader, whose own allocation limit then decides.
inline constexpr qint64 PngDecoderMaxPixels = qint64(1) << 24;

PngDecodeResult decodePng(QByteArrayView bytes);
