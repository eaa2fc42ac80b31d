/*
 * Checks a bank against what a base file can carry and against what the exchange formats accept.
 * questionProblems looks at one question's lines in the bank's encoding and key. bankProblems runs
 * it over every question and, only when all of them pass, encodes the whole bank and reads it back
 * with the program's reader, comparing question by question. exchangeProblems and
 * checkExchangeable do the same kind of check for GIFT and Moodle XML. problemText puts a question
 * label before a reason.
 */
#include "bank/bank_problems.h"

#include "bank/bank_file.h"
#include "core/poster_error.h"
#include "core/win1251.h"
#include "testing/question_base_writer.h"

#include <algorithm>

namespace {

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

bool keyMakesLineBreak(QByteArrayView bytes, quint8 key)
{
    // A scrambled byte is the plain byte XOR the key; if that lands on CR or LF, the reader would
    // split the line there.
    return std::any_of(bytes.begin(), bytes.end(), [&](char b) {
        const uchar scrambled = uchar(b) ^ key;
        return scrambled == '\r' || scrambled == '\n';
    });
}

// The first character of `text` the form cannot hold, with the reason; empty when there is none.
QString characterProblem(const QString& text, const BankFileForm& form)
{
    // Nearly every text passes whole; the characters are looked at one by one to name the one that does not.
    if (form.encoding == QuestionTextEncoding::Windows1251) {
        // The whole text survives a round trip through Windows-1251 and, when scrambled, no byte
        // turns into a line break. UTF-8 texts always take the character-by-character path.
        const QByteArray bytes = toWin1251(text);
        if (fromWin1251(bytes) == text && !(form.scrambled && keyMakesLineBreak(bytes, form.key)))
            return {};
    }
    for (qsizetype i = 0; i < text.size();) {
        // A well-formed surrogate pair is taken as one character, so a sign outside the basic
        // plane is encoded and named whole; a lone surrogate stays a single unit.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView one = QStringView(text).mid(i, pair ? 2 : 1);
        i += one.size();
        QByteArray bytes;
        if (form.encoding == QuestionTextEncoding::Utf8) {
            if (one.size() == 1 && one[0].isSurrogate())
                return QStringLiteral("половина суррогатной пары (знак %1) не записывается в UTF-8").arg(i);
            bytes = one.toUtf8();
        } else {
            bytes = toWin1251(one);
            // A character without a Windows-1251 byte comes back different after the round trip,
            // and that is how it is detected.
            if (fromWin1251(bytes) != one)
                return QStringLiteral("знака «%1» нет в кодировке Windows-1251").arg(one);
        }
        if (form.scrambled && keyMakesLineBreak(bytes, form.key))
            return QStringLiteral("ключ базы превращает знак «%1» в разрыв строки").arg(one);
    }
    return {};
}

QString answerPart(int answer) { return QStringLiteral("ответ %1").arg(answer); }

// What the program would show otherwise than the bank says: the first differing part, or empty.
QString differentPart(const BankQuestion& written, const BankQuestion& read)
{
    // Parts are compared in the order the reader meets them, so the reported part is the earliest
    // difference in the question.
    if (written.text != read.text)
        return QStringLiteral("текст");
    if (written.picture != read.picture)
        return QStringLiteral("рисунок");
    if (written.answers.size() != read.answers.size())
        return QStringLiteral("число ответов");
    for (qsizetype i = 0; i < written.answers.size(); ++i)
        if (written.answers[i] != read.answers[i])
            return answerPart(int(i + 1));
    return {};
}

} // namespace

QStringList questionProblems(const BankQuestion& question, const BankFileForm& form)
{
    QStringList problems;
    const QString& text = question.text;
    // These three checks exclude one another: an empty text is reported only as missing, and a
    // leading space is reported only for an unscrambled base.
    if (text.isEmpty())
        problems << QStringLiteral("нет текста вопроса: программа возьмёт за текст следующую строку");
    else if (text.startsWith(QLatin1Char('?')))
        problems << QStringLiteral("текст начинается с «?»: программа примет его строку за заголовок вопроса");
    else if (!form.scrambled && text.startsWith(QLatin1Char(' ')))
        problems << QStringLiteral("текст начинается с пробела: в незашифрованной базе программа отбрасывает пробелы "
                                   "в начале строки");

    struct Part {
        QString name;
        const QString* text;
    };
    // Parts point into the question rather than copying its strings; the list lives only inside
    // this call.
    QList<Part> parts{{QStringLiteral("текст"), &question.text}};
    if (question.picture)
        parts.append({QStringLiteral("имя рисунка"), &*question.picture});
    for (qsizetype i = 0; i < question.answers.size(); ++i)
        parts.append({answerPart(int(i + 1)), &question.answers[i].text});
    for (const Part& part : parts) {
        if (hasLineBreak(*part.text))
            problems << QStringLiteral("%1: разрыв строки, а в базе каждая часть вопроса — одна строка").arg(part.name);
        if (const QString problem = characterProblem(*part.text, form); !problem.isEmpty())
            problems << QStringLiteral("%1: %2").arg(part.name, problem);
    }

    const qsizetype answers = question.answers.size();
    // The answer count is checked apart from the per-part checks, so an empty list gets this
    // reason and nothing about answers.
    if (answers < BankQuestion::MinAnswers || answers > BankQuestion::MaxAnswers)
        problems << QStringLiteral("ответов %1, а в базе у вопроса их от %2 до %3")
                        .arg(answers).arg(BankQuestion::MinAnswers).arg(BankQuestion::MaxAnswers);
    for (qsizetype i = 0; i < answers; ++i)
        if (question.answers[i].text.isEmpty())
            problems << QStringLiteral("%1 пуст").arg(answerPart(int(i + 1)));
    // Only the first answer line can be taken for a picture line, and only when the question has
    // no picture line of its own.
    if (!question.picture && answers > 0 && question.answers.first().text.contains(QLatin1Char('@')))
        problems << QStringLiteral("первый ответ содержит «@», а рисунка у вопроса нет: программа примет строку "
                                   "ответа за ссылку на рисунок");
    return problems;
}

