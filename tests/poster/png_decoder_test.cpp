// The fast decoder against Qt's reader: the same picture for every form it takes, "not mine" for every form it
// leaves to Qt, and the loader's error (never a crash) for damaged files.

#include "png_writer.h"

#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/poster_error.h"
#include "core/scrambling.h"
#include "poster/page_pictures.h"
#include "poster/png_decoder.h"
#include "support/content_fixture.h"

#include <QColorSpace>
#include <QDir>
#include <QtEndian>
#include <QImageReader>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Qt's operator== ignores the unused byte of RGB32, which the widget still copies: compare the bytes themselves.
void expectSamePicture(const QImage& actual, const QImage& expected)
{
    ASSERT_FALSE(expected.isNull());
    ASSERT_FALSE(actual.isNull());
    ASSERT_EQ(actual.format(), expected.format());
    ASSERT_EQ(actual.size(), expected.size());
    // Width times bits per pixel over eight gives the pixel bytes of a row, without any padding at
    // its end; for 37 pixels of RGB32 that is 148 bytes.
    const qsizetype rowBytes = qsizetype(expected.width()) * expected.depth() / 8;
    for (int y = 0; y < expected.height(); ++y)
        ASSERT_EQ(std::memcmp(actual.constScanLine(y), expected.constScanLine(y), size_t(rowBytes)), 0)
            << "row " << y;
    // The metadata must match as well: colour space, resolution, offset and text keys.
    EXPECT_EQ(actual.colorSpace(), expected.colorSpace());
    EXPECT_EQ(actual.dotsPerMeterX(), expected.dotsPerMeterX());
    EXPECT_EQ(actual.dotsPerMeterY(), expected.dotsPerMeterY());
    EXPECT_EQ(actual.offset(), expected.offset());
    EXPECT_EQ(actual.textKeys(), expected.textKeys());
}

// Qt's own PNG reader, the reference that every test compares against.
QImage qtPicture(const QByteArray& png) { return QImage::fromData(png, "PNG"); }

// What the program's loader gives for these bytes as a plain picture file.
QImage loadedAsPage(const QByteArray& png)
{
    ContentFolder folder;
    folder.write(QStringLiteral("P\\page.png"), png);
    // Not scrambled and key 0, so the extension argument plays no part in the path.
    return loadPicture(QStringLiteral("P\\page"), false, 0, QStringLiteral("cod"));
}

