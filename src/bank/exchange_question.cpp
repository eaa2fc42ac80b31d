/*
 * Fits questions read from an exchange file into the bank's base form. take turns answer grades
 * into right and wrong, fits the texts to the encoding, trims the answer list to the base's limit,
 * and moves a plain answer first when the first one holds "@". It then runs questionProblems, and
 * either appends the question to the result with a note of what changed, or drops it with the
 * reason. nextQuestionNumber counts questions and stops the whole import past
 * ImportLimits::Questions.
 */
#include "bank/exchange_question.h"

#include "bank/bank_problems.h"
#include "core/poster_error.h"
#include "core/win1251.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// 'g' with 7 significant digits prints 33.333333 as "33.33333" and 100 as "100" before the percent
// sign.
QString percentText(double weight) { return QString::number(weight, 'g', 7) + QStringLiteral(" %"); }

QString quoted(const QString& text)
{
    // Texts longer than 40 characters are cut to 40 and get an ellipsis, which keeps the notes
    // short.
    constexpr qsizetype Shown = 40;
    return QStringLiteral("«%1»").arg(text.size() > Shown ? text.left(Shown) + QChar(0x2026) : text);
}

// Signs a Windows-1251 base lacks that questions on technical subjects use, and what stands for them.
const QHash<char32_t, QString>& replacements()
{
    // A character found here is replaced by the text given, or removed when that text is empty;
    // any other character the encoding lacks becomes "?" in fitted.
    static const QHash<char32_t, QString> table{
        {0x00D7, QStringLiteral("x")},   {0x2212, QStringLiteral("-")},   {0x2010, QStringLiteral("-")},
        {0x2011, QStringLiteral("-")},   {0x2012, QStringLiteral("-")},   {0x2264, QStringLiteral("<=")},
        {0x2265, QStringLiteral(">=")},  {0x2260, QStringLiteral("<>")},  {0x2248, QStringLiteral("~")},
        {0x00B2, QStringLiteral("2")},   {0x00B3, QStringLiteral("3")},   {0x00B9, QStringLiteral("1")},
        {0x00BD, QStringLiteral("1/2")}, {0x00BC, QStringLiteral("1/4")}, {0x00BE, QStringLiteral("3/4")},
        {0x00F7, QStringLiteral(":")},   {0x2192, QStringLiteral("->")},  {0x2190, QStringLiteral("<-")},
        {0x2194, QStringLiteral("<->")}, {0x2032, QStringLiteral("'")},   {0x2033, QStringLiteral("\"")},
        {0x2002, QStringLiteral(" ")},   {0x2003, QStringLiteral(" ")},   {0x2007, QStringLiteral(" ")},
        {0x2009, QStringLiteral(" ")},   {0x200A, QStringLiteral(" ")},   {0x202F, QStringLiteral(" ")},
        {0x200B, QString()},             {0xFEFF, QString()}};
    return table;
}

} // namespace

int nextQuestionNumber(ImportResult& result, int line)
{
    // The check comes before the increment, so with a limit of N the (N+1)-th question throws and
    // names its line.
    if (result.questionsRead >= ImportLimits::Questions)
        throw PosterError(QStringLiteral("строка %1: в файле больше %2 вопросов — больше, чем читается за один раз; "
                                         "разделите файл на части")
                              .arg(line).arg(ImportLimits::Questions));
    return ++result.questionsRead;
}

// The text as the base can hold it; what stood for a character the base lacks may leave spaces at an end, which go.
QString QuestionFitter::fitted(const QString& text, QStringList& replaced) const
{
    // UTF-8 holds every text, and a text that survives the Windows-1251 round trip needs nothing,
    // so both come back unchanged and untrimmed.
    if (options_.encoding == QuestionTextEncoding::Utf8 || fromWin1251(toWin1251(text)) == text)
        return text;
    QString fit;
    fit.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView one = QStringView(text).mid(i, pair ? 2 : 1);
        i += one.size();
        if (fromWin1251(toWin1251(one)) == one) {
            fit += one;
            continue;
        }
        // The table is keyed by code point, so a surrogate pair is first joined into one.
        const char32_t code = pair ? QChar::surrogateToUcs4(one[0], one[1]) : one[0].unicode();
        const QString instead = replacements().value(code, QStringLiteral("?"));
        fit += instead;
        const QString change = QStringLiteral("«%1» на «%2»").arg(one).arg(instead);
        // replaced is shared by the text and all answers of one question, so each distinct
        // replacement is listed once per question.
        if (!replaced.contains(change))
            replaced << change;
    }
    return fit.trimmed();
}

