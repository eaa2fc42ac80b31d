#include "rtf/rtf_writer.h"

#include "core/win1251.h"

namespace {

const char* const Header = "{\\rtf1\\ansi\\ansicpg1251\\deff0"
                           "{\\fonttbl{\\f0\\fmodern\\fcharset204 Courier New;}}";

QString withoutControlCharacters(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar ch : text) {
        if (ch.category() != QChar::Other_Control)
            kept += ch;
    }
    return kept;
}

} // namespace

QByteArray rtfText(QStringView text)
{
    static const char hexDigits[] = "0123456789abcdef";
    QByteArray out;
    for (const char byte : toWin1251(withoutControlCharacters(text))) {
        const auto code = uchar(byte);
        if (byte == '\\' || byte == '{' || byte == '}') {
            out += '\\';
            out += byte;
        } else if (code >= 0x80) {
            out += "\\'";
            out += hexDigits[code >> 4];
            out += hexDigits[code & 0xf];
        } else {
            out += byte;
        }
    }
    return out;
}

QByteArray rtfDocument(const QList<RtfParagraph>& paragraphs, const RtfInfo& info)
{
    QByteArray out = Header;
    if (!info.title.isEmpty() || !info.comment.isEmpty()) {
        out += "{\\info";
        if (!info.title.isEmpty())
            out += "{\\title " + rtfText(info.title) + '}';
        if (!info.comment.isEmpty())
            out += "{\\doccomm " + rtfText(info.comment) + '}';
        out += '}';
    }
    out += "\r\n";
    for (const RtfParagraph& paragraph : paragraphs) {
        // The space ends the size control word, so a text's own leading spaces stay text.
        out += "\\pard\\plain\\f0\\b\\fs" + QByteArray::number(paragraph.points * 2) + ' ';
        out += rtfText(paragraph.text);
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}
