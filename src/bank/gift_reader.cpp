/*
 * Turns GIFT bytes into an ImportResult of fitted questions, dropped questions and notices.
 * GiftReader::read checks and decodes the bytes, then gathers lines into one GiftBlock per
 * question, a blank line ending each, while skipping comment lines and noting categories. Each
 * block resolves its escapes but keeps a flag per character and a line number per offset, so
 * parsing finds only unescaped structure and can name the line of a syntax error. readBlock takes
 * the title, format marker, text and the single brace block, and readAnswers sorts out the
 * question kind, handing multiple-choice and true/false questions to QuestionFitter::take and
 * every other kind to drop. Syntax errors throw PosterError, which readGiftFile rewraps to name
 * the file.
 */
#include "bank/gift_reader.h"

#include "bank/exchange_question.h"
#include "bank/picture_intake.h"
#include "bank/text_format.h"
#include "core/content_path.h"
#include "core/poster_error.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

namespace {

// Prefixes the source line number; being noreturn, it ends the whole read at the first syntax
// error, since nothing in the reader catches it.
[[noreturn]] void syntaxError(int line, const QString& reason)
{
    throw PosterError(QStringLiteral("строка %1: %2").arg(line).arg(reason));
}

// One question's lines with the escapes resolved. A character written escaped is never structure; each knows its line.
class GiftBlock {
public:
    void appendLine(QStringView line, int number)
    {
        // Lines are joined by an unescaped newline, so skipSpaces treats a line break as space
        // while a written \n stays text; nothing goes before the first line, which starts at
        // offset 0.
        if (!chars_.isEmpty())
            append(u'\n', false);
        starts_.push_back({chars_.size(), number});
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == u'\\' && i + 1 < line.size()) {
                const QChar next = line[i + 1];
                if (QStringView(u"~=#{}:\\").contains(next)) {
                    append(next, true);
                    ++i;
                    continue;
                }
                if (next == u'n') {
                    append(u'\n', true);
                    ++i;
                    continue;
                }
            }
            append(c, false);
        }
    }

    bool isEmpty() const { return chars_.isEmpty(); }
    qsizetype size() const { return chars_.size(); }
    int firstLine() const { return starts_.empty() ? 0 : starts_.front().second; }

    int lineAt(qsizetype at) const
    {
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), at,
                                            [](qsizetype value, const auto& start) { return value < start.first; });
        return after == starts_.begin() ? firstLine() : std::prev(after)->second;
    }

    // The character at `at` is `c` written as structure, not escaped.
    bool is(qsizetype at, QChar c) const { return at < chars_.size() && chars_[at] == c && !escaped_[at]; }

    // Searches the half-open range [from, to) and returns -1 when no unescaped `c` is there.
    qsizetype find(QChar c, qsizetype from, qsizetype to) const
    {
        for (qsizetype at = from; at < to; ++at)
            if (is(at, c))
                return at;
        return -1;
    }

    // Every character of `what` must be unescaped and the match must end by `to`, so an escaped
    // colon never forms "::".
    qsizetype find(QStringView what, qsizetype from, qsizetype to) const
    {
        for (qsizetype at = from; at + what.size() <= to; ++at) {
            qsizetype i = 0;
            while (i < what.size() && is(at + i, what[i]))
                ++i;
            if (i == what.size())
                return at;
        }
        return -1;
    }

    // Stops at an escaped space or newline, so whitespace written escaped stays part of the text.
    qsizetype skipSpaces(qsizetype at, qsizetype to) const
    {
        while (at < to && chars_[at].isSpace() && !escaped_[at])
            ++at;
        return at;
    }

    // Returns characters with escapes already resolved; the escape flags are not consulted.
    QStringView text(qsizetype from, qsizetype to) const { return QStringView(chars_).sliced(from, to - from); }

private:
    void append(QChar c, bool escaped)
    {
        chars_ += c;
        escaped_.push_back(escaped);
    }

    QString chars_;
    // One flag per character of chars_, kept in step by append.
    std::vector<bool> escaped_;
    std::vector<std::pair<qsizetype, int>> starts_;     // where each source line begins, and its number
};

struct FormatMarker {
    QStringView marker;
    TextFormat format;
};

