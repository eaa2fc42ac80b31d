/*
 * Converts between a question bank and a base file. Reading makes one pass to find the header
 * lines, then reads each question's body with the program's reader. Writing builds the base's
 * text, refuses the bank when bankProblems finds anything, encodes it in the bank's form and saves
 * it atomically. fromBody turns the reader's 1-based arrays into the bank's answer list.
 */
#include "bank/bank_file.h"

#include "bank/atomic_file.h"
#include "bank/bank_problems.h"
#include "core/poster_error.h"
#include "testing/question_base_writer.h"

#include <QFileInfo>

namespace {

BankQuestion fromBody(const QuestionBody& body)
{
    BankQuestion question;
    question.text = body.text;
    if (body.hasPictureLine)
        question.picture = body.picture;
    // The reader's answer and flag arrays are indexed from 1; a nonzero correct flag makes the
    // answer right.
    for (int answer = 1; answer <= body.answerCount; ++answer)
        question.answers.append({body.answers[answer], body.correct[answer] != 0});
    return question;
}

} // namespace

QuestionBank readQuestionBank(const QuestionBaseSource& source)
{
    QuestionFile file(source);
    file.open();
    QList<int> headers;
    // The line count right after reading a header is recorded, so reading up to that same count
    // later leaves the file just past that header.
    while (!file.atEnd())
        if (isQuestionHeader(file.readLineBytes()))
            headers.append(file.lineNumber());

    QuestionBank bank;
    bank.form = {file.encoding(), source.scrambled, source.key};
    // One pass instead of a seek from the start for every question; the same lines are read after each header.
    file.open();
    for (int number = 1; number <= headers.size(); ++number) {
        const int header = headers[number - 1];
        // A body that ran on past the next header (a missing empty line) read that header as an answer.
        if (file.lineNumber() > header)
            file.open();
        while (file.lineNumber() < header)
            file.readLineBytes();
        bank.questions.append(fromBody(readQuestionBody(file, number)));
    }
    return bank;
}

QuestionBaseSource questionBaseFile(const QString& path, std::optional<bool> scrambled)
{
    QuestionBaseSource source;
    source.path = path;
    // Left unset, "base.COD" is scrambled and "base.txt" is not; an explicit value overrides the
    // extension.
    source.scrambled = scrambled.value_or(QFileInfo(path).suffix().compare(QLatin1String("cod"), Qt::CaseInsensitive) == 0);
    source.key = QuestionKey;
    return source;
}

QString questionBankText(const QuestionBank& bank)
{
    QString text;
    for (qsizetype i = 0; i < bank.questions.size(); ++i) {
        const BankQuestion& question = bank.questions[i];
        // Headers are renumbered from 1 in bank order, whatever numbers the file had.
        text += QStringLiteral("?%1\n").arg(i + 1);
        text += question.text + QLatin1Char('\n');
        if (question.picture)
            text += QLatin1Char('@') + *question.picture + QLatin1Char('\n');
        for (const BankAnswer& answer : question.answers)
            text += QLatin1Char(answer.right ? CorrectMark : '-') + answer.text + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    return text;
}

QByteArray encodeQuestionBank(const QuestionBank& bank)
{
    const QList<BankProblem> problems = bankProblems(bank);
    if (!problems.isEmpty()) {
        // Only the first problem is spelled out; with three problems its text is followed by a
        // count of 2 more.
        QString text = QStringLiteral("База вопросов не записана: %1").arg(problemText(bank, problems.first()));
        if (problems.size() > 1)
            text += QStringLiteral(" (и ещё проблем: %1)").arg(problems.size() - 1);
        throw PosterError(text);
    }
    return encodeQuestionBase(questionBankText(bank), bank.form.scrambled, bank.form.key, bank.form.encoding);
}

void saveQuestionBank(const QuestionBank& bank, const QString& path)
{
    writeFileAtomically(path, encodeQuestionBank(bank));
}
