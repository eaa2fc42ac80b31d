/*
 * Gives both exporters a question's picture bytes, rewrapping a read failure so it names the
 * question, and HTML setting text and image in two paragraphs.
 */
#include "bank/exchange_writing.h"

#include "bank/bank_problems.h"
#include "bank/text_format.h"
#include "core/poster_error.h"

QByteArray exportedPicture(const QuestionBank& bank, int number, const QuestionPictureFolders& pictures)
{
    try {
        // `number` counts from 1, so question 1 is at index 0.
        return pictures.read(*bank.questions.at(number - 1).picture);
    } catch (const PosterError& error) {
        throw PosterError(problemText(bank, {number, QStringLiteral("рисунок не прочитан: %1").arg(error.text())}));
    }
}

QString htmlWithPicture(const QString& text, const QString& src, const QString& alt)
{
    return QStringLiteral("<p>%1</p><p><img src=\"%2\" alt=\"%3\"></p>")
        .arg(htmlEscapedText(text), htmlEscapedText(src), htmlEscapedText(alt));
}
