/*
 * Reads question bases: a file or given contents is loaded whole into memory, checked for encoding
 * and scrambling, and then read line by line from a stored byte position. Questions start at
 * header lines beginning with '?'. findQuestion and seekQuestion reopen the file and count
 * headers, leaving the position just after the wanted header. readQuestionBodyInto then reads the
 * text, an optional picture line and two to MaxAnswers answers. questionBaseRefusal sets how many
 * questions each work mode accepts. QuestionBase relies on that limit when it draws distinct
 * question numbers for a test.
 */
#include "testing/question_base.h"

#include "core/content_path.h"
#include "core/poster_error.h"
#include "core/random_source.h"
#include "core/win1251.h"

#include <QFile>
#include <algorithm>
#include <cstring>

// An explicit path wins. Otherwise, section "A" scrambled gives Dat\A.cod, and unscrambled gives
// Dat\A.txt.
QString QuestionBaseSource::fileName() const
{
    if (!path.isEmpty())
        return path;
    return QStringLiteral("Dat\\") + sectionName + (scrambled ? QStringLiteral(".cod") : QStringLiteral(".txt"));
}

namespace {

// True for an empty view.
bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return uchar(byte) < 0x80; });
}

// The lines of a base as stored: without their line break (LF, or CR LF), still scrambled, nothing copied.
class StoredLines {
public:
    // Holds only a view, so the bytes must outlive the reader.
    explicit StoredLines(QByteArrayView bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ >= bytes_.size(); }
    qsizetype position() const { return position_; }

    // For "ab\r\ncd", the first call returns "ab" with position 4 and the second returns "cd" with
    // position 6, the end. A last line without LF is returned whole, CR included.
    QByteArrayView next()
    {
        const char* begin = bytes_.data() + position_;
        const qsizetype rest = bytes_.size() - position_;
        const void* feed = std::memchr(begin, '\n', std::size_t(rest));
        qsizetype length = feed ? static_cast<const char*>(feed) - begin : rest;
        // Moves past the LF when there is one; otherwise the position lands on the end.
        position_ += feed ? length + 1 : length;
        if (feed && length > 0 && begin[length - 1] == '\r')
            --length;
        return QByteArrayView(begin, length);
    }

    void seek(qsizetype position) { position_ = position; }

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

// Strips spaces only; tabs stay.
QByteArrayView withoutLeadingSpaces(QByteArrayView line)
{
    qsizetype spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ')
        ++spaces;
    return line.sliced(spaces);
}

// Resizing reuses the buffer across lines. XOR with the same key applied twice gives the stored
// bytes back.
void unscrambleInto(QByteArray& into, QByteArrayView line, quint8 key)
{
    into.resize(line.size());
    char* out = into.data();
    for (const char byte : line)
        *out++ = char(uchar(byte) ^ key);
}

} // namespace