// Compared exactly and case-sensitively at the given offset, so a marker must begin right where
// the caller has skipped spaces to.
constexpr FormatMarker FormatMarkers[] = {{u"[html]", TextFormat::Html},
                                          {u"[moodle]", TextFormat::Moodle},
                                          {u"[plain]", TextFormat::Plain},
                                          {u"[markdown]", TextFormat::Markdown}};

// A text-format marker at `at`: the format and the position after it.
std::optional<std::pair<TextFormat, qsizetype>> formatAt(const GiftBlock& block, qsizetype at, qsizetype to)
{
    for (const FormatMarker& f : FormatMarkers)
        if (at + f.marker.size() <= to && block.text(at, at + f.marker.size()) == f.marker)
            return std::pair{f.format, at + f.marker.size()};
    return std::nullopt;
}

// from and to are offsets into the block; weight is a percent, 100 for '=' and 0 for '~' unless a
// %n% weight overrides it.
struct GiftAnswer {
    double weight;
    TextFormat format;
    qsizetype from, to;     // its text
    bool feedback;
};

// read moves result_ out, so an instance serves a single read.
class GiftReader {
public:
    GiftReader(const ImportOptions& options) : fitter_(result_, options), pictures_(options) {}

    // A line is counted for each '\n' and a trailing '\r' chopped, so LF and CRLF files number
    // alike. Comment lines are skipped without ending the current block, a blank line ends it, and
    // "$CATEGORY:" is taken as a category only between blocks; inside one it is question text.
    ImportResult read(QByteArrayView bytes)
    {
        const QString text = decodedText(bytes);
        GiftBlock block;
        int lineNumber = 0;
        for (QStringView line : QStringView(text).split(u'\n')) {
            ++lineNumber;
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QStringView trimmed = line.trimmed();
            if (trimmed.startsWith(u"//"))
                continue;
            if (trimmed.isEmpty()) {
                readBlock(block);
                block = GiftBlock();
                continue;
            }
            // sliced(10) skips the ten characters of "$CATEGORY:".
            if (block.isEmpty() && trimmed.startsWith(u"$CATEGORY:")) {
                fitter_.notice(lineNumber, QStringLiteral("категория «%1» не сохраняется: вопросы базы не делятся на "
                                                          "категории")
                                               .arg(trimmed.sliced(10).trimmed()));
                continue;
            }
            block.appendLine(line, lineNumber);
        }
        // The last block needs no blank line after it.
        readBlock(block);
        return std::move(result_);
    }

private:
    // A UTF-8 byte order mark is dropped, then checks run size first, control characters second
    // and UTF-8 validity last.
    static QString decodedText(QByteArrayView bytes)
    {
        if (bytes.size() > ImportLimits::FileSize)
            throw PosterError(QStringLiteral("файл в %1 байт больше допустимых %2 МБ")
                                  .arg(bytes.size()).arg(ImportLimits::FileSize / (1024 * 1024)));
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        // A control character says "binary" more surely than bytes that are not UTF-8, so it is looked for first.
        int line = 1;
        // A zero byte is below 0x20 too, so UTF-16 text, whose ASCII characters carry zero bytes,
        // stops here.
        for (const char byte : bytes) {
            const uchar b = uchar(byte);
            if (b == '\n')
                ++line;
            else if (b < 0x20 && b != '\t' && b != '\r')
                syntaxError(line, QStringLiteral("знак с кодом %1: это не текстовый файл GIFT (двоичный файл или "
                                                 "текст в UTF-16)").arg(b));
        }
        // The whole buffer is validated first; only on failure are the bytes split at '\n' to name
        // the first bad line, which works because UTF-8 never uses the '\n' byte inside a
        // multibyte character.
        if (!bytes.isValidUtf8()) {
            line = 1;
            for (const QByteArrayView text : QByteArray::fromRawData(bytes.data(), bytes.size()).split('\n')) {
                if (!text.isValidUtf8())
                    syntaxError(line, QStringLiteral("текст не в кодировке UTF-8, а файлы GIFT пишутся в ней; "
                                                     "сохраните файл в UTF-8"));
                ++line;
            }
        }
        return QString::fromUtf8(bytes);
    }

