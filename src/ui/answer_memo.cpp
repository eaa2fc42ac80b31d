#include "ui/answer_memo.h"

#include "ui/memo_box.h"

#include <QScrollBar>

void scrollMemoToTop(MemoBox& memo)
{
    QScrollBar* bar = memo.verticalScrollBar();
    bar->setValue(bar->minimum());
}

void addAnswerLine(MemoBox& memo, const QString& text)
{
    // Every answer is scrolled back, however short: with the line break after it, an answer of two lines already
    // needs three, and the box scrolls to the third.
    memo.addLine(text);
    scrollMemoToTop(memo);
}
