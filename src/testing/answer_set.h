#pragma once
// The answers of the question on screen, in file order and in display order, and the user's marks.

#include "core/one_based.h"
#include "testing/answer_order.h"

#include <QString>

struct QuestionBody;

struct AnswerSet {
    quint8 answerCount = 0;
    OneBased<QString, MaxAnswers> answersByFile;
    OneBased<quint8, MaxAnswers> correctByFile;
    quint16 orderIndex = 0;   // row of the table for answerCount answers, from 1
    AnswerOrder currentOrder;
    OneBased<QString, MaxAnswers> answersBySlot;
    OneBased<quint8, MaxAnswers> correctBySlot;

    // The answers of a question as read from the base, in file order.
    void takeAnswers(const QuestionBody& body);
    // Row orderIndex into currentOrder, and the first answerCount slots filled from it; the slots above stay
    // as they were and are never read for this question.
    void applyAnswerOrder();
};

// Correct answers among the first answerCount file positions.
int countCorrectAnswers(const AnswerSet& answers);

// 1 where the user has marked the answer in that display slot.
using AnswerMarks = OneBased<quint8, MaxAnswers>;

// A click on the answer in `slot`: its mark flips; when the question has exactly one correct answer, marking a slot
// unmarks every other one, so such a question is a choice of one. Unmarking never touches the other slots.
void toggleAnswerMark(AnswerMarks& marks, int slot, int correctAnswers);
