/*
 * Converts between Qt strings and Windows-1251 bytes through one table built from Qt's decoder.
 * Each conversion is then a lookup per character, and characters missing from the table become
 * "?".
 */
#include "core/win1251.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// One table built from the system's converter, so every conversion afterwards is a lookup.
struct CodePage {
    QString chars;                  // byte -> character
    QHash<char16_t, char> bytes;    // character -> byte
};

const CodePage& codePage()
{
    // A function-local static, so the table is built once on first use and then shared.
    static const CodePage page = [] {
        CodePage p;
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        p.chars = QStringDecoder("windows-1251").decode(all);
        Q_ASSERT(p.chars.size() == 256);
        // Bytes without a character decode to U+FFFD and keep their place, so index i stays byte
        // i; they are left out of the reverse map.
        for (int i = 0; i < 256; ++i)
            if (p.chars[i] != QChar::ReplacementCharacter)
                p.bytes.insert(p.chars[i].unicode(), char(i));
        return p;
    }();
    return page;
}

} // namespace

QString fromWin1251(QByteArrayView bytes)
{
    const QString& chars = codePage().chars;
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes)
        *out++ = chars[uchar(b)];
    return text;
}

QByteArray toWin1251(QStringView text)
{
    const auto& bytes = codePage().bytes;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character, and 1251 holds none of them.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        const auto found = bytes.constFind(text[i].unicode());
        out += found == bytes.constEnd() ? '?' : *found;
    }
    return out;
}

QString recordText(QStringView text, qsizetype capacity)
{
    // "Ωmega" with capacity 3 becomes "?me": Ω has no byte and turns into "?", then the text is
    // cut.
    return fromWin1251(toWin1251(text)).left(capacity);
}
