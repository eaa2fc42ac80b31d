#pragma once
// The question base as the bytes of its file, as the content tool writes it and the program reads it.

#include "testing/question_base.h"

#include <QByteArray>
#include <QString>

// Lines of text may end in LF or CR LF; the file has Windows-1251 (or UTF-8) lines ending in CR LF. When scrambled,
// every byte of every non-empty line is XOR-ed with the key, and empty lines and line breaks stay plain.
// Throws PosterError naming the line and character when a character has no Windows-1251 byte (or, in UTF-8, is half
// of a surrogate pair), when a line holds a lone CR, or when the key would turn a byte into CR or LF and so split
// the line in two.
QByteArray encodeQuestionBase(const QString& text, bool scrambled, quint8 key,
                              QuestionTextEncoding encoding = QuestionTextEncoding::Windows1251);
