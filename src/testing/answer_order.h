#pragma once
// The built-in answer orders for 2 to 5 answers. A test stores only the row number of the order a question was
// shown in and the review replays it from these tables, so their rows and their sequence must never change.

#include "core/one_based.h"

#include <QtGlobal>

class RandomSource;

inline constexpr int MaxAnswers = 5;

// For each display slot, the file position of the answer shown there; 0 in the slots above the answer count.
using AnswerOrder = OneBased<quint8, MaxAnswers>;

// Number of rows of the table for answerCount answers: 2, 6, 24 or 25; 0 for any other count.
int answerOrderRows(int answerCount);

// Row `row` (from 1) of the table for answerCount answers. Throws PosterError outside the tables.
AnswerOrder answerOrderRow(int answerCount, int row);

// A row of the table for answerCount answers, every row equally likely.
quint16 drawOrderIndex(int answerCount, RandomSource& random);
