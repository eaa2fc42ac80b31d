/*
 * Checks that rtfDocument turns paragraphs of text and point size into a seven-bit RTF document
 * whose only control words come from the fixed header and the formatting of each paragraph. Any
 * text, however many braces, backslashes or RTF-like sequences it holds, reads back through
 * readBack as the same paragraphs. rtfText, the escaping step on its own, is checked against exact
 * bytes.
 */
#include "rtf/rtf_writer.h"

#include "support/rtf_text.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Casts to uchar because char may be signed, and then bytes from 0x80 up would compare as negative
// and wrongly pass.
bool isSevenBit(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

TEST(RtfWriter, HeaderDeclaresCyrillicCourierNewAndEveryParagraphIsBoldInItsSize)
{
    const QList<RtfParagraph> paragraphs = {{QStringLiteral("   Отчет"), 14}, {QStringLiteral("Тест"), 14},
                                            {QString(), 12}, {QStringLiteral("Дата : 01.02.2024"), 12}};
    const QByteArray rtf = rtfDocument(paragraphs);

    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset204 Courier New;}}"))
        << rtf.toStdString();
    EXPECT_TRUE(isSevenBit(rtf));
    const ReadBack back = readBack(rtf);
    EXPECT_TRUE(back.balanced);
    EXPECT_TRUE(back.trailingText.isEmpty());
    EXPECT_EQ(back.paragraphs, paragraphs);
    EXPECT_EQ(back.words.count("b"), paragraphs.size());
    EXPECT_EQ(back.words.count("f0"), paragraphs.size());
    // RTF sizes are in half-points, so size 14 is written as fs28. The four spaces after it are
    // the one that ends the control word plus the three leading spaces of the first paragraph.
    EXPECT_TRUE(rtf.contains("\\fs28    \\'ce\\'f2")) << "the delimiting space plus the text's own three";
}

TEST(RtfWriter, EveryTextStaysText)
{
    struct Case { QString text; QString shown; };
    // Braces, backslashes and RTF-like text come back verbatim. Characters outside Windows-1251
    // read back as one question mark each, and a surrogate pair or a lone surrogate gives a single
    // one. Control characters such as tab, CR, LF, 0x01 and 0x7f vanish.
    const Case cases[] = {
        {QStringLiteral("{Иванов}"), QStringLiteral("{Иванов}")},
        {QStringLiteral("C:\\Users\\"), QStringLiteral("C:\\Users\\")},
        {QStringLiteral("\\par}{\\rtf1 \\b0\\fs72 }}}"), QStringLiteral("\\par}{\\rtf1 \\b0\\fs72 }}}")},
        {QStringLiteral("\\'41\\u1040?"), QStringLiteral("\\'41\\u1040?")},
        {QStringLiteral("Ёлкин «№1» — €"), QStringLiteral("Ёлкин «№1» — €")},
        {QStringLiteral("漢字 Ω ß"), QStringLiteral("?? ? ?")},
        {QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral("b"), QStringLiteral("a?b")},
        {QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"), QStringLiteral("a?b")},
        {QStringLiteral("\tИв\r\nа\x01нов\x7f") + QChar(0x98), QStringLiteral("Иванов")},
    };
    for (const Case& c : cases) {
        const QByteArray rtf = rtfDocument({{c.text, 12}, {QStringLiteral("после"), 12}});
        const ReadBack back = readBack(rtf);
        EXPECT_TRUE(back.balanced) << c.text.toStdString();
        EXPECT_TRUE(isSevenBit(rtf)) << c.text.toStdString();
        const QList<RtfParagraph> expected = {{c.shown, 12}, {QStringLiteral("после"), 12}};
        EXPECT_EQ(back.paragraphs, expected) << c.text.toStdString() << "\n" << rtf.toStdString();
        // The paragraph after the tested one would catch text leaking out of its own. Each
        // paragraph contributes only pard, plain, f0, b, a size word and par, with 12 points
        // written as fs24.
        const QList<QByteArray> words = {"rtf1", "ansi", "ansicpg1251", "deff0",
                                         "pard", "plain", "f0", "b", "fs24", "par",
                                         "pard", "plain", "f0", "b", "fs24", "par"};
        EXPECT_EQ(back.words, words) << c.text.toStdString();
    }
}

TEST(RtfWriter, TheInformationBlockHoldsItsTextsAsTextAndShowsNothing)
{
    const QList<RtfParagraph> paragraphs = {{QStringLiteral("Отчет"), 14}};
    const QByteArray plain = rtfDocument(paragraphs);
    EXPECT_FALSE(plain.contains("\\info"));

    // The info block sits right after the font table and before the first pard, with braces and
    // backslash escaped as in body text. The read-back paragraphs do not change.
    const QByteArray rtf = rtfDocument(paragraphs, {QStringLiteral("Отчет {1}"), QStringLiteral("Плакат 1.0.0\\")});
    EXPECT_TRUE(rtf.contains("}}{\\info{\\title \\'ce\\'f2\\'f7\\'e5\\'f2 \\{1\\}}"
                             "{\\doccomm \\'cf\\'eb\\'e0\\'ea\\'e0\\'f2 1.0.0\\\\}}\r\n\\pard"))
        << rtf.toStdString();
    const ReadBack back = readBack(rtf);
    EXPECT_TRUE(back.balanced);
    EXPECT_EQ(back.paragraphs, paragraphs);
}

TEST(RtfWriter, CyrillicIsWrittenAsWindows1251Escapes)
{
    // Spaces stay plain, while braces and the backslash get a backslash in front of them.
    EXPECT_EQ(rtfText(QStringLiteral("Ия ё")), QByteArray("\\'c8\\'ff \\'b8"));
    EXPECT_EQ(rtfText(QStringLiteral("{a\\b}")), QByteArray("\\{a\\\\b\\}"));
}

} // namespace
