#pragma once
// check-content: a whole content folder against the build's settings, as the program will read it.

#include "tool_report.h"

#include <QString>

// The scrambled page pictures were once read into a buffer of this size; the program now grows its buffer for a
// larger file (up to MaxPictureFileSize) while it loads, so such a file still loads, but it is reported as a warning.
inline constexpr qint64 HistoricPictureBuffer = 2'500'000;

// Adds the findings to the report and ends with a summary line.
void checkContent(const QString& dir, Report& report);
