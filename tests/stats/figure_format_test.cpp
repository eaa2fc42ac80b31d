/*
 * Pins the text of statistics figures and of raised question flags. It covers formatFigure's
 * rounding, its locale separator and its dash for missing values, the percent variant, and the
 * wording raisedFlagText gives, including the file answers that raised a flag.
 */
#include "stats/figure_format.h"
#include "stats/question_flags.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FormatFigure, OneDecimalWithTheLocalesSeparatorAndADashForNone)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    struct Case {
        std::optional<double> value;
        const char* text;
    };
    // Ties round away from zero (12.25 gives 12,3 and −12.25 gives −12,3), and a small negative
    // that rounds to zero loses its sign. No digit grouping is added, and nullopt, NaN and
    // infinity all give a dash.
    for (const Case& c : {Case{83.333333, "83,3"}, {100, "100,0"}, {0, "0,0"}, {-0.04, "0,0"}, {-87.0388, "-87,0"},
                          {12.25, "12,3"}, {-12.25, "-12,3"}, {12345.67, "12345,7"}, {std::nullopt, "—"},
                          {std::nan(""), "—"}, {HUGE_VAL, "—"}}) {
        EXPECT_EQ(formatFigure(c.value, russian), QString::fromUtf8(c.text)) << c.text;
    }
    // The locale decides the separator: the C locale writes a point. The third argument sets the
    // number of decimals.
    EXPECT_EQ(formatFigure(83.333333, QLocale::c()), QStringLiteral("83.3"));
    EXPECT_EQ(formatFigure(40.0 / 99, russian, 2), QStringLiteral("0,40"));
    EXPECT_EQ(formatPercentFigure(83.333333, russian), QStringLiteral("83,3 %"));
    EXPECT_EQ(formatPercentFigure(std::nullopt, russian), QStringLiteral("—"));
}

TEST(RaisedFlagText, ReasonInWordsWithTheAnswersThatRaisedIt)
{
    EXPECT_EQ(raisedFlagText({QuestionFlag::TooEasy}), QStringLiteral("слишком лёгкий"));
    EXPECT_EQ(raisedFlagText({QuestionFlag::TooHard}), QStringLiteral("слишком трудный или ошибка в вопросе"));
    EXPECT_EQ(raisedFlagText({QuestionFlag::NotDiscriminating}), QStringLiteral("не различает сильных и слабых"));
    EXPECT_EQ(raisedFlagText({QuestionFlag::Dubious}), QStringLiteral("сомнительный"));
    EXPECT_EQ(raisedFlagText({QuestionFlag::KeyMayBeWrong}), QStringLiteral("ключ может быть неверен"));
    // Answer bits add a parenthesised list: one answer in the singular, several in the plural, in
    // ascending order.
    EXPECT_EQ(raisedFlagText({QuestionFlag::KeyMayBeWrong, fileAnswerBit(2)}),
              QStringLiteral("ключ может быть неверен (ответ 2)"));
    EXPECT_EQ(raisedFlagText({QuestionFlag::RightAnswerAvoidedByStrong, fileAnswerBit(2) | fileAnswerBit(5)}),
              QStringLiteral("верный ответ редко выбирают сильные (ответы 2, 5)"));
}

} // namespace
