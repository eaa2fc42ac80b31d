/*
 * Reads a Moodle XML quiz with a streaming reader into raw element structs. It then turns each
 * question into an ExchangeQuestion and hands it to a QuestionFitter that fills the result.
 * Control goes from read to readQuiz to readQuestion, which uses readText, readAnswer and readFile
 * for nested elements, and then to take. take drops unsupported types, makes texts plain, resolves
 * at most one picture and records every change. Parse errors and refused documents are thrown as
 * PosterError with the reader's line and column; the file-level functions add the path and choose
 * the reader by extension.
 */
#include "bank/moodle_xml_reader.h"

#include "bank/exchange_question.h"
#include "bank/gift_reader.h"
#include "bank/picture_intake.h"
#include "bank/text_format.h"
#include "core/content_path.h"
#include "core/poster_error.h"

#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

struct XmlFile {
    QString name;
    QString path;
    QString base64;
};

struct XmlText {
    TextFormat format = TextFormat::Moodle;
    QString text;
    QList<XmlFile> files;
};

// The fraction is kept as raw attribute text and parsed in take(); feedback only records whether
// any non-empty feedback was seen.
struct XmlAnswer {
    QString fraction;
    XmlText text;
    bool feedback = false;
};

// The raw contents of one <question>. feedback and hints are flags only, because take() merely
// notes that they are not kept. line is the line of the <question> start tag.
struct XmlQuestion {
    QString type;
    int line = 0;
    QString name;
    XmlText text;
    QString single;
    QList<XmlAnswer> answers;
    bool feedback = false;
    bool hints = false;
    QString category;
    QString image;
    QString imageBase64;
};

// Any other value, including the empty value of a missing attribute, is Moodle's auto format.
TextFormat formatNamed(QStringView name)
{
    if (name == u"html")
        return TextFormat::Html;
    if (name == u"plain_text")
        return TextFormat::Plain;
    if (name == u"markdown")
        return TextFormat::Markdown;
    return TextFormat::Moodle;
}

QString typeName(const QString& type)
{
    static const QList<std::pair<QString, QString>> names{
        {QStringLiteral("shortanswer"), QStringLiteral("с кратким ответом")},
        {QStringLiteral("essay"), QStringLiteral("эссе")},
        {QStringLiteral("matching"), QStringLiteral("на соответствие")},
        {QStringLiteral("numerical"), QStringLiteral("числовой")},
        {QStringLiteral("description"), QStringLiteral("описание (без ответов)")},
        {QStringLiteral("multianswer"), QStringLiteral("с вложенными ответами")},
        {QStringLiteral("calculated"), QStringLiteral("вычисляемый")}};
    for (const auto& [moodle, russian] : names)
        if (type == moodle)
            return QStringLiteral("вопрос типа «%1» (%2)").arg(type, russian);
    return QStringLiteral("вопрос типа «%1»").arg(type);
}

class MoodleXmlReader {
public:
    // fromRawData wraps the bytes without copying, so they must outlive the reader. fitter_ is
    // given result_ by reference; result_ is built first because it is declared before fitter_.
    MoodleXmlReader(QByteArrayView bytes, const ImportOptions& options)
        : xml_(QByteArray::fromRawData(bytes.data(), bytes.size())), fitter_(result_, options), pictures_(options)
    {
    }

    ImportResult read()
    {
        // Moodle writes no document type; one that declares entities is refused before any is used, and the rest
        // are bounded all the same.
        xml_.setEntityExpansionLimit(1024);
        while (!xml_.atEnd()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            // Checked on the DTD token, which comes before the root element, so no declared entity
            // is ever reached.
            if (token == QXmlStreamReader::DTD && !xml_.entityDeclarations().isEmpty())
                fail(QStringLiteral("тип документа объявляет свои сущности (%1): такой файл не читается")
                         .arg(xml_.entityDeclarations().first().name()));
            // Only a root element reaches here, because readQuiz consumes everything up to its end
            // tag.
            if (token == QXmlStreamReader::StartElement) {
                if (xml_.name() != u"quiz")
                    fail(QStringLiteral("корневой элемент — <%1>, а не <quiz>: это не файл вопросов Moodle XML")
                             .arg(xml_.name()));
                readQuiz();
            }
        }
        // readQuestion returns without taking a question once an error is set, so a parse error
        // surfaces here after the loop stops.
        if (xml_.hasError())
            fail(QStringLiteral("файл XML повреждён: %1").arg(xml_.errorString()));
        return std::move(result_);
    }

private:
    [[noreturn]] void fail(const QString& reason) const
    {
        throw PosterError(QStringLiteral("строка %1, знак %2: %3").arg(xml_.lineNumber()).arg(xml_.columnNumber())
                              .arg(reason));
    }

