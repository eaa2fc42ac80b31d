#pragma once
// When a test counts as passed: the results panel looks at the level alone; the protocol and the review also hold
// the test to a time limit (the protocol lets exactly 600 seconds pass, the review does not).

#include <QtGlobal>

inline constexpr float PassLevel = 75.0f;
inline constexpr qint32 TimeLimitSeconds = 600;

inline bool passedOnLevel(float level) { return level >= PassLevel; }