QStringList exchangeProblems(const BankQuestion& question)
{
    QStringList problems;
    if (question.text.trimmed().isEmpty())
        problems << QStringLiteral("нет текста вопроса");
    // A line break or another control character but the tab, half a surrogate pair, U+FFFE and U+FFFF: XML has no way
    // to write them, and GIFT no way to write a line break but as one.
    const auto control = [](const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // A well-formed pair is skipped as one unit. Lone surrogates, control characters other
            // than the tab, U+FFFE and U+FFFF make the text fail.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if ((c.unicode() < 0x20 && c != u'\t') || c.isSurrogate() || c.unicode() >= 0xFFFE)
                return true;
        }
        return false;
    };
    if (control(question.text))
        problems << QStringLiteral("текст: разрыв строки или знак, который не записать в XML");
    const qsizetype answers = question.answers.size();
    if (answers < BankQuestion::MinAnswers || answers > BankQuestion::MaxAnswers)
        problems << QStringLiteral("ответов %1, а у вопроса их должно быть от %2 до %3")
                        .arg(answers).arg(BankQuestion::MinAnswers).arg(BankQuestion::MaxAnswers);
    for (qsizetype i = 0; i < answers; ++i) {
        const QString& text = question.answers[i].text;
        if (text.trimmed().isEmpty())
            problems << QStringLiteral("%1 пуст").arg(answerPart(int(i + 1)));
        else if (control(text))
            problems << QStringLiteral("%1: разрыв строки или знак, который не записать в XML").arg(answerPart(int(i + 1)));
    }
    // Reported besides any other reason, so a question can collect several reasons.
    if (question.rightCount() == 0)
        problems << QStringLiteral("нет ни одного верного ответа, а Moodle его требует");
    return problems;
}

void checkExchangeable(const QuestionBank& bank)
{
    // Stops at the first question with problems and joins all of that question's reasons with
    // semicolons.
    for (qsizetype i = 0; i < bank.questions.size(); ++i)
        if (const QStringList problems = exchangeProblems(bank.questions[i]); !problems.isEmpty())
            throw PosterError(problemText(bank, {int(i + 1), problems.join(QStringLiteral("; "))}));
}

QList<BankProblem> bankProblems(const QuestionBank& bank)
{
    QList<BankProblem> problems;
    for (qsizetype i = 0; i < bank.questions.size(); ++i)
        for (const QString& reason : questionProblems(bank.questions[i], bank.form))
            problems.append({int(i + 1), reason});
    // Any per-question problem returns the list at once, without the read-back.
    if (!problems.isEmpty())
        return problems;

    // Each question can be carried; the file as a whole is read back to be sure the reader agrees.
    QuestionBank read;
    try {
        const QByteArray bytes = encodeQuestionBase(questionBankText(bank), bank.form.scrambled, bank.form.key,
                                                    bank.form.encoding);
        // The encoded bytes are read back from memory with the same scrambling and key, under the
        // name SectionName.
        read = readQuestionBank(QuestionBaseSource{SectionName, bank.form.scrambled, bank.form.key, {}, bytes});
    } catch (const PosterError& error) {
        // A failed read-back becomes a single bank-wide problem (question 0).
        return {{0, QStringLiteral("программа не прочтёт записанную базу: %1").arg(error.text())}};
    }
    // A different count means lines were merged or split across questions, so a
    // question-by-question comparison would pair the wrong ones; it is reported once for the whole
    // bank.
    if (read.questions.size() != bank.questions.size())
        return {{0, QStringLiteral("программа прочтёт в записанной базе вопросов: %1 вместо %2")
                        .arg(read.questions.size()).arg(bank.questions.size())}};
    for (qsizetype i = 0; i < bank.questions.size(); ++i) {
        const QString part = differentPart(bank.questions[i], read.questions[i]);
        if (part.isEmpty())
            continue;
        // A difference together with a different detected encoding means the reader took the
        // Windows-1251 bytes for UTF-8. That affects the whole base, so a single bank-wide problem
        // replaces the list.
        if (read.form.encoding != bank.form.encoding)
            return {{0, QStringLiteral("все строки базы в Windows-1251 читаются и как текст UTF-8, и программа "
                                       "прочтёт их так, искажая текст; сохраните базу в кодировке UTF-8")}};
        problems.append({int(i + 1), QStringLiteral("программа прочтёт %1 иначе").arg(part)});
    }
    return problems;
}

QString problemText(const QuestionBank& bank, const BankProblem& problem)
{
    // Question 0 stands for the whole bank and gets no label; otherwise the label's first letter
    // is capitalised because it starts the message.
    if (problem.question == 0)
        return problem.reason;
    QString label = questionLabel(bank, problem.question);
    label[0] = label[0].toUpper();
    return label + QStringLiteral(": ") + problem.reason;
}
