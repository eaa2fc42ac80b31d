#include "stats/weighted_histogram.h"

#include <QtGlobal>

#include <algorithm>

qint64 totalWeight(const Distribution& bins)
{
    qint64 total = 0;
    for (const WeightedValue& bin : bins)
        total += bin.weight;
    return total;
}

double weightedMean(const Distribution& bins)
{
    const qint64 total = totalWeight(bins);
    if (total == 0)
        return 0;
    double sum = 0;
    for (const WeightedValue& bin : bins)
        sum += double(bin.weight) * bin.value;
    return sum / double(total);
}

double squaredDeviations(const Distribution& bins, double mean)
{
    if (bins.size() < 2)
        return 0;
    double sum = 0;
    for (const WeightedValue& bin : bins) {
        const double deviation = bin.value - mean;
        sum += double(bin.weight) * deviation * deviation;
    }
    return sum;
}

double rankPairedDeviations(const Distribution& a, double meanA, const Distribution& b, double meanB)
{
    Q_ASSERT(totalWeight(a) == totalWeight(b));
    // A merge of the two sorted histograms: the next run of equal ranks ends where either bin runs out.
    double sum = 0;
    auto i = a.begin();
    auto j = b.begin();
    qint64 leftA = i != a.end() ? i->weight : 0;
    qint64 leftB = j != b.end() ? j->weight : 0;
    while (i != a.end() && j != b.end()) {
        const qint64 run = std::min(leftA, leftB);
        sum += double(run) * (i->value - meanA) * (j->value - meanB);
        leftA -= run;
        leftB -= run;
        if (leftA == 0 && ++i != a.end())
            leftA = i->weight;
        if (leftB == 0 && ++j != b.end())
            leftB = j->weight;
    }
    return sum;
}

void addToBins(Distribution& bins, double value, qint64 weight)
{
    for (WeightedValue& bin : bins) {
        if (bin.value == value) {
            bin.weight += weight;
            return;
        }
    }
    bins.push_back({value + 0.0, weight});   // -0.0 + 0.0 is +0.0: both zeros share one bin
}

void WeightedHistogram::add(double value, qint64 weight)
{
    // -0.0 + 0.0 is +0.0: both zeros share one bin.
    weights_[value + 0.0] += weight;
}

Distribution WeightedHistogram::distribution() const
{
    Distribution bins;
    bins.reserve(std::size_t(weights_.size()));
    for (auto it = weights_.cbegin(); it != weights_.cend(); ++it)
        bins.push_back({it.key(), it.value()});
    std::sort(bins.begin(), bins.end(),
              [](const WeightedValue& l, const WeightedValue& r) { return l.value < r.value; });
    return bins;
}
