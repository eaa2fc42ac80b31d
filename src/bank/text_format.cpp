/*
 * Turns question texts from exchange files into one plain line. HtmlReader walks HTML once with a
 * cursor: it skips comments, scripts and styles, decodes references, and notes pictures and
 * formatting tags in the result. It passes every character, space and line break to TextLines.
 * TextLines builds lines with a pending-space flag and joins the non-empty ones. plainLines serves
 * plain text and Markdown the same way, without markup. htmlEscapedText writes text so that
 * plainText gives it back.
 */
#include "bank/text_format.h"

#include <QSet>
#include <array>

namespace {

bool isHtmlSpace(QChar c)
{
    // Only these five count as layout whitespace; other spaces, such as the no-break space, are
    // ordinary characters.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Tag names must start with an ASCII letter, so "<3" or "<а" stays text.
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Numeric references 128..159 name the characters Windows-1252 has there, as browsers read them.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD,
    0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0xFFFD, 0x017E, 0x0178};

// A line break written as a reference is whitespace in HTML like any other; the other control characters, no
// characters at all, are shown as the replacement character.
char32_t checkedCodePoint(qint64 value)
{
    if (value >= 0x80 && value <= 0x9F)
        return Windows1252High[value - 0x80];
    if (value == '\n' || value == '\r' || value == '\f')
        return ' ';
    // The caller caps large values at 0x110000, so an overlong reference also lands here; 0, C0
    // controls except the tab, DEL and surrogates become U+FFFD as well.
    if (value <= 0 || (value < 0x20 && value != '\t') || value == 0x7F || value > 0x10FFFF
        || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    return char32_t(value);
}

// Tags that only lay the text out; every other tag is formatting the base cannot keep.
const QSet<QString>& layoutTags()
{
    static const QSet<QString> tags{QStringLiteral("p"), QStringLiteral("br"), QStringLiteral("div"),
                                    QStringLiteral("span"), QStringLiteral("img")};
    return tags;
}

// Tags that begin or end a line of their own.
const QSet<QString>& lineTags()
{
    // Tags listed here but not in layoutTags, such as li or h1, break lines and are still reported
    // as markup.
    static const QSet<QString> tags{
        QStringLiteral("p"),       QStringLiteral("br"),      QStringLiteral("div"),    QStringLiteral("li"),
        QStringLiteral("ul"),      QStringLiteral("ol"),      QStringLiteral("dl"),     QStringLiteral("dt"),
        QStringLiteral("dd"),      QStringLiteral("table"),   QStringLiteral("tr"),     QStringLiteral("h1"),
        QStringLiteral("h2"),      QStringLiteral("h3"),      QStringLiteral("h4"),     QStringLiteral("h5"),
        QStringLiteral("h6"),      QStringLiteral("hr"),      QStringLiteral("pre"),    QStringLiteral("blockquote"),
        QStringLiteral("section"), QStringLiteral("article"), QStringLiteral("header"), QStringLiteral("footer"),
        QStringLiteral("address"), QStringLiteral("figure"),  QStringLiteral("figcaption")};
    return tags;
}

// Whitespace only sets a flag, and the space is written before the next character of the same
// line. So runs collapse to one space, and no line starts or ends with a layout space.
class TextLines {
public:
    // A character of the text; layout whitespace goes through space().
    void character(QChar c)
    {
        // An empty line takes no space, which drops the leading whitespace of a line.
        if (pendingSpace_ && !line_.isEmpty())
            line_ += QLatin1Char(' ');
        pendingSpace_ = false;
        line_ += c;
    }
    // Characters written as references: never layout, even when they are spaces.
    void characters(const QString& text)
    {
        // text is never empty here. The first character passes through character() so that a
        // pending space comes before it; the rest is appended as is, e.g. the second half of a
        // surrogate pair from fromUcs4.
        character(text[0]);
        line_ += QStringView(text).sliced(1);
    }
    void space() { pendingSpace_ = true; }
    void lineBreak()
    {
        finishLine();
        // The flag is cleared so that whitespace before a break does not reach the next line.
        pendingSpace_ = false;
    }

    // The non-empty lines joined with one space.
    void finish(PlainText& result)
    {
        finishLine();
        result.text = lines_.join(QLatin1Char(' '));
        // Only non-empty lines count: "<p>a</p><p></p><p>b</p>" gives "a b" with lineBreaks true.
        result.lineBreaks = lines_.size() > 1;
    }

private:
    void finishLine()
    {
        // trimmed also removes spaces at a line's ends that came from references.
        const QString trimmed = line_.trimmed();
        if (!trimmed.isEmpty())
            lines_ << trimmed;
        line_.clear();
    }

    QStringList lines_;
    QString line_;
    bool pendingSpace_ = false;
};

class HtmlReader {
public:
    HtmlReader(QStringView html, bool newlinesBreakLines) : html_(html), newlinesBreakLines_(newlinesBreakLines) {}

    PlainText read()
    {
        while (at_ < html_.size()) {
            const QChar c = html_[at_];
            if (c == u'<')
                tagOrCharacter();
            else if (c == u'&')
                lines_.characters(takeReference());
            else if (c == u'\n' && newlinesBreakLines_)
                ++at_, lines_.lineBreak();
            else if (isHtmlSpace(c))
                ++at_, lines_.space();
            else
                ++at_, lines_.character(c);
        }
        lines_.finish(result_);
        return result_;
    }

private:
    bool startsWith(qsizetype at, QStringView what) const
    {
        // mid past the end gives an empty view, so a check near the end of the text is false, not
        // out of range.
        return html_.mid(at).startsWith(what, Qt::CaseInsensitive);
    }

    qsizetype find(QStringView what, qsizetype from) const
    {
        const qsizetype found = html_.indexOf(what, from, Qt::CaseInsensitive);
        // Not found means the end of the text, so an unclosed comment, declaration or script
        // swallows the rest.
        return found < 0 ? html_.size() : found;
    }

    void tagOrCharacter()
    {
        const qsizetype start = at_;
        if (startsWith(start, u"<!--")) {
            // With no "-->", find gives the size and +3 goes past it; min clamps the cursor to the
            // end.
            at_ = std::min(html_.size(), find(u"-->", start + 4) + 3);
            return;
        }
        // Declarations such as "<!DOCTYPE …>" and processing instructions "<?xml …?>" are skipped
        // up to the next ">".
        if (start + 1 < html_.size() && (html_[start + 1] == u'!' || html_[start + 1] == u'?')) {
            at_ = std::min(html_.size(), find(u">", start) + 1);
            return;
        }
        const bool closing = start + 1 < html_.size() && html_[start + 1] == u'/';
        qsizetype nameStart = start + (closing ? 2 : 1);
        // A "<" not followed by a letter, as in "a < b", is kept as text.
        if (nameStart >= html_.size() || !isAsciiLetter(html_[nameStart])) {
            ++at_;
            lines_.character(u'<');
            return;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < html_.size() && (isAsciiLetter(html_[nameEnd]) || isAsciiDigit(html_[nameEnd])))
            ++nameEnd;
        // Digits are allowed after the first letter, so "h1" is one name; names are lower-cased
        // for the set lookups.
        const QString name = html_.sliced(nameStart, nameEnd - nameStart).toString().toLower();
        QList<std::pair<QString, QString>> attributes;
        const qsizetype end = readAttributes(nameEnd, attributes);
        if (end < 0) {
            // No ">" anywhere after it: not a tag after all.
            ++at_;
            lines_.character(u'<');
            return;
        }
        at_ = end;
        if (!closing && (name == u"script" || name == u"style")) {
            // The cursor moves to the ">" of the first "</script" or "</style" after the tag.
            // Without one, both finds give the size and the cursor ends at the end of the text.
            at_ = std::min(html_.size(), find(u">", find(QString(QStringLiteral("</") + name), at_)) + 1);
            noteMarkup(name);
            return;
        }
        // Closing tags break lines too, so "a</p>b" gives two lines; table cells are only
        // separated by a space.
        if (lineTags().contains(name))
            lines_.lineBreak();
        else if (name == u"td" || name == u"th")
            lines_.space();
        // Closing tags are neither recorded as pictures nor reported as markup.
        if (closing)
            return;
        if (name == u"img") {
            HtmlPicture picture;
            // Attributes are read in order, so when src or alt appears twice, the last one wins.
            for (const auto& [attribute, value] : attributes) {
                if (attribute == u"src")
                    picture.src = value;
                else if (attribute == u"alt")
                    picture.alt = value;
            }
            result_.pictures << picture;
        }
        noteMarkup(name);
    }

    void noteMarkup(const QString& name)
    {
        // Each tag name is reported once, in the order first met.
        if (!layoutTags().contains(name) && !result_.markup.contains(name))
            result_.markup << name;
    }

    // Reads the attributes up to the ">" that ends the tag; the position after it, or -1 when the tag never ends.
    qsizetype readAttributes(qsizetype at, QList<std::pair<QString, QString>>& attributes) const
    {
        const qsizetype size = html_.size();
        while (at < size) {
            const QChar c = html_[at];
            if (c == u'>')
                return at + 1;
            // "/" is skipped like whitespace, so "<br/>" and "<img src=x />" end at their ">".
            if (isHtmlSpace(c) || c == u'/') {
                ++at;
                continue;
            }
            const qsizetype nameStart = at;
            while (at < size && !isHtmlSpace(html_[at]) && html_[at] != u'=' && html_[at] != u'>' && html_[at] != u'/')
                ++at;
            const QString name = html_.sliced(nameStart, at - nameStart).toString().toLower();
            while (at < size && isHtmlSpace(html_[at]))
                ++at;
            QString value;
            if (at < size && html_[at] == u'=') {
                ++at;
                while (at < size && isHtmlSpace(html_[at]))
                    ++at;
                qsizetype valueStart = at;
                qsizetype valueEnd;
                // A quote left open makes the whole tag fail, and the "<" is then shown as text.
                if (at < size && (html_[at] == u'"' || html_[at] == u'\'')) {
                    const qsizetype close = html_.indexOf(html_[at], at + 1);
                    if (close < 0)
                        return -1;
                    valueStart = at + 1;
                    valueEnd = close;
                    at = close + 1;
                } else {
                    // An unquoted value ends at whitespace or ">", so "src=a/b.png" keeps its
                    // slash.
                    while (at < size && !isHtmlSpace(html_[at]) && html_[at] != u'>')
                        ++at;
                    valueEnd = at;
                }
                value = decodedAttribute(html_.sliced(valueStart, valueEnd - valueStart));
            }
            // A name can be empty only when "=" stands where a name should begin, as in "<a =x>";
            // such a value is dropped.
            if (!name.isEmpty())
                attributes.append({name, value});
        }
        return -1;
    }

    static QString decodedAttribute(QStringView value)
    {
        // The inner reader serves only takeReference, so whitespace inside an attribute is kept as
        // written.
        HtmlReader reader(value, false);
        QString decoded;
        while (reader.at_ < value.size())
            decoded += value[reader.at_] == u'&' ? reader.takeReference() : QString(value[reader.at_++]);
        return decoded;
    }

    // The character a reference at "&" stands for, or the "&" itself when none follows; moves past what it read.
    QString takeReference()
    {
        const qsizetype start = at_ + 1;
        const qsizetype size = html_.size();
        if (start < size && html_[start] == u'#') {
            const bool hex = start + 1 < size && (html_[start + 1] == u'x' || html_[start + 1] == u'X');
            // After "&#" come decimal digits, after "&#x" or "&#X" hex digits.
            qsizetype at = start + (hex ? 2 : 1);
            qint64 value = 0;
            qsizetype digits = 0;
            for (; at < size; ++at, ++digits) {
                const QChar c = html_[at];
                int digit;
                if (isAsciiDigit(c))
                    digit = c.unicode() - u'0';
                else if (hex && c.toLower() >= u'a' && c.toLower() <= u'f')
                    digit = c.toLower().unicode() - u'a' + 10;
                else
                    break;
                // Past the last code point the value only has to stay out of range.
                value = std::min<qint64>(value * (hex ? 16 : 10) + digit, 0x110000);
            }
            // The ";" is optional: "&#65x" gives "A" followed by "x", while "&#;" has no digits
            // and falls through to a literal "&".
            if (digits > 0) {
                at_ = at < size && html_[at] == u';' ? at + 1 : at;
                const char32_t c = checkedCodePoint(value);
                return QString::fromUcs4(&c, 1);
            }
        } else {
            qsizetype at = start;
            // A named reference needs its ";": "&amp" without it stays the literal text "&amp".
            while (at < size && at - start < 32 && (isAsciiLetter(html_[at]) || isAsciiDigit(html_[at])))
                ++at;
            if (at > start && at < size && html_[at] == u';') {
                // namedHtmlEntity gives 0 for an unknown name; the "&" is then kept and the name
                // is read again as text.
                if (const char32_t c = namedHtmlEntity(html_.sliced(start, at - start)); c != 0) {
                    at_ = at + 1;
                    return QString::fromUcs4(&c, 1);
                }
            }
        }
        // Only the "&" is consumed, so what followed it is read as ordinary characters.
        ++at_;
        return QStringLiteral("&");
    }

    // A view: the source text must outlive the reader.
    QStringView html_;
    bool newlinesBreakLines_;
    qsizetype at_ = 0;
    TextLines lines_;
    PlainText result_;
};

// Both "\r" and "\n" break, so "\r\n" makes one empty line, which finishLine drops. Tabs and runs
// of spaces inside a line are kept, since space() is never called.
PlainText plainLines(QStringView source)
{
    TextLines lines;
    for (const QChar c : source) {
        if (c == u'\n' || c == u'\r')
            lines.lineBreak();
        else
            lines.character(c);
    }
    PlainText result;
    lines.finish(result);
    return result;
}

} // namespace

PlainText plainText(QStringView source, TextFormat format)
{
    switch (format) {
    case TextFormat::Html: return HtmlReader(source, false).read();
    case TextFormat::Moodle: return HtmlReader(source, true).read();
    case TextFormat::Plain: return plainLines(source);
    case TextFormat::Markdown: break;
    }
    PlainText result = plainLines(source);
    // The text is kept as written, and Markdown is reported only when "*", "_" or "`" occurs in
    // it.
    if (result.text.contains(u'*') || result.text.contains(u'_') || result.text.contains(u'`'))
        result.markup << QStringLiteral("Markdown");
    return result;
}

QString htmlEscapedText(QStringView text)
{
    QString html;
    // The extra eighth leaves room for a few references without reallocating.
    html.reserve(text.size() + text.size() / 8);
    QChar previous;
    for (const QChar c : text) {
        if (c == u'&')
            html += QLatin1String("&amp;");
        else if (c == u'<')
            html += QLatin1String("&lt;");
        else if (c == u'>')
            html += QLatin1String("&gt;");
        else if (c == u'"')
            html += QLatin1String("&quot;");
        else if (c == u'\t')
            html += QLatin1String("&#9;");
        else if (c == u' ' && (previous.isNull() || isHtmlSpace(previous)))
            html += QLatin1String("&#32;");
        else if (isHtmlSpace(c))
            html += QStringLiteral("&#%1;").arg(c.unicode());
        else
            html += c;
        // previous is the source character, not what was written, so runs are judged on the text
        // itself.
        previous = c;
    }
    return html;
}
