#include "app/poster_error.h"
#include "built_in_settings.h"
#include "poster/page_pictures.h"
#include "support/content_fixture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TEST(PageCatalogue, NamesEveryPageAndNothingElse)
{
    EXPECT_EQ(pageBaseName(1), QStringLiteral("Pictures\\Page1\\1"));
    EXPECT_EQ(pageBaseName(5), QStringLiteral("Pictures\\Page2\\2"));
    EXPECT_EQ(pageBaseName(6), QStringLiteral("Pictures\\Page2\\21"));
    EXPECT_EQ(pageBaseName(25), QStringLiteral("Pictures\\Page5\\5_1_7"));
    EXPECT_EQ(pageBaseName(44), QStringLiteral("Pictures\\Page10\\10"));
    EXPECT_EQ(pageBaseName(57), QStringLiteral("Pictures\\Page1\\11"));
    for (int state : {0, 58, 65, -1})
        EXPECT_THROW(pageBaseName(state), PosterError) << state;
}

TEST(PictureFileName, PlainOrScrambledExtensionCutToThreeCharacters)
{
    const QString base = QStringLiteral("Pictures\\Page1\\1");
    EXPECT_EQ(pictureFileName(base, false, QStringLiteral("cod")), base + QStringLiteral(".png"));
    EXPECT_EQ(pictureFileName(base, false, QStringLiteral("whatever")), base + QStringLiteral(".png"));
    EXPECT_EQ(pictureFileName(base, true, QStringLiteral("cod")), base + QStringLiteral(".cod"));
    EXPECT_EQ(pictureFileName(base, true, QStringLiteral("code")), base + QStringLiteral(".cod"));
    EXPECT_EQ(pictureFileName(base, true, QStringLiteral("xy")), base + QStringLiteral(".xy"));
}

TEST(LoadPicture, ScrambledAndPlainFilesGiveTheSamePicture)
{
    ContentFolder folder;
    QImage image(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 8, (x ^ y) & 255));
    folder.write(QStringLiteral("P\\a.png"), encodePicture(image, false, 0));
    folder.write(QStringLiteral("P\\a.cod"), encodePicture(image, true, 91));

    const QImage plain = loadPicture(QStringLiteral("P\\a"), false, 0, QStringLiteral("cod"));
    const QImage scrambled = loadPicture(QStringLiteral("P\\a"), true, 91, QStringLiteral("codx"));
    EXPECT_EQ(plain.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(scrambled.convertToFormat(QImage::Format_RGB32), image);
}

TEST(LoadPicture, FailuresNameTheFile)
{
    ContentFolder folder;
    folder.write(QStringLiteral("P\\wrongkey.cod"), encodePicture(solidPicture(Qt::red, {8, 8}), true, 90));
    folder.write(QStringLiteral("P\\empty.cod"), QByteArray());
    struct Case { const char* base; const char* fileInText; };
    for (const Case& c : {Case{"P\\missing", "P/missing.cod"}, Case{"P\\wrongkey", "P/wrongkey.cod"},
                          Case{"P\\empty", "P/empty.cod"}}) {
        try {
            loadPicture(QLatin1String(c.base), true, 91, QStringLiteral("cod"));
            ADD_FAILURE() << c.base << " must not load";
        } catch (const PosterError& error) {
            EXPECT_TRUE(error.text().contains(QLatin1String(c.fileInText))) << error.text().toStdString();
        }
    }
}

TEST(LoadPicture, ScrambledFileLargerThanTheOldBufferLoads)
{
    ContentFolder folder;
    QImage noise(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate());
    const QByteArray bytes = encodePicture(noise, true, 173);
    ASSERT_GT(bytes.size(), 2'500'000);
    folder.write(QStringLiteral("Big.cod"), bytes);
    EXPECT_EQ(loadPicture(QStringLiteral("Big"), true, 173, QStringLiteral("cod")).size(), noise.size());
}

} // namespace
