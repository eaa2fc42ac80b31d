/*
 * Checks three display helpers against fixed tables: elapsed seconds as hours, minutes and
 * seconds, a level as a percent with one decimal in the given locale, and a gauge level as a whole
 * number.
 */
#include "testing/formatting.h"

#include <gtest/gtest.h>

namespace {

TEST(formatSeconds, HoursMinutesSecondsWithAtLeastTwoDigits)
{
    struct Case { qint32 seconds; const char* text; };
    // Hours are never wrapped at 24 or cut to two digits: 360000 seconds gives 100:00:00.
    for (const Case c : {Case{0, "00:00:00"}, {59, "00:00:59"}, {65, "00:01:05"}, {127, "00:02:07"},
                         {3600, "01:00:00"}, {3725, "01:02:05"}, {86399, "23:59:59"}, {360000, "100:00:00"}}) {
        EXPECT_EQ(formatSeconds(c.seconds), QLatin1String(c.text)) << c.seconds;
    }
}

TEST(FormatPercent, FourDecimalsThenOneWithTiesToEven)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    struct Case { float level; const char* text; };
    // Ties go to the even digit, as 6.25 gives 6,2 and 0.15 gives 0,2; 6.35f is stored slightly
    // below 6.35 yet gives 6,4, which a first rounding to four decimals accounts for.
    for (const Case c : {Case{100.0f, "100,0 %"}, {6.25f, "6,2 %"}, {6.35f, "6,4 %"}, {74.96f, "75,0 %"},
                         {83.3333f, "83,3 %"}, {80.0f, "80,0 %"}, {75.0f, "75,0 %"}, {0.0f, "0,0 %"},
                         {73.3f, "73,3 %"}, {0.05f, "0,0 %"}, {0.15f, "0,2 %"}}) {
        EXPECT_EQ(formatPercent(c.level, russian), QString::fromUtf8(c.text)) << c.level;
    }
    EXPECT_EQ(formatPercent(83.3333f, QLocale::c()), QStringLiteral("83.3 %"));
}

TEST(GaugeValue, NearestIntegerHalvesToEven)
{
    EXPECT_EQ(gaugeValue(62.5f), 62);
    EXPECT_EQ(gaugeValue(63.5f), 64);
    EXPECT_EQ(gaugeValue(74.96f), 75);
    EXPECT_EQ(gaugeValue(100.0f), 100);
}

} // namespace
