#pragma once
// The commands of poster-tool, run from their arguments; the program prints what they return.

#include "tool_report.h"

#include <QStringList>

// Exit code 0 when all is well (--help and --version included, their lines are the help text or the version), 1 when
// a command found faults or failed, 2 for arguments it does not understand (the lines are then the reason and the
// usage text).
ToolResult runPosterTool(const QStringList& args);
