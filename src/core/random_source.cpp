#include "core/random_source.h"

#include <QDateTime>
#include <stdexcept>

RandomSource::RandomSource(quint32 seed) : generator_(seed) {}

RandomSource& RandomSource::shared()
{
    // Braces: with parentheses Clang reads this line as the declaration of a function.
    static RandomSource source{quint32(QDateTime::currentMSecsSinceEpoch())};
    return source;
}

int RandomSource::uniform(int low, int high)
{
    if (high < low)
        throw std::invalid_argument("RandomSource::uniform: empty range");
    return low + int(generator_.bounded(quint32(high - low) + 1u));
}
