/*
 * Checks QuestionStatistics against figures worked out by hand. Each observation carries a score,
 * a rest (the test total less this question), an answer count, the marked file answers and a
 * weight, and is added under a question id. figures() then gives per question the count, facility,
 * standard deviation, discrimination index and efficiency, the marks and discrimination of each
 * answer, and flags; rightness and the answers named in flags depend on whether a key is passed.
 * Further tests show that weights act as repeats, that questions keep the order and number of
 * their first naming, that a refused observation changes nothing, and how rankPairedDeviations
 * pairs weighted values.
 */
#include "core/poster_error.h"
#include "stats/question_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// Bits of file answers 1 to 4, combined with | to form marks and keys.
constexpr FileAnswers A1 = fileAnswerBit(1);
constexpr FileAnswers A2 = fileAnswerBit(2);
constexpr FileAnswers A3 = fileAnswerBit(3);
constexpr FileAnswers A4 = fileAnswerBit(4);

// One row of a hand case; weight is how many identical tests the row stands for, 1 unless given.
struct Observed {
    double score;
    double rest;
    FileAnswers marked;
    qint64 weight = 1;
};

// One observation per rest from..to, all with the same score and marks.
std::vector<Observed> restsFromTo(int from, int to, double score, FileAnswers marked)
{
    std::vector<Observed> rows;
    for (int rest = from; rest <= to; ++rest)
        rows.push_back({score, double(rest), marked});
    return rows;
}

// Concatenates row lists so that a case can be built from several restsFromTo ranges.
std::vector<Observed> operator+(std::vector<Observed> a, const std::vector<Observed>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct AnswerExpected {
    qint64 marked;
    double percent;
    std::optional<double> discrimination;
};

// Expected figures are in percent: facility and mark percents run 0 to 100, and the deviation and
// indices are scaled by 100. An empty optional means the figure is not given.
struct HandCase {
    const char* name;
    int answerCount;
    std::vector<Observed> observations;
    std::optional<FileAnswers> rightAnswers;   // nullopt: the caller does not know the key
    qint64 n;
    double facility;
    std::optional<double> standardDeviation;
    std::optional<double> discriminationIndex;
    std::optional<double> discriminativeEfficiency;
    std::vector<AnswerExpected> answers;
    std::vector<RaisedFlag> flags;
};

// Adds every row under one question keyed q with number 7, and passes the key to figures() only
// when the case knows it. An empty key table leaves each answer's right empty and drops answer
// bits from the flags.
QuestionFigures figuresOf(const HandCase& c)
{
    QuestionStatistics statistics;
    const QuestionId id = statistics.question(QStringLiteral("q"), 7);
    for (const Observed& o : c.observations)
        statistics.add(id, {o.score, o.rest, c.answerCount, o.marked, o.weight});
    QHash<QString, FileAnswers> keys;
    if (c.rightAnswers)
        keys.insert(QStringLiteral("q"), *c.rightAnswers);
    const QList<QuestionFigures> all = statistics.figures(keys);
    EXPECT_EQ(all.size(), 1);
    return all.value(0);
}

// Requires presence to match. ASSERT_EQ inside this void helper returns only from the helper, so
// the caller's remaining checks still run.
void expectFigure(std::optional<double> actual, std::optional<double> expected, const char* what)
{
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-9) << what;
    }
}

// Rests 0..9 have mean 4.5 and Σ(r − r̄)² = 82.5; the sums of products below are worked out per case.
const double SquaresOfRests0To9 = 82.5;

class HandComputedJournal : public testing::TestWithParam<HandCase> {};

