/*
 * Writes the bank as a Moodle XML quiz after checkExchangeable, so a bank that cannot be exchanged
 * throws before anything is written. Each question becomes a multichoice with its name and its
 * text. The text is plain, or html with the picture embedded as a base64 file. Fixed settings
 * follow, then the answers graded by answerGrades.
 */
#include "bank/moodle_xml_writer.h"

#include "bank/bank_problems.h"
#include "bank/exchange_writing.h"
#include "bank/moodle_grades.h"

#include <QUrl>
#include <QXmlStreamWriter>

namespace {

// Writes <element format="…"><text>…</text></element>, the shape used here for empty feedback.
void writeText(QXmlStreamWriter& xml, const QString& element, const QString& format, const QString& text)
{
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("format"), format);
    xml.writeTextElement(QStringLiteral("text"), text);
    xml.writeEndElement();
}

// Texts over 80 characters are cut to 79 characters plus an ellipsis, so a name is never longer
// than 80.
QString questionName(const QString& text)
{
    constexpr qsizetype Length = 80;
    return text.size() > Length ? text.left(Length - 1) + QChar(0x2026) : text;
}

} // namespace

QByteArray writeMoodleXml(const QuestionBank& bank, const QuestionPictureFolders& pictures)
{
    checkExchangeable(bank);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    for (qsizetype i = 0; i < bank.questions.size(); ++i) {
        const BankQuestion& question = bank.questions[i];
        const QString text = question.text.trimmed();
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
        xml.writeStartElement(QStringLiteral("name"));
        xml.writeTextElement(QStringLiteral("text"), questionName(text));
        xml.writeEndElement();

        xml.writeStartElement(QStringLiteral("questiontext"));
        if (question.picture) {
            // The picture is read using the question's 1-based number, before its <text> is
            // written.
            const QByteArray picture = exportedPicture(bank, int(i + 1), pictures);
            const QString src = QStringLiteral("@@PLUGINFILE@@/")
                                + QString::fromLatin1(QUrl::toPercentEncoding(*question.picture));
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
            xml.writeTextElement(QStringLiteral("text"), htmlWithPicture(text, src, *question.picture));
            xml.writeStartElement(QStringLiteral("file"));
            xml.writeAttribute(QStringLiteral("name"), *question.picture);
            xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
            xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
            xml.writeCharacters(QString::fromLatin1(picture.toBase64()));
            xml.writeEndElement();
        } else {
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("plain_text"));
            xml.writeTextElement(QStringLiteral("text"), text);
        }
        xml.writeEndElement();
        // Empty feedback and the fixed grade, penalty and visibility settings are written the same
        // for every question.
        writeText(xml, QStringLiteral("generalfeedback"), QStringLiteral("plain_text"), QString());
        xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        const int rights = question.rightCount();
        // single is true only for exactly one right answer; in that case answerGrades gives 100
        // and 0.
        xml.writeTextElement(QStringLiteral("single"), rights == 1 ? QStringLiteral("true") : QStringLiteral("false"));
        xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("true"));
        xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("abc"));

        // With two right answers of five, each right answer is written with fraction 50 and each
        // wrong one with -40.
        const AnswerGrades grades = answerGrades(rights, int(question.answers.size()));
        for (const BankAnswer& answer : question.answers) {
            xml.writeStartElement(QStringLiteral("answer"));
            xml.writeAttribute(QStringLiteral("fraction"), gradeText(answer.right ? grades.right : grades.wrong));
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("plain_text"));
            xml.writeTextElement(QStringLiteral("text"), answer.text.trimmed());
            writeText(xml, QStringLiteral("feedback"), QStringLiteral("plain_text"), QString());
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}