// Unscrambled input: a UTF-8 byte order mark sets UTF-8 and a text start after it, and is refused
// if the rest is not valid UTF-8. Without the mark, UTF-8 is chosen only for non-ASCII valid
// UTF-8; pure ASCII keeps the default. Scrambled input keeps the default encoding and is judged by
// how its non-empty lines read before and after unscrambling.
QuestionBaseForm inspectQuestionBase(QByteArrayView bytes, bool scrambled, quint8 key)
{
    QuestionBaseForm form;
    if (!scrambled) {
        static constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");
        if (bytes.startsWith(ByteOrderMark)) {
            form.textStart = ByteOrderMark.size();
            form.encoding = QuestionTextEncoding::Utf8;
            if (!bytes.sliced(form.textStart).isValidUtf8())
                form.refusal = QStringLiteral("файл начинается с метки кодировки UTF-8, но текст базы не в UTF-8 "
                                              "(файлы склеены или испорчены): сохраните базу заново в кодировке "
                                              "UTF-8 или Windows-1251");
            return form;
        }
        if (!isAscii(bytes) && bytes.isValidUtf8())
            form.encoding = QuestionTextEncoding::Utf8;
        return form;
    }
    StoredLines lines(bytes);
    QByteArray unscrambled;
    bool firstLine = true;
    bool firstLineReadsPlain = false;
    int headers = 0;
    int plainHeaders = 0;
    bool ascii = true;
    bool utf8 = true;
    while (!lines.atEnd()) {
        const QByteArrayView line = lines.next();
        if (line.isEmpty())
            continue;
        unscrambleInto(unscrambled, line, key);
        const bool header = unscrambled.startsWith('?');
        // A stored line that already starts with '?' after its spaces reads as plain text.
        const bool plainHeader = withoutLeadingSpaces(line).startsWith('?');
        headers += header;
        plainHeaders += plainHeader;
        // Only the first non-empty line sets this flag.
        if (firstLine)
            firstLineReadsPlain = plainHeader && !header;
        firstLine = false;
        if (!isAscii(unscrambled)) {
            ascii = false;
            // Once one non-ASCII line is invalid UTF-8, utf8 stays false.
            utf8 = utf8 && QByteArrayView(unscrambled).isValidUtf8();
        }
    }
    // Refused as plain text when the first line is a header only before unscrambling, or when no
    // line is a header after unscrambling but some are before. Refused as UTF-8 when every
    // non-ASCII unscrambled line is valid UTF-8.
    if (firstLineReadsPlain || (headers == 0 && plainHeaders > 0))
        form.refusal = QStringLiteral("строки базы читаются как незашифрованный текст: база не зашифрована ключом "
                                      "этой программы (не зашифрована вовсе или зашифрована другим ключом); "
                                      "зашифруйте её командой «poster-tool scramble-questions»");
    else if (!ascii && utf8)
        form.refusal = QStringLiteral("база зашифрована из текста в кодировке UTF-8, а программа читает "
                                      "Windows-1251: сохраните текст базы в кодировке Windows-1251 и зашифруйте "
                                      "его заново");
    return form;
}

QuestionFile::QuestionFile(QuestionBaseSource source) : source_(std::move(source)) {}

QuestionFile::~QuestionFile() = default;
QuestionFile::QuestionFile(QuestionFile&&) noexcept = default;
QuestionFile& QuestionFile::operator=(QuestionFile&&) noexcept = default;

QString QuestionFile::displayName() const { return toContentPath(source_.fileName()); }

// Closing first makes every open start again from the beginning. On a refusal the file is left
// closed.
void QuestionFile::open()
{
    close();
    readBytes();
    form_ = inspectQuestionBase(bytes_, source_.scrambled, source_.key);
    if (!form_.refusal.isEmpty()) {
        // Copied because close resets form_.
        const QString refusal = form_.refusal;
        close();
        throw PosterError::file(displayName(), refusal);
    }
    // Skips the byte order mark when there is one.
    position_ = form_.textStart;
    open_ = true;
}

