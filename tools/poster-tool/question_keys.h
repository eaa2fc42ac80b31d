#pragma once
// Which keys can scramble a question base: a key turns the byte key XOR CR and the byte key XOR LF into a line
// break, so a text holding either character cannot be scrambled with it.

#include <QList>
#include <QString>

// The keys 0..255 that turn no character of the text into CR or LF, ascending. Line breaks (LF, CR LF) of the
// text are no characters of a line; characters Windows-1251 does not have are left out.
QList<int> workingQuestionKeys(const QString& text);

// "0–12, 14, 15, 17–255": ascending numbers, three or more in a row as a range; "нет" when there is none.
QString numberRanges(const QList<int>& numbers);
