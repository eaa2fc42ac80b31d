/*
 * Builds PNG files byte by byte for decoder tests, with every header field, row filter and chunk
 * boundary set by the caller. PngWriter::png() runs a fixed pipeline. rowSamples() supplies the
 * raw bytes, either the caller's or generated ones. imageData() prefixes each row with its filter
 * byte and filters it, or lays out Adam7 pass rows. zlibCompressed() compresses that, and
 * png(stream) wraps the stream in signature, IHDR, the caller's extra chunks, the IDAT pieces and
 * IEND. The free functions are also usable alone for hand-built faulty files.
 */
#include "png_writer.h"

#include <QtEndian>
#include <cstdlib>
#include <libdeflate.h>
#include <memory>
#include <stdexcept>

namespace {

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Ties go to a first, then b, because of the <= tests; e.g. a=10, b=20, c=15 gives p=15, pa=5,
// pb=5, pc=0, so c wins.
int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// The filter step as the format defines it, byte by byte: the reference the decoder's faster forms must match.
QByteArray filterRow(int filter, const uchar* row, const uchar* prior, int length, int bpp)
{
    // Bytes left of the row start count as 0, and so does the whole prior row when prior is null
    // (the first row).
    QByteArray out(length, '\0');
    for (int i = 0; i < length; ++i) {
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = prior ? prior[i] : 0;
        const int c = prior && i >= bpp ? prior[i - bpp] : 0;
        int predicted = 0;
        switch (filter) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        // Integer division floors, so a=3, b=4 predicts 3.
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = paeth(a, b, c); break;
        // Filter 0 and any unknown filter number predict 0, so the row is copied unchanged.
        default: break;
        }
        // The difference wraps modulo 256, e.g. 5 - 10 gives 251.
        out[i] = char(uchar(row[i] - predicted));
    }
    return out;
}

} // namespace

QByteArray pngChunk(const char* type, const QByteArray& body)
{
    // type must point at four readable bytes; the CRC covers type and body but not the length
    // field.
    const QByteArray typed = QByteArray(type, 4) + body;
    return bigEndian(quint32(body.size())) + typed
         + bigEndian(libdeflate_crc32(0, typed.constData(), size_t(typed.size())));
}

QByteArray headerBody(quint32 width, quint32 height, int bitDepth, int colourType, int interlace)
{
    // The two zero bytes are the compression and filter method fields, the only values the PNG
    // standard defines.
    return bigEndian(width) + bigEndian(height) + char(bitDepth) + char(colourType) + '\0' + '\0' + char(interlace);
}

QByteArray zlibCompressed(const QByteArray& bytes)
{
    // The deleter frees the compressor on every exit, including the throw below.
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(6), libdeflate_free_compressor);
    // The buffer is sized by libdeflate's worst-case bound, then shrunk to the real size; a return
    // of 0 means the data did not fit.
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor.get(), size_t(bytes.size()))), '\0');
    const size_t size = libdeflate_zlib_compress(compressor.get(), bytes.constData(), size_t(bytes.size()),
                                                 out.data(), size_t(out.size()));
    if (size == 0)
        throw std::runtime_error("zlib compression failed");
    out.resize(qsizetype(size));
    return out;
}

QByteArray testSamples(int width, int height, int bytesPerPixel, quint32 seed)
{
    QByteArray samples(qsizetype(width) * height * bytesPerPixel, '\0');
    // The same seed always yields the same picture, since the noise is the only random part.
    quint32 state = seed * 2654435761u + 1;
    auto random = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uchar* pixel = reinterpret_cast<uchar*>(samples.data()) + (qsizetype(y) * width + x) * bytesPerPixel;
            // Regions are diagonal bands of 7×5 pixel cells; e.g. x=10, y=3 gives (1+0)%4 = 1, the
            // stripes.
            const int region = (x / 7 + y / 5) % 4;
            for (int k = 0; k < bytesPerPixel; ++k) {
                int value = 0;
                switch (region) {
                case 0: value = (x / 7 * 40 + y / 5 * 90 + k * 70) & 0xff; break; // flat block
                case 1: value = (x / 3 * 50 + k * 30) & 0xff; break;              // vertical stripes
                case 2: value = (x * 7 + y * 3 + k * 50) & 0xff; break;           // gradient
                // random() is drawn only for noise pixels, so the sequence depends on the scan
                // order.
                default: value = int(random() & 0xff); break;                     // noise
                }
                pixel[k] = uchar(value);
            }
            // For four-byte pixels the last sample is computed, advancing the noise, then replaced
            // by the running pixel index modulo 256.
            if (bytesPerPixel == 4)
                pixel[3] = uchar((x + y * width) & 0xff);
        }
    }
    return samples;
}

