#pragma once
// The grades Moodle lets an answer carry, and the ones the exporters give a question's answers.

#include <QList>
#include <QString>

// A grade in hundred-thousandths of a percent, the precision Moodle writes them in: 100 % is 10,000,000.
using MoodleGrade = qint64;
inline constexpr MoodleGrade FullGrade = 10'000'000;

// Moodle's list of grades, from 100 % down to 0; any of them may also be negative.
const QList<MoodleGrade>& moodleGrades();

struct AnswerGrades {
    MoodleGrade right = FullGrade;
    MoodleGrade wrong = 0;
};

// For `rights` right answers of `answers` (rights >= 1): one right answer is Moodle's single-answer question, 100 %
// and 0. Otherwise each right answer weighs 100 % / rights, as Moodle writes it (33.33333 for a third); with 1 to 5
// right answers that is always a grade of the list, so the weights are equal and add up to 100 % as Moodle counts.
// Each wrong answer weighs minus the smallest grade of the list that makes all of them together outweigh the right
// ones, so that marking every answer scores nothing (-40 % for three wrong answers beside two right ones).
AnswerGrades answerGrades(int rights, int answers);

// "100", "33.33333", "-40".
QString gradeText(MoodleGrade grade);
