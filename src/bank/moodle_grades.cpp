/*
 * Holds Moodle's grade list, works out the answer weights the exporters write, and formats a grade
 * as Moodle's fraction text.
 */
#include "bank/moodle_grades.h"

#include <algorithm>
#include <cmath>

const QList<MoodleGrade>& moodleGrades()
{
    static const QList<MoodleGrade> grades{10'000'000, 9'000'000, 8'333'333, 8'000'000, 7'500'000, 7'000'000,
                                           6'666'667,  6'000'000, 5'000'000, 4'000'000, 3'333'333, 3'000'000,
                                           2'500'000,  2'000'000, 1'666'667, 1'428'571, 1'250'000, 1'111'111,
                                           1'000'000,  500'000,   0};
    return grades;
}

AnswerGrades answerGrades(int rights, int answers)
{
    if (rights <= 1)
        return {};
    AnswerGrades grades;
    // Three right answers give 10,000,000 / 3 rounded, which is 3,333,333.
    grades.right = MoodleGrade(std::llround(double(FullGrade) / rights));
    const int wrongs = answers - rights;
    if (wrongs <= 0)
        return grades;
    // For two right answers of five, right is 5,000,000, needed is 10,000,000 and there are three
    // wrongs. 3,333,333 × 3 falls short, so 4,000,000 is the last grade that reaches needed, and
    // wrong becomes -4,000,000. When no grade reaches it, the largest, 100 %, stays.
    const MoodleGrade needed = grades.right * rights;
    const QList<MoodleGrade>& list = moodleGrades();
    // The list runs from the largest down: the last grade that still outweighs is the smallest one.
    MoodleGrade wrong = list.first();
    for (const MoodleGrade grade : list)
        if (grade * wrongs >= needed)
            wrong = grade;
    grades.wrong = -wrong;
    return grades;
}

QString gradeText(MoodleGrade grade)
{
    // For 3,333,333, whole is 33 and fraction is 33333, giving "33.33333". 1,250,000 gives "12.5"
    // once the trailing zeros are chopped.
    const MoodleGrade whole = std::abs(grade) / 100'000;
    MoodleGrade fraction = std::abs(grade) % 100'000;
    QString text = (grade < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 5, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return text;
}
