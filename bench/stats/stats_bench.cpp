// Question and test statistics over a large journal: every position of every test fed as a raw observation
// (answer order mapped back, rest of the test computed), then the figures of all questions and of the test.

#include "stats/finished_test.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int BaseQuestions = 255;

// One position as compactly as a journal row needs it: the question, its score as an index, the order row and
// the marked display slots as bits.
struct StoredPosition {
    quint16 question;
    quint8 score;
    quint8 orderRow;
    quint8 markedSlots;
};

// The recorded scores: right, wrong and the partial scores the program gives.
const float Scores[] = {0.0f, 1.0f, 0.33f, 0.5f, 0.2f, 0.6f};

int answerCountOf(int question)
{
    return 3 + question % 3;
}

struct Journal {
    std::vector<StoredPosition> positions;
    std::vector<bool> passed;
};

// Tests with an ability each; a question is answered right more often by the able and on easy questions.
const Journal& journal(int tests)
{
    static std::map<int, Journal> made;
    Journal& j = made[tests];
    if (!j.positions.empty())
        return j;
    std::mt19937 random(20260301);
    std::normal_distribution<double> ability(0, 1);
    std::uniform_real_distribution<double> uniform(0, 1);
    std::vector<int> questions(BaseQuestions);
    std::iota(questions.begin(), questions.end(), 0);
    j.positions.reserve(std::size_t(tests) * TestPositions);
    for (int t = 0; t < tests; ++t) {
        const double a = ability(random);
        std::shuffle(questions.begin(), questions.end(), random);
        double total = 0;
        for (int position = 0; position < TestPositions; ++position) {
            const int q = questions[std::size_t(position)];
            const int answers = answerCountOf(q);
            const double easiness = double(q % 17) / 8 - 1;
            const bool right = uniform(random) < 1 / (1 + std::exp(-(a + easiness)));
            const quint8 score = right ? 1 : (q % 5 == 0 && uniform(random) < 0.3 ? quint8(2 + q % 4) : 0);
            total += Scores[score];
            const int slot = 1 + int(uniform(random) * answers);
            j.positions.push_back({quint16(q), score, quint8(1 + int(uniform(random) * answerOrderRows(answers))),
                                   quint8(1u << (slot - 1))});
        }
        j.passed.push_back(total >= 7.5);
    }
    return j;
}

void itemAnalysis(benchmark::State& state)
{
    const int tests = int(state.range(0));
    const Journal& j = journal(tests);
    for (auto _ : state) {
        QuestionStatistics questions;
        TestStatistics whole;
        std::vector<QuestionId> ids;
        for (int q = 0; q < BaseQuestions; ++q)
            ids.push_back(questions.question(QString::number(q + 1), q + 1));
        FinishedTest test;
        for (int t = 0; t < tests; ++t) {
            for (int position = 1; position <= TestPositions; ++position) {
                const StoredPosition& s = j.positions[std::size_t(t) * TestPositions + std::size_t(position - 1)];
                FinishedPosition& p = test.positions[std::size_t(position)];
                p.question = ids[s.question];
                p.score = Scores[s.score];
                p.answerCount = answerCountOf(s.question);
                p.orderRow = s.orderRow;
                for (int slot = 1; slot <= MaxAnswers; ++slot)
                    p.markedSlots[std::size_t(slot)] = (s.markedSlots >> (slot - 1)) & 1 ? quint8(slot) : 0;
            }
            test.passed = j.passed[std::size_t(t)];
            addFinishedTest(questions, whole, test);
        }
        const QList<QuestionFigures> figures = questions.figures();
        const TestFigures total = whole.figures();
        benchmark::DoNotOptimize(figures.data());
        benchmark::DoNotOptimize(total.cronbachAlpha);
    }
    state.SetItemsProcessed(state.iterations() * tests);
}

BENCHMARK(itemAnalysis)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
