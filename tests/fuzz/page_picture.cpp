// Page pictures, plain and scrambled, through the loader of the poster: its fast PNG decoder must give what Qt's
// reader gives (the same picture, or both refuse) or leave the file to Qt's reader.
#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "core/scrambling.h"
#include "fuzz_target.h"
#include "poster/page_pictures.h"
#include "poster/png_decoder.h"

#include <QColorSpace>

namespace {

void loadAsPagePicture(QByteArrayView input, bool scrambled)
{
    QByteArray file = input.toByteArray();
    QByteArray png = file;
    if (scrambled)
        xorBytes(png, PictureKey);

    QImage loaded;
    bool refused = false;
    try {
        loaded = decodePicture(file, scrambled, PictureKey, QStringLiteral("Pictures/Page1/1.cod"));
    } catch (const PosterError&) {
        refused = true;
    }
    fuzzCheck(refused == loaded.isNull(), "the loader gave no picture and no error");

    const PngDecodeResult fast = decodePng(png);
    if (fast.status != PngDecodeStatus::Decoded)
        return;
    QImage byQt;
    fuzzCheck(byQt.loadFromData(png, "PNG"), "the fast decoder took a file Qt's reader refuses");
    fuzzCheck(fast.image.format() == byQt.format(), "the fast decoder gave another image format than Qt's reader");
    fuzzCheck(fast.image == byQt, "the fast decoder gave other pixels than Qt's reader");
    fuzzCheck(fast.image.colorSpace() == byQt.colorSpace(), "the fast decoder gave another colour space");
    fuzzCheck(fast.image.dotsPerMeterX() == byQt.dotsPerMeterX() && fast.image.dotsPerMeterY() == byQt.dotsPerMeterY(),
              "the fast decoder gave another resolution");
    fuzzCheck(!refused && loaded == byQt, "the loader gave another picture than Qt's reader");
}

} // namespace

POSTER_FUZZ_TARGET(page_picture)
{
    loadAsPagePicture(input, false);
    loadAsPagePicture(input, true);
}
