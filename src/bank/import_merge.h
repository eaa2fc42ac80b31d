#pragma once
// Adding imported questions to a bank.

#include "bank/import_result.h"
#include "bank/picture_folders.h"
#include "bank/question_bank.h"

// Takes out of `result` every question the bank already holds and every repeat of an earlier question of the file,
// each with a notice naming the one it repeats. The same question has the same text and the same answers, each as
// right as before, in any order, and no picture or a picture of the same bytes (the bank's read from `pictures`).
void dropKnownQuestions(ImportResult& result, const QuestionBank& bank, const QuestionPictureFolders& pictures);

// Writes each question's picture into the picture folders and appends the questions, with the picture names
// place() gave, to the bank.
void addImportedQuestions(QuestionBank& bank, const QList<ImportedQuestion>& questions,
                          const QuestionPictureFolders& pictures);
