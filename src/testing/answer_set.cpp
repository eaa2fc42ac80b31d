#include "testing/answer_set.h"

#include "testing/question_base.h"

void AnswerSet::takeAnswers(const QuestionBody& body)
{
    AnswerCount = body.answerCount;
    AnswersByFile = body.answers;
    CorrectByFile = body.correct;
}

void AnswerSet::ApplyAnswerOrder()
{
    const AnswerOrder order = answerOrderRow(AnswerCount, OrderIndex);
    for (int slot = 1; slot <= AnswerCount; ++slot) {
        CurrentOrder[slot] = order[slot];
        AnswersBySlot[slot] = AnswersByFile[order[slot]];
        CorrectBySlot[slot] = CorrectByFile[order[slot]];
    }
}

int CountCorrectAnswers(const AnswerSet& answers)
{
    int count = 0;
    for (int position = 1; position <= answers.AnswerCount; ++position)
        count += answers.CorrectByFile[position] != 0 ? 1 : 0;
    return count;
}

void toggleAnswerMark(AnswerMarks& marks, int slot, int correctAnswers)
{
    marks[slot] = 1 - marks[slot];
    if (correctAnswers == 1 && marks[slot] != 0)
        for (int other = 1; other <= MaxAnswers; ++other)
            if (other != slot)
                marks[other] = 0;
}
