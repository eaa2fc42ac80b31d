/*
 * Turns the text of a question base into the bytes of its file. encodeQuestionBase splits the text
 * at LF, drops one CR before each break and ends every line with CR LF. encodeLine walks each line
 * one character at a time, counting a surrogate pair as one character, gets its bytes from
 * encodeCharacter and XORs them with the key when scrambled. Any refusal is thrown through
 * lineError, which names the 1-based line and character.
 */
#include "testing/question_base_writer.h"

#include "core/poster_error.h"
#include "core/win1251.h"

#include <QStringList>

namespace {

PosterError lineError(qsizetype line, qsizetype character, const QString& reason)
{
    return PosterError(QStringLiteral("Строка %1, знак %2: %3").arg(line).arg(character).arg(reason));
}

// The bytes of one character, or empty when the encoding has none for it.
QByteArray encodeCharacter(QStringView one, QuestionTextEncoding encoding)
{
    // A lone surrogate has no UTF-8 form; a whole pair becomes its four UTF-8 bytes.
    if (encoding == QuestionTextEncoding::Utf8) {
        if (one.size() == 1 && one[0].isSurrogate())
            return {};
        return one.toUtf8();
    }
    // A character is taken only if its byte decodes back to the same character; a byte that stands
    // for some other character means Windows-1251 has none for it.
    const QByteArray byte = toWin1251(one);
    return fromWin1251(byte) == one ? byte : QByteArray();
}

QByteArray encodeLine(QStringView line, qsizetype lineNumber, bool scrambled, quint8 key,
                      QuestionTextEncoding encoding)
{
    QByteArray bytes;
    bytes.reserve(line.size());
    qsizetype character = 0;
    for (qsizetype i = 0; i < line.size();) {
        // A high surrogate that is not followed by a low one is taken alone, and encodeCharacter
        // then refuses it.
        const bool pair = line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate();
        const QStringView one = line.mid(i, pair ? 2 : 1);
        i += one.size();
        // Counted per character, not per UTF-16 unit: in "a😀b", the b is character 3.
        ++character;
        // A CR that is left here was not the one before the line break, which the caller chops.
        if (one == u"\r")
            throw lineError(lineNumber, character, QStringLiteral("возврат каретки внутри строки"));
        const QByteArray encoded = encodeCharacter(one, encoding);
        if (encoded.isEmpty())
            throw lineError(lineNumber, character,
                            encoding == QuestionTextEncoding::Utf8
                                ? QStringLiteral("половина суррогатной пары: такой знак не записать в UTF-8")
                                : QStringLiteral("такого знака нет в кодировке Windows-1251"));
        for (const char byte : encoded) {
            uchar b = uchar(byte);
            if (scrambled) {
                // With key 0x20, the byte 0x2D ('-') becomes 0x0D, a CR, and the reader would
                // split the line there.
                b ^= key;
                if (b == '\r' || b == '\n')
                    throw lineError(lineNumber, character,
                                    QStringLiteral("ключ базы вопросов превращает этот знак в разрыв строки; "
                                                   "замените знак или выберите другой ключ"));
            }
            bytes += char(b);
        }
    }
    return bytes;
}

} // namespace

QByteArray encodeQuestionBase(const QString& text, bool scrambled, quint8 key, QuestionTextEncoding encoding)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // The break after the last line ends that line; it opens no new one.
    if (lines.last().isEmpty())
        lines.removeLast();
    QByteArray file;
    // text.size() already counts each LF, and one more byte per line leaves room for its CR.
    file.reserve(text.size() + lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        // Only one CR is chopped, so "a\r\r" keeps a CR, and encodeLine refuses it.
        if (line.endsWith(u'\r'))
            line.chop(1);
        file += encodeLine(line, i + 1, scrambled, key, encoding);
        file += "\r\n";
    }
    return file;
}
