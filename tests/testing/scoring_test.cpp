/*
 * Checks the scoring functions without widgets. answersOf and marksOf turn a Question given as
 * plain vectors into an AnswerSet and AnswerMarks indexed by 1-based slot, and each case is judged
 * with judgeAnswer, isAnswerRight, isAnswerWrong and partialScore. RunScore is then fed whole runs
 * through confirm to check its counts, per-question scores and success percent, and
 * recordTestQuestion and recordTestTotals are checked against a TestRecord.
 */
#include "testing/formatting.h"
#include "testing/scoring.h"
#include "testing/test_record.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Vectors are 0-based while slots are 1-based, so slot s reads element s - 1.
struct Question {
    std::vector<quint8> correct;   // by display slot
    std::vector<quint8> marked;
};

AnswerSet answersOf(const Question& q)
{
    AnswerSet answers;
    // answerCount comes from the correct vector alone, so extra entries in marked fall beyond it.
    answers.answerCount = quint8(q.correct.size());
    for (std::size_t slot = 1; slot <= q.correct.size(); ++slot)
        answers.correctBySlot[slot] = q.correct[slot - 1];
    return answers;
}

AnswerMarks marksOf(const Question& q)
{
    AnswerMarks marks;
    for (std::size_t slot = 1; slot <= q.marked.size(); ++slot)
        marks[slot] = q.marked[slot - 1];
    return marks;
}

TEST(Judgement, RightWrongOrPartlyRightWithThePartialScore)
{
    struct Case {
        const char* what;
        Question question;
        Judgement judgement;
        float score;   // of partialScore, for partly right answers
    };
    // In these cases a judgement is Wrong when no correct answer is marked, Right when the marks
    // match the correct answers exactly, and PartlyRight otherwise, even when the partial score is
    // raised to 0.
    const Case cases[] = {
        {"nothing marked", {{0, 1, 0}, {0, 0, 0}}, Judgement::Wrong, 0},
        {"only wrong answers marked", {{0, 1, 0, 1}, {1, 0, 1, 0}}, Judgement::Wrong, 0},
        {"all correct answers and nothing else", {{1, 0, 1, 1}, {1, 0, 1, 1}}, Judgement::Right, 0},
        {"u = 4: four of five correct, three marked", {{1, 1, 0, 1, 1}, {1, 1, 0, 1, 0}}, Judgement::PartlyRight, 0.5f},
        {"u = 3: three of four correct, two marked", {{1, 1, 1, 0}, {1, 0, 1, 0}}, Judgement::PartlyRight, 0.33f},
        {"u = 3 below zero is raised to 0", {{1, 0, 1, 0}, {1, 1, 0, 0}}, Judgement::PartlyRight, 0.0f},
        {"u = 2", {{1, 1}, {1, 0}}, Judgement::PartlyRight, 0.0f},
        {"u = 5, three matches then two misses", {{1, 1, 1, 0, 1}, {1, 1, 1, 1, 0}}, Judgement::PartlyRight,
         0x1.99999ep-3f},
        {"u = 5, the misses first", {{0, 1, 1, 1, 1}, {1, 1, 1, 1, 0}}, Judgement::PartlyRight, 0x1.99999ap-3f},
        {"marks beyond the answer count are not looked at", {{1, 0}, {1, 0, 1}}, Judgement::Right, 0},
    };
    for (const Case& c : cases) {
        const AnswerSet answers = answersOf(c.question);
        const AnswerMarks marks = marksOf(c.question);
        EXPECT_EQ(judgeAnswer(answers, marks), c.judgement) << c.what;
        EXPECT_EQ(isAnswerRight(answers, marks), c.judgement == Judgement::Right) << c.what;
        EXPECT_EQ(isAnswerWrong(answers, marks), c.judgement == Judgement::Wrong) << c.what;
        if (c.judgement == Judgement::PartlyRight) {
            EXPECT_EQ(partialScore(answers, marks), c.score) << c.what;   // float rounding in every step, bit for bit
        }
    }
}

