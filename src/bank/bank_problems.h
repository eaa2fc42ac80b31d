#pragma once
// What keeps a bank from being written as a base file that the program reads back as the bank says. The writer
// refuses a bank with any such problem; an editor lists them.

#include "bank/question_bank.h"

#include <QList>
#include <QStringList>

struct BankProblem {
    int question = 0;       // 1-based; 0 for the bank as a whole
    QString reason;
};

// The reasons one question's lines cannot be carried in a base of this form, in the order of its parts: no text,
// a text beginning with "?" (a header) or, in a plain base, with a space (dropped on reading), a line break in any
// part, fewer than two or more than five answers, an empty answer, "@" in the first answer of a question without a
// picture (read as a picture line), a character the encoding has no bytes for, a character the key turns into a line
// break.
QStringList questionProblems(const BankQuestion& question, const BankFileForm& form);

// Every question's problems; when there are none, the bank is written and read back with the program's reader, and
// anything read otherwise (a Windows-1251 text whose bytes all read as UTF-8, a scrambled base the reader refuses) is
// a problem too. Content rules of the base that do not concern writing it belong here as well, as further reasons.
QList<BankProblem> bankProblems(const QuestionBank& bank);

// The reasons a question cannot be written to GIFT or Moodle XML so that it reads back the same: no text, a line
// break or another character XML cannot hold (a control character but the tab, half a surrogate pair, U+FFFE,
// U+FFFF), fewer than two or more than five
// answers, an empty answer, no right answer (Moodle needs one). Leading and trailing spaces are no problem: both
// formats drop them, and so the exporters do.
QStringList exchangeProblems(const BankQuestion& question);

// Throws PosterError naming the first question of the bank with an exchange problem.
void checkExchangeable(const QuestionBank& bank);

// "Вопрос 3 («Какой ток…»): <reason>", or the reason alone for the whole bank.
QString problemText(const QuestionBank& bank, const BankProblem& problem);
