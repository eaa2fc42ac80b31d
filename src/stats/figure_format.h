#pragma once
// Texts of the figures, shared by the statistics window and the reports.

#include <QLocale>
#include <QString>

#include <optional>

// The figure rounded to `decimals` places with the locale's decimal separator and no grouping ("83,3"); "—" for
// a figure that does not exist. A figure that rounds to zero is "0,0", never "-0,0".
QString formatFigure(std::optional<double> value, const QLocale& locale = QLocale(), int decimals = 1);

// The same with " %" after it ("83,3 %"); "—" alone for a figure that does not exist.
QString formatPercentFigure(std::optional<double> value, const QLocale& locale = QLocale());