int PngWriter::bytesPerPixel() const
{
    static constexpr int Channels[] = {1, 0, 3, 1, 2, 0, 4};
    const int bits = Channels[colourType] * bitDepth;
    // Sub-byte pixels still step by one byte in filtering; e.g. colour type 2 at depth 8 gives 24
    // bits, so 3 bytes.
    return bits < 8 ? 1 : bits / 8;
}

QByteArray PngWriter::rowSamples() const
{
    if (!samples.isEmpty())
        return samples;
    // Without caller samples the seed comes from the size alone, so equal sizes give equal
    // pictures.
    return testSamples(width, height, bytesPerPixel(), quint32(width * 31 + height));
}

QByteArray PngWriter::imageData() const
{
    static constexpr int Channels[] = {1, 0, 3, 1, 2, 0, 4};
    const QByteArray all = rowSamples();
    const int bpp = bytesPerPixel();
    // Rounds bits up to whole bytes, e.g. width 5, one channel, depth 1 gives 1 byte.
    const int rowBytes = (width * Channels[colourType] * bitDepth + 7) / 8;
    QByteArray data;
    if (interlaced) {
        // Adam7 for whole-byte pixels: pass rows of the pixels each pass takes, each unfiltered.
        static constexpr int Passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& pass : Passes) {
            // A pass whose first column lies beyond the width adds no rows at all; the row loop
            // already skips passes starting below the height.
            if (pass[0] >= width)
                continue;
            for (int y = pass[1]; y < height; y += pass[3]) {
                data += '\0';
                // Pixels are read at width*bpp per source row, so this path needs whole-byte
                // pixels.
                for (int x = pass[0]; x < width; x += pass[2])
                    data += all.mid((qsizetype(y) * width + x) * bpp, bpp);
            }
        }
        return data;
    }
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(all.constData()) + qsizetype(y) * rowBytes;
        // The filter number is written as chosen, even outside 0–4, while its bytes are left
        // unfiltered by filterRow.
        const int filter = filterOfRow(y);
        data += char(filter);
        data += filterRow(filter, row, y > 0 ? row - rowBytes : nullptr, rowBytes, bpp);
    }
    return data;
}

QByteArray PngWriter::png(const QByteArray& zlibStream) const
{
    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    file += pngChunk("IHDR", headerBody(quint32(width), quint32(height), bitDepth, colourType, interlaced ? 1 : 0));
    for (const QByteArray& chunk : chunksBeforeData)
        file += chunk;
    // Ceiling division; e.g. 10 bytes in 3 chunks gives parts of 4, 4 and 2, and with fewer bytes
    // than chunks the last parts come out empty.
    const qsizetype part = (zlibStream.size() + dataChunks - 1) / dataChunks;
    for (int i = 0; i < dataChunks; ++i) {
        // The empty chunk goes just before piece dataChunks/2, so it sits between data-bearing
        // chunks when there are two or more.
        if (emptyDataChunkInMiddle && i == dataChunks / 2)
            file += pngChunk("IDAT", QByteArray());
        file += pngChunk("IDAT", zlibStream.mid(i * part, part));
    }
    for (const QByteArray& chunk : chunksAfterData)
        file += chunk;
    file += pngChunk("IEND", QByteArray());
    return file;
}
