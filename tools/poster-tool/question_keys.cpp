/*
 * Finds the one-byte keys a question text can be scrambled with. It marks each Windows-1251 byte
 * that the text's characters use, then keeps the keys under which no used byte XORs into CR or LF.
 */
#include "question_keys.h"

#include "core/win1251.h"

#include <array>

QList<int> workingQuestionKeys(const QString& text)
{
    std::array<bool, 256> used{};
    const QString& chars = text;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const QChar c = chars[i];
        // LF and the CR before an LF are line breaks; a lone CR still counts as a character.
        if (c == u'\n' || (c == u'\r' && i + 1 < chars.size() && chars[i + 1] == u'\n'))
            continue;
        const QByteArray byte = toWin1251(QStringView(&c, 1));
        if (fromWin1251(byte) == QStringView(&c, 1))
            used[uchar(byte[0])] = true;
    }
    QList<int> keys;
    for (int key = 0; key < 256; ++key) {
        bool works = true;
        for (const int lineByte : {'\r', '\n'})
            works = works && !used[size_t(key ^ lineByte)];
        if (works)
            keys << key;
    }
    return keys;
}

QString numberRanges(const QList<int>& numbers)
{
    QStringList parts;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (j - i >= 2)
            parts << QStringLiteral("%1–%2").arg(numbers[i]).arg(numbers[j]);
        else
            for (qsizetype k = i; k <= j; ++k)
                parts << QString::number(numbers[k]);
        i = j + 1;
    }
    return parts.isEmpty() ? QStringLiteral("нет") : parts.join(QStringLiteral(", "));
}
