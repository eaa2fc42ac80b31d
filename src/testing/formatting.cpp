/*
 * Turns whole seconds into clock text, and a success level into percent text and a gauge integer.
 * Every rounding step sends ties to even.
 */
#include "testing/formatting.h"

#include <cmath>

namespace {

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString formatSeconds(qint32 seconds)
{
    const qint64 s = seconds;
    // 3725 seconds gives hours 1 and rest 125, so the text is 01:02:05.
    const qint64 hours = s / 3600;
    const qint64 rest = s - hours * 3600;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(rest / 60) + QLatin1Char(':') + twoDigits(rest % 60);
}

QString formatPercent(float level, const QLocale& locale)
{
    // Fixed point with four decimals; rint rounds ties to even in the default rounding mode.
    const long long tenThousandths = std::llrint(double(level) * 10000.0);
    const long long magnitude = std::llabs(tenThousandths);
    // 83.333336 becomes 833333 ten-thousandths: tenths 833 and rest 333, giving 83,3 %. 0.15
    // becomes 1500: rest 500 with odd tenths 1 rounds up to 0,2 %.
    long long tenths = magnitude / 1000;
    const long long rest = magnitude % 1000;
    if (rest > 500 || (rest == 500 && tenths % 2 != 0))
        ++tenths;
    // A negative level that rounds to zero, such as -0.04, is written without a minus sign.
    const QString sign = tenThousandths < 0 && tenths != 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(tenths / 10) + locale.decimalPoint() + QString::number(tenths % 10)
           + QStringLiteral(" %");
}

int gaugeValue(float level)
{
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(level));
}
