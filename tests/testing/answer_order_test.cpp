/*
 * Checks the fixed tables of answer orders for two to five answers, the random choice of a row,
 * and the AnswerSet helpers that apply an order, count correct answers and toggle marks. Rows are
 * read through answerOrderRow and compared with known contents. Draws use a seeded RandomSource,
 * so the counted frequencies repeat from run to run.
 */
#include "core/poster_error.h"
#include "core/random_source.h"
#include "testing/answer_order.h"
#include "testing/answer_set.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace {

// Only the first `answers` entries are the order: rowOf(3, 4) gives {2, 3, 1}. The unused tail is
// checked for zeros elsewhere.
std::vector<int> rowOf(int answers, int row)
{
    const AnswerOrder order = answerOrderRow(answers, row);
    return std::vector<int>(order.items.begin(), order.items.begin() + answers);
}

TEST(AnswerOrderTables, EveryRowIsAnOrderOfTheAnswersAndNoneRepeats)
{
    // Two, three and four answers have all 2, 6 and 24 orders, while five answers have 25 rows, a
    // selection from the 120 possible.
    for (const auto& [answers, rows] : std::map<int, int>{{2, 2}, {3, 6}, {4, 24}, {5, 25}}) {
        ASSERT_EQ(answerOrderRows(answers), rows) << answers;
        std::vector<int> identity(answers);
        std::iota(identity.begin(), identity.end(), 1);
        // Row 1 of every table is the order the file gives, 1 to `answers`.
        EXPECT_EQ(rowOf(answers, 1), identity) << answers;
        std::set<std::vector<int>> seen;
        for (int row = 1; row <= rows; ++row) {
            std::vector<int> order = rowOf(answers, row);
            EXPECT_TRUE(seen.insert(order).second) << answers << " answers, row " << row << " repeats";
            // A sorted row equal to 1…answers means each answer appears exactly once.
            std::sort(order.begin(), order.end());
            EXPECT_EQ(order, identity) << answers << " answers, row " << row;
            const AnswerOrder full = answerOrderRow(answers, row);
            for (int slot = answers + 1; slot <= MaxAnswers; ++slot)
                EXPECT_EQ(full[slot], 0) << answers << " answers, row " << row;
        }
    }
    // No table exists for 0, 1 or 6 answers, and a count of zero rows stands for that.
    for (const int answers : {0, 1, 6})
        EXPECT_EQ(answerOrderRows(answers), 0) << answers;
}

TEST(AnswerOrderTables, RowsStandInTheirFixedSequence)
{
    // Stored tests hold row numbers: a row moved in its table would replay another order.
    struct Case {
        int answers;
        int row;
        std::vector<int> order;
    };
    for (const Case& c : {Case{2, 2, {2, 1}}, {3, 4, {2, 3, 1}}, {3, 5, {3, 1, 2}}, {4, 3, {1, 3, 4, 2}},
                          {4, 17, {3, 4, 1, 2}}, {4, 19, {4, 3, 1, 2}}, {4, 24, {4, 1, 3, 2}},
                          {5, 2, {1, 5, 4, 3, 2}}, {5, 8, {2, 4, 1, 5, 3}}, {5, 17, {4, 2, 5, 1, 3}},
                          {5, 20, {4, 2, 1, 5, 3}}, {5, 25, {5, 4, 2, 1, 3}}}) {
        EXPECT_EQ(rowOf(c.answers, c.row), c.order) << c.answers << " answers, row " << c.row;
    }
}

TEST(AnswerOrderTables, FiveAnswersNeverShowOrdersOutsideTheTable)
{
    std::set<std::vector<int>> rows;
    for (int row = 1; row <= 25; ++row)
        rows.insert(rowOf(5, row));
    // Two orders of five that none of the 25 rows holds.
    EXPECT_EQ(rows.count({1, 2, 3, 5, 4}), 0u);
    EXPECT_EQ(rows.count({2, 1, 4, 3, 5}), 0u);
}

TEST(AnswerOrderTables, RowsOutsideTheTablesAreErrors)
{
    // Each pair is a row 0, a row past its table (3 of 2, 25 of 4, 26 of 5), or an answer count
    // with no table (1, 6).
    const std::vector<std::pair<int, int>> outside = {{2, 0}, {2, 3}, {5, 26}, {4, 25}, {1, 1}, {6, 1}};
    for (const auto& [answers, row] : outside)
        EXPECT_THROW(answerOrderRow(answers, row), PosterError) << answers << "/" << row;
}

