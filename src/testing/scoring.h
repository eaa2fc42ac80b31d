#pragma once
// Judgement of a confirmed question and the run's scores. Scores and percentages are 32-bit floats, every
// intermediate rounded to float, so that levels near a boundary (75 %) come out the same on every machine.

#include "core/one_based.h"
#include "testing/answer_set.h"

struct TestRecord;

// The codes stored in TestRecord::results.
enum class Judgement : quint8 { Wrong = 0, Right = 1, PartlyRight = 2 };

// Every slot up to answerCount marked exactly where the answer is correct.
bool isAnswerRight(const AnswerSet& answers, const AnswerMarks& marks);
// No slot up to answerCount both marked and correct.
bool isAnswerWrong(const AnswerSet& answers, const AnswerMarks& marks);
// The score of a partly right answer: plus the weight for each slot marked and correct, minus it for each slot
// marked or correct but not both; the weight is 0.5, 0.33, 0.25 or 0.2 by the number of such slots; never below 0.
float partialScore(const AnswerSet& answers, const AnswerMarks& marks);

Judgement judgeAnswer(const AnswerSet& answers, const AnswerMarks& marks);

// Counters and per-question scores of one run.
struct RunScore {
    static constexpr int MaxQuestions = 150;

    quint8 rightCount = 0;
    quint8 wrongCount = 0;
    quint8 partCount = 0;
    OneBased<float, MaxQuestions> questionScores;   // by position in the run: 1 right, 0 wrong, else the partial score

    void reset() { *this = RunScore(); }
    // Judges the question at `position`, counts it and sets its score.
    Judgement confirm(int position, const AnswerSet& answers, const AnswerMarks& marks);
    // Success level in percent over the questions 1..confirmed.
    float currentSuccessPercent(int confirmed) const;
};

// Keeps a confirmed test question in the record: judgement, answer order, answer count and marked slots.
void recordTestQuestion(TestRecord& record, int position, Judgement judgement, const AnswerSet& answers,
                        const AnswerMarks& marks);
// Keeps the end of a test in the record: totals, duration and success level.
void recordTestTotals(TestRecord& record, const RunScore& score, qint32 seconds, float successPercent);