    void readBlock(const GiftBlock& block)
    {
        if (block.isEmpty())
            return;
        const qsizetype end = block.size();
        // The number is taken before any check, so a block later dropped still uses a number and
        // counts toward ImportLimits::Questions.
        const int number = nextQuestionNumber(result_, block.firstLine());
        qsizetype at = block.skipSpaces(0, end);

        QString title;
        // A title opens only as "::" right at the block's first non-space character. Example:
        // "::Q1:: Who? {=a ~b}" gives title Q1, and parsing goes on at "Who?".
        if (block.find(u"::", at, at + 2) == at) {
            const qsizetype close = block.find(u"::", at + 2, end);
            if (close < 0)
                syntaxError(block.lineAt(at), QStringLiteral("название вопроса «::» не закрыто"));
            title = block.text(at + 2, close).trimmed().toString();
            at = block.skipSpaces(close + 2, end);
        }
        TextFormat format = TextFormat::Moodle;
        if (const auto marker = formatAt(block, at, end)) {
            format = marker->first;
            at = marker->second;
        }

        // A '}' before the first '{' is checked ahead of the no-braces case, so "a } b" is a
        // syntax error rather than a dropped description.
        const qsizetype open = block.find(u'{', at, end);
        const qsizetype strayClose = block.find(u'}', at, open < 0 ? end : open);
        if (strayClose >= 0)
            syntaxError(block.lineAt(strayClose), QStringLiteral("закрывающая скобка «}» без открывающей"));
        if (open < 0)
            return fitter_.drop(number, block.firstLine(), title,
                                QStringLiteral("нет ответов в фигурных скобках: это описание, а не вопрос"));
        const qsizetype nested = block.find(u'{', open + 1, end);
        const qsizetype close = block.find(u'}', open + 1, end);
        // With neither '{' nor '}' after the opening brace it is unclosed; a '{' before the first
        // '}' is nesting, reported at the inner brace.
        if (close < 0 && nested < 0)
            syntaxError(block.lineAt(open), QStringLiteral("скобка «{» не закрыта до пустой строки или конца файла"));
        if (nested >= 0 && (close < 0 || nested < close))
            syntaxError(block.lineAt(nested), QStringLiteral("скобка «{» внутри ответов другой «{»"));
        // By now close is found, since the checks above throw otherwise; any brace after it,
        // including a '{' after the '}', means a second block.
        for (qsizetype after = close + 1; after < end; ++after)
            if (block.is(after, u'{') || block.is(after, u'}'))
                syntaxError(block.lineAt(after), QStringLiteral("у вопроса может быть лишь один блок ответов в скобках"));

        ExchangeQuestion question;
        question.number = number;
        question.line = block.firstLine();
        question.title = title;

        // Both sides of the brace block are made plain in the question's format, and pictures from
        // the text before are offered first, so they win over ones after.
        const PlainText before = plainText(block.text(at, open), format);
        const PlainText after = plainText(block.text(close + 1, end), format);
        question.text = before.text;
        takeText(question, before);
        // Even markup or a picture alone after the braces makes a missing-word question, its text
        // holding "_____" in the braces' place.
        if (!after.text.isEmpty() || !after.markup.isEmpty() || !after.pictures.isEmpty()) {
            takeText(question, after);
            question.text = missingWordText(question.text, after.text);
            question.changes << QStringLiteral("вопрос с пропущенным словом: на месте ответов в тексте стоит «_____»");
        }
        readAnswers(block, open + 1, close, format, question);
    }

    // Puts the blank after `before`, or alone when `before` is empty, then joins `after` with a
    // space unless it starts with closing punctuation. Example: "Who wrote" and "?" give "Who
    // wrote _____?".
    static QString missingWordText(const QString& before, const QString& after)
    {
        QString text = before.isEmpty() ? QStringLiteral("_____") : before + QStringLiteral(" _____");
        if (after.isEmpty())
            return text;
        static const QRegularExpression punctuation(QStringLiteral("^[.,;:!?)»]"));
        return text + (punctuation.match(after).hasMatch() ? QString() : QStringLiteral(" ")) + after;
    }

    // Notes what making the question's text plain dropped, and takes its first picture.
    void takeText(ExchangeQuestion& question, const PlainText& text)
    {
        noteTextChanges(question, text, QStringLiteral("текст вопроса"));
        for (const HtmlPicture& picture : text.pictures) {
            // A refused picture leaves question.picture empty, so a later picture in the text
            // still gets its turn.
            if (question.picture) {
                question.changes << QStringLiteral("лишний рисунок отброшен: у вопроса базы один рисунок");
                continue;
            }
            const PictureTake take = takePicture(picture, question.number);
            if (take.picture)
                question.picture = take.picture;
            else
                question.changes << QStringLiteral("рисунок не принят: %1").arg(take.refusal);
        }
    }

