#pragma once
// poster-tool journal FOLDER COMMAND ...: the staff's view of the results journal of a content folder.

#include "tool_report.h"

#include "journal/journal_store.h"

#include <QStringList>

// Runs `journal` with the arguments after the word "journal"; exit codes as runPosterTool's.
ToolResult runJournalCommand(const QStringList& args);

// The lines the general usage text gives the command.
QStringList journalUsageSummary();

// The export's two tables: one row per test, and one row per answered question of each test. UTF-8 with a byte
// order mark, ";" between fields, CR LF line ends, so that spreadsheet programs in a Russian locale open them
// directly; dates as "yyyy-MM-dd HH:mm:ss", and no text a spreadsheet would run as a formula or read as a number.
QByteArray testsCsv(const QList<JournalEntry>& entries);
QByteArray questionsCsv(const QList<JournalEntry>& entries);

// One line of `list` for a test.
QString listLine(const JournalEntry& entry);
