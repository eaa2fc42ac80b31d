#pragma once
// The central journal of `poster-tool journal`: the server a content folder's print parameters name, and `sync`.

#include "tool_report.h"

#include "results/print_params.h"

#include <QString>

// The server section JOURNAL of the folder's ResultPrintParams.ini names. Throws PosterError when it names none.
JournalServer journalServerOf(const QString& folder);

// Sends the folder's unsent records to its central journal now: how many went, and why the rest did not (exit 1).
ToolResult runJournalSync(const QString& folder);
