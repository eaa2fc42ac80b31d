/*
 * Judges a confirmed answer and keeps the score of a run. judgeAnswer compares, slot by slot, each
 * mark with the correct flag and checks Right first, then Wrong, and otherwise PartlyRight.
 * RunScore::confirm adds to the matching counter and stores the question's score at its position:
 * 1 when right, partialScore when partly right, and the entry left untouched when wrong.
 * currentSuccessPercent averages the stored scores of the confirmed positions, and the record
 * functions copy one question and then the totals into a TestRecord.
 */
#include "testing/scoring.h"

#include "testing/test_record.h"

#include <cfloat>

// A build that kept float intermediates in wider registers would score some answers differently.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0
#error "scores need plain 32-bit float arithmetic"
#endif

namespace {

bool markedOrCorrect(const AnswerSet& answers, const AnswerMarks& marks, int slot)
{
    return marks[slot] != 0 || answers.correctBySlot[slot] != 0;
}

float weightFor(int involvedSlots)
{
    // The weights are fixed decimals, so a three-slot question uses 0.33 rather than a third.
    switch (involvedSlots) {
    case 2: return 0.5f;
    case 3: return 0.33f;
    case 4: return 0.25f;
    case 5: return 0.2f;
    default: return 0.0f;   // not partly right: a right or wrong answer never asks for a weight
    }
}

} // namespace

bool isAnswerRight(const AnswerSet& answers, const AnswerMarks& marks)
{
    // Only slots up to answerCount are compared, so marks beyond them never count.
    for (int slot = 1; slot <= answers.answerCount; ++slot)
        if ((marks[slot] != 0) != (answers.correctBySlot[slot] != 0))
            return false;
    return true;
}

bool isAnswerWrong(const AnswerSet& answers, const AnswerMarks& marks)
{
    // An answer with nothing marked is Wrong, since no marked slot is correct.
    for (int slot = 1; slot <= answers.answerCount; ++slot)
        if (marks[slot] != 0 && answers.correctBySlot[slot] != 0)
            return false;
    return true;
}

// A slot counts when it is marked or correct, and each counted slot adds or takes away the weight.
// Example with correct answers 1, 2 and 3 and marks on 1 and 2: three slots give 0.33, and the
// total is 0.33 + 0.33 − 0.33 = 0.33.
float partialScore(const AnswerSet& answers, const AnswerMarks& marks)
{
    int involved = 0;
    for (int slot = 1; slot <= answers.answerCount; ++slot)
        involved += markedOrCorrect(answers, marks, slot) ? 1 : 0;
    const float weight = weightFor(involved);
    float score = 0.0f;
    for (int slot = 1; slot <= answers.answerCount; ++slot) {
        if (!markedOrCorrect(answers, marks, slot))
            continue;
        // A slot that is marked but wrong, or correct but unmarked, costs the weight.
        if (marks[slot] != 0 && answers.correctBySlot[slot] != 0)
            score = score + weight;
        else
            score = score - weight;
    }
    // A result below zero becomes 0: correct 1 and 2 with marks on 2 and 3 gives 0.33 − 0.33 −
    // 0.33, so the score is 0.
    return score < 0.0f ? 0.0f : score;
}

Judgement judgeAnswer(const AnswerSet& answers, const AnswerMarks& marks)
{
    if (isAnswerRight(answers, marks))
        return Judgement::Right;
    if (isAnswerWrong(answers, marks))
        return Judgement::Wrong;
    return Judgement::PartlyRight;
}

Judgement RunScore::confirm(int position, const AnswerSet& answers, const AnswerMarks& marks)
{
    const Judgement judgement = judgeAnswer(answers, marks);
    switch (judgement) {
    case Judgement::Right:
        ++rightCount;
        questionScores[position] = 1.0f;
        break;
    case Judgement::Wrong:
        ++wrongCount;
        break;
    case Judgement::PartlyRight:
        ++partCount;
        questionScores[position] = partialScore(answers, marks);
        break;
    }
    return judgement;
}

float RunScore::currentSuccessPercent(int confirmed) const
{
    // No confirmed question means a level of 0 rather than a division by zero.
    if (confirmed <= 0)
        return 0.0f;
    float sum = 0.0f;
    // Scores 1 and 0.33 over two confirmed questions give about 66.5 percent.
    for (int position = 1; position <= confirmed; ++position)
        sum = sum + questionScores[position];
    // 100 × sum is exact in double, so the one rounding to float is that of the quotient.
    const float percent = float(100.0 * double(sum) / double(confirmed));
    return percent < 0.0f ? 0.0f : percent;
}

void recordTestQuestion(TestRecord& record, int position, Judgement judgement, const AnswerSet& answers,
                        const AnswerMarks& marks)
{
    record.results[position] = quint8(judgement);
    record.orderIndexes[position] = quint8(answers.orderIndex);
    record.answerCounts[position] = answers.answerCount;
    for (int slot = 1; slot <= MaxAnswers; ++slot)
        record.markedSlots[position][slot] = marks[slot] != 0 ? quint8(slot) : 0;
}

void recordTestTotals(TestRecord& record, const RunScore& score, qint32 seconds, float successPercent)
{
    record.rightTotal = score.rightCount;
    record.wrongTotal = score.wrongCount;
    record.partTotal = score.partCount;
    record.elapsedSeconds = seconds;
    record.successPercent = successPercent;
}
