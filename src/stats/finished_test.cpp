#include "stats/finished_test.h"

#include "core/poster_error.h"

FileAnswers fileAnswersMarked(int answerCount, int orderRow, const OneBased<quint8, MaxAnswers>& markedSlots)
{
    const AnswerOrder order = answerOrderRow(answerCount, orderRow);
    FileAnswers marked = 0;
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        if (markedSlots[slot] == 0)
            continue;
        if (slot > answerCount)
            throw PosterError(
                QStringLiteral("Отмечен вариант %1 вопроса с %2 ответами").arg(slot).arg(answerCount));
        marked |= fileAnswerBit(order[slot]);
    }
    return marked;
}

void addFinishedTest(QuestionStatistics& questions, TestStatistics& tests, const FinishedTest& test)
{
    TestObservation whole;
    whole.passed = test.passed;
    OneBased<QuestionObservation, TestPositions> asked;
    // Sums of recorded scores (floats) are exact in a double, so every position sees the same t.
    double total = 0;
    for (int position = 1; position <= TestPositions; ++position) {
        const FinishedPosition& p = test.positions[position];
        whole.scores[position] = p.score;
        total += p.score;
        asked[position].score = p.score;
        asked[position].answerCount = p.answerCount;
        asked[position].marked = fileAnswersMarked(p.answerCount, p.orderRow, p.markedSlots);
    }
    for (QuestionObservation& o : asked.items)
        o.rest = total - o.score;
    // A faulty record throws before anything is added: its answer orders above, its scores in tests.add, which
    // checks before it adds. What the questions get then is valid.
    tests.add(whole);
    for (int position = 1; position <= TestPositions; ++position)
        questions.add(test.positions[position].question, asked[position]);
}
