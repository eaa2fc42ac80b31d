#pragma once
// Answer boxes are about three text lines high: an answer that wraps further is scrolled back to its beginning.

class MemoBox;
class QString;

// Scrolls the memo box so that it shows its first line.
void ScrollMemoToTop(MemoBox& memo);

// Appends the answer as a line; when the caret then stands on display line 3 or later (from 0), scrolls to the top.
void addAnswerLine(MemoBox& memo, const QString& text);