    // A data: URI, in any letter case, is decoded by the intake; a @@PLUGINFILE@@ reference is
    // refused with its file name; any other src goes to the intake as a file name.
    PictureTake takePicture(const HtmlPicture& picture, int number)
    {
        if (picture.src.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            return pictures_.fromDataUri(picture.src, picture.alt, number);
        if (picture.src.startsWith(QLatin1String("@@PLUGINFILE@@")))
            return {std::nullopt, QStringLiteral("файл рисунка «%1» в файл GIFT не входит: Moodle выгружает рисунки "
                                                 "только в формат Moodle XML")
                                      .arg(pictureFileName(picture.src))};
        return pictures_.fromFile(picture.src, number);
    }

    // `what` names the text in each note, so each answer's notes carry that answer's plain text.
    static void noteTextChanges(ExchangeQuestion& question, const PlainText& text, const QString& what)
    {
        if (text.lineBreaks)
            question.changes << QStringLiteral("%1: разрывы строк заменены пробелами").arg(what);
        if (!text.markup.isEmpty())
            question.changes << QStringLiteral("%1: разметка отброшена (%2)").arg(what, text.markup.join(u", "));
    }

    // The kind is decided in this order: empty braces (essay), a leading '#' (numeric),
    // T/TRUE/F/FALSE before any '#' (true/false), then answers opened by '=' or '~'. Only
    // true/false and answer sets with at least one '~' reach fitter_.take; other kinds are dropped
    // with a reason, not thrown.
    void readAnswers(const GiftBlock& block, qsizetype from, qsizetype to, TextFormat format,
                     ExchangeQuestion& question)
    {
        const auto drop = [&](const QString& reason) {
            fitter_.drop(question.number, question.line, question.title, reason);
        };
        const qsizetype first = block.skipSpaces(from, to);
        if (first == to)
            return drop(QStringLiteral("эссе (ответ в свободной форме), а в базе только вопросы с выбором ответа"));
        if (block.is(first, u'#'))
            return drop(QStringLiteral("числовой вопрос, а в базе только вопросы с выбором ответа"));

        const qsizetype hash = block.find(u'#', first, to);
        // toUpper makes {true} and {t} read as true/false too.
        const QString head = block.text(first, hash < 0 ? to : hash).trimmed().toString().toUpper();
        if (head == u"T" || head == u"TRUE" || head == u"F" || head == u"FALSE") {
            const bool isTrue = head.startsWith(u'T');
            // '#' characters are removed before the blank test, so {T##} notes no feedback while
            // {T#Right} does.
            if (hash >= 0 && !block.text(hash, to).trimmed().toString().remove(u'#').trimmed().isEmpty())
                question.changes << QStringLiteral("отзывы к ответам не сохраняются");
            // The default single = true keeps true/false a single-answer question.
            question.answers = {{TrueAnswer, isTrue ? 100.0 : 0.0}, {FalseAnswer, isTrue ? 0.0 : 100.0}};
            return fitter_.take(std::move(question));
        }

        qsizetype end = to;
        // Text from "####" onward is general feedback and is cut before markers are sought, so an
        // '=' or '~' in it starts no answer.
        if (const qsizetype general = block.find(u"####", first, to); general >= 0) {
            if (!block.text(general + 4, to).trimmed().isEmpty())
                question.changes << QStringLiteral("общий отзыв к вопросу не сохраняется");
            end = general;
        }
        std::vector<qsizetype> markers;
        bool anyWrong = false;
        bool anyRight = false;
        // Every unescaped '=' or '~' starts an answer, so one meant as text must be written
        // escaped.
        for (qsizetype at = first; at < end; ++at) {
            if (block.is(at, u'=') || block.is(at, u'~')) {
                markers.push_back(at);
                (block.is(at, u'~') ? anyWrong : anyRight) = true;
            }
        }
        if (markers.empty())
            return drop(QStringLiteral("ответы не начинаются с «=» или «~»: вид вопроса не распознан"));
        // Text between '{' and the first marker is a syntax error, not a dropped question.
        if (markers.front() != first)
            syntaxError(block.lineAt(first), QStringLiteral("перед первым ответом стоит текст без «=» или «~»"));

        // Each answer runs from its marker to the next one, the last to the general feedback or
        // the closing brace.
        std::vector<GiftAnswer> answers;
        for (std::size_t i = 0; i < markers.size(); ++i)
            answers.push_back(readAnswer(block, markers[i], i + 1 < markers.size() ? markers[i + 1] : end, format));
        // Without a "~" it is no multiple choice: "=a -> b" pairs match, plain "=" answers are short answers.
        if (!anyWrong) {
            // "->" in any answer marks the whole set as matching.
            const bool matching = std::any_of(answers.begin(), answers.end(), [&](const GiftAnswer& a) {
                return block.find(u"->", a.from, a.to) >= 0;
            });
            return drop(matching ? QStringLiteral("вопрос на соответствие, а в базе только вопросы с выбором ответа")
                                 : QStringLiteral("вопрос с кратким ответом, а в базе только вопросы с выбором ответа"));
        }

        // An '=' makes it single-answer; only '~' answers, weighted like {~%50%a ~%50%b ~c}, make
        // it multiple-answer.
        question.single = anyRight;
        bool feedback = false;
        for (const GiftAnswer& answer : answers) {
            // Each answer is made plain in its own format, the question's unless the answer gives
            // a marker.
            const PlainText text = plainText(block.text(answer.from, answer.to), answer.format);
            noteTextChanges(question, text, QStringLiteral("ответ «%1»").arg(text.text));
            if (!text.pictures.isEmpty())
                question.changes << QStringLiteral("ответ «%1»: рисунок отброшен, у ответов базы рисунков нет")
                                        .arg(text.text);
            question.answers.append({text.text, answer.weight});
            feedback = feedback || answer.feedback;
        }
        if (feedback)
            question.changes << QStringLiteral("отзывы к ответам не сохраняются");
        fitter_.take(std::move(question));
    }

    // '=' defaults the weight to 100 and '~' to 0; a %n% right after the marker overrides either
    // and may be negative or have decimals. Example: "~%33.3% [html]<b>x</b> #no" gives weight
    // 33.3, format Html, text "<b>x</b> " and feedback true.
    static GiftAnswer readAnswer(const GiftBlock& block, qsizetype marker, qsizetype to, TextFormat format)
    {
        const QChar kind = block.text(marker, marker + 1)[0];
        GiftAnswer answer{kind == u'=' ? 100.0 : 0.0, format, 0, 0, false};
        qsizetype at = block.skipSpaces(marker + 1, to);
        if (at < to && block.is(at, u'%')) {
            const qsizetype close = block.find(u'%', at + 1, to);
            static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
            // A missing closing '%' leaves an empty weight, which the pattern rejects, so close +
            // 1 below is reached only when the closing '%' was found.
            const QString weight = close < 0 ? QString() : block.text(at + 1, close).toString();
            if (!number.match(weight).hasMatch())
                syntaxError(block.lineAt(at), QStringLiteral("оценка ответа между знаками «%» — не число"));
            answer.weight = weight.toDouble();
            at = block.skipSpaces(close + 1, to);
        }
        if (const auto marked = formatAt(block, at, to)) {
            answer.format = marked->first;
            at = marked->second;
        }
        const qsizetype hash = block.find(u'#', at, to);
        answer.from = at;
        answer.to = hash < 0 ? to : hash;
        // A bare '#' with nothing after it is not feedback.
        answer.feedback = hash >= 0 && !block.text(hash + 1, to).trimmed().isEmpty();
        return answer;
    }

    // result_ must stay declared before fitter_, which is built holding a reference to it.
    ImportResult result_;
    QuestionFitter fitter_;
    PictureIntake pictures_;
};

} // namespace

// A fresh reader per call, since read moves its result out.
ImportResult readGift(QByteArrayView bytes, const ImportOptions& options)
{
    return GiftReader(options).read(bytes);
}

// options is taken by value so the picture folder can default to the file's own folder without
// touching the caller's.
ImportResult readGiftFile(const QString& path, ImportOptions options)
{
    try {
        const QByteArray bytes = readContentFile(path, ImportLimits::FileSize);
        if (options.pictureFolder.isEmpty())
            options.pictureFolder = QFileInfo(path).absolutePath();
        return readGift(bytes, options);
    } catch (const PosterError& error) {
        // An error already starting with the path is rethrown as it is, so the file is not named
        // twice.
        if (error.text().startsWith(path))
            throw;
        throw PosterError::file(path, error.text());
    }
}
