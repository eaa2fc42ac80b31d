/*
 * Tests Windows-1251 conversion, recordText's cut to a character count, and the lookup of content
 * files by paths written with backslashes and in any letter case. Each ContentPath test first
 * writes its files through a ContentFolder and then looks them up and reads them back.
 */
#include "core/content_path.h"
#include "core/poster_error.h"
#include "core/win1251.h"
#include "support/content_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Win1251, RoundTripsCyrillicAndReplacesWhatItCannotHold)
{
    const QString text = QStringLiteral("Иванов Ёж №5 «ок»");
    const QByteArray bytes = toWin1251(text);
    // Each character here has a Windows-1251 byte, so the byte count equals the character count.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(uchar(bytes[0]), 0xC8);   // И
    EXPECT_EQ(fromWin1251(bytes), text);

    // The euro sign has a byte of its own in Windows-1251, 0x88; it is not replaced.
    EXPECT_EQ(toWin1251(QStringLiteral("a€b")), QByteArray("a\x88" "b"));
    // Each character without a byte in the code page becomes one "?".
    EXPECT_EQ(toWin1251(QStringLiteral("日本")), QByteArray("??"));
    // The emoji is two UTF-16 units but one character, so it gives a single "?".
    EXPECT_EQ(toWin1251(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));   // one emoji, one "?"
}

TEST(Win1251, RecordTextCutsCharactersNotBytes)
{
    EXPECT_EQ(recordText(QStringLiteral("Константинопольский-Ю"), 20), QStringLiteral("Константинопольский-"));
    EXPECT_EQ(recordText(QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80"), 20), QStringLiteral("??"));
    EXPECT_EQ(recordText(QStringLiteral("日本語"), 2), QStringLiteral("??"));
}

// findContentFile gives the stored name with its real letter case, and an empty string when
// nothing matches or the match is a folder.
TEST(ContentPath, ConvertsBackslashesAndFallsBackToAnotherLetterCase)
{
    ContentFolder folder;
    folder.write(QStringLiteral("Images/Section/Pic1.JPG"), "x");
    EXPECT_EQ(toContentPath(QStringLiteral("Images\\Section\\Pic1.JPG")), QStringLiteral("Images/Section/Pic1.JPG"));
    EXPECT_EQ(findContentFile(QStringLiteral("Images\\Section\\Pic1.JPG")), QStringLiteral("Images/Section/Pic1.JPG"));
    EXPECT_EQ(findContentFile(QStringLiteral("images\\SECTION\\pic1.jpg")), QStringLiteral("Images/Section/Pic1.JPG"));
    EXPECT_TRUE(findContentFile(QStringLiteral("Images\\Section\\Pic2.jpg")).isEmpty());
    EXPECT_TRUE(findContentFile(QStringLiteral("Images\\Section")).isEmpty());   // a folder is not a file
    EXPECT_EQ(readContentFile(QStringLiteral("IMAGES\\section\\PIC1.jpg")), QByteArray("x"));
    // The error names the path with forward slashes, as converted, not as it was asked for.
    try {
        readContentFile(QStringLiteral("Dat\\missing.txt"));
        FAIL() << "a missing file must throw";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Dat/missing.txt")));
    }
}

// The limit is inclusive: a 10-byte file reads under a limit of 10 and is refused under 9.
TEST(ContentPath, AFileAboveItsLimitIsRefusedWithItsSizeAndTheLimit)
{
    ContentFolder folder;
    folder.write(QStringLiteral("Dat/ten.txt"), "0123456789");
    EXPECT_EQ(readContentFile(QStringLiteral("Dat\\ten.txt"), 10), QByteArray("0123456789"));
    try {
        readContentFile(QStringLiteral("Dat\\ten.txt"), 9);
        FAIL() << "a file above its limit must throw";
    } catch (const PosterError& error) {
        // The message gives the converted path, the file's size and the limit.
        EXPECT_EQ(error.text(), QStringLiteral("Dat/ten.txt: файл в 10 байт больше допустимых 9 байт; такой файл не "
                                               "читается, уменьшите его"));
    }
}

} // namespace
