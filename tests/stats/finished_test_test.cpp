/*
 * Covers the step from a finished test's record to the statistics. fileAnswersMarked maps the
 * slots marked on screen back to file answers through the test's order row. addFinishedTest feeds
 * every position of a finished test into QuestionStatistics and TestStatistics, and refuses a
 * faulty record as a whole.
 */
#include "core/poster_error.h"
#include "stats/finished_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Builds the marks of one position by storing each listed slot's own number at that slot. Slots
// that are not listed keep the array's default.
OneBased<quint8, MaxAnswers> markedAt(const std::vector<int>& marked)
{
    OneBased<quint8, MaxAnswers> result;
    for (const int slot : marked)
        result[std::size_t(slot)] = quint8(slot);
    return result;
}

struct MarkedCase {
    const char* name;
    int answerCount;
    int orderRow;
    std::vector<int> displaySlots;
    std::vector<int> fileAnswers;
};

class FileAnswersMarked : public testing::TestWithParam<MarkedCase> {};

TEST_P(FileAnswersMarked, MapsDisplaySlotsBackThroughTheOrderRow)
{
    const MarkedCase& c = GetParam();
    FileAnswers expected = 0;
    for (const int answer : c.fileAnswers)
        expected |= fileAnswerBit(answer);
    // The expected value is the bitwise OR of the file-answer bits, so the order of fileAnswers
    // does not matter; FirstAndLastOfFive lists 5 before 3.
    EXPECT_EQ(fileAnswersMarked(c.answerCount, c.orderRow, markedAt(c.displaySlots)), expected);
}

// Row 4 of three shows the file answers 2 3 1; row 17 of four 3 4 1 2; row 25 of five 5 4 2 1 3.
INSTANTIATE_TEST_SUITE_P(Stats, FileAnswersMarked,
                         testing::Values(MarkedCase{"FileOrderRow", 4, 1, {2, 4}, {2, 4}},
                                         MarkedCase{"LastSlotOfThree", 3, 4, {3}, {1}},
                                         MarkedCase{"TwoSlotsOfFour", 4, 17, {1, 2}, {3, 4}},
                                         MarkedCase{"FirstAndLastOfFive", 5, 25, {1, 5}, {5, 3}},
                                         MarkedCase{"NothingMarked", 2, 2, {}, {}}),
                         [](const testing::TestParamInfo<MarkedCase>& row) { return std::string(row.param.name); });

TEST(FileAnswersMarkedRefused, OrderRowsOutsideTheTablesAndSlotsAboveTheCount)
{
    // Four answers have 24 orders, so row 25 lies outside the table, and row 0 comes before the
    // first. An answer count of 6 is refused, and slot 4 does not exist among three answers.
    EXPECT_THROW(fileAnswersMarked(4, 25, markedAt({1})), PosterError);
    EXPECT_THROW(fileAnswersMarked(3, 0, markedAt({1})), PosterError);
    EXPECT_THROW(fileAnswersMarked(6, 1, markedAt({1})), PosterError);
    EXPECT_THROW(fileAnswersMarked(3, 1, markedAt({4})), PosterError);
}

// Ten questions 1..10, each of three answers in file order, right answer 1; `rightAt` says which positions were
// answered right (answer 1 marked), the others marked answer 3.
FinishedTest finishedTest(const std::vector<QuestionId>& questions, std::initializer_list<int> rightAt, bool passed)
{
    // Positions run from 1 to TestPositions while the questions vector is zero-based. Every
    // position uses order row 1 (file order), so slot 1 is answer 1, the right one, and slot 3 is
    // a wrong one.
    FinishedTest test;
    test.passed = passed;
    for (int position = 1; position <= TestPositions; ++position) {
        FinishedPosition& p = test.positions[std::size_t(position)];
        p.question = questions[std::size_t(position - 1)];
        p.answerCount = 3;
        p.orderRow = 1;
        p.markedSlots = markedAt({3});
        p.score = 0;
    }
    for (const int position : rightAt) {
        test.positions[std::size_t(position)].markedSlots = markedAt({1});
        test.positions[std::size_t(position)].score = 1;
    }
    return test;
}

TEST(AddFinishedTest, EachQuestionSeesTheRestOfItsOwnTest)
{
    QuestionStatistics questions;
    TestStatistics tests;
    std::vector<QuestionId> ids;
    for (int number = 1; number <= TestPositions; ++number)
        ids.push_back(questions.question(QString::number(number), number));
    // Question 1 is right in the tests of totals 3 and 9, wrong in those of 2 and 6: its rests are 2, 8 and 2, 6,
    // so Σ(x − x̄)(r − r̄) = (2 − 4.5) + (8 − 4.5) = 1 against Σ(x − x̄)² = 1 and Σ(r − r̄)² = 27. Taken from the
    // whole totals instead the index would be 100 · 2 / √30.
    addFinishedTest(questions, tests, finishedTest(ids, {1, 2, 3}, false));
    addFinishedTest(questions, tests, finishedTest(ids, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true));
    addFinishedTest(questions, tests, finishedTest(ids, {2, 3}, false));
    addFinishedTest(questions, tests, finishedTest(ids, {2, 3, 4, 5, 6, 7}, false));
    const QList<QuestionFigures> figures = questions.figures();
    ASSERT_EQ(figures.size(), TestPositions);
    const QuestionFigures& first = figures[0];
    // n counts tests and facility is the percent answered right, here 2 of 4. The answers count
    // marks per file answer: answer 1 twice, answer 2 never, answer 3 twice.
    EXPECT_EQ(first.n, 4);
    EXPECT_EQ(first.facility, 50);
    ASSERT_TRUE(first.discriminationIndex);
    EXPECT_NEAR(*first.discriminationIndex, 100 / std::sqrt(27.0), 1e-9);
    ASSERT_EQ(first.answers.size(), 3);
    EXPECT_EQ(first.answers[0].marked, 2);
    EXPECT_EQ(first.answers[1].marked, 0);
    EXPECT_EQ(first.answers[2].marked, 2);
    // Totals of 3, 9, 2 and 6 give a mean of 5, and one passed test in four gives a pass rate of
    // 25.
    const TestFigures whole = tests.figures();
    EXPECT_EQ(whole.n, 4);
    EXPECT_NEAR(*whole.meanTotal, 5, 1e-12);
    EXPECT_NEAR(*whole.passRate, 25, 1e-12);
}

TEST(AddFinishedTest, AFaultyRecordAddsNothing)
{
    QuestionStatistics questions;
    TestStatistics tests;
    std::vector<QuestionId> ids;
    for (int number = 1; number <= TestPositions; ++number)
        ids.push_back(questions.question(QString::number(number), number));
    addFinishedTest(questions, tests, finishedTest(ids, {1, 2}, false));

    FinishedTest changedBase = finishedTest(ids, {1, 2, 3}, false);
    changedBase.positions[10].orderRow = 7;   // three answers have six orders
    // Both faults sit at position 10, the last one. The counts of 1 below show that no position of
    // either record was added, not even those before the fault.
    EXPECT_THROW(addFinishedTest(questions, tests, changedBase), PosterError);
    FinishedTest badScore = finishedTest(ids, {1, 2, 3}, false);
    badScore.positions[10].score = 2;
    EXPECT_THROW(addFinishedTest(questions, tests, badScore), PosterError);

    EXPECT_EQ(tests.figures().n, 1);
    for (const QuestionFigures& f : questions.figures())
        EXPECT_EQ(f.n, 1) << f.key.toStdString();
}

} // namespace