TEST_P(HandComputedJournal, FiguresAnswersAndFlags)
{
    const HandCase& c = GetParam();
    const QuestionFigures f = figuresOf(c);
    EXPECT_EQ(f.key, QStringLiteral("q"));
    EXPECT_EQ(f.questionNumber, 7);
    EXPECT_EQ(f.n, c.n);
    // A question is reliable from ten tests up. FewerThanTenTests shows that an unreliable
    // question raises no flag even with a negative index.
    EXPECT_EQ(f.reliable, c.n >= 10);
    EXPECT_NEAR(f.facility, c.facility, 1e-9);
    expectFigure(f.standardDeviation, c.standardDeviation, "standard deviation");
    expectFigure(f.discriminationIndex, c.discriminationIndex, "discrimination index");
    expectFigure(f.discriminativeEfficiency, c.discriminativeEfficiency, "discriminative efficiency");
    ASSERT_EQ(f.answers.size(), qsizetype(c.answers.size()));
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        const AnswerFigures& answer = f.answers[qsizetype(i)];
        SCOPED_TRACE(testing::Message() << "answer " << i + 1);
        EXPECT_EQ(answer.fileAnswer, int(i) + 1);
        EXPECT_EQ(answer.marked, c.answers[i].marked);
        EXPECT_NEAR(answer.markedPercent, c.answers[i].percent, 1e-9);
        expectFigure(answer.discrimination, c.answers[i].discrimination, "answer discrimination");
        // With a key, an answer's right is whether its bit is in the key; without a key, right
        // stays empty.
        const std::optional<bool> right =
            c.rightAnswers ? std::optional<bool>((*c.rightAnswers & fileAnswerBit(int(i) + 1)) != 0) : std::nullopt;
        EXPECT_EQ(answer.right, right);
    }
    EXPECT_EQ(std::vector<RaisedFlag>(f.flags.begin(), f.flags.end()), c.flags);
}

// Score 1 on the upper half of the rests 0..9 and 0 on the lower: Σ(x − x̄)(r − r̄) = 12.5, Σ(x − x̄)² = 2.5.
const double UpperHalfIndex = 100 * 12.5 / std::sqrt(2.5 * SquaresOfRests0To9);
// Five scores of 1 and five of 0 give Σ(x − x̄)² = 2.5. Divided by n − 1 = 9 this is the sample
// variance, and its root is shown as a percent.
const double HalfRightDeviation = 100 * std::sqrt(2.5 / 9);

