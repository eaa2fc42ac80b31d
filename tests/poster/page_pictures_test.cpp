/*
 * Tests the page-picture layer: the catalogue from page numbers to base names, the choice of file
 * extension, loading of plain and scrambled pictures, and the file-size limit that every picture
 * reader shares. Pictures are written into a ContentFolder, loaded back and compared pixel for
 * pixel. Failures are checked through the text of the PosterError they throw, which must name the
 * file with forward slashes. The size tests build sparse files so a 64 MB file needs no data
 * written, and two of them call readPictureBytes directly on an in-memory device.
 */
#include "core/built_in_settings.h"
#include "core/picture_file.h"
#include "core/poster_error.h"
#include "core/screen_state.h"
#include "poster/page_pictures.h"
#include "support/content_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(PageCatalogue, NamesEveryPageAndNothingElse)
{
    // Numbers do not follow the folder order: pages 5 and 6 both lie in Page2, and page 57 goes
    // back to Page1.
    EXPECT_EQ(pageBaseName(1), QStringLiteral("Pictures\\Page1\\1"));
    EXPECT_EQ(pageBaseName(5), QStringLiteral("Pictures\\Page2\\2"));
    EXPECT_EQ(pageBaseName(6), QStringLiteral("Pictures\\Page2\\21"));
    EXPECT_EQ(pageBaseName(25), QStringLiteral("Pictures\\Page5\\5_1_7"));
    EXPECT_EQ(pageBaseName(44), QStringLiteral("Pictures\\Page10\\10"));
    EXPECT_EQ(pageBaseName(57), QStringLiteral("Pictures\\Page1\\11"));
    // Past the last page, and the number of a screen of the testing module.
    for (int notAPage : {0, PageCount + 1, int(TestingScreen::Review), -1})
        EXPECT_THROW(pageBaseName(notAPage), PosterError) << notAPage;
}

TEST(PictureFileName, PlainOrScrambledExtensionCutToThreeCharacters)
{
    const QString base = QStringLiteral("Pictures\\Page1\\1");
    // A plain picture is always .png and the extension argument is ignored. A scrambled one takes
    // the argument cut to its first three characters, so "code" gives ".cod" and the two-character
    // "xy" stays ".xy".
    EXPECT_EQ(pictureFileName(base, false, QStringLiteral("cod")), base + QStringLiteral(".png"));
    EXPECT_EQ(pictureFileName(base, false, QStringLiteral("whatever")), base + QStringLiteral(".png"));
    EXPECT_EQ(pictureFileName(base, true, QStringLiteral("cod")), base + QStringLiteral(".cod"));
    EXPECT_EQ(pictureFileName(base, true, QStringLiteral("code")), base + QStringLiteral(".cod"));
    EXPECT_EQ(pictureFileName(base, true, QStringLiteral("xy")), base + QStringLiteral(".xy"));
}

TEST(LoadPicture, ScrambledAndPlainFilesGiveTheSamePicture)
{
    ContentFolder folder;
    // Each channel stays within 0–255 without wrapping: x*4 reaches 252 at x = 63, and y*8 reaches
    // 248 at y = 31. The pixels can therefore be compared exactly after the round trip.
    QImage image(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 8, (x ^ y) & 255));
    folder.write(QStringLiteral("P\\a.png"), encodePicture(image, false, 0));
    // The same image scrambled with key 91, stored under the extension that loadPicture must find
    // for the scrambled case.
    folder.write(QStringLiteral("P\\a.cod"), encodePicture(image, true, 91));

    const QImage plain = loadPicture(QStringLiteral("P\\a"), false, 0, QStringLiteral("cod"));
    // The extension "codx" is cut to "cod", so this reads the a.cod written above.
    const QImage scrambled = loadPicture(QStringLiteral("P\\a"), true, 91, QStringLiteral("codx"));
    // The loader may return another pixel format, so both results are compared as RGB32.
    EXPECT_EQ(plain.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(scrambled.convertToFormat(QImage::Format_RGB32), image);
}

TEST(LoadPicture, FailuresNameTheFile)
{
    ContentFolder folder;
    // Written with key 90 but read with 91 below, so the unscrambled bytes are not a picture.
    folder.write(QStringLiteral("P\\wrongkey.cod"), encodePicture(solidPicture(Qt::red, {8, 8}), true, 90));
    folder.write(QStringLiteral("P\\empty.cod"), QByteArray());
    struct Case { const char* base; const char* fileInText; };
    // The bases use backslashes, while the error text is expected to use forward slashes.
    for (const Case& c : {Case{"P\\missing", "P/missing.cod"}, Case{"P\\wrongkey", "P/wrongkey.cod"},
                          Case{"P\\empty", "P/empty.cod"}}) {
        try {
            loadPicture(QLatin1String(c.base), true, 91, QStringLiteral("cod"));
            // Reached only if loadPicture returned instead of throwing.
            ADD_FAILURE() << c.base << " must not load";
        } catch (const PosterError& error) {
            EXPECT_TRUE(error.text().contains(QLatin1String(c.fileInText))) << error.text().toStdString();
        }
    }
}

