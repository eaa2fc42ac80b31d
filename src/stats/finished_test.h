#pragma once
// A finished test as the journal keeps it, position by position, fed into both accumulators at once.

#include "core/one_based.h"
#include "stats/question_statistics.h"
#include "stats/test_statistics.h"
#include "testing/answer_order.h"

// One position: the question asked and what was shown and marked there.
struct FinishedPosition {
    QuestionId question = 0;
    double score = 0;                          // 0..1 as recorded
    int answerCount = 0;
    int orderRow = 0;                          // row of the answer order table, from 1
    OneBased<quint8, MaxAnswers> markedSlots;  // non-zero where the display slot was marked
};

struct FinishedTest {
    OneBased<FinishedPosition, TestPositions> positions;
    bool passed = false;
};

// The file answers shown in the marked display slots. Throws PosterError for an order row or answer count
// outside the tables (a record from a changed base) or a marked slot above the answer count.
FileAnswers fileAnswersMarked(int answerCount, int orderRow, const OneBased<quint8, MaxAnswers>& markedSlots);

// Adds the test to the test figures and each of its positions, with the rest of the test, to the questions' figures.
// Throws as fileAnswersMarked and the accumulators do; nothing is added then.
void addFinishedTest(QuestionStatistics& questions, TestStatistics& tests, const FinishedTest& test);
