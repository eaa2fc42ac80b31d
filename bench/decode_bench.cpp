// Decoding alone, on the bytes of every demo picture as they are after reading and unscrambling: the program's
// decoder against Qt's reader and two other decoders. One iteration decodes every picture once, so repetitions
// compare the same work; items per second are pictures per second.

#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/scrambling.h"
#include "poster/page_pictures.h"
#include "poster/png_decoder.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <vector>

#ifdef POSTER_BENCH_SPNG
#include <spng.h>
#endif
#ifdef POSTER_BENCH_STB
#include <stb_image.h>
#endif

namespace {

// Every page picture and the background, read once; empty when the working folder holds no content.
const QList<QByteArray>& demoPictures()
{
    static const QList<QByteArray> pictures = [] {
        QList<QByteArray> all;
        QStringList bases{TestBackgroundBaseName};
        for (int page = 1; page <= PageCount; ++page)
            bases.append(pageBaseName(page));
        for (const QString& base : bases) {
            if (!contentFileExists(pictureFileName(base)))
                return QList<QByteArray>();
            QByteArray bytes = readContentFile(pictureFileName(base));
            if (PicturesScrambled)
                xorBytes(bytes, PictureKey);
            all.append(bytes);
        }
        return all;
    }();
    return pictures;
}

template <typename Decode>
void decodeInTurn(benchmark::State& state, Decode decode)
{
    const QList<QByteArray>& pictures = demoPictures();
    if (pictures.isEmpty()) {
        state.SkipWithError("no demo content in the working folder (run from build/demo)");
        return;
    }
    for (auto _ : state) {
        for (const QByteArray& picture : pictures) {
            if (!decode(picture)) {
                state.SkipWithError("a picture did not decode");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * pictures.size());
}

void BM_DecodeFast(benchmark::State& state)
{
    decodeInTurn(state, [](const QByteArray& png) {
        PngDecodeResult result = decodePng(png);
        benchmark::DoNotOptimize(result.image.constBits());
        return result.status == PngDecodeStatus::Decoded;
    });
}
BENCHMARK(BM_DecodeFast)->Name("Decode/Fast")->Unit(benchmark::kMillisecond);

void BM_DecodeQt(benchmark::State& state)
{
    decodeInTurn(state, [](const QByteArray& png) {
        QImage image;
        const bool loaded = image.loadFromData(png, "PNG");
        benchmark::DoNotOptimize(image.constBits());
        return loaded;
    });
}
BENCHMARK(BM_DecodeQt)->Name("Decode/Qt")->Unit(benchmark::kMillisecond);

#ifdef POSTER_BENCH_SPNG
// Checksums off (the image data's Adler-32 and every chunk CRC), to RGBA: its fastest comparable use.
void BM_DecodeSpng(benchmark::State& state)
{
    std::vector<unsigned char> out;
    decodeInTurn(state, [&out](const QByteArray& png) {
        spng_ctx* ctx = spng_ctx_new(SPNG_CTX_IGNORE_ADLER32);
        spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
        size_t size = 0;
        bool decoded = spng_set_png_buffer(ctx, png.constData(), size_t(png.size())) == 0
                    && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
        if (decoded) {
            out.resize(size);
            decoded = spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, 0) == 0;
            benchmark::DoNotOptimize(out.data());
        }
        spng_ctx_free(ctx);
        return decoded;
    });
}
BENCHMARK(BM_DecodeSpng)->Name("Decode/Spng")->Unit(benchmark::kMillisecond);
#endif

#ifdef POSTER_BENCH_STB
void BM_DecodeStb(benchmark::State& state)
{
    decodeInTurn(state, [](const QByteArray& png) {
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.constData()),
                                                      int(png.size()), &width, &height, &channels, 4);
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
        return pixels != nullptr;
    });
}
BENCHMARK(BM_DecodeStb)->Name("Decode/Stb")->Unit(benchmark::kMillisecond);
#endif

} // namespace
