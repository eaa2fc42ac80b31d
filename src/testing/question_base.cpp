#include "testing/question_base.h"

#include "core/content_path.h"
#include "core/poster_error.h"
#include "core/random_source.h"
#include "core/scrambling.h"
#include "core/win1251.h"

#include <QFile>
#include <algorithm>

QString QuestionBaseSource::fileName() const
{
    if (!path.isEmpty())
        return path;
    return QStringLiteral("Dat\\") + sectionName + (scrambled ? QStringLiteral(".cod") : QStringLiteral(".txt"));
}

QuestionFile::QuestionFile(QuestionBaseSource source) : source_(std::move(source)) {}

QuestionFile::~QuestionFile() = default;
QuestionFile::QuestionFile(QuestionFile&&) noexcept = default;
QuestionFile& QuestionFile::operator=(QuestionFile&&) noexcept = default;

QString QuestionFile::displayName() const { return toContentPath(source_.fileName()); }

void QuestionFile::open()
{
    close();
    const QString path = findContentFile(source_.fileName());
    if (path.isEmpty())
        throw PosterError::file(displayName(), QStringLiteral("файл базы вопросов не найден"));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw PosterError::file(path, file->errorString());
    file_ = std::move(file);
    lineNumber_ = 0;
}

void QuestionFile::close()
{
    file_.reset();
    lineNumber_ = 0;
}

bool QuestionFile::isOpen() const { return file_ != nullptr; }

bool QuestionFile::atEnd() const { return !file_ || file_->atEnd(); }

QString QuestionFile::readQuestionLine()
{
    if (!file_)
        throw PosterError::file(displayName(), QStringLiteral("база вопросов не открыта"));
    QByteArray line = file_->readLine();
    // Nothing read before the end means a failed read; going on would read the same nothing for ever.
    if (line.isEmpty() && (file_->error() != QFileDevice::NoError || !file_->atEnd()))
        throw PosterError::file(displayName(), file_->errorString());
    if (!line.isEmpty())
        ++lineNumber_;
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    if (source_.scrambled && !line.isEmpty()) {
        xorBytes(line, source_.key);
    } else {
        qsizetype spaces = 0;
        while (spaces < line.size() && line[spaces] == ' ')
            ++spaces;
        line.remove(0, spaces);
    }
    return fromWin1251(line);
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

bool QuestionFile::findQuestion(int number)
{
    open();
    for (int header = 0; header < number;) {
        if (atEnd())
            return false;
        if (isQuestionHeader(readQuestionLine()))
            ++header;
    }
    return true;
}

void QuestionFile::skipNextHeader(int number)
{
    for (;;) {
        if (atEnd())
            throw questionError(number, QStringLiteral("в базе нет такого вопроса"));
        if (!readQuestionLine().isEmpty())
            return;
    }
}

bool isQuestionHeader(const QString& line) { return line.startsWith(QLatin1Char('?')); }

int countQuestions(const QuestionBaseSource& source)
{
    QuestionFile file(source);
    file.open();
    int count = 0;
    while (!file.atEnd())
        if (isQuestionHeader(file.readQuestionLine()))
            ++count;
    return count;
}

namespace {

class BodyReader {
public:
    BodyReader(QuestionFile& file, int number) : file_(file), number_(number) {}

    QString line()
    {
        if (file_.atEnd())
            fail(QStringLiteral("файл кончается внутри вопроса"));
        return file_.readQuestionLine();
    }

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

void readQuestionBodyInto(QuestionFile& file, int number, QuestionBody& body)
{
    BodyReader reader(file, number);
    body = QuestionBody();
    body.text = reader.nonEmptyLine();
    body.textLine = reader.lineNumber();

    QString line = reader.nonEmptyLine();
    if (line.contains(QLatin1Char('@'))) {
        body.hasPictureLine = true;
        body.picture = line.mid(1);
        body.pictureLine = reader.lineNumber();
        line = reader.nonEmptyLine();
    }
    takeAnswer(body, line, reader.lineNumber());

    line = reader.line();
    if (line.isEmpty())
        reader.fail(QStringLiteral("нет второго ответа"));
    takeAnswer(body, line, reader.lineNumber());

    while (body.answerCount < QuestionBody::MaxAnswers) {
        line = reader.optionalLine();
        if (line.isEmpty())
            break;
        takeAnswer(body, line, reader.lineNumber());
    }
}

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

QuestionBase::QuestionBase(RandomSource& random, QuestionBaseSource source)
    : file(std::move(source)), random_(random)
{
}

void QuestionBase::drawQuestionNumbers()
{
    drawnNumbers.fill(0);
    const int count = countQuestions();
    if (const QString refusal = questionBaseRefusal(WorkMode::Testing, count); !refusal.isEmpty())
        throw PosterError(refusal);
    for (std::size_t position = 1; position <= drawnNumbers.size(); ++position) {
        int number;
        do
            number = random_.uniform(1, count);
        while (std::find(drawnNumbers.items.begin(), drawnNumbers.items.end(), number) != drawnNumbers.items.end());
        drawnNumbers[position] = quint8(number);
    }
}
