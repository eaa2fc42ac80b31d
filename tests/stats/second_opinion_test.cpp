// The figures of a generated journal (300 tests on a base of 24 questions, partial scores, shuffled answers)
// against a second opinion. second_opinion.py beside this file made the journal with a fixed seed and computed
// its figures once, straight from the definitions over the raw rows with Python's statistics module:
//   python3 tests/stats/second_opinion.py tests/stats/generated_journal.csv tests/stats/generated_figures.csv
// Both files are kept as they came out; the test feeds the journal through addFinishedTest.

#include "stats/finished_test.h"

#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Reads a file kept beside this test in the source tree, splits it into lines, skips empty lines
// and splits each line on semicolons. A file that fails to open adds a failure and yields no rows.
QList<QStringList> readRows(const QString& name)
{
    QFile file(QStringLiteral(POSTER_SOURCE_DIR "/tests/stats/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QList<QStringList> rows;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            rows.append(QString::fromUtf8(line).split(QLatin1Char(';')));
    return rows;
}

// An empty field stands for a figure the second opinion did not give.
std::optional<double> figure(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.toDouble();
}

// Presence must match the CSV field, and the value is compared only when present.
void expectFigure(std::optional<double> actual, const QString& expected, const std::string& what)
{
    ASSERT_EQ(actual.has_value(), !expected.isEmpty()) << what;
    if (actual) {
        EXPECT_NEAR(*actual, *figure(expected), 1e-9) << what;
    }
}

class GeneratedJournal : public testing::Test {
protected:
    void SetUp() override
    {
        // 3001 rows: a header plus 300 tests of ten positions each.
        const QList<QStringList> journal = readRows(QStringLiteral("generated_journal.csv"));
        ASSERT_EQ(journal.size(), 3001);
        QMap<int, FinishedTest> tests;
        // Columns are the test number, position, question key and number, answer count, order row,
        // comma-separated marked slots, score and whether the test passed. Rows are gathered by
        // test number into a QMap, which also hands the tests to addFinishedTest in ascending
        // number.
        for (const QStringList& row : journal.mid(1)) {
            ASSERT_EQ(row.size(), 9);
            FinishedTest& test = tests[row[0].toInt()];
            FinishedPosition& p = test.positions[std::size_t(row[1].toInt())];
            p.question = questions.question(row[2], row[3].toInt());
            p.answerCount = row[4].toInt();
            p.orderRow = row[5].toInt();
            for (const QString& slot : row[6].split(QLatin1Char(','), Qt::SkipEmptyParts))
                p.markedSlots[std::size_t(slot.toInt())] = quint8(slot.toInt());
            p.score = row[7].toDouble();
            // Every row of a test carries the passed flag, and the last row read sets it.
            test.passed = row[8] == QLatin1String("1");
        }
        ASSERT_EQ(tests.size(), 300);
        for (const FinishedTest& test : tests)
            addFinishedTest(questions, testFigures, test);
        expected = readRows(QStringLiteral("generated_figures.csv"));
    }

    QuestionStatistics questions;
    TestStatistics testFigures;
    QList<QStringList> expected;
};

TEST_F(GeneratedJournal, FiguresAgreeWithTheSecondOpinion)
{
    QHash<QString, QuestionFigures> byKey;
    for (const QuestionFigures& f : questions.figures())
        byKey.insert(f.key, f);
    ASSERT_EQ(byKey.size(), 24);
    int questionRows = 0;
    int answerRows = 0;
    for (const QStringList& row : expected) {
        // Question rows hold the key, n, facility, deviation, discrimination index and efficiency.
        // Answer rows hold the key, file answer, marks, percent and discrimination. The test row
        // holds n, mean total, deviation of the totals, pass rate and Cronbach's alpha.
        if (row[0] == QLatin1String("question")) {
            ASSERT_EQ(row.size(), 7);
            const QuestionFigures f = byKey.value(row[1]);
            const std::string key = row[1].toStdString();
            EXPECT_EQ(f.n, row[2].toLongLong()) << key;
            EXPECT_NEAR(f.facility, row[3].toDouble(), 1e-9) << key;
            expectFigure(f.standardDeviation, row[4], key + " standard deviation");
            expectFigure(f.discriminationIndex, row[5], key + " discrimination index");
            expectFigure(f.discriminativeEfficiency, row[6], key + " discriminative efficiency");
            ++questionRows;
        } else if (row[0] == QLatin1String("answer")) {
            ASSERT_EQ(row.size(), 6);
            const QuestionFigures f = byKey.value(row[1]);
            const int answer = row[2].toInt();
            const std::string what = row[1].toStdString() + " answer " + row[2].toStdString();
            // File answers count from 1 while answers are stored from index 0; the assertion keeps
            // answer − 1 within the list.
            ASSERT_LE(answer, f.answers.size()) << what;
            const AnswerFigures& a = f.answers[answer - 1];
            EXPECT_EQ(a.marked, row[3].toLongLong()) << what;
            EXPECT_NEAR(a.markedPercent, row[4].toDouble(), 1e-9) << what;
            expectFigure(a.discrimination, row[5], what + " discrimination");
            ++answerRows;
        } else {
            ASSERT_EQ(row[0], QLatin1String("test"));
            ASSERT_EQ(row.size(), 6);
            const TestFigures t = testFigures.figures();
            EXPECT_EQ(t.n, row[1].toLongLong());
            expectFigure(t.meanTotal, row[2], "mean total");
            expectFigure(t.totalStandardDeviation, row[3], "standard deviation of the totals");
            expectFigure(t.passRate, row[4], "pass rate");
            expectFigure(t.cronbachAlpha, row[5], "Cronbach's alpha");
        }
    }
    // The counts make sure no expected row was skipped or went unrecognised.
    EXPECT_EQ(questionRows, 24);
    EXPECT_EQ(answerRows, 84);
}

TEST_F(GeneratedJournal, TheQuestionWhoseStrongChooseAWrongAnswerIsFlagged)
{
    // In q07 (right answer 4) the generator has the strongest mark answer 1.
    const QList<QuestionFigures> figures = questions.figures({{QStringLiteral("q07"), fileAnswerBit(4)}});
    const auto q07 = std::find_if(figures.begin(), figures.end(),
                                  [](const QuestionFigures& f) { return f.key == QLatin1String("q07"); });
    ASSERT_NE(q07, figures.end());
    EXPECT_TRUE(q07->reliable);
    EXPECT_TRUE(q07->flags.contains(RaisedFlag{QuestionFlag::KeyMayBeWrong, fileAnswerBit(1)}));
}

} // namespace
