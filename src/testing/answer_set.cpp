/*
 * Copies a parsed question's answers into an AnswerSet and lays them into display slots by a
 * stored order row. It also counts the correct answers and flips the user's answer marks.
 */
#include "testing/answer_set.h"

#include "testing/question_base.h"

void AnswerSet::takeAnswers(const QuestionBody& body)
{
    answerCount = body.answerCount;
    answersByFile = body.answers;
    correctByFile = body.correct;
}

void AnswerSet::applyAnswerOrder()
{
    // answerOrderRow throws outside the tables, so orderIndex must be a valid row, from 1, for
    // answerCount.
    const AnswerOrder order = answerOrderRow(answerCount, orderIndex);
    for (int slot = 1; slot <= answerCount; ++slot) {
        currentOrder[slot] = order[slot];
        answersBySlot[slot] = answersByFile[order[slot]];
        correctBySlot[slot] = correctByFile[order[slot]];
    }
}

int countCorrectAnswers(const AnswerSet& answers)
{
    int count = 0;
    for (int position = 1; position <= answers.answerCount; ++position)
        count += answers.correctByFile[position] != 0 ? 1 : 0;
    return count;
}

void toggleAnswerMark(AnswerMarks& marks, int slot, int correctAnswers)
{
    // A mark of 0 becomes 1, and a mark of 1 becomes 0.
    marks[slot] = 1 - marks[slot];
    if (correctAnswers == 1 && marks[slot] != 0)
        for (int other = 1; other <= MaxAnswers; ++other)
            if (other != slot)
                marks[other] = 0;
}