TEST(DrawOrderIndex, EveryRowOfTheTableIsEquallyLikely)
{
    RandomSource random(77);
    for (const int answers : {2, 3, 4, 5}) {
        const int rows = answerOrderRows(answers);
        // Three answers give 6 rows and so 2400 draws, about 400 expected per row.
        const int draws = 400 * rows;
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i)
            ++counts[drawOrderIndex(answers, random)];
        ASSERT_EQ(int(counts.size()), rows) << answers;
        EXPECT_EQ(counts.begin()->first, 1) << answers;
        EXPECT_EQ(counts.rbegin()->first, rows) << answers;
        // For five answers, 10000 draws at 1/25 have a standard deviation near 19.6, so ±120 is
        // about six of them. Smaller tables, with fewer draws, get a wider band.
        for (const auto& [row, count] : counts)   // 400 expected; six standard deviations either way
            EXPECT_NEAR(count, 400, 120) << answers << " answers, row " << row;
    }
}

TEST(applyAnswerOrder, AnswersAndTheirFlagsMoveTogether)
{
    AnswerSet answers;
    answers.answerCount = 4;
    answers.answersByFile.items = {"one", "two", "three", "four", "stale"};
    answers.correctByFile.items = {1, 0, 0, 1, 1};
    answers.answersBySlot[5] = "left alone";
    // Slot k takes file answer order[k]: slot 1 gets "three" and slot 4 gets "two". Slot 5 lies
    // beyond answerCount, so its text stays, its order is 0, and the file's fifth "stale" is never
    // read.
    answers.orderIndex = 17;   // 3 4 1 2
    answers.applyAnswerOrder();
    EXPECT_EQ(answers.currentOrder.items, (std::array<quint8, 5>{3, 4, 1, 2, 0}));
    EXPECT_EQ(answers.answersBySlot.items,
              (std::array<QString, 5>{"three", "four", "one", "two", "left alone"}));
    // The flags follow their answers: file flags 1 0 0 1 read at 3, 4, 1, 2 give 0 1 1 0.
    EXPECT_EQ(answers.correctBySlot.items, (std::array<quint8, 5>{0, 1, 1, 0, 0}));
}

TEST(countCorrectAnswers, CountsOnlyTheAnswersOfTheQuestion)
{
    AnswerSet answers;
    answers.correctByFile.items = {0, 1, 1, 1, 1};
    // The first file flag is 0, so counts of 2, 3 and 5 answers see 1, 2 and 4 correct flags.
    for (const auto& [count, correct] : std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {5, 4}}) {
        answers.answerCount = quint8(count);
        EXPECT_EQ(countCorrectAnswers(answers), correct) << count;
    }
}

TEST(ToggleAnswerMark, OneCorrectAnswerMakesAChoiceOfOne)
{
    struct Case {
        const char* what;
        int correctAnswers;
        std::vector<int> clicks;
        std::array<quint8, 5> marks;
    };
    // Marks are exclusive only when exactly one answer is correct; with any other count, 0
    // included, each click toggles its own slot alone.
    const Case cases[] = {
        {"one correct: the second mark replaces the first", 1, {2, 4}, {0, 0, 0, 1, 0}},
        {"two correct: both marks stay", 2, {2, 4}, {0, 1, 0, 1, 0}},
        {"one correct: unmarking leaves nothing marked", 1, {2, 2}, {0, 0, 0, 0, 0}},
        {"one correct: unmarking touches no other slot", 3, {1, 3}, {1, 0, 1, 0, 0}},
        {"no correct answer: any set can be marked", 0, {1, 5}, {1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        AnswerMarks marks;
        for (const int slot : c.clicks)
            toggleAnswerMark(marks, slot, c.correctAnswers);
        EXPECT_EQ(marks.items, c.marks) << c.what;
    }
    // Slot 3 was already marked, so the click unmarks it, and slot 1 keeps its mark even though
    // one correct answer allows a single mark.
    AnswerMarks marks;
    marks.items = {1, 0, 1, 0, 0};   // left over from several correct answers
    toggleAnswerMark(marks, 3, 1);
    EXPECT_EQ(marks.items, (std::array<quint8, 5>{1, 0, 0, 0, 0}));
}

} // namespace
