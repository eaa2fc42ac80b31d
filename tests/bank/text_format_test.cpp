// Texts of exchange files made plain: HTML's tags, references and layout, Moodle's newlines, plain and Markdown.

#include "bank/text_format.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a source in a given format, the plain text expected from it, whether line
// breaks are expected, and the names of markup plainText is expected to report.
struct TextCase {
    const char* name;
    TextFormat format;
    const char* source;
    const char* text;
    // True for two or more lines: paragraphs, br, list items, Moodle and plain newlines; a single
    // paragraph gives false.
    bool lineBreaks;
    QStringList markup;
};

// GoogleTest prints a parameter with this in its messages; printing only the name keeps the
// QStringList out.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class PlainTextOf : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlainTextOf, Source)
{
    const TextCase& c = GetParam();
    // The sources are UTF-8 literals, hence fromUtf8 on both sides.
    const PlainText plain = plainText(QString::fromUtf8(c.source), c.format);
    EXPECT_EQ(plain.text, QString::fromUtf8(c.text));
    EXPECT_EQ(plain.lineBreaks, c.lineBreaks);
    EXPECT_EQ(plain.markup, c.markup);
}

// Each case is named by its name field, so the names must be unique identifiers. In
// NumericReferences, decimal &#1040; and hex &#x411; or &#X412; give А, Б and В, &#150; gives an
// en dash, and zero, a surrogate or an out-of-range number give U+FFFD. In
// ControlCharactersAsReferences, &#10; and &#13; come out as spaces with lineBreaks false, &#1;
// and &#127; as U+FFFD, and &#9; as a tab. An ampersand or less-than sign that starts no reference
// or tag stays as written.
INSTANTIATE_TEST_SUITE_P(
    Formats, PlainTextOf,
    ::testing::Values(
        TextCase{"NamedReferences", TextFormat::Html, "&laquo;Да&raquo;&nbsp;&mdash; &Alpha;&amp;&lt;&gt;&quot;&apos;",
                 "«Да»\u00A0— Α&<>\"'", false, {}},
        TextCase{"NumericReferences", TextFormat::Html, "&#1040;&#x411;&#X412; &#150; &#0; &#xD800; &#99999999999;",
                 "АБВ – \uFFFD \uFFFD \uFFFD", false, {}},
        TextCase{"ControlCharactersAsReferences", TextFormat::Html, "a&#10;b&#13;c&#1;d&#127;e&#9;f",
                 "a b c\uFFFDd\uFFFDe\tf", false, {}},
        TextCase{"WhatIsNoReference", TextFormat::Html, "AT&T &foo; & &#; &#x;", "AT&T &foo; & &#; &#x;", false, {}},
        TextCase{"FormattingTagsDropped", TextFormat::Html, "<b>Ток</b> в мм<sup>2</sup> <SPAN lang=ru>и</SPAN> <b>ещё</b>",
                 "Ток в мм2 и ещё", false, {"b", "sup"}},
        TextCase{"OneParagraphIsOneLine", TextFormat::Html, "<p dir=\"ltr\" style=\"text-align: left;\">Текст</p>",
                 "Текст", false, {}},
        TextCase{"ParagraphsAreLines", TextFormat::Html, "<p>Первая</p>\n<p>Вторая</p>", "Первая Вторая", true, {}},
        TextCase{"BreakIsALine", TextFormat::Html, "Первая<br/>Вторая", "Первая Вторая", true, {}},
        TextCase{"ListItemsAreLines", TextFormat::Html, "<ul><li>а</li><li>б</li></ul>", "а б", true, {"ul", "li"}},
        TextCase{"LayoutWhitespaceCollapses", TextFormat::Html, "  a \n\t b  ", "a b", false, {}},
        TextCase{"WhitespaceWrittenAsReferencesStays", TextFormat::Html, "a &#32;&#32;b&#9;c", "a   b\tc", false, {}},
        TextCase{"NonBreakingSpacesAtTheEndsGo", TextFormat::Html, "<p>&nbsp;Текст&nbsp;</p>", "Текст", false, {}},
        TextCase{"LessThanThatStartsNoTag", TextFormat::Html, "a < b, 2<3, x<", "a < b, 2<3, x<", false, {}},
        TextCase{"TagNeverClosed", TextFormat::Html, "a <b c", "a <b c", false, {}},
        TextCase{"CommentsAndScriptsGo", TextFormat::Html, "a<!-- <p>x</p> -->b<script>alert('<p>')</script>c<?php ?>d",
                 "abcd", false, {"script"}},
        TextCase{"TableCellsApart", TextFormat::Html, "<table><tr><td>1</td><td>2</td></tr></table>", "1 2", false,
                 {"table", "tr", "td"}},
        TextCase{"MoodleNewlineIsALine", TextFormat::Moodle, "Первая\nВторая &laquo;<i>x</i>&raquo;",
                 "Первая Вторая «x»", true, {"i"}},
        TextCase{"PlainKeepsWhatLooksLikeMarkup", TextFormat::Plain, "  a <b>&amp;  b  ", "a <b>&amp;  b", false, {}},
        TextCase{"PlainLines", TextFormat::Plain, "a \n\n b\rc", "a b c", true, {}},
        TextCase{"MarkdownMarkupStays", TextFormat::Markdown, "**Жирный** текст", "**Жирный** текст", false,
                 {"Markdown"}},
        TextCase{"MarkdownWithoutMarkup", TextFormat::Markdown, "Текст", "Текст", false, {}}),
    [](const ::testing::TestParamInfo<TextCase>& row) { return std::string(row.param.name); });

