#pragma once
// Time and success-level texts shared by the answering screen, the results panels, the protocol and the review.

#include <QLocale>
#include <QString>

// Whole seconds as hours:minutes:seconds, each part at least two digits (360000 gives 100:00:00).
QString formatSeconds(qint32 seconds);

// A success level as "83,3 %": first fixed to four decimals, then one decimal, both with ties to even,
// the locale's decimal separator and no grouping.
QString formatPercent(float level, const QLocale& locale = QLocale());

// The gauge's value for a level: the nearest integer, halves to even.
int gaugeValue(float level);