    void readQuiz()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"question")
                readQuestion();
            else
                xml_.skipCurrentElement();
        }
    }

    void readQuestion()
    {
        XmlQuestion question;
        question.type = xml_.attributes().value(QLatin1String("type")).toString();
        question.line = int(xml_.lineNumber());
        while (xml_.readNextStartElement()) {
            const QStringView name = xml_.name();
            // readText is called before the || so that the feedback or hint element is always
            // consumed. With the flag first, short-circuiting would leave the element unread, and
            // this loop would walk into its children.
            if (name == u"name")
                question.name = readText().text.trimmed();
            else if (name == u"questiontext")
                question.text = readText();
            else if (name == u"answer")
                question.answers << readAnswer();
            else if (name == u"single")
                question.single = xml_.readElementText().trimmed();
            else if (name == u"generalfeedback" || name == u"correctfeedback" || name == u"partiallycorrectfeedback"
                     || name == u"incorrectfeedback")
                question.feedback = hasText(readText()) || question.feedback;
            else if (name == u"hint")
                question.hints = hasText(readText()) || question.hints;
            else if (name == u"category")
                question.category = readText().text.trimmed();
            else if (name == u"image")
                question.image = xml_.readElementText().trimmed();
            else if (name == u"image_base64")
                question.imageBase64 = xml_.readElementText();
            else
                xml_.skipCurrentElement();
        }
        // A question cut short by a parse error is not taken; read() then throws that error.
        if (xml_.hasError())
            return;
        take(question);
    }

    // Text counts only if something is left once it has been made plain.
    static bool hasText(const XmlText& text) { return !plainText(text.text, text.format).text.isEmpty(); }

    // An element holding <text> and <file>s, as <questiontext> and <answer> do.
    XmlText readText()
    {
        XmlText text;
        text.format = formatNamed(xml_.attributes().value(QLatin1String("format")));
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"text")
                text.text = xml_.readElementText();
            else if (xml_.name() == u"file")
                text.files << readFile();
            else
                xml_.skipCurrentElement();
        }
        return text;
    }

    XmlFile readFile()
    {
        XmlFile file;
        file.name = xml_.attributes().value(QLatin1String("name")).toString();
        file.path = xml_.attributes().value(QLatin1String("path")).toString();
        file.base64 = xml_.readElementText();
        return file;
    }

    XmlAnswer readAnswer()
    {
        XmlAnswer answer;
        answer.fraction = xml_.attributes().value(QLatin1String("fraction")).toString();
        answer.text.format = formatNamed(xml_.attributes().value(QLatin1String("format")));
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"text")
                answer.text.text = xml_.readElementText();
            else if (xml_.name() == u"file")
                answer.text.files << readFile();
            else if (xml_.name() == u"feedback")
                answer.feedback = hasText(readText()) || answer.feedback;
            else
                xml_.skipCurrentElement();
        }
        return answer;
    }

    void take(const XmlQuestion& from)
    {
        // A category pseudo-question only leaves a notice and takes no question number.
        if (from.type == u"category") {
            fitter_.notice(from.line, QStringLiteral("категория «%1» не сохраняется: вопросы базы не делятся на "
                                                     "категории").arg(from.category));
            return;
        }
        ExchangeQuestion question;
        // The question is numbered before the type check, so that a dropped question of another
        // type is named by its number in the report.
        question.number = nextQuestionNumber(result_, from.line);
        question.line = from.line;
        question.title = from.name;
        if (from.type != u"multichoice" && from.type != u"truefalse")
            return fitter_.drop(question.number, question.line, question.title,
                                typeName(from.type) + QStringLiteral(", а в базе только вопросы с выбором ответа"));

        const PlainText text = plainText(from.text.text, from.text.format);
        question.text = text.text;
        noteText(question, text, QStringLiteral("текст вопроса"));
        // Pictures are tried in order until one is taken. Each later picture is noted as dropped,
        // because a bank question holds one picture.
        for (const HtmlPicture& picture : text.pictures) {
            if (question.picture) {
                question.changes << QStringLiteral("лишний рисунок отброшен: у вопроса базы один рисунок");
                continue;
            }
            takePicture(question, resolvePicture(picture, from.text.files, question.number));
        }
        // The Moodle 1.9 <image> is a fallback used only when no picture came from the text. An
        // <image> without base64 data is refused with its file name.
        if (!question.picture && !from.image.isEmpty()) {
            takePicture(question, from.imageBase64.trimmed().isEmpty()
                                      ? PictureTake{std::nullopt, QStringLiteral("файл рисунка «%1» в файл XML не входит")
                                                                      .arg(from.image)}
                                      : pictures_.fromBase64(from.imageBase64, from.image, question.number));
        }

        bool feedback = from.feedback;
        for (const XmlAnswer& answer : from.answers) {
            bool ok = false;
            // A missing fraction weighs 0. An unparsable one drops the whole question, discarding
            // the changes noted so far.
            const double weight = answer.fraction.isEmpty() ? 0 : answer.fraction.toDouble(&ok);
            if (!answer.fraction.isEmpty() && !ok)
                return fitter_.drop(question.number, question.line, question.title,
                                    QStringLiteral("оценка ответа «%1» — не число").arg(answer.fraction));
            const PlainText plain = plainText(answer.text.text, answer.text.format);
            noteText(question, plain, QStringLiteral("ответ «%1»").arg(plain.text));
            if (!plain.pictures.isEmpty())
                question.changes << QStringLiteral("ответ «%1»: рисунок отброшен, у ответов базы рисунков нет")
                                        .arg(plain.text);
            question.answers.append({plain.text, weight});
            // Feedback on the question or on any answer gives a single change note below.
            feedback = feedback || answer.feedback;
        }
        if (feedback)
            question.changes << QStringLiteral("отзывы не сохраняются");
        if (from.hints)
            question.changes << QStringLiteral("подсказки не сохраняются");

        if (from.type == u"truefalse") {
            trueFalse(question);
        } else {
            // Empty, "true" or "1", in any case, means one right answer; anything else, such as
            // "false" or "0", means several.
            const QString single = from.single.toLower();
            question.single = single.isEmpty() || single == u"true" || single == u"1";
        }
        fitter_.take(std::move(question));
    }

    // Moodle writes the answers of a true/false question as "true" and "false", in either order.
    static void trueFalse(ExchangeQuestion& question)
    {
        // Each answer goes to a side by its text: "true" and "false", in any case, go to their own
        // side, and any other text is true when first and false otherwise. A later answer on the
        // same side overwrites the earlier weight. The result is always two answers, true then
        // false, and a side with no answer weighs 0.
        double isTrue = 0;
        double isFalse = 0;
        for (qsizetype i = 0; i < question.answers.size(); ++i) {
            const QString text = question.answers[i].text.toLower();
            const bool saysTrue = text == u"true" || (text != u"false" && i == 0);
            (saysTrue ? isTrue : isFalse) = question.answers[i].weight;
        }
        question.answers = {{TrueAnswer, isTrue}, {FalseAnswer, isFalse}};
    }

    static void noteText(ExchangeQuestion& question, const PlainText& text, const QString& what)
    {
        if (text.lineBreaks)
            question.changes << QStringLiteral("%1: разрывы строк заменены пробелами").arg(what);
        if (!text.markup.isEmpty())
            question.changes << QStringLiteral("%1: разметка отброшена (%2)").arg(what, text.markup.join(u", "));
    }

    // A refused picture leaves the question without one and records the refusal as a change; the
    // question itself is still taken.
    void takePicture(ExchangeQuestion& question, const PictureTake& take)
    {
        if (take.picture)
            question.picture = take.picture;
        else
            question.changes << QStringLiteral("рисунок не принят: %1").arg(take.refusal);
    }

    PictureTake resolvePicture(const HtmlPicture& picture, const QList<XmlFile>& files, int number)
    {
        static const QLatin1String PluginFile("@@PLUGINFILE@@");
        if (picture.src.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            return pictures_.fromDataUri(picture.src, picture.alt, number);
        if (!picture.src.startsWith(PluginFile))
            return {std::nullopt, QStringLiteral("рисунок «%1» — ссылка на файл вне файла XML").arg(picture.src)};
        const QString name = pictureFileName(picture.src);
        for (const XmlFile& file : files)
            if (file.name == name)
                return pictures_.fromBase64(file.base64, file.name, number);
        return {std::nullopt, QStringLiteral("файла рисунка «%1» в файле XML нет").arg(name)};
    }

    QXmlStreamReader xml_;
    ImportResult result_;
    QuestionFitter fitter_;
    PictureIntake pictures_;
};

} // namespace

ImportResult readMoodleXml(QByteArrayView bytes, const ImportOptions& options)
{
    // The size is checked before any parsing; the message gives the limit in megabytes, which is
    // 64.
    if (bytes.size() > ImportLimits::FileSize)
        throw PosterError(QStringLiteral("файл в %1 байт больше допустимых %2 МБ")
                              .arg(bytes.size()).arg(ImportLimits::FileSize / (1024 * 1024)));
    return MoodleXmlReader(bytes, options).read();
}

ImportResult readMoodleXmlFile(const QString& path, const ImportOptions& options)
{
    try {
        return readMoodleXml(readContentFile(path, ImportLimits::FileSize), options);
    } catch (const PosterError& error) {
        // Messages that already begin with the path are rethrown as they are, so the path is not
        // named twice.
        if (error.text().startsWith(path))
            throw;
        throw PosterError::file(path, error.text());
    }
}

ImportResult readExchangeFile(const QString& path, const ImportOptions& options)
{
    // The suffix is compared case-insensitively, so "quiz.XML" is read as Moodle XML. Any other
    // name, including one without a suffix, goes to the GIFT reader.
    if (QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return readMoodleXmlFile(path, options);
    return readGiftFile(path, options);
}
