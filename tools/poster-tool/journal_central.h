#pragma once
// The central journal of `poster-tool journal`: the server a content folder's print parameters name, `sync` and
// `check-central`.

#include "tool_report.h"

#include "journal/journal_sender.h"
#include "results/print_params.h"

#include <QString>

// The server section JOURNAL of the folder's ResultPrintParams.ini names. Throws PosterError when it names none.
JournalServer journalServerOf(const QString& folder);

// Sends the folder's records that the central journal lacks now (SendScope::Checked), or every record
// (SendScope::All): how many went, each record the server refused with its reason, and why the rest did not (exit 1).
ToolResult runJournalSync(const QString& folder, SendScope scope, const CentralTimeouts& timeouts = {});

// Connects as the classroom's computers do (creating or updating the tables when the role may) and says whether the
// server, the tables and the role's rights are fine, and how many of the folder's records the server lacks; exit 1
// when something would keep the records from going.
ToolResult runCheckCentral(const QString& folder, const CentralTimeouts& timeouts = {});
