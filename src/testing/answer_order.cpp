#include "testing/answer_order.h"

#include "core/poster_error.h"
#include "core/random_source.h"

#include <array>
#include <span>

namespace {

constexpr quint8 Orders2[][2] = {{1, 2}, {2, 1}};

constexpr quint8 Orders3[][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};

constexpr quint8 Orders4[][4] = {
    {1, 2, 3, 4}, {1, 2, 4, 3}, {1, 3, 4, 2}, {1, 3, 2, 4}, {1, 4, 3, 2}, {1, 4, 2, 3},
    {2, 1, 3, 4}, {2, 1, 4, 3}, {2, 3, 4, 1}, {2, 3, 1, 4}, {2, 4, 3, 1}, {2, 4, 1, 3},
    {3, 1, 2, 4}, {3, 1, 4, 2}, {3, 2, 1, 4}, {3, 2, 4, 1}, {3, 4, 1, 2}, {3, 4, 2, 1},
    {4, 3, 1, 2}, {4, 3, 2, 1}, {4, 2, 1, 3}, {4, 2, 3, 1}, {4, 1, 2, 3}, {4, 1, 3, 2},
};

// 25 of the 120 orders of five.
constexpr quint8 Orders5[][5] = {
    {1, 2, 3, 4, 5}, {1, 5, 4, 3, 2}, {1, 3, 5, 2, 4}, {1, 4, 3, 5, 2}, {1, 3, 4, 2, 5},
    {2, 1, 3, 4, 5}, {2, 3, 5, 4, 1}, {2, 4, 1, 5, 3}, {2, 5, 3, 1, 4}, {2, 1, 5, 3, 4},
    {3, 1, 2, 4, 5}, {3, 2, 5, 4, 1}, {3, 4, 2, 1, 5}, {3, 5, 1, 2, 4}, {3, 5, 4, 1, 2},
    {4, 1, 2, 3, 5}, {4, 2, 5, 1, 3}, {4, 3, 2, 5, 1}, {4, 5, 3, 1, 2}, {4, 2, 1, 5, 3},
    {5, 1, 2, 3, 4}, {5, 2, 4, 3, 1}, {5, 3, 2, 1, 4}, {5, 4, 3, 2, 1}, {5, 4, 2, 1, 3},
};

template <std::size_t N, std::size_t Rows>
std::span<const quint8> row(const quint8 (&table)[Rows][N], int index)
{
    return std::span<const quint8>(table[index - 1], N);
}

} // namespace

int answerOrderRows(int answerCount)
{
    switch (answerCount) {
    case 2: return int(std::size(Orders2));
    case 3: return int(std::size(Orders3));
    case 4: return int(std::size(Orders4));
    case 5: return int(std::size(Orders5));
    default: return 0;
    }
}

AnswerOrder answerOrderRow(int answerCount, int index)
{
    if (index < 1 || index > answerOrderRows(answerCount))
        throw PosterError(
            QStringLiteral("Нет порядка ответов № %1 для вопроса с %2 ответами").arg(index).arg(answerCount));
    std::span<const quint8> order;
    switch (answerCount) {
    case 2: order = row(Orders2, index); break;
    case 3: order = row(Orders3, index); break;
    case 4: order = row(Orders4, index); break;
    default: order = row(Orders5, index); break;
    }
    AnswerOrder result;
    std::copy(order.begin(), order.end(), result.items.begin());
    return result;
}

quint16 drawOrderIndex(int answerCount, RandomSource& random)
{
    const int rows = answerOrderRows(answerCount);
    if (rows == 0)
        throw PosterError(QStringLiteral("Нет порядков ответов для вопроса с %1 ответами").arg(answerCount));
    return quint16(random.uniform(1, rows));
}
