#include "stats/question_statistics.h"

#include "core/poster_error.h"
#include "stats/question_flags.h"

#include <algorithm>
#include <cmath>

namespace {

void checkObservation(const QuestionObservation& o)
{
    if (!(o.score >= 0 && o.score <= 1))
        throw PosterError(QStringLiteral("Оценка за вопрос вне пределов от 0 до 1: %1").arg(o.score));
    if (!(std::isfinite(o.rest) && o.rest >= 0))
        throw PosterError(QStringLiteral("Неверный балл за остальные вопросы теста: %1").arg(o.rest));
    if (o.answerCount < 1 || o.answerCount > MaxAnswers)
        throw PosterError(QStringLiteral("Неверное число ответов вопроса: %1").arg(o.answerCount));
    if (o.marked >> o.answerCount != 0)
        throw PosterError(QStringLiteral("Отмечен ответ, которого нет у вопроса с %1 ответами").arg(o.answerCount));
    if (o.weight < 1)
        throw PosterError(QStringLiteral("Вес наблюдения меньше 1: %1").arg(o.weight));
}

// 100 · Σ(a − ā)(b − b̄) / √(Σ(a − ā)² · Σ(b − b̄)²); undefined when either spread is 0.
std::optional<double> correlationPercent(double products, double squaresA, double squaresB)
{
    if (squaresA <= 0 || squaresB <= 0)
        return std::nullopt;
    return 100 * products / std::sqrt(squaresA * squaresB);
}

} // namespace

QuestionId QuestionStatistics::question(const QString& key, int questionNumber)
{
    const auto found = ids_.constFind(key);
    if (found != ids_.cend())
        return found.value();
    const QuestionId id = QuestionId(questions_.size());
    ids_.insert(key, id);
    questions_.push_back({});
    questions_.back().key = key;
    questions_.back().questionNumber = questionNumber;
    return id;
}

void QuestionStatistics::add(QuestionId question, const QuestionObservation& o)
{
    checkObservation(o);
    Sums& q = questions_.at(std::size_t(question));
    q.weight += o.weight;
    q.answerCount = std::max(q.answerCount, o.answerCount);
    // Recorded scores are floats (multiples of 2^-26 at the finest), so w·r and their sums stay exact in a double
    // far beyond any journal's size: the only rounding is in the means.
    const double weightedRest = double(o.weight) * o.rest;
    // A handful of distinct scores: a linear search beats any hash.
    auto bin = q.scores.begin();
    while (bin != q.scores.end() && bin->score != o.score)
        ++bin;
    if (bin == q.scores.end()) {
        q.scores.push_back({o.score + 0.0, 0, 0});
        bin = q.scores.end() - 1;
    }
    bin->weight += o.weight;
    bin->restSum += weightedRest;
    q.rests.add(o.rest, o.weight);
    for (int a = 0; a < o.answerCount; ++a) {
        if (o.marked & (1u << a)) {
            q.markedWeight[std::size_t(a)] += o.weight;
            q.markedRestSum[std::size_t(a)] += weightedRest;
        }
    }
}

QList<QuestionFigures> QuestionStatistics::figures(const QHash<QString, FileAnswers>& rightAnswers) const
{
    QList<QuestionFigures> result;
    for (const Sums& sums : questions_)
        if (sums.weight > 0)
            result.append(figuresOf(sums, rightAnswers));
    return result;
}

QuestionFigures QuestionStatistics::figuresOf(const Sums& q, const QHash<QString, FileAnswers>& rightAnswers) const
{
    QuestionFigures f;
    f.key = q.key;
    f.questionNumber = q.questionNumber;
    f.n = q.weight;
    f.reliable = q.weight >= MinReliableTests;
    const double n = double(q.weight);

    Distribution scores;
    double scoreSum = 0;
    for (const ScoreBin& bin : q.scores) {
        scores.push_back({bin.score, bin.weight});
        scoreSum += double(bin.weight) * bin.score;
    }
    std::sort(scores.begin(), scores.end(),
              [](const WeightedValue& l, const WeightedValue& r) { return l.value < r.value; });
    const Distribution rests = q.rests.distribution();
    // 100 · Σx / n, not 100 · mean: a facility of exactly 95 % or 5 % stays exact for the flags.
    f.facility = 100 * scoreSum / n;
    const double scoreMean = scoreSum / n;
    const double restMean = weightedMean(rests);
    const double scoreSquares = squaredDeviations(scores, scoreMean);
    const double restSquares = squaredDeviations(rests, restMean);
    if (q.weight >= 2)
        f.standardDeviation = 100 * std::sqrt(scoreSquares / (n - 1));

    // Σ(x − x̄)(r − r̄) grouped by score: each bin contributes (x − x̄) · Σ(r − r̄) over its observations.
    double products = 0;
    for (const ScoreBin& bin : q.scores)
        products += (bin.score - scoreMean) * (bin.restSum - double(bin.weight) * restMean);
    f.discriminationIndex = correlationPercent(products, scoreSquares, restSquares);
    if (f.discriminationIndex)
        f.discriminativeEfficiency = 100 * products / rankPairedDeviations(scores, scoreMean, rests, restMean);

    const auto keyFound = rightAnswers.constFind(q.key);
    for (int a = 1; a <= q.answerCount; ++a) {
        AnswerFigures answer;
        answer.fileAnswer = a;
        if (keyFound != rightAnswers.cend())
            answer.right = (keyFound.value() & fileAnswerBit(a)) != 0;
        const qint64 marked = q.markedWeight[std::size_t(a - 1)];
        answer.marked = marked;
        answer.markedPercent = 100 * double(marked) / n;
        // "Marked" is 0 or 1: its squares are m(n − m)/n, its products with r the marked rests less m·r̄.
        const double markedSquares = double(marked) * double(q.weight - marked) / n;
        const double markedProducts = q.markedRestSum[std::size_t(a - 1)] - double(marked) * restMean;
        answer.discrimination = correlationPercent(markedProducts, markedSquares, restSquares);
        f.answers.append(answer);
    }
    f.flags = raisedFlags(f);
    return f;
}
