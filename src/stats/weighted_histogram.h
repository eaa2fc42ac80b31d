#pragma once
// Scores and totals take few distinct values, so the statistics keep the weight of each value instead of the
// observations. Deviations are taken from the mean over these bins: no large sums of squares are subtracted from
// each other, and a single distinct value gives a sum of squares of exactly 0.

#include <QHash>

#include <vector>

struct WeightedValue {
    double value = 0;
    qint64 weight = 0;
};

// Bins of distinct values, each with a weight of at least 1; in ascending order of value where said.
using Distribution = std::vector<WeightedValue>;

qint64 totalWeight(const Distribution& bins);
// Σ w·v / Σ w; 0 for no bins.
double weightedMean(const Distribution& bins);
// Σ w·(v − mean)²; exactly 0 for fewer than two bins.
double squaredDeviations(const Distribution& bins, double mean);
// Σ w·(a − meanA)·(b − meanB) with the values of both sorted separately and paired rank by rank: the largest sum
// of products any pairing of the two distributions allows. Both in ascending order, with the same total weight.
double rankPairedDeviations(const Distribution& a, double meanA, const Distribution& b, double meanB);

// Adds the weight to the bin of the value, searched linearly, or appends a bin: for the handful of distinct scores
// one position takes, cheaper than any hash. The bins stay in the order first seen.
void addToBins(Distribution& bins, double value, qint64 weight);

// The weight of every distinct value added, for the rests and totals that take up to a few hundred values;
// distribution() gives them in ascending order.
class WeightedHistogram {
public:
    void add(double value, qint64 weight);
    Distribution distribution() const;

private:
    QHash<double, qint64> weights_;
};