TEST(LoadPicture, ScrambledFileLargerThanTheOldBufferLoads)
{
    ContentFolder folder;
    // Random pixels from a fixed seed give a PNG that hardly compresses. The scrambled file
    // therefore passes 2.5 MB, which the assertion checks before the load.
    QImage noise(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate());
    const QByteArray bytes = encodePicture(noise, true, 173);
    ASSERT_GT(bytes.size(), 2'500'000);
    folder.write(QStringLiteral("Big.cod"), bytes);
    EXPECT_EQ(loadPicture(QStringLiteral("Big"), true, 173, QStringLiteral("cod")).size(), noise.size());
    // After the large file, the reusable buffer must be back at or under its normal size.
    EXPECT_LE(pictureBufferCapacity(), PictureBufferSize) << "the buffer keeps the large file's memory";
}

// A file of the given size without writing its bytes: the file system keeps it sparse.
void makeSparseFile(const QString& path, qint64 size)
{
    // A fatal ASSERT in a void helper only returns from the helper; the calling test goes on after
    // it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

// One way of reading a picture file, with the path it must report in its errors; the size tests
// run every entry in turn.
struct PictureReader {
    const char* what;
    const char* fileName;
    std::function<void()> load;
};

const PictureReader PictureReaders[] = {
    {"scrambled page", "P/a.cod", [] { loadPicture(QStringLiteral("P\\a"), true, 91, QStringLiteral("cod")); }},
    {"plain page", "P/a.png", [] { loadPicture(QStringLiteral("P\\a"), false, 0, QStringLiteral("cod")); }},
    {"picture of an image box", "P/a.jpg", [] { readContentPicture(QStringLiteral("P\\a.jpg")); }},
};

// Runs a load and returns the text of its PosterError, or "(loaded)" when nothing was thrown, so
// an unexpected success shows up in the failed expectation.
QString failureOf(const std::function<void()>& load)
{
    try {
        load();
    } catch (const PosterError& error) {
        return error.text();
    }
    return QStringLiteral("(loaded)");
}

TEST(PictureFileSize, AFileOverTheLimitIsRefusedWithItsNameAndTheLimit)
{
    // 64 * 1024 * 1024 = 67108864 bytes, the number the expected message spells out.
    ASSERT_EQ(MaxPictureFileSize, 64 * 1024 * 1024);
    for (const PictureReader& reader : PictureReaders) {
        SCOPED_TRACE(reader.what);
        ContentFolder folder;
        // One byte over the limit: 67108865 bytes.
        makeSparseFile(folder.file(QLatin1String(reader.fileName)), MaxPictureFileSize + 1);
        const QString text = failureOf(reader.load);
        EXPECT_TRUE(text.startsWith(QLatin1String(reader.fileName) + QStringLiteral(": "))) << text.toStdString();
        // The Russian text gives the file's size, the limit in megabytes and the limit in bytes.
        EXPECT_TRUE(text.contains(QStringLiteral("67108865 байт больше допустимых 64 МБ (67108864 байт)")))
            << text.toStdString();
    }
}

TEST(PictureFileSize, AFileOfExactlyTheLimitIsReadAndTheBufferShrinksAfterwards)
{
    for (const PictureReader& reader : PictureReaders) {
        SCOPED_TRACE(reader.what);
        ContentFolder folder;
        // Exactly at the limit the file passes the size check. Its content is the zeros of a
        // sparse file, so the decoder refuses it afterwards.
        makeSparseFile(folder.file(QLatin1String(reader.fileName)), MaxPictureFileSize);
        const QString text = failureOf(reader.load);
        // No mention of the limit, so the size check did not refuse the file.
        EXPECT_FALSE(text.contains(QStringLiteral("64 МБ"))) << text.toStdString();
        // "рисун" is the stem of the picture word in the decoder's refusal, which shows that the
        // bytes reached the decoder.
        EXPECT_TRUE(text.contains(QStringLiteral("рисун"))) << "read, then refused by the decoder: "
                                                              << text.toStdString();
        EXPECT_LE(pictureBufferCapacity(), PictureBufferSize);
    }
}

TEST(PictureFileSize, NothingIsReadOfAnOversizedDevice)
{
    // Eight bytes that open a PNG file, far fewer than the size the call is told.
    QByteArray data("\x89PNG\r\n\x1a\n", 8);
    QBuffer device(&data);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    QByteArray buffer;
    // The size passed in is checked, not the device's content, and the check comes before any
    // read.
    EXPECT_THROW(readPictureBytes(device, MaxPictureFileSize + 1, QStringLiteral("P/a.cod"), buffer), PosterError);
    // The unchanged position and the empty buffer show that nothing was read.
    EXPECT_EQ(device.pos(), 0);
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(PictureFileSize, AFileThatComesBackShorterThanItsSizeSaysSo)
{
    QByteArray data(10, 'x');
    QBuffer device(&data);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    QByteArray buffer;
    try {
        // Told to expect 20 bytes from a device that holds only 10.
        readPictureBytes(device, 20, QStringLiteral("P/a.cod"), buffer);
        ADD_FAILURE() << "a short read must fail";
    } catch (const PosterError& error) {
        // The message gives both counts and two causes: the file changed while being read, or the
        // medium did not return the data.
        EXPECT_EQ(error.text(), QStringLiteral("P/a.cod: файл прочитан не полностью: 10 байт из 20; он изменился во "
                                               "время чтения или носитель не отдал данные"));
    }
}

} // namespace
