#pragma once
// scramble-picture and scramble-questions: an author's own files in the form this build reads; unscramble-picture
// and unscramble-questions: such files back in a form an author edits.

#include "tool_report.h"

#include <QString>

// A picture as a scrambled PNG: a PNG file keeps its bytes, any other picture is written as PNG first.
void scramblePicture(const QString& in, const QString& out, quint8 key, Report& report);

// A question base text (UTF-8, else Windows-1251; LF or CR LF) as the base file: Windows-1251, CR LF, each
// non-empty line scrambled with the key unless plain.
void scrambleQuestions(const QString& in, const QString& out, bool scrambled, quint8 key, Report& report);

// A scrambled picture back as the PNG file it was made from; a file that does not become a PNG picture under the
// key is refused and nothing is written.
void unscramblePicture(const QString& in, const QString& out, quint8 key, Report& report);

enum class TextEncoding { Utf8, Windows1251 };

// A scrambled question base file back as text: UTF-8 with LF line ends, what editors on Linux expect, or
// Windows-1251 with CR LF, which is the plain base file. A file in which no line becomes a header under the key
// is refused and nothing is written.
void unscrambleQuestions(const QString& in, const QString& out, quint8 key, TextEncoding encoding, Report& report);
