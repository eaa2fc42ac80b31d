#include "testing/answer_memo.h"

#include "app/widgets/memo_box.h"

#include <QScrollBar>

void ScrollMemoToTop(MemoBox& memo)
{
    QScrollBar* bar = memo.verticalScrollBar();
    bar->setValue(bar->minimum());
}

void addAnswerLine(MemoBox& memo, const QString& text)
{
    memo.addLine(text);
    if (memo.caretDisplayLine() > 2)
        ScrollMemoToTop(memo);
}
