#pragma once
// When a test counts as passed. One rule for the results panel, the review, the protocol and the journal, so that
// none of them tells the person tested otherwise: a level of 75 % or more, within the time limit.

#include "testing/time_limit.h"

inline constexpr float PassLevel = 75.0f;

// A test below the level fails on its errors, whatever its time.
enum class ProtocolVerdict { Passed, TooManyErrors, TooSlow };

// The level itself is compared, not its text: 74.96 % shows as 75,0 % and fails.
inline ProtocolVerdict protocolVerdict(float successPercent, qint32 elapsedSeconds)
{
    if (successPercent < PassLevel)
        return ProtocolVerdict::TooManyErrors;
    return pastTimeLimit(elapsedSeconds) ? ProtocolVerdict::TooSlow : ProtocolVerdict::Passed;
}
