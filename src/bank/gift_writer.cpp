/*
 * Writes a question bank as UTF-8 GIFT text once checkExchangeable accepts it. Each question
 * becomes a block: its text marked [plain], or [html] with its picture inline as a base64 data:
 * URI, then one answer per line in braces and a blank line ending the block. Escaping matches what
 * the reader resolves, so texts read back as written.
 */
#include "bank/gift_writer.h"

#include "bank/bank_problems.h"
#include "bank/exchange_writing.h"
#include "bank/moodle_grades.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// Sniffs the format from the bytes; QBuffer needs a non-const array, hence the copy. Unknown bytes
// give image/octet-stream.
QString mimeType(const QByteArray& picture)
{
    QByteArray bytes = picture;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format == "svg")
        return QStringLiteral("image/svg+xml");
    return QStringLiteral("image/") + QString::fromLatin1(format.isEmpty() ? QByteArray("octet-stream") : format);
}

} // namespace

// Escapes exactly the characters the reader resolves: a=b{c} becomes a\=b\{c\}.
QString giftEscaped(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 16);
    for (const QChar c : text) {
        if (c == u'\n')
            escaped += QLatin1String("\\n");
        else if (QStringView(u"~=#{}:\\").contains(c))
            escaped += QLatin1Char('\\') + c;
        else
            escaped += c;
    }
    return escaped;
}

QByteArray writeGift(const QuestionBank& bank, const QuestionPictureFolders& pictures)
{
    checkExchangeable(bank);
    QString gift;
    for (qsizetype i = 0; i < bank.questions.size(); ++i) {
        const BankQuestion& question = bank.questions[i];
        const QString text = question.text.trimmed();
        if (question.picture) {
            const QByteArray picture = exportedPicture(bank, int(i + 1), pictures);
            const QString src = QStringLiteral("data:%1;base64,%2")
                                    .arg(mimeType(picture), QString::fromLatin1(picture.toBase64()));
            gift += QStringLiteral("[html]") + giftEscaped(htmlWithPicture(text, src, *question.picture));
        } else {
            gift += QStringLiteral("[plain]") + giftEscaped(text);
        }
        gift += QStringLiteral(" {\n");
        const int rights = question.rightCount();
        const AnswerGrades grades = answerGrades(rights, int(question.answers.size()));
        for (const BankAnswer& answer : question.answers) {
            // With one right answer '=' and '~' suffice; otherwise each answer gets '~' and a
            // percent, so the reader, finding no '=', reads it as multiple-answer.
            if (rights == 1)
                gift += answer.right ? QLatin1Char('=') : QLatin1Char('~');
            else
                gift += QStringLiteral("~%%1%").arg(gradeText(answer.right ? grades.right : grades.wrong));
            const QString answerText = answer.text.trimmed();
            // A weight or a format marker is read at the start of an answer; "%" and "[" cannot be escaped.
            if (question.picture || answerText.startsWith(u'%') || answerText.startsWith(u'['))
                gift += QStringLiteral("[plain]");
            gift += giftEscaped(answerText) + QLatin1Char('\n');
        }
        gift += QStringLiteral("}\n\n");
    }
    return gift.toUtf8();
}
