/*
 * Reads one question back from the question base for the review and turns a record into the
 * review's texts. readReviewQuestion finds the question's header and pulls lines through
 * ReviewLines until the file ends, keeping each through reviewKeptText. reviewAnswerSlots then
 * puts the file answers into the slots in the order a table row gives. reviewPicturePath and
 * reviewHeader supply the picture's path and the header texts.
 */
#include "results/review_question.h"

#include "core/built_in_settings.h"
#include "results/pass_rules.h"
#include "testing/formatting.h"
#include "testing/question_base.h"
#include "testing/test_record.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

// An empty or one-space line ends answers 3 to 5; answers 1 and 2 are taken whatever they hold.
bool endsAnswers(const QString& line) { return line.isEmpty() || line == QLatin1String(" "); }

// Lines of the question as they come; past the end of the file there are none.
class ReviewLines {
public:
    explicit ReviewLines(QuestionFile& file) : file_(file) {}

    std::optional<QString> next()
    {
        // An absent line, rather than an empty one, is how every reader below learns that the file
        // has ended.
        if (file_.atEnd())
            return std::nullopt;
        return file_.readQuestionLine();
    }

private:
    QuestionFile& file_;
};

} // namespace

QString reviewKeptText(const QString& line)
{
    // For a 300-unit line, the finder sees units 0 to 256. If unit 255 is the second half of a
    // surrogate pair, the cut moves back to 254 and 254 units are kept.
    constexpr qsizetype capacity = ReviewQuestion::LineCapacity;
    if (line.size() <= capacity)
        return line;
    // Whether the cut falls between two characters depends on the text around it alone; a line can be megabytes.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line.constData(),
                                   std::min(line.size(), capacity + 2));
    characters.setPosition(capacity);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return line.left(characters.position());
}

ReviewQuestion readReviewQuestion(QuestionFile& file, int number)
{
    ReviewQuestion question;
    // The search runs at least once, so a number 0 names the first question.
    if (!file.findQuestion(std::max(number, 1))) {
        // An absent question still closes the file, as a found one does at the end.
        file.close();
        question.missing = true;
        return question;
    }

    ReviewLines lines(file);
    std::optional<QString> line = lines.next();
    // A header at the very end of the file gives an empty question text.
    question.text = reviewKeptText(line.value_or(QString()));

    line = lines.next();
    // A picture counts only on the line right after the text; an "@" line anywhere else is read as
    // something else.
    if (line && line->startsWith(QLatin1Char('@'))) {
        question.picture = reviewKeptText(line->mid(1));
        line = lines.next();
    }
    // At most one "!" line is passed over, and only right after the text or the picture.
    if (line && line->startsWith(QLatin1Char('!')))
        line = lines.next();

    // The loop stops at the end of the file or after answer 5. With text, "A", "B", "" it keeps
    // two answers. At position 5 no further line is read, so nothing past the fifth answer is
    // consumed.
    for (int position = 1; position <= MaxAnswers && line; ++position) {
        if (position > 2 && endsAnswers(*line))
            break;
        question.answers[position] = reviewKeptText(*line);
        question.answerCount = position;
        if (position < MaxAnswers)
            line = lines.next();
    }
    file.close();
    return question;
}

QString missingQuestionText(int number)
{
    return QStringLiteral("Вопрос %1 отсутствует в базе вопросов").arg(number);
}

ReviewAnswerSlots reviewAnswerSlots(const ReviewQuestion& question, int answerCount, int row)
{
    ReviewAnswerSlots answerSlots;
    // A row outside 1 to answerOrderRows(answerCount) returns every slot empty.
    if (row < 1 || row > answerOrderRows(answerCount))
        return answerSlots;
    const AnswerOrder order = answerOrderRow(answerCount, row);
    for (int slot = 1; slot <= answerCount; ++slot) {
        const int position = order[slot];
        // A recorded position past the answers the base holds now leaves that slot empty.
        if (position > question.answerCount)
            continue;
        const QString& text = question.answers[position];
        answerSlots[slot].filled = true;
        answerSlots[slot].right = text.startsWith(QLatin1Char(CorrectMark));
        // mid(1) drops the first character, which is the right/wrong mark, whichever it is.
        answerSlots[slot].line = QStringLiteral("%1. ").arg(slot) + text.mid(1);
    }
    return answerSlots;
}

QString reviewPicturePath(const QString& sectionName, const QString& pictureName)
{
    // The length is checked before the trailing spaces are dropped: a name of one letter and four
    // spaces passes and becomes that single letter.
    if (pictureName.size() < 5)
        return {};
    // Windows ignores trailing spaces of a file name; dropping them finds the same file everywhere.
    QString name = pictureName;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    // The path is relative, with Windows separators.
    return QStringLiteral("Images\\") + sectionName + QLatin1Char('\\') + name;
}

ReviewHeader reviewHeader(const TestRecord& record, const QLocale& locale)
{
    // The verdict comes from the record's own percent and seconds, as the protocol's does.
    const bool passed = protocolVerdict(record.successPercent, record.elapsedSeconds) == ProtocolVerdict::Passed;
    return {QStringLiteral("Просмотр результатов теста ") + record.testName,
            record.surname,
            record.firstName,
            record.patronymic,
            QStringLiteral("Процент успеха : ") + formatPercent(record.successPercent, locale),
            QStringLiteral("Время теста : ") + formatSeconds(record.elapsedSeconds),
            passed ? QStringLiteral("Результат : тест пройден") : QStringLiteral("Результат : тест не пройден")};
}
