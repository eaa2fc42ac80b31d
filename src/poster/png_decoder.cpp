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

// Why this decoder gives a file back; no reason while the decoding goes on.
struct Refusal {
    PngDecodeStatus status = PngDecodeStatus::Decoded;
    const char* reason = nullptr;

    explicit operator bool() const { return reason != nullptr; }
    PngDecodeResult result() const { return {status, QImage(), reason}; }
};

Refusal notMine(const char* reason) { return {PngDecodeStatus::NotMine, reason}; }
Refusal damaged(const char* reason) { return {PngDecodeStatus::Damaged, reason}; }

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

struct PngBytes {
    const uchar* data;
    size_t size;
};

// The header chunk: length, type, 13 bytes of fields, CRC.
constexpr size_t HeaderChunkSize = 25;
constexpr size_t FirstChunkAfterHeader = sizeof Signature + HeaderChunkSize;

struct PngHeader {
    Refusal refusal;
    quint32 width = 0;
    quint32 height = 0;
    int bpp = 0; // bytes per pixel: 3 for RGB, 4 for RGBA

    size_t rowBytes() const { return size_t(width) * size_t(bpp); }
};

// The header's fields: whether they make sense, and whether they describe a picture this decoder takes.
Refusal checkHeaderFields(const uchar* fields)
{
    const quint32 width = readU32(fields);
    const quint32 height = readU32(fields + 4);
    const int bitDepth = fields[8];
    const int colourType = fields[9];
    if (width == 0 || height == 0 || width > MaxChunkLength || height > MaxChunkLength)
        return damaged("header gives an impossible size");
    if (fields[10] != 0 || fields[11] != 0 || fields[12] > 1)
        return damaged("header gives an unknown compression, filter or interlace method");
    if (bitDepth != 8 || (colourType != 2 && colourType != 6))
        return notMine("not 8-bit RGB or RGBA");
    if (fields[12] != 0)
        return notMine("interlaced");
    if (width > MaxSide || height > MaxSide || qint64(width) * height > PngDecoderMaxPixels)
        return notMine("larger than this decoder takes");
    // The same limit Qt's reader applies to the picture it allocates, so this decoder takes nothing it refuses.
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes > 0 && qint64(width) * height * 4 > qint64(limitMegabytes) << 20)
        return notMine("over Qt's allocation limit");
    return {};
}

PngHeader readHeader(PngBytes png)
{
    if (png.size < sizeof Signature || std::memcmp(png.data, Signature, sizeof Signature) != 0)
        return {notMine("not a PNG file")};
    const uchar* chunk = png.data + sizeof Signature;
    if (png.size - sizeof Signature < HeaderChunkSize)
        return {damaged("file ends inside the header")};
    if (readU32(chunk + 4) != chunkType("IHDR"))
        return {damaged("the first chunk is not the header")};
    if (readU32(chunk) != 13)
        return {damaged("header chunk of a wrong length")};
    if (libdeflate_crc32(0, chunk + 4, 17) != readU32(chunk + 21))
        return {damaged("header CRC does not match")};
    const uchar* fields = chunk + 8;
    if (const Refusal refusal = checkHeaderFields(fields))
        return {refusal};
    return {{}, readU32(fields), readU32(fields + 4), fields[9] == 2 ? 3 : 4};
}

struct Chunk {
    Refusal refusal;
    quint32 type = 0;
    quint32 length = 0;
    const uchar* body = nullptr;
};

// The chunk at pos, once it ends within the file and has a valid type and a matching CRC.
Chunk readChunk(PngBytes png, size_t pos)
{
    if (png.size - pos < 12)
        return {damaged("file ends before the end chunk")};
    const quint32 length = readU32(png.data + pos);
    const quint32 type = readU32(png.data + pos + 4);
    if (length > MaxChunkLength || png.size - pos - 12 < length)
        return {damaged("chunk runs past the end of the file")};
    if (!isValidChunkType(type))
        return {damaged("chunk of an invalid type")};
    // Qt's reader refuses a file whose image data or end chunk fails its CRC, and drops an ancillary chunk
    // that does (a resolution or colour space then missing from its picture): such files are its to decide.
    if (libdeflate_crc32(0, png.data + pos + 4, 4 + size_t(length)) != readU32(png.data + pos + 8 + length))
        return {damaged("chunk CRC does not match")};
    return {{}, type, length, png.data + pos + 8};
}