// An answer's discrimination is Σ(r − r̄) over the rests of those who marked it, divided by √(m(n
// − m)/n · Σ(r − r̄)²). In PerfectlyDiscriminating, wrong answer 2 gets −12.5 / √(2.5 · 62.5) =
// −100. EverybodyRight and NobodyRight have no spread, so no index is given.
// NegativelyDiscriminating raises all four flags, naming answer 2 as the possible key and answer 1
// as avoided by the strong. OneTest gives no deviation.
INSTANTIATE_TEST_SUITE_P(
    Stats, HandComputedJournal,
    testing::Values(
        HandCase{"EverybodyRight", 3, restsFromTo(0, 9, 1, A1), A1, 10, 100, 0, std::nullopt, std::nullopt,
                 {{10, 100, std::nullopt}, {0, 0, std::nullopt}, {0, 0, std::nullopt}},
                 {{QuestionFlag::TooEasy}}},
        HandCase{"NobodyRight", 3, restsFromTo(0, 9, 0, A2), A1, 10, 0, 0, std::nullopt, std::nullopt,
                 {{0, 0, std::nullopt}, {10, 100, std::nullopt}, {0, 0, std::nullopt}},
                 {{QuestionFlag::TooHard}}},
        // Rest 2 for a score of 0, 7 for 1: the rest is a straight line of the score.
        HandCase{"PerfectlyDiscriminating", 3, {{0, 2, A2, 5}, {1, 7, A1, 5}}, A1, 10, 50, HalfRightDeviation,
                 100, 100, {{5, 50, 100}, {5, 50, -100}, {0, 0, std::nullopt}}, {}},
        // Sorted the same way as the rests but not linear in them: the efficiency is full, the index is not.
        HandCase{"RightOnTheUpperHalf", 3, restsFromTo(0, 4, 0, A2) + restsFromTo(5, 9, 1, A1), A1, 10, 50,
                 HalfRightDeviation, UpperHalfIndex, 100,
                 {{5, 50, UpperHalfIndex}, {5, 50, -UpperHalfIndex}, {0, 0, std::nullopt}}, {}},
        HandCase{"NegativelyDiscriminating", 3, restsFromTo(0, 4, 1, A1) + restsFromTo(5, 9, 0, A2), A1, 10, 50,
                 HalfRightDeviation, -UpperHalfIndex, -100,
                 {{5, 50, -UpperHalfIndex}, {5, 50, UpperHalfIndex}, {0, 0, std::nullopt}},
                 {{QuestionFlag::NotDiscriminating},
                  {QuestionFlag::Dubious},
                  {QuestionFlag::KeyMayBeWrong, A2},
                  {QuestionFlag::RightAnswerAvoidedByStrong, A1}}},
        // Without the key only the negative index says the key may be wrong.
        HandCase{"NegativelyDiscriminatingKeyUnknown", 3, restsFromTo(0, 4, 1, A1) + restsFromTo(5, 9, 0, A2),
                 std::nullopt, 10, 50, HalfRightDeviation, -UpperHalfIndex, -100,
                 {{5, 50, -UpperHalfIndex}, {5, 50, UpperHalfIndex}, {0, 0, std::nullopt}},
                 {{QuestionFlag::NotDiscriminating}, {QuestionFlag::Dubious}, {QuestionFlag::KeyMayBeWrong}}},
        // Rests 0..4 mark wrong answer 3, 5..7 the right answer 1, the strongest (8, 9) wrong answer 2.
        // Score: Σ(x − x̄)(r − r̄) = 0.5 + 1.5 + 2.5 = 4.5, Σ(x − x̄)² = 10 · 0.3 · 0.7 = 2.1; the largest sum of
        // products pairs the three 1s with the rests 7..9: 10.5. Answer 2: Σ(r − r̄) over its rests = 8 with
        // m(n − m)/n = 1.6; answer 3: −12.5 with 2.5.
        HandCase{"WrongAnswerChosenByTheStrongest", 3,
                 restsFromTo(0, 4, 0, A3) + restsFromTo(5, 7, 1, A1) + restsFromTo(8, 9, 0, A2), A1, 10, 30,
                 100 * std::sqrt(2.1 / 9), 100 * 4.5 / std::sqrt(2.1 * SquaresOfRests0To9), 100 * 4.5 / 10.5,
                 {{3, 30, 100 * 4.5 / std::sqrt(2.1 * SquaresOfRests0To9)},
                  {2, 20, 100 * 8 / std::sqrt(1.6 * SquaresOfRests0To9)},
                  {5, 50, -UpperHalfIndex}},
                 {{QuestionFlag::KeyMayBeWrong, A2}}},
        // Right answers 1, 2 and 4: all three marked score 1, with answer 3 too 0.5, answer 3 alone 0.
        // x̄ = 0.6, r̄ = 4.8; Σ(x − x̄)² = 1.4, Σ(r − r̄)² = 45.6, Σ(x − x̄)(r − r̄) = 6.2; rank by rank the
        // pairs are (0, 2) (0.5, 3) (0.5, 5) (1, 6) (1, 8), twice each: 7.2. Answers 1, 2, 4: Σ(r − r̄) = 5.6
        // with m(n − m)/n = 1.6; answer 3: −6.8 with 2.4.
        HandCase{"PartialScores", 4,
                 {{0, 2, A3, 2}, {0.5, 3, A1 | A2 | A3 | A4, 2}, {0.5, 6, A1 | A2 | A3 | A4, 2},
                  {1, 5, A1 | A2 | A4, 2}, {1, 8, A1 | A2 | A4, 2}},
                 A1 | A2 | A4, 10, 60, 100 * std::sqrt(1.4 / 9), 100 * 6.2 / std::sqrt(1.4 * 45.6),
                 100 * 6.2 / 7.2,
                 {{8, 80, 100 * 5.6 / std::sqrt(1.6 * 45.6)},
                  {8, 80, 100 * 5.6 / std::sqrt(1.6 * 45.6)},
                  {6, 60, 100 * -6.8 / std::sqrt(2.4 * 45.6)},
                  {8, 80, 100 * 5.6 / std::sqrt(1.6 * 45.6)}},
                 {}},
        // Eight tests: Σ(x − x̄)(r − r̄) = −8, Σ(x − x̄)² = 2, Σ(r − r̄)² = 42. Shown, but no flag.
        HandCase{"FewerThanTenTests", 3, restsFromTo(0, 3, 1, A1) + restsFromTo(4, 7, 0, A2), A1, 8, 50,
                 100 * std::sqrt(2.0 / 7), 100 * -8 / std::sqrt(2 * 42.0), -100,
                 {{4, 50, 100 * -8 / std::sqrt(2 * 42.0)}, {4, 50, 100 * 8 / std::sqrt(2 * 42.0)},
                  {0, 0, std::nullopt}},
                 {}},
        // 19 of 20 right is a facility of exactly 95 %, 1 of 20 exactly 5 %: both on their flag's side.
        HandCase{"NinetyFivePercentIsTooEasy", 2, {{1, 5, A1, 19}, {0, 3, A2, 1}}, A1, 20, 95,
                 100 * std::sqrt(0.95 / 19), 100, 100, {{19, 95, 100}, {1, 5, -100}}, {{QuestionFlag::TooEasy}}},
        HandCase{"FivePercentIsTooHard", 2, {{1, 5, A1, 1}, {0, 3, A2, 19}}, A1, 20, 5, 100 * std::sqrt(0.95 / 19),
                 100, 100, {{1, 5, 100}, {19, 95, -100}}, {{QuestionFlag::TooHard}}},
        // One test: no spread to speak of.
        HandCase{"OneTest", 2, {{1, 6, A1}}, A1, 1, 100, std::nullopt, std::nullopt, std::nullopt,
                 {{1, 100, std::nullopt}, {0, 0, std::nullopt}}, {}}),
    [](const testing::TestParamInfo<HandCase>& row) { return std::string(row.param.name); });

