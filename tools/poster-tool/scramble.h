#pragma once
// scramble-picture and scramble-questions: an author's own files in the form this build reads.

#include "tool_report.h"

#include <QString>

// A picture as a scrambled PNG: a PNG file keeps its bytes, any other picture is written as PNG first.
void scramblePicture(const QString& in, const QString& out, quint8 key, Report& report);

// A question base text (UTF-8, else Windows-1251; LF or CR LF) as the base file: Windows-1251, CR LF, each
// non-empty line scrambled with the key unless plain.
void scrambleQuestions(const QString& in, const QString& out, bool scrambled, quint8 key, Report& report);
