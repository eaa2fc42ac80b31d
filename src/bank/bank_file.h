#pragma once
// A bank read from and written to a base file, in the grammar the program reads.

#include "bank/question_bank.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The base as the program shows it: for each header line in file order, the body the program's reader reads after it,
// as a test positioned on that header reads it. Lines before the first header are not kept. The form is the source's,
// with the encoding the reader found. Throws PosterError as the reader does: a missing or refused file, a question
// whose body cannot be read.
QuestionBank readQuestionBank(const QuestionBaseSource& source);

// A base file by its path: scrambled with the built-in key when `scrambled` says so, or, left unset, when the file
// name ends in ".cod" as the program's own base does.
QuestionBaseSource questionBaseFile(const QString& path, std::optional<bool> scrambled = {});

// The base's text: for each question a header "?<number>", the text, "@<picture>" when it has one, each answer after
// its flag (CorrectMark for a right one, "-" otherwise), an empty line. Lines end in LF.
QString questionBankText(const QuestionBank& bank);

// The file's bytes (CR LF, the bank's encoding, scrambled with its key when so stored). Throws PosterError naming the
// first problem (bankProblems) and how many there are; nothing is written wrong silently.
QByteArray encodeQuestionBank(const QuestionBank& bank);

// encodeQuestionBank written whole to `path`, or not at all.
void saveQuestionBank(const QuestionBank& bank, const QString& path);
