#pragma once
// Figures of the test as a whole: the total t over its ten positions, the pass rate and Cronbach's alpha. Every
// test draws its own ten questions, so alpha is the reliability of one random ten-question form, not of the base.

#include "core/one_based.h"
#include "stats/weighted_histogram.h"
#include "testing/test_record.h"

#include <QString>

#include <array>
#include <optional>

inline constexpr int TestPositions = TestRecord::TestQuestions;

// One finished test, or `weight` identical ones.
struct TestObservation {
    OneBased<double, TestPositions> scores;   // by position, 0..1 each
    bool passed = false;                      // by the protocol's rule
    qint64 weight = 1;                        // at least 1
};

struct TestFigures {
    qint64 n = 0;                                  // finished tests
    bool reliable = false;                         // n ≥ MinReliableTests
    std::optional<double> meanTotal;               // of t, 0..10
    std::optional<double> totalStandardDeviation;  // of t (sample, n − 1)
    std::optional<double> passRate;                // %
    std::optional<double> cronbachAlpha;           // at most 1; undefined when every total is the same
};

// The label alpha is shown with.
QString cronbachAlphaLabel();

class TestStatistics {
public:
    // Throws PosterError for a score outside 0..1 or a weight below 1.
    void add(const TestObservation& observation);
    TestFigures figures() const;

private:
    qint64 weight_ = 0;
    qint64 passedWeight_ = 0;
    std::array<Distribution, TestPositions> positions_;
    WeightedHistogram totals_;
};