// An img leaves no text and is not reported as markup. Its src and alt have their references
// decoded, and uppercase names and unquoted values are read too.
TEST(PlainText, PicturesWithTheirAttributesDecoded)
{
    const PlainText plain = plainText(
        QStringLiteral("<p>Схема<img src=\"a&amp;b.png\" alt='Рис.&nbsp;1'><IMG SRC=data:image/png;base64,AAAA></p>"),
        TextFormat::Html);
    EXPECT_EQ(plain.text, QStringLiteral("Схема"));
    ASSERT_EQ(plain.pictures.size(), 2);
    EXPECT_EQ(plain.pictures[0].src, QStringLiteral("a&b.png"));
    EXPECT_EQ(plain.pictures[0].alt, QStringLiteral("Рис.\u00A01"));
    EXPECT_EQ(plain.pictures[1].src, QStringLiteral("data:image/png;base64,AAAA"));
    EXPECT_TRUE(plain.markup.isEmpty());
    // An attribute whose quote never closes ends the tag nowhere: it is text.
    EXPECT_EQ(plainText(u"<img src=\"a.png>b", TextFormat::Html).text, QStringLiteral("<img src=\"a.png>b"));
}

// Runs of spaces, tabs and text shaped like references must survive: htmlEscapedText has to write
// them so that whitespace collapsing and reference decoding in plainText give the same text back,
// in both Html and Moodle.
TEST(PlainText, EscapedTextReadsBackAsItIs)
{
    for (const QString& text : {QStringLiteral("Ток & <напряжение> \"кавычки\""), QStringLiteral("два  пробела,   три"),
                                QStringLiteral("таб\tи\u00A0неразрывный"), QStringLiteral("&laquo; не ссылка &#32;")}) {
        EXPECT_EQ(plainText(htmlEscapedText(text), TextFormat::Html).text, text);
        EXPECT_EQ(plainText(htmlEscapedText(text), TextFormat::Moodle).text, text);
    }
}

// The lookup is case-sensitive: AElig and aelig give different characters, and Laquo is unknown.
// Zero means not found, which is also what an empty name gives.
TEST(PlainText, NamedReferencesAreFoundByExactName)
{
    EXPECT_EQ(namedHtmlEntity(u"laquo"), char32_t(0xAB));
    EXPECT_EQ(namedHtmlEntity(u"AElig"), char32_t(0xC6));
    EXPECT_EQ(namedHtmlEntity(u"aelig"), char32_t(0xE6));
    EXPECT_EQ(namedHtmlEntity(u"zwnj"), char32_t(0x200C));
    EXPECT_EQ(namedHtmlEntity(u"Laquo"), char32_t(0));
    EXPECT_EQ(namedHtmlEntity(u""), char32_t(0));
}

} // namespace
