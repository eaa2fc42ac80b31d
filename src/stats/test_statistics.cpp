#include "stats/test_statistics.h"

#include "core/poster_error.h"
#include "stats/question_figures.h"

#include <cmath>

QString cronbachAlphaLabel()
{
    return QStringLiteral("Надёжность одного случайного варианта из %1 вопросов (альфа Кронбаха)")
        .arg(TestPositions);
}

void TestStatistics::add(const TestObservation& o)
{
    for (const double score : o.scores.items)
        if (!(score >= 0 && score <= 1))
            throw PosterError(QStringLiteral("Оценка за вопрос вне пределов от 0 до 1: %1").arg(score));
    if (o.weight < 1)
        throw PosterError(QStringLiteral("Вес наблюдения меньше 1: %1").arg(o.weight));
    weight_ += o.weight;
    if (o.passed)
        passedWeight_ += o.weight;
    double total = 0;
    for (int position = 1; position <= TestPositions; ++position) {
        total += o.scores[position];
        addToBins(positions_[std::size_t(position - 1)], o.scores[position], o.weight);
    }
    totals_.add(total, o.weight);
}

TestFigures TestStatistics::figures() const
{
    TestFigures f;
    f.n = weight_;
    f.reliable = weight_ >= MinReliableTests;
    if (weight_ == 0)
        return f;
    const double n = double(weight_);
    const Distribution totals = totals_.distribution();
    const double mean = weightedMean(totals);
    const double totalSquares = squaredDeviations(totals, mean);
    f.meanTotal = mean;
    f.passRate = 100 * double(passedWeight_) / n;
    if (weight_ < 2)
        return f;
    f.totalStandardDeviation = std::sqrt(totalSquares / (n - 1));
    if (totalSquares > 0) {
        // The variances' common divisor n − 1 cancels in the ratio.
        double positionSquares = 0;
        for (const Distribution& scores : positions_)
            positionSquares += squaredDeviations(scores, weightedMean(scores));
        const double p = TestPositions;
        f.cronbachAlpha = p / (p - 1) * (1 - positionSquares / totalSquares);
    }
    return f;
}
