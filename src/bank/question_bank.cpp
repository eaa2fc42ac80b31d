/*
 * Counts a question's right answers and names a question for reports.
 */
#include "bank/question_bank.h"

#include <algorithm>

int BankQuestion::rightCount() const
{
    return int(std::count_if(answers.begin(), answers.end(), [](const BankAnswer& a) { return a.right; }));
}

QString questionLabel(const QuestionBank& bank, int number)
{
    constexpr qsizetype Shown = 40;
    const QString& text = bank.questions.at(number - 1).text;
    // number counts from 1; a text longer than 40 characters is cut to 40 plus "…".
    QString start = text.size() > Shown ? text.left(Shown) + QChar(0x2026) : text;
    start.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QStringLiteral("вопрос %1 («%2»)").arg(number).arg(start);
}
