#pragma once
// Texts of exchange files made plain for the base: one line, no markup.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The formats a text of GIFT or Moodle XML is written in. Moodle's own format is HTML in which a newline of the source
// is also a line break.
enum class TextFormat { Html, Moodle, Plain, Markdown };

struct HtmlPicture {
    QString src;
    QString alt;
};

struct PlainText {
    QString text;               // one line, trimmed; runs of whitespace from the source's layout made one space
    bool lineBreaks = false;    // the text stood on more than one line; its lines are joined with a space
    QStringList markup;         // formatting dropped: the tags met (b, sup, table…), or "Markdown", each once
    QList<HtmlPicture> pictures;    // every <img>, in order, its attributes' references decoded
};

// The text as the reader of a page would see it, on one line. HTML: comments, scripts and styles are dropped, tags
// removed (paragraphs, <br>, list items and the like break lines), character references decoded (the named ones of
// HTML 4, decimal and hexadecimal ones); whitespace of the source collapses, while characters written as references
// (&nbsp;, &#32;) are kept as they are. Plain and Markdown: the text as written, its lines trimmed; Markdown's markup
// is left in place and reported.
PlainText plainText(QStringView source, TextFormat format);

// The character a named reference stands for (the name without "&" and ";"), or 0 when there is no such name.
char32_t namedHtmlEntity(QStringView name);

// The text as HTML that plainText reads back as it is: &, <, >, " escaped, a tab and each space after the first of a
// run written as character references.
QString htmlEscapedText(QStringView text);