// Helper that always passes the key answer 1 under question number 1, so flags and rightness are
// computed.
QList<QuestionFigures> figuresOf(const std::vector<QuestionObservation>& observations)
{
    QuestionStatistics statistics;
    const QuestionId id = statistics.question(QStringLiteral("q"), 1);
    for (const QuestionObservation& o : observations)
        statistics.add(id, o);
    return statistics.figures({{QStringLiteral("q"), A1}});
}

TEST(QuestionStatistics, WeightedObservationsGiveTheFiguresOfRepeatedOnes)
{
    // Weights of 3, 2, 4, 1 and 5 make n = 15. The fractional score and rests check that weighting
    // holds beyond whole numbers.
    const std::vector<QuestionObservation> grouped = {
        {1, 7, 4, A1, 3}, {0, 2.5, 4, A2 | A3, 2}, {0.33000001311302185, 4.66, 4, A1 | A3 | A4, 4},
        {1, 3, 4, A1, 1}, {0, 8, 4, A4, 5}};
    std::vector<QuestionObservation> repeated;
    // Each grouped row is copied weight times with weight 1, which lists the same tests one by
    // one.
    for (QuestionObservation o : grouped) {
        const qint64 times = o.weight;
        o.weight = 1;
        repeated.insert(repeated.end(), std::size_t(times), o);
    }
    const QuestionFigures g = figuresOf(grouped).value(0);
    const QuestionFigures r = figuresOf(repeated).value(0);
    EXPECT_EQ(g.n, 15);
    EXPECT_EQ(r.n, 15);
    EXPECT_NEAR(g.facility, r.facility, 1e-12);
    // Pointers to members let one loop check all three optional figures on both results.
    for (const auto member : {&QuestionFigures::standardDeviation, &QuestionFigures::discriminationIndex,
                              &QuestionFigures::discriminativeEfficiency}) {
        ASSERT_TRUE((g.*member).has_value());
        ASSERT_TRUE((r.*member).has_value());
        EXPECT_NEAR(*(g.*member), *(r.*member), 1e-12);
    }
    ASSERT_EQ(g.answers.size(), 4);
    ASSERT_EQ(r.answers.size(), 4);
    for (qsizetype a = 0; a < 4; ++a) {
        EXPECT_EQ(g.answers[a].marked, r.answers[a].marked);
        ASSERT_TRUE(g.answers[a].discrimination && r.answers[a].discrimination);
        EXPECT_NEAR(*g.answers[a].discrimination, *r.answers[a].discrimination, 1e-12);
    }
    EXPECT_EQ(g.flags, r.flags);
}

TEST(QuestionStatistics, QuestionsAreKeptApartByKeyInTheOrderFirstNamed)
{
    QuestionStatistics statistics;
    // b is named before a, so it comes first in the figures whatever order the keys would sort in.
    const QuestionId b = statistics.question(QStringLiteral("b7f3"), 12);
    const QuestionId a = statistics.question(QStringLiteral("a001"), 3);
    EXPECT_NE(a, b);
    // The same question recorded under a number the base gave it later is still the same question.
    EXPECT_EQ(statistics.question(QStringLiteral("b7f3"), 40), b);
    // A question that is named but never given an observation is left out of the figures, hence
    // the two entries below.
    statistics.question(QStringLiteral("never-asked"), 5);
    statistics.add(a, {1, 3, 2, A1, 1});
    statistics.add(b, {0, 3, 3, A3, 1});
    statistics.add(b, {1, 3, 3, A1, 1});
    const QList<QuestionFigures> figures = statistics.figures();
    ASSERT_EQ(figures.size(), 2);
    EXPECT_EQ(figures[0].key, QStringLiteral("b7f3"));
    // The number comes from the first naming, 12, not from the later 40.
    EXPECT_EQ(figures[0].questionNumber, 12);
    EXPECT_EQ(figures[0].n, 2);
    EXPECT_EQ(figures[0].facility, 50);
    EXPECT_EQ(figures[0].answers.size(), 3);
    EXPECT_EQ(figures[1].key, QStringLiteral("a001"));
    EXPECT_EQ(figures[1].n, 1);
}