void QuestionFitter::take(ExchangeQuestion from)
{
    QStringList changes = from.changes;
    const auto drop = [&](const QString& reason) { this->drop(from.number, from.line, from.title, reason); };

    QList<double> positive;
    bool negative = false;
    // Grades are percentages. A positive grade marks a right answer; a negative grade is only
    // noted.
    for (const ExchangeAnswer& answer : from.answers) {
        if (answer.weight > 0)
            positive << answer.weight;
        negative = negative || answer.weight < 0;
        // In a single-choice question a partial grade such as 50 still makes the answer right,
        // with a note.
        if (from.single && answer.weight > 0 && answer.weight < 100)
            changes << QStringLiteral("ответ %1 с частичной оценкой %2 принят как верный")
                           .arg(quoted(answer.text), percentText(answer.weight));
    }
    // For multiple choice, a note is made when the right answers' grades differ, or else when they
    // do not add up to 100 within 0.01. Three answers at 33.33333 give 99.99999 and pass silently;
    // grades 50, 50 and 25 are noted as different.
    if (!from.single && !positive.isEmpty()) {
        double sum = 0;
        for (const double weight : positive)
            sum += weight;
        if (std::any_of(positive.begin(), positive.end(), [&](double w) { return std::abs(w - positive[0]) > 1e-9; }))
            changes << QStringLiteral("разные оценки верных ответов не сохраняются: все ответы с оценкой больше нуля "
                                      "приняты как верные");
        else if (std::abs(sum - 100) > 0.01)
            changes << QStringLiteral("оценки верных ответов дают в сумме %1, а не 100 %: все они приняты как верные")
                           .arg(percentText(sum));
    }
    if (negative)
        changes << QStringLiteral("отрицательные оценки неверных ответов не сохраняются: программа оценивает "
                                  "ответ по-своему");

    BankQuestion question;
    if (from.picture)
        question.picture = from.picture->name;
    QStringList replaced;
    question.text = fitted(from.text, replaced);
    int empty = 0;
    // An answer that fits to nothing is left out and counted; the others are right exactly when
    // their grade is positive.
    for (const ExchangeAnswer& answer : from.answers) {
        if (const QString text = fitted(answer.text, replaced); text.isEmpty())
            ++empty;
        else
            question.answers.append({text, answer.weight > 0});
    }
    if (!replaced.isEmpty())
        changes << QStringLiteral("знаки, которых нет в Windows-1251, заменены: %1").arg(replaced.join(QStringLiteral(", ")));
    if (empty > 0)
        changes << QStringLiteral("пустых ответов отброшено: %1").arg(empty);

    // Drops come in this order, so a question without text is reported for that alone, whatever
    // its answers.
    if (question.text.isEmpty())
        return drop(QStringLiteral("нет текста вопроса"));
    if (question.rightCount() == 0)
        return drop(QStringLiteral("нет ни одного верного ответа"));
    if (question.answers.size() > BankQuestion::MaxAnswers) {
        // Every right answer stays (at most four of them when there are wrong ones), then the first wrong ones.
        const int rights = question.rightCount();
        const int wrongs = int(question.answers.size()) - rights;
        // With MaxAnswers at five: 4 right and 3 wrong give keepRight = min(4, 4) = 4 and
        // keepWrong = 1, so the first wrong answer stays; 7 right and none wrong keep the first 5.
        const int keepRight = wrongs > 0 ? std::min(rights, BankQuestion::MaxAnswers - 1) : BankQuestion::MaxAnswers;
        int keepWrong = BankQuestion::MaxAnswers - keepRight;
        int rightLeft = keepRight;
        QList<BankAnswer> kept;
        QStringList dropped;
        for (const BankAnswer& answer : question.answers) {
            // Each answer draws from the allowance of its own kind, so order within each kind is
            // kept and the overflow goes to dropped.
            int& left = answer.right ? rightLeft : keepWrong;
            if (left > 0) {
                --left;
                kept << answer;
            } else {
                dropped << quoted(answer.text);
            }
        }
        changes << QStringLiteral("ответов %1, а в базе не больше %2: отброшены %3")
                       .arg(question.answers.size()).arg(BankQuestion::MaxAnswers).arg(dropped.join(QStringLiteral(", ")));
        question.answers = kept;
    }
    // Checked after trimming and after empty answers were left out, since either can leave fewer
    // than two.
    if (question.answers.size() < BankQuestion::MinAnswers)
        return drop(QStringLiteral("ответов меньше двух"));

    if (!question.picture && question.answers.first().text.contains(QLatin1Char('@'))) {
        const auto plain = std::find_if(question.answers.begin(), question.answers.end(),
                                        [](const BankAnswer& a) { return !a.text.contains(QLatin1Char('@')); });
        if (plain == question.answers.end())
            return drop(QStringLiteral("каждый ответ содержит «@», а у вопроса нет рисунка: строку первого ответа "
                                       "программа прочтёт как ссылку на рисунок"));
        changes << QStringLiteral("ответ %1 поставлен первым: строку первого ответа с «@» программа прочтёт как ссылку "
                                  "на рисунок").arg(quoted(plain->text));
        // Moves the first answer without "@" to the front and shifts the answers before it down by
        // one, keeping their order.
        std::rotate(question.answers.begin(), plain, plain + 1);
    }

    // The last check treats the base as unscrambled, so a text beginning with a space is refused
    // here and no key is tested; all remaining reasons are joined into one drop.
    const QStringList problems = questionProblems(question, BankFileForm{options_.encoding, false, 0});
    if (!problems.isEmpty())
        return drop(problems.join(QStringLiteral("; ")));

    // An unchanged question gets no note; a changed one gets a single note listing every change.
    if (!changes.isEmpty())
        result_.notes.append({ImportNoteKind::Changed, from.number, from.line, from.title, changes});
    result_.questions.append({question, from.picture, from.number, from.line, from.title});
}

void QuestionFitter::drop(int number, int line, const QString& title, const QString& reason)
{
    result_.notes.append({ImportNoteKind::Dropped, number, line, title, {reason}});
}

void QuestionFitter::notice(int line, const QString& reason)
{
    // A notice belongs to no question: number 0 and no title.
    result_.notes.append({ImportNoteKind::Notice, 0, line, {}, {reason}});
}
