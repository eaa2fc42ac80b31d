/*
 * Checks the figures TestStatistics gives against values worked out by hand. Each test builds
 * observations with scores at positions 1 to 10, a pass flag and a weight, adds them one by one,
 * and reads the summary once through figures(). The cases cover Cronbach's alpha, both positive
 * and negative, and figures that must stay undefined when there is no data, only one test or no
 * spread of totals. They also check that a weight counts like repeating a test, and that bad
 * scores or weights are refused without changing what was already added.
 */
#include "core/poster_error.h"
#include "stats/test_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

// Scores fill the positions in the order given, starting at 1, so a list of ten fills positions 1
// to 10; the weight defaults to 1.
TestObservation test(std::initializer_list<double> scores, bool passed, qint64 weight = 1)
{
    TestObservation o;
    int position = 1;
    for (const double score : scores)
        o.scores[position++] = score;
    o.passed = passed;
    o.weight = weight;
    return o;
}

TEST(TestStatistics, CronbachAlphaOnAHandComputedJournal)
{
    // Positions 1 and 2 vary, 3..8 are always right, 9 and 10 always wrong. Position 1: 1 1 0 1, Σ(x − x̄)² = 0.75;
    // position 2: 1 1 0 0, 1; totals 8 8 6 7: mean 7.25, Σ(t − t̄)² = 2.75. α = 10/9 · (1 − 1.75/2.75) = 40/99.
    TestStatistics statistics;
    statistics.add(test({1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, true));
    statistics.add(test({1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, true));
    statistics.add(test({0, 0, 1, 1, 1, 1, 1, 1, 0, 0}, false));
    statistics.add(test({1, 0, 1, 1, 1, 1, 1, 1, 0, 0}, false));
    const TestFigures f = statistics.figures();
    EXPECT_EQ(f.n, 4);
    // Four tests are expected to be too few to count as reliable; the twelve weighted tests
    // further down are expected to be enough.
    EXPECT_FALSE(f.reliable);
    ASSERT_TRUE(f.meanTotal && f.totalStandardDeviation && f.passRate && f.cronbachAlpha);
    EXPECT_NEAR(*f.meanTotal, 7.25, 1e-12);
    // The spread is the sample standard deviation, divided by n − 1 = 3: sqrt(2.75 / 3) ≈ 0.957.
    EXPECT_NEAR(*f.totalStandardDeviation, std::sqrt(2.75 / 3), 1e-12);
    // The pass rate is a percentage: 2 passed out of 4 gives 50.
    EXPECT_NEAR(*f.passRate, 50, 1e-12);
    EXPECT_NEAR(*f.cronbachAlpha, 40.0 / 99, 1e-12);
}

TEST(TestStatistics, AlphaOfPositionsThatDisagreeIsNegative)
{
    // Positions 1 and 2: 1 0 1 and 0 1 1, Σ(x − x̄)² = 2/3 each; totals 1 1 2, Σ(t − t̄)² = 2/3: the two positions
    // cancel out in the first two tests, so their spreads add up to more than the totals'. α = 10/9 · (1 − 2).
    TestStatistics statistics;
    statistics.add(test({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false));
    statistics.add(test({0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, false));
    statistics.add(test({1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, false));
    const TestFigures f = statistics.figures();
    ASSERT_TRUE(f.cronbachAlpha);
    // 10/9 · (1 − (2/3 + 2/3) / (2/3)) = 10/9 · (1 − 2) = −10/9. Alpha is not clamped at zero.
    EXPECT_NEAR(*f.cronbachAlpha, -10.0 / 9, 1e-12);
    EXPECT_NEAR(*f.passRate, 0, 1e-12);
}

TEST(TestStatistics, UndefinedFiguresStayUndefined)
{
    TestStatistics none;
    const TestFigures empty = none.figures();
    EXPECT_EQ(empty.n, 0);
    // With nothing added, n is 0 and every figure is empty rather than zero.
    EXPECT_FALSE(empty.meanTotal || empty.totalStandardDeviation || empty.passRate || empty.cronbachAlpha);

    TestStatistics one;
    // Seven ones and a 0.5 give a total of 7.5. The spread and alpha need n − 1 > 0, so one test
    // leaves them undefined.
    one.add(test({1, 1, 1, 1, 1, 1, 1, 0.5, 0, 0}, true));
    const TestFigures single = one.figures();
    ASSERT_TRUE(single.meanTotal && single.passRate);
    EXPECT_EQ(*single.meanTotal, 7.5);
    EXPECT_EQ(*single.passRate, 100);
    EXPECT_FALSE(single.totalStandardDeviation || single.cronbachAlpha);

    // Different answers, the same total every time: no spread of totals to measure reliability against.
    TestStatistics same;
    // A weight of 6 each makes n 12. Both totals are 5, so the deviation is 0 and alpha, which
    // would divide by the totals' spread, stays undefined.
    same.add(test({1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, false, 6));
    same.add(test({0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, false, 6));
    const TestFigures flat = same.figures();
    EXPECT_EQ(flat.n, 12);
    EXPECT_TRUE(flat.reliable);
    ASSERT_TRUE(flat.totalStandardDeviation);
    EXPECT_EQ(*flat.totalStandardDeviation, 0);
    EXPECT_FALSE(flat.cronbachAlpha);
}

TEST(TestStatistics, WeightedTestsGiveTheFiguresOfRepeatedOnes)
{
    TestStatistics weighted;
    TestStatistics repeated;
    // a with weight 3 and b with weight 2 must give the same figures as a, a, b, a, b added one at
    // a time, whatever their order.
    const TestObservation a = test({1, 1, 0.33000001311302185, 1, 0, 1, 1, 0, 1, 1}, true);
    const TestObservation b = test({0, 1, 0, 0.5, 0, 1, 0, 0, 1, 0}, false);
    TestObservation a3 = a;
    a3.weight = 3;
    TestObservation b2 = b;
    b2.weight = 2;
    weighted.add(a3);
    weighted.add(b2);
    for (const TestObservation* o : {&a, &a, &b, &a, &b})
        repeated.add(*o);
    const TestFigures w = weighted.figures();
    const TestFigures r = repeated.figures();
    EXPECT_EQ(w.n, 5);
    EXPECT_EQ(r.n, 5);
    // Pointers to members let one loop check that each optional figure is set in both summaries
    // and compare the values.
    for (const auto member : {&TestFigures::meanTotal, &TestFigures::totalStandardDeviation, &TestFigures::passRate,
                              &TestFigures::cronbachAlpha}) {
        ASSERT_TRUE((w.*member).has_value() && (r.*member).has_value());
        EXPECT_NEAR(*(w.*member), *(r.*member), 1e-12);
    }
}

TEST(TestStatistics, RefusesScoresOutsideTheFullMarkAndWeightsBelowOne)
{
    TestStatistics statistics;
    statistics.add(test({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true));
    // Each refused add throws PosterError: a score above 1, a negative score, NaN, and a weight of
    // 0. The final figures show that only the first test counted (n 1, mean 10).
    EXPECT_THROW(statistics.add(test({1, 1, 1, 1, 1, 1, 1, 1, 1, 1.5}, true)), PosterError);
    EXPECT_THROW(statistics.add(test({1, 1, 1, -1, 1, 1, 1, 1, 1, 1}, true)), PosterError);
    EXPECT_THROW(statistics.add(test({1, 1, 1, std::nan(""), 1, 1, 1, 1, 1, 1}, true)), PosterError);
    EXPECT_THROW(statistics.add(test({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true, 0)), PosterError);
    const TestFigures f = statistics.figures();
    EXPECT_EQ(f.n, 1);
    EXPECT_EQ(*f.meanTotal, 10);
}

} // namespace
