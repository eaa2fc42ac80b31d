#include "poster/png_decoder.h"

#include <QColorSpace>
#include <QImageReader>
#include <libdeflate.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr uchar Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr quint32 MaxChunkLength = 0x7fffffff;
// libpng's default limit on either side: beyond it Qt's reader refuses the file, so this decoder must not take it.
constexpr quint32 MaxSide = 1'000'000;

constexpr quint32 chunkType(const char (&name)[5])
{
    return quint32(uchar(name[0])) << 24 | quint32(uchar(name[1])) << 16 | quint32(uchar(name[2])) << 8
         | quint32(uchar(name[3]));
}

quint32 readU32(const uchar* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

bool isChunkLetter(quint32 byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

bool isValidChunkType(quint32 type)
{
    return isChunkLetter(type >> 24) && isChunkLetter((type >> 16) & 0xff) && isChunkLetter((type >> 8) & 0xff)
        && isChunkLetter(type & 0xff);
}

bool isCritical(quint32 type) { return ((type >> 24) & 0x20) == 0; }

PngDecodeResult notMine(const char* reason) { return {PngDecodeStatus::NotMine, QImage(), reason}; }
PngDecodeResult damaged(const char* reason) { return {PngDecodeStatus::Damaged, QImage(), reason}; }

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Each row is unfiltered in place (the next row needs it as the row above), then written out as RGB32 or ARGB32
// words. The loops without a dependency on the left pixel run over a length that is a multiple of 16, which
// GCC vectorises even at -O2 (where it vectorises only loops without a scalar remainder), followed by the tail.
// They are kept out of line so the compiler sees the parameters' __restrict: inlined into the row loop, the two
// rows of one buffer look as if they might overlap.

constexpr size_t VectorBlock = 16;

// SSE2, the x86-64 baseline, has no byte shuffle, so GCC vectorises the three-to-four byte step only for SSSE3:
// it builds a second copy for that and picks one when the program loads (an ELF feature, hence the guard).
#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__)
#define POSTER_WITH_SSSE3_COPY __attribute__((target_clones("default", "ssse3")))
#else
#define POSTER_WITH_SSSE3_COPY Q_NEVER_INLINE
#endif

// Qt's RGB32 and ARGB32 hold 0xAARRGGBB in a native word; composing it from bytes keeps either byte order right.
POSTER_WITH_SSSE3_COPY void rgbToRgb32(const uchar* __restrict src, quint32* __restrict dst, size_t width)
{
    const size_t body = width & ~(VectorBlock - 1);
    for (size_t x = 0; x < body; ++x)
        dst[x] = 0xff000000u | quint32(src[3 * x]) << 16 | quint32(src[3 * x + 1]) << 8 | quint32(src[3 * x + 2]);
    for (size_t x = body; x < width; ++x)
        dst[x] = 0xff000000u | quint32(src[3 * x]) << 16 | quint32(src[3 * x + 1]) << 8 | quint32(src[3 * x + 2]);
}

Q_NEVER_INLINE void rgbaToArgb32(const uchar* __restrict src, quint32* __restrict dst, size_t width)
{
    const size_t body = width & ~(VectorBlock - 1);
    for (size_t x = 0; x < body; ++x)
        dst[x] = quint32(src[4 * x + 3]) << 24 | quint32(src[4 * x]) << 16 | quint32(src[4 * x + 1]) << 8
               | quint32(src[4 * x + 2]);
    for (size_t x = body; x < width; ++x)
        dst[x] = quint32(src[4 * x + 3]) << 24 | quint32(src[4 * x]) << 16 | quint32(src[4 * x + 1]) << 8
               | quint32(src[4 * x + 2]);
}

Q_NEVER_INLINE void unfilterUp(uchar* __restrict row, const uchar* __restrict prior, size_t length)
{
    const size_t body = length & ~(VectorBlock - 1);
    for (size_t i = 0; i < body; ++i)
        row[i] = uchar(row[i] + prior[i]);
    for (size_t i = body; i < length; ++i)
        row[i] = uchar(row[i] + prior[i]);
}

// The filters that use the left pixel go pixel by pixel; this runs f(0), ..., f(Bpp - 1) unrolled so the
// channels of the left pixel stay in registers instead of a small array in memory.
template <int Bpp, typename F>
inline void forEachChannel(F&& f)
{
    [&]<size_t... K>(std::index_sequence<K...>) { (f(K), ...); }(std::make_index_sequence<Bpp>{});
}

template <int Bpp>
Q_NEVER_INLINE void unfilterSub(uchar* __restrict row, size_t width)
{
    int a[Bpp];
    forEachChannel<Bpp>([&](size_t k) { a[k] = row[k]; });
    for (size_t x = 1; x < width; ++x) {
        uchar* px = row + x * Bpp;
        forEachChannel<Bpp>([&](size_t k) {
            a[k] = uchar(px[k] + a[k]);
            px[k] = uchar(a[k]);
        });
    }
}

template <int Bpp>
Q_NEVER_INLINE void unfilterAverage(uchar* __restrict row, const uchar* __restrict prior, size_t width)
{
    int a[Bpp];
    forEachChannel<Bpp>([&](size_t k) {
        a[k] = uchar(row[k] + (prior[k] >> 1));
        row[k] = uchar(a[k]);
    });
    for (size_t x = 1; x < width; ++x) {
        uchar* px = row + x * Bpp;
        const uchar* above = prior + x * Bpp;
        forEachChannel<Bpp>([&](size_t k) {
            a[k] = uchar(px[k] + ((a[k] + above[k]) >> 1));
            px[k] = uchar(a[k]);
        });
    }
}

// Whichever of left (a), above (b) and upper left (c) is closest to a + b - c, preferring a, then b. The choices
// are masks, not branches: on detailed pictures a branch here is a coin toss, and compilers turn plain selects
// back into branches when they inline this.
inline int paethPredictor(int a, int b, int c)
{
    const int p = b - c;
    const int q = a - c;
    const int pa = std::abs(p);
    const int pb = std::abs(q);
    const int pc = std::abs(p + q);
    const int takeB = -int(pb < pa);
    const int best = pa ^ ((pa ^ pb) & takeB);
    const int predictor = a ^ ((a ^ b) & takeB);
    const int takeC = -int(pc < best);
    return predictor ^ ((predictor ^ c) & takeC);
}

template <int Bpp>
Q_NEVER_INLINE void unfilterPaeth(uchar* __restrict row, const uchar* __restrict prior, size_t width)
{
    int a[Bpp], c[Bpp];
    forEachChannel<Bpp>([&](size_t k) { // no left neighbour: the predictor is the byte above
        a[k] = uchar(row[k] + prior[k]);
        row[k] = uchar(a[k]);
        c[k] = prior[k];
    });
    for (size_t x = 1; x < width; ++x) {
        uchar* px = row + x * Bpp;
        const uchar* above = prior + x * Bpp;
        bool flatAbove = true;
        forEachChannel<Bpp>([&](size_t k) { flatAbove = flatAbove && above[k] == c[k]; });
        if (flatAbove) {
            // Above equals upper left: the predictor is the left pixel. Drawn pages are mostly such runs, and
            // this branch stays predictable on photographs too, where it is almost never taken.
            forEachChannel<Bpp>([&](size_t k) {
                a[k] = uchar(px[k] + a[k]);
                px[k] = uchar(a[k]);
            });
            continue;
        }
        forEachChannel<Bpp>([&](size_t k) {
            const int b = above[k];
            a[k] = uchar(px[k] + paethPredictor(a[k], b, c[k]));
            px[k] = uchar(a[k]);
            c[k] = b;
        });
    }
}

// `zeros` is one row of zero bytes: the row above the first one.
template <int Bpp>
bool unfilterInto(uchar* inflated, const uchar* zeros, size_t width, size_t height, QImage& image)
{
    const size_t rowBytes = width * Bpp;
    const size_t stride = rowBytes + 1;
    const uchar* prior = zeros;
    uchar* bits = image.bits();
    const size_t bytesPerLine = size_t(image.bytesPerLine());
    for (size_t y = 0; y < height; ++y) {
        uchar* row = inflated + y * stride + 1;
        switch (row[-1]) {
        case 0:
            break;
        case 1:
            unfilterSub<Bpp>(row, width);
            break;
        case 2:
            unfilterUp(row, prior, rowBytes);
            break;
        case 3:
            unfilterAverage<Bpp>(row, prior, width);
            break;
        case 4:
            unfilterPaeth<Bpp>(row, prior, width);
            break;
        default:
            return false;
        }
        auto* line = reinterpret_cast<quint32*>(bits + y * bytesPerLine);
        if constexpr (Bpp == 3)
            rgbToRgb32(row, line, width);
        else
            rgbaToArgb32(row, line, width);
        prior = row;
    }
    return true;
}

struct Ancillary {
    bool palette = false;
    bool srgb = false;
    bool hasResolution = false;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
};

} // namespace

PngDecodeResult decodePng(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const size_t size = size_t(bytes.size());
    if (size < sizeof Signature || std::memcmp(data, Signature, sizeof Signature) != 0)
        return notMine("not a PNG file");

    // IHDR: length, type, 13 bytes of fields, CRC.
    size_t pos = sizeof Signature;
    if (size - pos < 25)
        return damaged("file ends inside the header");
    if (readU32(data + pos + 4) != chunkType("IHDR"))
        return damaged("the first chunk is not the header");
    if (readU32(data + pos) != 13)
        return damaged("header chunk of a wrong length");
    if (libdeflate_crc32(0, data + pos + 4, 17) != readU32(data + pos + 21))
        return damaged("header CRC does not match");
    const uchar* ihdr = data + pos + 8;
    const quint32 width = readU32(ihdr);
    const quint32 height = readU32(ihdr + 4);
    const int bitDepth = ihdr[8];
    const int colourType = ihdr[9];
    if (width == 0 || height == 0 || width > MaxChunkLength || height > MaxChunkLength)
        return damaged("header gives an impossible size");
    if (ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1)
        return damaged("header gives an unknown compression, filter or interlace method");
    if (bitDepth != 8 || (colourType != 2 && colourType != 6))
        return notMine("not 8-bit RGB or RGBA");
    if (ihdr[12] != 0)
        return notMine("interlaced");
    if (width > MaxSide || height > MaxSide || qint64(width) * height > PngDecoderMaxPixels)
        return notMine("larger than this decoder takes");
    // The same limit Qt's reader applies to the picture it allocates, so this decoder takes nothing it refuses.
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes > 0 && qint64(width) * height * 4 > qint64(limitMegabytes) << 20)
        return notMine("over Qt's allocation limit");
    const int bpp = colourType == 2 ? 3 : 4;
    pos += 25;

    // One pass over the chunks: where the image data is, and whether anything asks for more than this decoder does.
    Ancillary extra;
    size_t firstIdat = 0;
    size_t idatBytes = 0;
    int nonEmptyIdats = 0;
    const uchar* onlyIdat = nullptr;
    bool idatSeen = false;
    bool idatEnded = false;
    for (;;) {
        if (size - pos < 12)
            return damaged("file ends before the end chunk");
        const quint32 length = readU32(data + pos);
        const quint32 type = readU32(data + pos + 4);
        if (length > MaxChunkLength || size - pos - 12 < length)
            return damaged("chunk runs past the end of the file");
        if (!isValidChunkType(type))
            return damaged("chunk of an invalid type");
        // Qt's reader refuses a file whose image data or end chunk fails its CRC, and drops an ancillary chunk
        // that does (a resolution or colour space then missing from its picture): such files are its to decide.
        if (libdeflate_crc32(0, data + pos + 4, 4 + size_t(length)) != readU32(data + pos + 8 + length))
            return damaged("chunk CRC does not match");
        const uchar* body = data + pos + 8;
        if (type == chunkType("IDAT")) {
            if (idatEnded)
                return damaged("image data chunks are not consecutive");
            if (!idatSeen)
                firstIdat = pos;
            idatSeen = true;
            idatBytes += length;
            if (length > 0) {
                ++nonEmptyIdats;
                onlyIdat = body;
            }
        } else {
            idatEnded = idatSeen;
            if (type == chunkType("IEND"))
                break;
            if (type == chunkType("IHDR"))
                return damaged("second header chunk");
            if (type == chunkType("PLTE")) {
                // A suggested palette; RGB pixels do not use it.
                if (idatSeen || extra.palette)
                    return damaged("palette after the image data or twice");
                extra.palette = true;
            } else if (type == chunkType("sRGB")) {
                // Qt takes the colour space from the chunks before the image data only.
                if (!idatSeen) {
                    if (extra.srgb || length != 1 || body[0] > 3)
                        return notMine("unusual sRGB chunk");
                    extra.srgb = true;
                }
            } else if (type == chunkType("pHYs")) {
                // The first well-formed one before the image data counts; Qt's reader ignores the rest.
                if (!idatSeen && !extra.hasResolution && length == 9) {
                    extra.hasResolution = true;
                    if (body[8] == 1) { // unit: metre
                        const quint32 x = readU32(body);
                        const quint32 y = readU32(body + 4);
                        if (x > quint32(INT_MAX) || y > quint32(INT_MAX))
                            return notMine("resolution out of range");
                        extra.dotsPerMeterX = int(x);
                        extra.dotsPerMeterY = int(y);
                    }
                }
            } else if (type == chunkType("tRNS") || type == chunkType("gAMA") || type == chunkType("cHRM")
                       || type == chunkType("iCCP") || type == chunkType("oFFs")
                       || type == chunkType("tEXt") || type == chunkType("zTXt") || type == chunkType("iTXt")
                       || type == chunkType("eXIf")) {
                // Transparency, colour spaces, offsets and texts change what Qt's reader gives.
                return notMine("chunk that changes the picture or its metadata");
            } else if (isCritical(type)) {
                return notMine("unknown critical chunk");
            }
        }
        pos += 12 + size_t(length);
    }
    if (idatBytes == 0)
        return damaged("no image data");

    const size_t rowBytes = size_t(width) * size_t(bpp);
    const size_t inflatedSize = size_t(height) * (rowBytes + 1);
    std::unique_ptr<uchar[]> joined;
    std::unique_ptr<uchar[]> inflated;
    std::unique_ptr<uchar[]> zeros;
    try {
        // libdeflate inflates one contiguous stream: chunked image data is joined first (compressed, so small).
        if (nonEmptyIdats > 1) {
            joined = std::make_unique_for_overwrite<uchar[]>(idatBytes);
            size_t at = firstIdat;
            for (size_t filled = 0; filled < idatBytes;) {
                // The walk above found these chunks consecutive and their lengths within the file.
                const size_t length = std::min<size_t>(readU32(data + at), idatBytes - filled);
                std::memcpy(joined.get() + filled, data + at + 8, length);
                filled += length;
                at += 12 + length;
            }
        }
        inflated = std::make_unique_for_overwrite<uchar[]>(inflatedSize);
        zeros = std::make_unique<uchar[]>(rowBytes);
    } catch (const std::bad_alloc&) {
        return notMine("out of memory");
    }
    const uchar* stream = joined ? joined.get() : onlyIdat;
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        return notMine("out of memory");
    switch (libdeflate_zlib_decompress(decompressor.get(), stream, idatBytes, inflated.get(), inflatedSize,
                                       nullptr)) {
    case LIBDEFLATE_SUCCESS:
        break;
    case LIBDEFLATE_SHORT_OUTPUT:
        return damaged("image data shorter than the header says");
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        return damaged("image data longer than the header says");
    default:
        return damaged("image data is not a valid zlib stream");
    }

    QImage image(int(width), int(height), bpp == 3 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull())
        return notMine("out of memory");
    const bool unfiltered = bpp == 3 ? unfilterInto<3>(inflated.get(), zeros.get(), width, height, image)
                                     : unfilterInto<4>(inflated.get(), zeros.get(), width, height, image);
    if (!unfiltered)
        return damaged("row of an unknown filter type");
    if (extra.dotsPerMeterX > 0)
        image.setDotsPerMeterX(extra.dotsPerMeterX);
    if (extra.dotsPerMeterY > 0)
        image.setDotsPerMeterY(extra.dotsPerMeterY);
    if (extra.srgb)
        image.setColorSpace(QColorSpace::SRgb);
    return {PngDecodeStatus::Decoded, std::move(image), ""};
}