void QuestionFile::readBytes()
{
    // Contents given with the source are used instead of the disk.
    if (source_.contents) {
        bytes_ = *source_.contents;
        return;
    }
    const QString path = findContentFile(source_.fileName());
    if (path.isEmpty())
        throw PosterError::file(displayName(), QStringLiteral("файл базы вопросов не найден"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PosterError::file(path, file.errorString());
    bytes_ = file.readAll();
    // readAll reports no failure itself, so the device error is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw PosterError::file(path, file.errorString());
}

void QuestionFile::close()
{
    open_ = false;
    bytes_.clear();
    position_ = 0;
    form_ = {};
    lineNumber_ = 0;
}

bool QuestionFile::isOpen() const { return open_; }

// A closed file counts as at its end.
bool QuestionFile::atEnd() const { return !open_ || position_ >= bytes_.size(); }

// The view points into line_ for scrambled bases and into bytes_ otherwise, and is valid only
// until the next read or close. Scrambled lines keep their leading spaces; plain ones lose them.
QByteArrayView QuestionFile::readLineBytes()
{
    if (!open_)
        throw PosterError::file(displayName(), QStringLiteral("база вопросов не открыта"));
    if (atEnd())
        return {};
    StoredLines lines(bytes_);
    lines.seek(position_);
    const QByteArrayView line = lines.next();
    position_ = lines.position();
    // Counts every stored line read since open, empty ones included, so it is the 1-based number
    // of the line just returned.
    ++lineNumber_;
    if (source_.scrambled && !line.isEmpty()) {
        unscrambleInto(line_, line, source_.key);
        return line_;
    }
    return withoutLeadingSpaces(line);
}

QString QuestionFile::readQuestionLine()
{
    const QByteArrayView line = readLineBytes();
    // The encoding comes from inspectQuestionBase at open.
    return form_.encoding == QuestionTextEncoding::Utf8 ? QString::fromUtf8(line) : fromWin1251(line);
}

PosterError QuestionFile::questionError(int number, const QString& reason) const
{
    return PosterError::file(displayName(),
                             QStringLiteral("не удалось прочитать вопрос № %1: %2").arg(number).arg(reason));
}

void QuestionFile::seekQuestion(int number)
{
    if (!findQuestion(number))
        throw questionError(number, QStringLiteral("в базе нет такого вопроса"));
}

// Reopens and reads until `number` header lines have been read, so on true the last line read is
// that question's header. Number 0 returns true right at the start.
bool QuestionFile::findQuestion(int number)
{
    open();
    for (int header = 0; header < number;) {
        if (atEnd())
            return false;
        if (isQuestionHeader(readLineBytes()))
            ++header;
    }
    return true;
}

// Consumes empty lines and the first non-empty one; throws if the file ends first.
void QuestionFile::skipNextHeader(int number)
{
    for (;;) {
        if (atEnd())
            throw questionError(number, QStringLiteral("в базе нет такого вопроса"));
        if (!readLineBytes().isEmpty())
            return;
    }
}

bool isQuestionHeader(const QString& line) { return line.startsWith(QLatin1Char('?')); }

// "?" is the same byte in Windows-1251 and UTF-8, and no other character's bytes begin with it.
bool isQuestionHeader(QByteArrayView line) { return line.startsWith('?'); }

// Uses the same header test as findQuestion, so every number from 1 to the count can be found.
int countQuestions(const QuestionBaseSource& source)
{
    QuestionFile file(source);
    file.open();
    int count = 0;
    while (!file.atEnd())
        if (isQuestionHeader(file.readLineBytes()))
            ++count;
    return count;
}

namespace {

// Ties reads to one question number, so every failure names that question.
class BodyReader {
public:
    BodyReader(QuestionFile& file, int number) : file_(file), number_(number) {}

    QString line()
    {
        if (file_.atEnd())
            fail(QStringLiteral("файл кончается внутри вопроса"));
        return file_.readQuestionLine();
    }

    // Skips empty lines; fails when the file ends first.
    QString nonEmptyLine()
    {
        for (;;)
            if (QString text = line(); !text.isEmpty())
                return text;
    }

    // A line that may be missing: the end of the file reads as the empty line that ends the answers.
    QString optionalLine() { return file_.atEnd() ? QString() : file_.readQuestionLine(); }

    int lineNumber() const { return file_.lineNumber(); }

    [[noreturn]] void fail(const QString& reason) const { throw file_.questionError(number_, reason); }

private:
    QuestionFile& file_;
    int number_;
};

// The first character is dropped whether or not it is CorrectMark; only that mark sets the correct
// flag.
void takeAnswer(QuestionBody& body, const QString& line, int lineNumber)
{
    const int position = ++body.answerCount;
    body.correct[position] = line.startsWith(QLatin1Char(CorrectMark)) ? 1 : 0;
    body.answers[position] = line.mid(1);
    body.answerLines[position] = lineNumber;
}

} // namespace

QuestionBody readQuestionBody(QuestionFile& file, int number)
{
    QuestionBody body;
    readQuestionBodyInto(file, number, body);
    return body;
}

// The body is reset first, so a reused body keeps nothing from an earlier question. The stored
// form is: the text, an optional picture line, the first answer, and then answers up to the first
// empty line or the end of the file.
void readQuestionBodyInto(QuestionFile& file, int number, QuestionBody& body)
{
    BodyReader reader(file, number);
    body = QuestionBody();
    body.text = reader.nonEmptyLine();
    body.textLine = reader.lineNumber();

    QString line = reader.nonEmptyLine();
    // Any '@' in the line makes it a picture line; the picture name is the line without its first
    // character.
    if (line.contains(QLatin1Char('@'))) {
        body.hasPictureLine = true;
        body.picture = line.mid(1);
        body.pictureLine = reader.lineNumber();
        line = reader.nonEmptyLine();
    }
    takeAnswer(body, line, reader.lineNumber());

    // line, not nonEmptyLine: the second answer must follow the first directly.
    line = reader.line();
    if (line.isEmpty())
        reader.fail(QStringLiteral("нет второго ответа"));
    takeAnswer(body, line, reader.lineNumber());

    // Stops at MaxAnswers without reading further, so a sixth answer line stays unread.
    while (body.answerCount < QuestionBody::MaxAnswers) {
        line = reader.optionalLine();
        if (line.isEmpty())
            break;
        takeAnswer(body, line, reader.lineNumber());
    }
}

// A line one character over ShownLineLength keeps ShownLineLength characters plus the ellipsis.
QString shownQuestionLine(const QString& line)
{
    if (line.size() <= QuestionLimits::ShownLineLength)
        return line;
    // A character outside the basic plane (a plain UTF-8 base) is never cut in half.
    qsizetype length = QuestionLimits::ShownLineLength;
    if (line[length - 1].isHighSurrogate())
        --length;
    return line.left(length) + QChar(0x2026);
}

// Returns empty when the count fits. A test needs TestQuestions to MaxTest questions;
// self-training needs 1 to MaxSelfTraining.
QString questionBaseRefusal(WorkMode mode, int questionCount)
{
    using namespace QuestionLimits;
    if (mode == WorkMode::Testing) {
        if (questionCount < TestQuestions)
            return QStringLiteral("Тестирование невозможно: число вопросов в базе — %1, а для теста нужно "
                                  "не менее %2.")
                .arg(questionCount)
                .arg(TestQuestions);
        if (questionCount > MaxTest)
            return QStringLiteral("Тестирование невозможно: число вопросов в базе — %1, а тест рассчитан "
                                  "на базу не более чем из %2 вопросов.")
                .arg(questionCount)
                .arg(MaxTest);
        return {};
    }
    if (questionCount < 1)
        return QStringLiteral("Самоподготовка невозможна: в базе нет ни одного вопроса.");
    if (questionCount > MaxSelfTraining)
        return QStringLiteral("Самоподготовка невозможна: число вопросов в базе — %1, а самоподготовка "
                              "рассчитана не более чем на %2 вопросов.")
            .arg(questionCount)
            .arg(MaxSelfTraining);
    return {};
}

// random is held by reference and must outlive the base.
QuestionBase::QuestionBase(RandomSource& random, QuestionBaseSource source)
    : file(std::move(source)), random_(random)
{
}

void QuestionBase::drawQuestionNumbers()
{
    // Unfilled positions hold 0, which uniform(1, count) never returns, so the duplicate search
    // never matches them.
    drawnNumbers.fill(0);
    const int count = countQuestions();
    if (const QString refusal = questionBaseRefusal(WorkMode::Testing, count); !refusal.isEmpty())
        throw PosterError(refusal);
    // Each number is redrawn until it differs from every number already drawn; the refusal above
    // ensures the base has at least TestQuestions questions.
    for (std::size_t position = 1; position <= drawnNumbers.size(); ++position) {
        int number;
        do
            number = random_.uniform(1, count);
        while (std::find(drawnNumbers.items.begin(), drawnNumbers.items.end(), number) != drawnNumbers.items.end());
        drawnNumbers[position] = quint8(number);
    }
}
