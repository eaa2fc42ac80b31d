#pragma once
// What a finished run shows: its counters, clock and success level.

#include <QtGlobal>

struct RunSummary {
    int right = 0;
    int wrong = 0;
    int part = 0;
    qint32 seconds = 0;
    float level = 0;
};
