#include "stats/figure_format.h"

#include <cmath>

namespace {

bool exists(std::optional<double> value)
{
    return value && std::isfinite(*value);
}

} // namespace

QString formatFigure(std::optional<double> value, const QLocale& locale, int decimals)
{
    if (!exists(value))
        return QStringLiteral("—");
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(*value * scale) / scale;
    if (rounded == 0)
        rounded = 0;   // drops the sign of -0.0
    QLocale plain(locale);
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(rounded, 'f', decimals);
}

QString formatPercentFigure(std::optional<double> value, const QLocale& locale)
{
    const QString figure = formatFigure(value, locale);
    return exists(value) ? figure + QStringLiteral(" %") : figure;
}