struct RefusedObservation {
    const char* name;
    QuestionObservation observation;
};

class RefusedQuestionObservation : public testing::TestWithParam<RefusedObservation> {};

TEST_P(RefusedQuestionObservation, ThrowsAndAddsNothing)
{
    QuestionStatistics statistics;
    const QuestionId id = statistics.question(QStringLiteral("q"), 1);
    // One valid observation goes in first, so the checks below show the refused one left n,
    // facility and the answer count as they were.
    statistics.add(id, {1, 5, 3, A1, 1});
    EXPECT_THROW(statistics.add(id, GetParam().observation), PosterError);
    const QList<QuestionFigures> figures = statistics.figures();
    ASSERT_EQ(figures.size(), 1);
    EXPECT_EQ(figures[0].n, 1);
    EXPECT_EQ(figures[0].facility, 100);
    EXPECT_EQ(figures[0].answers.size(), 3);
}

// Refused cases: scores outside 0..1 or not a number, rests that are negative, infinite or not a
// number, answer counts of 0 or 6, a mark above the answer count, and weights below 1.
INSTANTIATE_TEST_SUITE_P(
    Stats, RefusedQuestionObservation,
    testing::Values(RefusedObservation{"ScoreAboveOne", {1.5, 5, 3, A1, 1}},
                    RefusedObservation{"NegativeScore", {-0.25, 5, 3, A1, 1}},
                    RefusedObservation{"ScoreNotANumber", {std::nan(""), 5, 3, A1, 1}},
                    RefusedObservation{"RestNotANumber", {1, std::nan(""), 3, A1, 1}},
                    RefusedObservation{"RestInfinite", {1, HUGE_VAL, 3, A1, 1}},
                    RefusedObservation{"NegativeRest", {0, -1, 3, A1, 1}},
                    RefusedObservation{"NoAnswers", {1, 5, 0, 0, 1}},
                    RefusedObservation{"SixAnswers", {1, 5, 6, A1, 1}},
                    RefusedObservation{"MarkedAboveTheAnswerCount", {0, 5, 3, A4, 1}},
                    RefusedObservation{"WeightZero", {1, 5, 3, A1, 0}},
                    RefusedObservation{"NegativeWeight", {1, 5, 3, A1, -2}}),
    [](const testing::TestParamInfo<RefusedObservation>& row) { return std::string(row.param.name); });

TEST(RankPairedDeviations, PairsRunsAcrossBinsOfDifferentSizes)
{
    // Expanded: a = 0 0 0 1 1 | 1 1, b = 1 2 2 2 4 4 9 (both sorted), means 4/7 and 24/7.
    const Distribution a = {{0, 3}, {1, 4}};
    // Each pair is a value and its weight. a's run of 0s ends inside b's run of 2s, so the pairing
    // has to split runs across bins.
    const Distribution b = {{1, 1}, {2, 3}, {4, 2}, {9, 1}};
    const std::vector<double> as = {0, 0, 0, 1, 1, 1, 1};
    const std::vector<double> bs = {1, 2, 2, 2, 4, 4, 9};
    const double meanA = 4.0 / 7;
    const double meanB = 24.0 / 7;
    double expected = 0;
    for (std::size_t i = 0; i < as.size(); ++i)
        expected += (as[i] - meanA) * (bs[i] - meanB);
    // The expected sum pairs the i-th smallest value of one expansion with the i-th smallest of
    // the other, and it is the same whichever distribution comes first. The hand cases use this
    // largest sum of products as the denominator of the discriminative efficiency.
    EXPECT_NEAR(rankPairedDeviations(a, meanA, b, meanB), expected, 1e-12);
    EXPECT_NEAR(rankPairedDeviations(b, meanB, a, meanA), expected, 1e-12);
}

} // namespace
