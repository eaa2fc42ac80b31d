#pragma once
// The flags a methodist acts on, each with its reason in words. Only reliable figures raise flags.

#include "stats/question_figures.h"

#include <QString>

inline constexpr double TooEasyFacility = 95;          // facility at or above
inline constexpr double TooHardFacility = 5;           // facility at or below
inline constexpr double DiscriminatingIndex = 30;      // discrimination index below it does not discriminate
inline constexpr double EfficientDiscrimination = 15;  // discriminative efficiency below it is dubious

// In the order of QuestionFlag. A wrong answer whose marking discriminates above 0, or a discrimination index below
// 0, says the key may be wrong; a right answer whose marking discriminates below 0 is avoided by the strong.
// Answers whose rightness is unknown raise neither of the two answer flags.
QList<RaisedFlag> raisedFlags(const QuestionFigures& figures);

QString questionFlagReason(QuestionFlag flag);
// The reason, with the answers that raised the flag: "ключ может быть неверен (ответы 2, 4)".
QString raisedFlagText(const RaisedFlag& flag);
