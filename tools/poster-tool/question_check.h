#pragma once
// check-questions: reads a question base with the program's own reader, in the ways the program reads it (a test
// positions on each header, self-training goes in file order, the review reads a question's lines without skipping
// blank ones), and reports what would go wrong, each finding at its line.

#include "tool_report.h"

#include "core/built_in_settings.h"

#include <QString>
#include <functional>
#include <optional>

struct QuestionCheckOptions {
    QString file;                       // as given; findings name it so
    std::optional<bool> scrambled;      // unset: told by the file itself
    quint8 key = QuestionKey;
    QString sectionName;                // names the picture folders; empty: the file name without its extension
    QString contentDir;                 // holds Images\; empty: the folder above Dat\, else the current folder
};

// Adds the findings to the report and ends with a summary line (questions, answers, pictures, faults, warnings).
void checkQuestionBase(const QuestionCheckOptions& options, Report& report);

// Why the file at `path` cannot be read, or an empty text when it can. The checker asks before it reads; the real
// answer opens the file. Tests put in their own, since a user who may read every file (as root may) has no
// unreadable file to test with; an empty function puts the real one back.
using UnreadableReason = std::function<QString(const QString& path)>;
void setUnreadableReason(UnreadableReason reason);