TEST(RunScore, CountsScoresAndTheSuccessLevel)
{
    const Question right{{1, 0, 0}, {1, 0, 0}};
    const Question half{{1, 1, 0, 1, 1}, {1, 1, 0, 1, 0}};
    const Question wrong{{1, 0, 0}, {0, 1, 0}};
    RunScore score;
    // Zero confirmed questions give a level of 0.
    EXPECT_EQ(score.currentSuccessPercent(0), 0.0f);

    // The non-right questions are wrong at k = 3 and 9 and half right at k = 5, where the score is
    // 0.5.
    const std::vector<const Question*> run = {&right, &right, &wrong, &right, &half,
                                              &right, &right, &right, &wrong, &right};
    for (std::size_t k = 1; k <= run.size(); ++k)
        score.confirm(int(k), answersOf(*run[k - 1]), marksOf(*run[k - 1]));
    EXPECT_EQ(score.rightCount, 7);
    EXPECT_EQ(score.wrongCount, 2);
    EXPECT_EQ(score.partCount, 1);
    EXPECT_EQ(score.questionScores[3], 0.0f);
    EXPECT_EQ(score.questionScores[5], 0.5f);
    EXPECT_EQ(score.questionScores[10], 1.0f);
    EXPECT_EQ(score.questionScores[11], 0.0f);

    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // (7 + 0.5) / 10 = 75, and after the first question alone 1 / 1 = 100.
    EXPECT_EQ(score.currentSuccessPercent(10), 75.0f);
    EXPECT_EQ(formatPercent(score.currentSuccessPercent(10), russian), QStringLiteral("75,0 %"));
    EXPECT_EQ(score.currentSuccessPercent(1), 100.0f);
    EXPECT_EQ(formatPercent(score.currentSuccessPercent(1), russian), QStringLiteral("100,0 %"));
    EXPECT_EQ(gaugeValue(score.currentSuccessPercent(1)), 100);
    // The divisor is the number of questions confirmed so far, not the size of the test.
    EXPECT_EQ(score.currentSuccessPercent(8), 81.25f);

    score.reset();
    EXPECT_EQ(score.rightCount + score.wrongCount + score.partCount, 0);
    EXPECT_EQ(score.questionScores[1], 0.0f);
    for (int k = 1; k <= 8; ++k)
        score.confirm(k, answersOf(k <= 5 ? right : wrong), marksOf(k <= 5 ? right : wrong));
    EXPECT_EQ(score.currentSuccessPercent(8), 62.5f);
    // Five right of eight gives 62.5, and the gauge shows 62.
    EXPECT_EQ(gaugeValue(score.currentSuccessPercent(8)), 62);
}

TEST(RunScore, TheSumIsRoundedToFloatAfterEveryAddition)
{
    RunScore score;
    // The scores are set directly, without confirm, and currentSuccessPercent works from
    // questionScores alone here.
    for (int k = 1; k <= 6; ++k)
        score.questionScores[k] = 0.33f;
    // Six float additions of 0.33 give 1.9800001, so the level is a little above 33, where exact sums give 33.
    EXPECT_EQ(score.currentSuccessPercent(6), 0x1.080002p+5f);
}

TEST(RecordTestQuestion, KeepsJudgementOrderCountAndMarkedSlots)
{
    TestRecord record;
    AnswerSet answers;
    answers.answerCount = 5;
    answers.orderIndex = 23;
    AnswerMarks marks;
    marks.items = {0, 1, 0, 1, 0};
    // A partly right judgement is stored as 2, and each marked slot is stored as its own number.
    recordTestQuestion(record, 4, Judgement::PartlyRight, answers, marks);
    EXPECT_EQ(record.results[4], 2);
    EXPECT_EQ(record.orderIndexes[4], 23);
    EXPECT_EQ(record.answerCounts[4], 5);
    EXPECT_EQ(record.markedSlots[4].items, (std::array<quint8, 5>{0, 2, 0, 4, 0}));
    // Entries of other questions stay untouched.
    EXPECT_EQ(record.markedSlots[3].items, (std::array<quint8, 5>{}));

    RunScore score;
    score.rightCount = 7;
    score.wrongCount = 2;
    score.partCount = 1;
    recordTestTotals(record, score, 127, 75.0f);
    EXPECT_EQ(record.rightTotal, 7);
    EXPECT_EQ(record.wrongTotal, 2);
    EXPECT_EQ(record.partTotal, 1);
    EXPECT_EQ(record.elapsedSeconds, 127);
    EXPECT_EQ(record.successPercent, 75.0f);
}

} // namespace