// What the chunks other than the image data ask of the picture.
struct Ancillary {
    bool palette = false;
    bool srgb = false;
    bool hasResolution = false;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
};

// The first well-formed pHYs chunk before the image data counts; Qt's reader ignores the rest.
Refusal noteResolution(const Chunk& chunk, bool idatSeen, Ancillary& extra)
{
    if (idatSeen || extra.hasResolution || chunk.length != 9)
        return {};
    extra.hasResolution = true;
    if (chunk.body[8] != 1) // a unit other than the metre gives no resolution
        return {};
    const quint32 x = readU32(chunk.body);
    const quint32 y = readU32(chunk.body + 4);
    if (x > quint32(INT_MAX) || y > quint32(INT_MAX))
        return notMine("resolution out of range");
    extra.dotsPerMeterX = int(x);
    extra.dotsPerMeterY = int(y);
    return {};
}

// Transparency, colour spaces, offsets and texts change what Qt's reader gives.
bool changesPicture(quint32 type)
{
    return type == chunkType("tRNS") || type == chunkType("gAMA") || type == chunkType("cHRM")
        || type == chunkType("iCCP") || type == chunkType("oFFs") || type == chunkType("tEXt")
        || type == chunkType("zTXt") || type == chunkType("iTXt") || type == chunkType("eXIf");
}

// A chunk other than the image data and the end chunk.
Refusal noteOtherChunk(const Chunk& chunk, bool idatSeen, Ancillary& extra)
{
    const quint32 type = chunk.type;
    if (type == chunkType("IHDR"))
        return damaged("second header chunk");
    if (type == chunkType("PLTE")) {
        // A suggested palette; RGB pixels do not use it.
        if (idatSeen || extra.palette)
            return damaged("palette after the image data or twice");
        extra.palette = true;
        return {};
    }
    if (type == chunkType("sRGB")) {
        // Qt takes the colour space from the chunks before the image data only.
        if (idatSeen)
            return {};
        if (extra.srgb || chunk.length != 1 || chunk.body[0] > 3)
            return notMine("unusual sRGB chunk");
        extra.srgb = true;
        return {};
    }
    if (type == chunkType("pHYs"))
        return noteResolution(chunk, idatSeen, extra);
    if (changesPicture(type))
        return notMine("chunk that changes the picture or its metadata");
    if (isCritical(type))
        return notMine("unknown critical chunk");
    return {};
}

struct ChunkScan {
    Refusal refusal;
    size_t firstIdat = 0; // where the first image data chunk starts
    size_t idatBytes = 0; // compressed bytes of all image data chunks
    int nonEmptyIdats = 0;
    const uchar* onlyIdat = nullptr; // the data of the last non-empty one: all of it when it is the only one
    Ancillary extra{};
};

// One pass over the chunks after the header: where the image data is, and whether anything asks for more than this
// decoder does.
ChunkScan scanChunks(PngBytes png)
{
    ChunkScan scan;
    bool idatSeen = false;
    bool idatEnded = false;
    for (size_t pos = FirstChunkAfterHeader;;) {
        const Chunk chunk = readChunk(png, pos);
        if (chunk.refusal)
            return {chunk.refusal};
        if (chunk.type == chunkType("IDAT")) {
            if (idatEnded)
                return {damaged("image data chunks are not consecutive")};
            if (!idatSeen)
                scan.firstIdat = pos;
            idatSeen = true;
            scan.idatBytes += chunk.length;
            if (chunk.length > 0) {
                ++scan.nonEmptyIdats;
                scan.onlyIdat = chunk.body;
            }
        } else {
            idatEnded = idatSeen;
            if (chunk.type == chunkType("IEND"))
                break;
            if (const Refusal refusal = noteOtherChunk(chunk, idatSeen, scan.extra))
                return {refusal};
        }
        pos += 12 + size_t(chunk.length);
    }
    if (scan.idatBytes == 0)
        return {damaged("no image data")};
    return scan;
}

