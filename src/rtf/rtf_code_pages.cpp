/*
 * Turns RTF bytes into text through one 256-entry character table per code page: codePageOfCharset
 * maps a font charset to a code page, tableOf builds and caches the table for it, and
 * appendDecoded indexes the table by each byte. A code page without a known converter name, whose
 * converter is unavailable, or whose decoding does not give exactly one character per byte gets
 * the Windows-1251 table instead; 1251 and 0 have no converter name, so they take that path
 * directly.
 */
#include "rtf/rtf_code_pages.h"

#include "core/win1251.h"

#include <QHash>
#include <QStringDecoder>

namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};

constexpr CharsetCodePage CharsetCodePages[] = {
    {77, 10000},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

// Names the system converter knows single-byte code pages by; multi-byte ones are not read.
QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 437:
    case 850:
    case 866:
        return "IBM" + QByteArray::number(codePage);
    case 10000:
        return "macintosh";
    case 10007:
        return "x-mac-cyrillic";
    case 20866:
        return "KOI8-R";
    case 874:
    case 1250:
    case 1252:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
        return "windows-" + QByteArray::number(codePage);
    default:
        return {};
    }
}

QString byteTable(int codePage)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QByteArray name = converterName(codePage);
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid()) {
            const QString table = decoder.decode(all);
            // A decoding that yields other than one character per byte cannot be indexed by byte
            // value, so it is not used.
            if (table.size() == 256)
                return table;
        }
    }
    return fromWin1251(all);
}

// One 256-character table per code page, built on first use.
const QString& tableOf(int codePage)
{
    static QHash<int, QString> tables;
    auto found = tables.find(codePage);
    if (found == tables.end())
        found = tables.insert(codePage, byteTable(codePage));
    return *found;
}

} // namespace

int codePageOfCharset(int charset)
{
    for (const CharsetCodePage& entry : CharsetCodePages)
        if (entry.charset == charset)
            return entry.codePage;
    return 0;
}

void appendDecoded(QString& text, QByteArrayView bytes, int codePage)
{
    const QChar* table = tableOf(codePage).constData();
    // Written straight into the string: appending a character at a time costs more than the decoding.
    qsizetype length = text.size();
    // Grown by the most the bytes can add, then shrunk to what was kept: for the bytes "A\r\nB"
    // four slots are made and two kept, giving "AB".
    text.resize(length + bytes.size());
    QChar* out = text.data();
    for (const char b : bytes) {
        const uchar byte = uchar(b);
        if (byte >= 0x20 || byte == '\t')
            out[length++] = table[byte];
    }
    text.resize(length);
}
