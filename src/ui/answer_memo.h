#pragma once
// Answer boxes are about three text lines high, and adding an answer scrolls the box to the line after it: every
// answer is scrolled back to its beginning.

class MemoBox;
class QString;

// Scrolls the memo box so that it shows its first line.
void scrollMemoToTop(MemoBox& memo);

// Appends the answer as a line and scrolls the box back to its first line.
void addAnswerLine(MemoBox& memo, const QString& text);