// libdeflate inflates one contiguous stream: chunked image data is joined first (compressed, so small).
void joinImageData(PngBytes png, const ChunkScan& scan, uchar* joined)
{
    size_t at = scan.firstIdat;
    for (size_t filled = 0; filled < scan.idatBytes;) {
        // The scan found these chunks consecutive and their lengths within the file.
        const size_t length = std::min<size_t>(readU32(png.data + at), scan.idatBytes - filled);
        std::memcpy(joined + filled, png.data + at + 8, length);
        filled += length;
        at += 12 + length;
    }
}

// Each row is its filter type byte and the row's filtered bytes. The row of zeros is the row above the first one,
// allocated with the rows so that nothing is inflated when memory runs out.
struct InflatedRows {
    Refusal refusal;
    std::unique_ptr<uchar[]> rows{};
    std::unique_ptr<uchar[]> zeros{};
};

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

InflatedRows inflateImageData(PngBytes png, const PngHeader& header, const ChunkScan& scan)
{
    const size_t inflatedSize = size_t(header.height) * (header.rowBytes() + 1);
    InflatedRows inflated;
    std::unique_ptr<uchar[]> joined;
    try {
        if (scan.nonEmptyIdats > 1) {
            joined = std::make_unique_for_overwrite<uchar[]>(scan.idatBytes);
            joinImageData(png, scan, joined.get());
        }
        inflated.rows = std::make_unique_for_overwrite<uchar[]>(inflatedSize);
        inflated.zeros = std::make_unique<uchar[]>(header.rowBytes());
    } catch (const std::bad_alloc&) {
        return {notMine("out of memory")};
    }
    const uchar* stream = joined ? joined.get() : scan.onlyIdat;
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        return {notMine("out of memory")};
    switch (libdeflate_zlib_decompress(decompressor.get(), stream, scan.idatBytes, inflated.rows.get(),
                                       inflatedSize, nullptr)) {
    case LIBDEFLATE_SUCCESS:
        return inflated;
    case LIBDEFLATE_SHORT_OUTPUT:
        return {damaged("image data shorter than the header says")};
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        return {damaged("image data longer than the header says")};
    default:
        return {damaged("image data is not a valid zlib stream")};
    }
}

PngDecodeResult unfilterToImage(const PngHeader& header, InflatedRows& inflated, const Ancillary& extra)
{
    QImage image(int(header.width), int(header.height),
                 header.bpp == 3 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull())
        return notMine("out of memory").result();
    uchar* rows = inflated.rows.get();
    const uchar* zeros = inflated.zeros.get();
    const bool unfiltered = header.bpp == 3 ? unfilterInto<3>(rows, zeros, header.width, header.height, image)
                                            : unfilterInto<4>(rows, zeros, header.width, header.height, image);
    if (!unfiltered)
        return damaged("row of an unknown filter type").result();
    if (extra.dotsPerMeterX > 0)
        image.setDotsPerMeterX(extra.dotsPerMeterX);
    if (extra.dotsPerMeterY > 0)
        image.setDotsPerMeterY(extra.dotsPerMeterY);
    if (extra.srgb)
        image.setColorSpace(QColorSpace::SRgb);
    return {PngDecodeStatus::Decoded, std::move(image), ""};
}

} // namespace

PngDecodeResult decodePng(QByteArrayView bytes)
{
    const PngBytes png{reinterpret_cast<const uchar*>(bytes.data()), size_t(bytes.size())};
    const PngHeader header = readHeader(png);
    if (header.refusal)
        return header.refusal.result();
    const ChunkScan scan = scanChunks(png);
    if (scan.refusal)
        return scan.refusal.result();
    InflatedRows inflated = inflateImageData(png, header, scan);
    if (inflated.refusal)
        return inflated.refusal.result();
    return unfilterToImage(header, inflated, scan.extra);
}
