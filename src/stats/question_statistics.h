#pragma once
// Per-question item analysis in one pass over weighted observations. A caller feeds either every position of
// every test (weight 1, see stats/finished_test.h) or counts grouped by an SQL query; both give the same figures.
// Per question only sums and histograms of the few distinct scores and rests are kept, so memory does not grow
// with the number of tests.

#include "stats/question_figures.h"
#include "stats/weighted_histogram.h"
#include "testing/answer_order.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <vector>

// One question asked in one test, or `weight` identical ones.
struct QuestionObservation {
    double score = 0;        // x, 0..1 as recorded (partial scores included)
    double rest = 0;         // r = t − x, the score on the other questions of the same test
    int answerCount = 0;     // 1..MaxAnswers
    FileAnswers marked = 0;  // the answers marked, in file order
    qint64 weight = 1;       // how many identical observations this one stands for, at least 1
};

// A question's place in the accumulator, from QuestionStatistics::question.
using QuestionId = int;

class QuestionStatistics {
public:
    // The id of the question with this key (an opaque identity: a fingerprint, or the number for older records);
    // a new key is registered with the question number recorded beside it.
    QuestionId question(const QString& key, int questionNumber);
    // Throws PosterError for a score outside 0..1, a rest that is not a finite number of 0 or more, an answer
    // count outside 1..MaxAnswers, a marked answer above the count or a weight below 1.
    void add(QuestionId question, const QuestionObservation& observation);

    // The figures and flags of every question observed, in the order of their first registration. rightAnswers
    // holds each key's right answers in file order; a key missing from it leaves its answers' rightness unknown.
    QList<QuestionFigures> figures(const QHash<QString, FileAnswers>& rightAnswers = {}) const;

private:
    // Observations of one score: their weight and the sum of their rests, for the covariance.
    struct ScoreBin {
        double score = 0;
        qint64 weight = 0;
        double restSum = 0;
    };
    struct Sums {
        QString key;
        int questionNumber = 0;
        int answerCount = 0;
        qint64 weight = 0;
        std::vector<ScoreBin> scores;
        WeightedHistogram rests;
        std::array<qint64, MaxAnswers> markedWeight{};
        std::array<double, MaxAnswers> markedRestSum{};
    };

    QuestionFigures figuresOf(const Sums& sums, const QHash<QString, FileAnswers>& rightAnswers) const;

    QHash<QString, QuestionId> ids_;
    std::vector<Sums> questions_;
};
