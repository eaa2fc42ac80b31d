#pragma once
// A test is held to ten minutes: past them it is not passed, however well it was answered.

#include <QtGlobal>

inline constexpr qint32 TimeLimitSeconds = 600;

// True once a test has run longer than the limit; a test of exactly the limit is within it.
inline bool pastTimeLimit(qint32 seconds) { return seconds > TimeLimitSeconds; }
