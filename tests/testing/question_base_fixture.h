#pragma once
// Small question bases written into a temporary content folder.

#include "support/content_fixture.h"
#include "testing/question_base.h"
#include "testing/question_base_writer.h"

#include <QStringList>

inline QuestionBaseSource plainSource(const QString& section = QStringLiteral("Раздел"))
{
    return {section, false, 0};
}

inline QuestionBaseSource scrambledSource(const QString& section = QStringLiteral("Раздел"), quint8 key = 91)
{
    return {section, true, key};
}

inline void writeBase(const ContentFolder& folder, const QuestionBaseSource& source, const QStringList& lines,
                      bool lineFeedsOnly = false)
{
    QByteArray bytes =
        lines.isEmpty() ? QByteArray() : encodeQuestionBase(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'),
                                                            source.scrambled, source.key);
    if (lineFeedsOnly)
        bytes.replace("\r\n", "\n");
    folder.write(source.fileName(), bytes);
}

// One question: header, text, an optional picture line, the answer lines as given (flag first), an empty line.
inline QStringList question(int number, const QString& text, const QStringList& answers, const QString& picture = {})
{
    QStringList lines{QStringLiteral("?%1").arg(number), text};
    if (!picture.isEmpty())
        lines << QLatin1Char('@') + picture;
    lines << answers << QString();
    return lines;
}
