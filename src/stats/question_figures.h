#pragma once
// What the item analysis says about one question of the base and each of its answers. Percentages are 0..100,
// correlations −100..100; a figure that does not exist for the data (a variance of 0) is std::nullopt.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// Figures from fewer tests are shown greyed and raise no flag.
inline constexpr qint64 MinReliableTests = 10;

// Answers of a question in the base's (file) order as a bit set: bit a − 1 stands for answer a.
using FileAnswers = quint8;

constexpr FileAnswers fileAnswerBit(int answer)
{
    return FileAnswers(1u << (answer - 1));
}

// What a methodist should look at; questionFlagReason (stats/question_flags.h) says each in words.
enum class QuestionFlag {
    TooEasy,
    TooHard,
    NotDiscriminating,
    Dubious,
    KeyMayBeWrong,
    RightAnswerAvoidedByStrong,
};

struct RaisedFlag {
    QuestionFlag flag = QuestionFlag::TooEasy;
    FileAnswers answers = 0;   // the answers that raised it; 0 when the question's own figures did

    bool operator==(const RaisedFlag&) const = default;
};

struct AnswerFigures {
    int fileAnswer = 0;                     // 1.. in the base's order
    std::optional<bool> right;              // unknown when the caller gave no right answers for the question
    qint64 marked = 0;                      // weight of the tests that marked it
    double markedPercent = 0;               // share of the tests that asked the question
    std::optional<double> discrimination;   // 100 · correlation of "marked" with the rest of the test
};

struct QuestionFigures {
    QString key;
    int questionNumber = 0;   // as recorded with the key when it was first seen
    qint64 n = 0;             // tests that asked the question
    bool reliable = false;    // n ≥ MinReliableTests
    double facility = 0;      // mean score, %
    std::optional<double> standardDeviation;          // of the score, % of the full mark
    std::optional<double> discriminationIndex;        // 100 · correlation of the score with the rest of the test
    std::optional<double> discriminativeEfficiency;   // 100 · covariance / the largest covariance possible
    QList<AnswerFigures> answers;                     // file order, as many as the question has answers
    QList<RaisedFlag> flags;                          // empty unless reliable
};