QByteArray be32(quint32 value)
{
    // Four bytes in network order, as PNG stores its numbers.
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The nine-byte body: horizontal and vertical pixels per unit, then the unit byte.
QByteArray resolutionChunk(quint32 x, quint32 y, int unit) { return pngChunk("pHYs", be32(x) + be32(y) + char(unit)); }

struct FormCase {
    const char* name;
    PngWriter writer;
};

// Makes gtest print a row by its name instead of its bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// A writer for a picture of the given size and PNG colour type, which picks each row's filter from
// its row number.
PngWriter form(int width, int height, int colourType, std::function<int(int)> filterOfRow)
{
    PngWriter writer;
    writer.width = width;
    writer.height = height;
    writer.colourType = colourType;
    writer.filterOfRow = std::move(filterOfRow);
    return writer;
}

// The same filter for every row.
auto filter(int type) { return [type](int) { return type; }; }
// Rows cycle through the five filter types 0 to 4.
int everyFilterInTurn(int row) { return row % 5; }

// Spreads the image data over the given number of IDAT chunks, optionally with an empty one in the
// middle.
PngWriter withChunks(PngWriter writer, int chunks, bool emptyInMiddle)
{
    writer.dataChunks = chunks;
    writer.emptyDataChunkInMiddle = emptyInMiddle;
    return writer;
}

// Adds one extra chunk ahead of the image data.
PngWriter withBefore(PngWriter writer, QByteArray chunk)
{
    writer.chunksBeforeData.append(std::move(chunk));
    return writer;
}

// Adds one extra chunk after the image data.
PngWriter withAfter(PngWriter writer, QByteArray chunk)
{
    writer.chunksAfterData.append(std::move(chunk));
    return writer;
}

// ---- Forms the decoder takes: its picture is Qt's, and so is the loader's.

class FastForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(FastForm, GivesQtsPicture)
{
    // The decoder must accept every row, and both its picture and the loader's must equal Qt's.
    const QByteArray png = GetParam().writer.png();
    const PngDecodeResult result = decodePng(png);
    ASSERT_EQ(result.status, PngDecodeStatus::Decoded) << result.reason;
    const QImage expected = qtPicture(png);
    expectSamePicture(result.image, expected);
    expectSamePicture(loadedAsPage(png), expected);
}

// Colour type 2 is RGB and 6 is RGBA. The rows cover odd widths, single pixels, rows and columns,
// every filter, page-sized pictures and several ways of splitting the data.
INSTANTIATE_TEST_SUITE_P(
    PngDecoder, FastForm,
    ::testing::Values(
        FormCase{"RgbFilterNone", form(37, 23, 2, filter(0))}, FormCase{"RgbFilterSub", form(37, 23, 2, filter(1))},
        FormCase{"RgbFilterUp", form(37, 23, 2, filter(2))},
        FormCase{"RgbFilterAverage", form(37, 23, 2, filter(3))},
        FormCase{"RgbFilterPaeth", form(37, 23, 2, filter(4))},
        FormCase{"RgbaFilterNone", form(29, 19, 6, filter(0))}, FormCase{"RgbaFilterSub", form(29, 19, 6, filter(1))},
        FormCase{"RgbaFilterUp", form(29, 19, 6, filter(2))},
        FormCase{"RgbaFilterAverage", form(29, 19, 6, filter(3))},
        FormCase{"RgbaFilterPaeth", form(29, 19, 6, filter(4))},
        FormCase{"RgbOnePixel", form(1, 1, 2, filter(4))}, FormCase{"RgbaOnePixel", form(1, 1, 6, filter(3))},
        FormCase{"RgbOneColumn", form(1, 40, 2, everyFilterInTurn)},
        FormCase{"RgbOneRow", form(41, 1, 2, filter(4))},
        FormCase{"RgbOddWidthEveryFilter", form(17, 15, 2, everyFilterInTurn)},
        FormCase{"RgbaOddWidthEveryFilter", form(33, 15, 6, everyFilterInTurn)},
        FormCase{"RgbPageSizeEveryFilter", form(1280, 748, 2, everyFilterInTurn)},
        FormCase{"RgbaPageSizePaeth", form(1280, 748, 6, filter(4))},
        FormCase{"SeveralDataChunks", withChunks(form(64, 48, 2, everyFilterInTurn), 7, false)},
        FormCase{"EmptyDataChunkInTheMiddle", withChunks(form(64, 48, 2, everyFilterInTurn), 4, true)},
        FormCase{"OneByteDataChunks", withChunks(form(6, 5, 2, everyFilterInTurn), 70, false)},
        FormCase{"ResolutionInMetres", withBefore(form(20, 10, 2, filter(4)), resolutionChunk(5906, 2953, 1))},
        FormCase{"ResolutionWithoutUnit", withBefore(form(20, 10, 2, filter(4)), resolutionChunk(3, 1, 0))},
        FormCase{"StandardColourSpace", withBefore(form(20, 10, 6, filter(2)), pngChunk("sRGB", QByteArray(1, '\0')))},
        FormCase{"SuggestedPalette", withBefore(form(20, 10, 2, filter(1)), pngChunk("PLTE", QByteArray(6, '\x40')))},
        FormCase{"UnknownAncillaryChunks",
                 withAfter(withBefore(form(20, 10, 2, filter(3)), pngChunk("prVt", "x")), pngChunk("tIME", "1234567"))}),
    [](const auto& row) { return std::string(row.param.name); });

struct InFolder {
    // previous is declared before entered and so is initialised first, which records the folder
    // before setCurrent changes it.
    explicit InFolder(const QString& path) : entered(QDir::setCurrent(path)) {}
    // Restores the folder even when an ASSERT leaves the test early.
    ~InFolder() { QDir::setCurrent(previous); }
    const QString previous = QDir::currentPath();
    const bool entered;
};

TEST(PngDecoder, EveryDemoPageAndTheBackgroundIsDecodedAsQtDecodesIt)
{
    // Content paths are relative, so the demo folder becomes the current one.
    const InFolder demo(QStringLiteral(POSTER_DEMO_DIR));
    ASSERT_TRUE(demo.entered) << "run `make demo` first";
    QStringList bases{TestBackgroundBaseName};
    for (int page = 1; page <= PageCount; ++page)
        bases.append(pageBaseName(page));
    for (const QString& base : bases) {
        SCOPED_TRACE(base.toStdString());
        QByteArray bytes = readContentFile(pictureFileName(base));
        // Unscrambled here when the settings say pictures are scrambled, so decodePng and Qt both
        // see a plain PNG.
        if (PicturesScrambled)
            xorBytes(bytes, PictureKey);
        const PngDecodeResult result = decodePng(bytes);
        ASSERT_EQ(result.status, PngDecodeStatus::Decoded) << result.reason;
        const QImage expected = qtPicture(bytes);
        expectSamePicture(result.image, expected);
        // The loader's result for the same page must match Qt's too.
        expectSamePicture(loadPicture(base), expected);
    }
}

// ---- Forms left to Qt's reader: the decoder says so, and the loader still gives Qt's picture.

class QtForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(QtForm, IsLeftToQtsReader)
{
    const QByteArray png = GetParam().writer.png();
    const PngDecodeResult result = decodePng(png);
    // NotMine comes without an image; the loader must still return Qt's picture.
    EXPECT_EQ(result.status, PngDecodeStatus::NotMine) << result.reason;
    EXPECT_TRUE(result.image.isNull());
    expectSamePicture(loadedAsPage(png), qtPicture(png));
}

PngWriter paletteForm()
{
    // Colour type 3 with a full 256-entry palette; i * 7 wraps when stored in a char.
    PngWriter writer = form(21, 13, 3, filter(0));
    QByteArray palette;
    for (int i = 0; i < 256; ++i) {
        palette += char(i);
        palette += char(255 - i);
        palette += char(i * 7);
    }
    writer.chunksBeforeData.append(pngChunk("PLTE", palette));
    return writer;
}

PngWriter sixteenBitForm(int colourType)
{
    PngWriter writer = form(19, 11, colourType, everyFilterInTurn);
    // Sixteen bits per channel, for colour type 2 or 6.
    writer.bitDepth = 16;
    return writer;
}

PngWriter interlacedForm()
{
    PngWriter writer = form(23, 17, 2, filter(0));
    // An interlaced picture of colour type 2.
    writer.interlaced = true;
    return writer;
}

QByteArray colourProfileChunk()
{
    // The iCCP body: a profile name, its zero terminator, compression method 0, then the
    // zlib-compressed ICC profile of Display P3.
    return pngChunk("iCCP", QByteArray("profile") + '\0' + '\0'
                                + zlibCompressed(QColorSpace(QColorSpace::DisplayP3).iccProfile()));
}

// Each row uses a colour type, bit depth, interlacing or ancillary chunk that the decoder leaves
// to Qt, including text placed before and after the image data.
INSTANTIATE_TEST_SUITE_P(
    PngDecoder, QtForm,
    ::testing::Values(
        FormCase{"Palette", paletteForm()}, FormCase{"Grey", form(21, 13, 0, everyFilterInTurn)},
        FormCase{"GreyWithAlpha", form(21, 13, 4, everyFilterInTurn)},
        FormCase{"Rgb16Bit", sixteenBitForm(2)}, FormCase{"Rgba16Bit", sixteenBitForm(6)},
        FormCase{"Interlaced", interlacedForm()},
        FormCase{"TransparentColourOnRgb",
                 withBefore(form(21, 13, 2, filter(1)), pngChunk("tRNS", QByteArray("\0\x40\0\x80\0\x20", 6)))},
        FormCase{"Gamma", withBefore(form(21, 13, 2, filter(2)), pngChunk("gAMA", be32(45455)))},
        FormCase{"GammaAndChromaticities",
                 withBefore(withBefore(form(21, 13, 2, filter(2)), pngChunk("gAMA", be32(55555))),
                            pngChunk("cHRM", be32(31270) + be32(32900) + be32(64000) + be32(33000) + be32(30000)
                                                 + be32(60000) + be32(15000) + be32(6000)))},
        FormCase{"ColourProfile", withBefore(form(21, 13, 6, filter(4)), colourProfileChunk())},
        FormCase{"StandardColourSpaceWithUnknownIntent",
                 withBefore(form(21, 13, 2, filter(4)), pngChunk("sRGB", QByteArray(1, '\x07')))},
        FormCase{"Offset", withBefore(form(21, 13, 2, filter(4)), pngChunk("oFFs", be32(3) + be32(4) + '\0'))},
        FormCase{"Text", withBefore(form(21, 13, 2, filter(4)), pngChunk("tEXt", QByteArray("Title\0Page", 10)))},
        FormCase{"TextAfterTheImageData",
                 withAfter(form(21, 13, 2, filter(4)), pngChunk("tEXt", QByteArray("Author\0Someone", 14)))},
        FormCase{"CompressedText",
                 withBefore(form(21, 13, 2, filter(4)),
                            pngChunk("zTXt", QByteArray("Comment\0\0", 9) + zlibCompressed("a long remark")))},
        FormCase{"InternationalText",
                 withBefore(form(21, 13, 2, filter(4)),
                            pngChunk("iTXt", QByteArray("Title\0\0\0ru\0\0", 12) + "\xd0\xa2\xd0\xb5"))}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Damaged files: the decoder never takes them and never reads past the bytes it is given; the loader then
// hands them to Qt's reader, which decides as it always has, so the user sees the same error box as before (and
// the one picture Qt's reader shows with a warning is still shown).

enum class QtReader { Refuses, Loads };

// A damaged file, the status decodePng must report for it, and whether Qt's reader still shows it.
struct DamageCase {
    const char* name;
    std::function<QByteArray()> bytes;
    PngDecodeStatus decoder;
    QtReader qt;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// A 40 × 30 RGB picture in three IDAT chunks, the base for most of the damaged files.
PngWriter plain() { return withChunks(form(40, 30, 2, everyFilterInTurn), 3, false); }

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsNotDecodedAndTheLoaderAnswersAsQtsReader)
{
    const QByteArray png = GetParam().bytes();
    const PngDecodeResult result = decodePng(png);
    EXPECT_EQ(result.status, GetParam().decoder) << result.reason;
    EXPECT_TRUE(result.image.isNull());
    const QImage qt = qtPicture(png);
    // Where Qt shows the file, the loader must show the same picture.
    if (GetParam().qt == QtReader::Loads) {
        ASSERT_FALSE(qt.isNull());
        expectSamePicture(loadedAsPage(png), qt);
        return;
    }
    // Otherwise the loader must throw, naming the file with forward slashes and saying it is not a
    // PNG picture.
    ASSERT_TRUE(qt.isNull());
    try {
        loadedAsPage(png);
        ADD_FAILURE() << "the loader took a damaged file";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().contains(QLatin1String("P/page.png"))) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(QStringLiteral("не является рисунком PNG"))) << error.text().toStdString();
    }
}

// The offset of the first chunk of a type in a file.
qsizetype chunkAt(const QByteArray& png, const char* type)
{
    // Finds the first occurrence of the four type bytes and steps back over the four-byte length
    // field that comes before a chunk's type.
    return png.indexOf(QByteArray(type, 4)) - 4;
}

QByteArray withByte(QByteArray png, qsizetype at, char value)
{
    // png is taken by value, so the caller's bytes are not changed.
    png[at] = value;
    return png;
}

QByteArray withWord(QByteArray png, qsizetype at, quint32 value)
{
    qToBigEndian(value, png.data() + at);
    return png;
}

QByteArray headerSays(quint32 width, quint32 height)
{
    PngWriter writer = plain();
    QByteArray png = writer.png();
    const QByteArray header = pngChunk("IHDR", headerBody(width, height, 8, 2));
    // Swaps the IHDR chunk, which starts right after the 8-byte signature, for one of the same 25
    // bytes with other dimensions; the 40 × 30 image data stays.
    return png.replace(8, header.size(), header);
}

// The filtered data before compression: 30 rows of one filter byte plus 40 × 3 colour bytes, 30 ×
// 121 = 3630.
const qsizetype FullData = plain().imageData().size();

QByteArray streamOf(qsizetype bytes)
{
    // A valid zlib stream that holds only the first given bytes of the image data.
    return zlibCompressed(plain().imageData().left(bytes));
}

QByteArray wholePicture() { return plain().png(); }

QByteArray cutInsideImageData()
{
    const QByteArray png = wholePicture();
    // Keeps the first IDAT's length, its type and 40 bytes of its body.
    return png.left(chunkAt(png, "IDAT") + 8 + 40);
}

QByteArray withSecondDataChunkAfterAnother()
{
    PngWriter writer = plain();
    QByteArray png = writer.png();
    // Searches past the first IDAT's length and type for the second one, then puts an ancillary
    // chunk between them.
    const qsizetype second = png.indexOf("IDAT", chunkAt(png, "IDAT") + 8) - 4;
    return png.insert(second, pngChunk("tIME", "1234567"));
}

QByteArray withFilterType(int type)
{
    PngWriter writer = plain();
    QByteArray data = writer.imageData();
    // Rows are 1 + 40 × 3 = 121 bytes, so 3 × 121 = 363 is the first byte of the fourth row.
    data[3 * (1 + 40 * 3)] = char(type); // the filter byte of the fourth row
    return writer.png(zlibCompressed(data));
}

QByteArray withChunkBefore(const char* before, const QByteArray& chunk)
{
    QByteArray png = wholePicture();
    return png.insert(chunkAt(png, before), chunk);
}

QByteArray withChecksumFlipped()
{
    QByteArray stream = zlibCompressed(plain().imageData());
    // The last byte of a zlib stream belongs to its Adler-32 checksum.
    stream[stream.size() - 1] = char(stream.back() ^ 0x01);
    return plain().png(stream);
}

// Signature 8, IHDR length and type 8, IHDR body 13: the header's CRC starts at byte 29.
const qsizetype HeaderCrcAt = 8 + 8 + 13;

// The file with the CRC of its first chunk of a type changed.
QByteArray withCrcWrong(QByteArray png, const char* type)
{
    const qsizetype at = chunkAt(png, type);
    // The chunk's big-endian length skips its body; length and type take 8 bytes, then the CRC
    // follows.
    const qsizetype crcAt = at + 8 + qFromBigEndian<quint32>(png.constData() + at);
    // Flipping the lowest bit is enough to make the CRC wrong.
    png[crcAt] = char(png[crcAt] ^ 0x01);
    return png;
}

INSTANTIATE_TEST_SUITE_P(
    PngDecoder, DamagedFile,
    ::testing::Values(
        DamageCase{"SignatureOnly", [] { return wholePicture().left(8); }, PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"EndsInsideTheHeader", [] { return wholePicture().left(20); }, PngDecodeStatus::Damaged,
                   QtReader::Refuses},
        DamageCase{"HeaderCrcWrong",
                   [] { return withByte(wholePicture(), HeaderCrcAt, char(wholePicture()[HeaderCrcAt] ^ 0x10)); },
                   PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"HeaderLengthWrong", [] { return withWord(wholePicture(), 8, 14); }, PngDecodeStatus::Damaged,
                   QtReader::Refuses},
        DamageCase{"HeaderNotFirst", [] { return withChunkBefore("IHDR", pngChunk("tIME", "1234567")); },
                   PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"SecondHeader", [] { return withChunkBefore("IDAT", pngChunk("IHDR", headerBody(40, 30, 8, 2))); },
                   PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"ZeroWidth", [] { return headerSays(0, 30); }, PngDecodeStatus::Damaged, QtReader::Refuses},
        // Left to Qt's reader before anything is allocated; its own allocation limit refuses it.
        DamageCase{"HeaderClaims65535By65535", [] { return headerSays(65535, 65535); }, PngDecodeStatus::NotMine,
                   QtReader::Refuses},
        DamageCase{"WiderThanLibpngTakes", [] { return headerSays(1'000'001, 1); }, PngDecodeStatus::NotMine,
                   QtReader::Refuses},
        DamageCase{"ChunkLengthPastTheEnd",
                   [] { return withWord(wholePicture(), chunkAt(wholePicture(), "IDAT"), 0x7fff0000); },
                   PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"ChunkLengthOverTheLimit",
                   [] { return withWord(wholePicture(), chunkAt(wholePicture(), "IDAT"), 0xfffffff0); },
                   PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"InvalidChunkType", [] { return withChunkBefore("IDAT", pngChunk("ab1d", "x")); },
                   PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"UnknownCriticalChunk", [] { return withChunkBefore("IDAT", pngChunk("CRIT", "x")); },
                   PngDecodeStatus::NotMine, QtReader::Refuses},
        DamageCase{"CutInsideImageData", cutInsideImageData, PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"NoEndChunk", [] { return wholePicture().chopped(12); }, PngDecodeStatus::Damaged,
                   QtReader::Refuses},
        DamageCase{"NoImageData", [] { return plain().png(QByteArray()); }, PngDecodeStatus::Damaged,
                   QtReader::Refuses},
        DamageCase{"DataChunksNotConsecutive", withSecondDataChunkAfterAnother, PngDecodeStatus::Damaged,
                   QtReader::Refuses},
        DamageCase{"StreamInflatesToLess", [] { return plain().png(streamOf(FullData - 100)); },
                   PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"StreamInflatesToOneByteLess", [] { return plain().png(streamOf(FullData - 1)); },
                   PngDecodeStatus::Damaged, QtReader::Refuses},
        // Qt's reader shows this one with a warning; so does the loader, as before.
        DamageCase{"StreamInflatesToMore",
                   [] { return plain().png(zlibCompressed(plain().imageData() + QByteArray(100, '\0'))); },
                   PngDecodeStatus::Damaged, QtReader::Loads},
        DamageCase{"StreamNotZlib", [] { return plain().png(QByteArray(300, 'x')); }, PngDecodeStatus::Damaged,
                   QtReader::Refuses},
        DamageCase{"StreamChecksumWrong", withChecksumFlipped, PngDecodeStatus::Damaged, QtReader::Refuses},
        DamageCase{"DataChunkCrcWrong", [] { return withCrcWrong(wholePicture(), "IDAT"); }, PngDecodeStatus::Damaged,
                   QtReader::Refuses},
        DamageCase{"EndChunkCrcWrong", [] { return withCrcWrong(wholePicture(), "IEND"); }, PngDecodeStatus::Damaged,
                   QtReader::Refuses},
        // Qt's reader drops the resolution with a warning and shows the picture; so does the loader.
        DamageCase{"ResolutionChunkCrcWrong",
                   [] {
                       // A resolution chunk is inserted before the image data, then its CRC is
                       // flipped.
                       return withCrcWrong(withChunkBefore("IDAT", pngChunk("pHYs", QByteArray::fromHex("00000ec400000ec401"))),
                                           "pHYs");
                   },
                   PngDecodeStatus::Damaged, QtReader::Loads},
        DamageCase{"UnknownFilterType", [] { return withFilterType(5); }, PngDecodeStatus::Damaged,
                   QtReader::Refuses}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PngDecoder, TakesNoPictureOverQtsAllocationLimit)
{
    const int previous = QImageReader::allocationLimit();
    // The limit is counted in megabytes, so 1 allows a single megabyte per image.
    QImageReader::setAllocationLimit(1);
    struct Case { int height; PngDecodeStatus decoder; bool qtLoads; };
    // 513 rows are one row over the megabyte: the decoder reports NotMine and Qt refuses the file.
    for (const Case& c : {Case{512, PngDecodeStatus::Decoded, true}, Case{513, PngDecodeStatus::NotMine, false}}) {
        SCOPED_TRACE(c.height); // 512 x 512 as RGB32 is exactly the megabyte
        const QByteArray png = form(512, c.height, 2, filter(2)).png();
        EXPECT_EQ(decodePng(png).status, c.decoder);
        EXPECT_EQ(!qtPicture(png).isNull(), c.qtLoads);
    }
    // Restores the limit for the tests that follow; only non-fatal EXPECTs come before this, so it
    // always runs.
    QImageReader::setAllocationLimit(previous);
}

TEST(PngDecoder, EveryCutOfAFileIsRefusedWithoutReadingPastIt)
{
    // A 9 × 7 RGBA file with three data chunks, one of them empty, so the cuts fall in the
    // signature, the header, each data chunk and the end chunk.
    const QByteArray png = withChunks(form(9, 7, 6, everyFilterInTurn), 3, true).png();
    // Every length from 0 to one byte short of the whole file.
    for (qsizetype size = 0; size < png.size(); ++size) {
        // A copy of exactly this size, so a read past it leaves the allocation (which a sanitizer build reports).
        const QByteArray cut(png.constData(), size);
        const PngDecodeResult result = decodePng(cut);
        EXPECT_NE(result.status, PngDecodeStatus::Decoded) << size;
        EXPECT_TRUE(result.image.isNull()) << size;
    }
    // The whole file decodes, so the refusals above come from the cuts.
    EXPECT_EQ(decodePng(png).status, PngDecodeStatus::Decoded);
}

} // namespace
