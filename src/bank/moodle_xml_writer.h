#pragma once
// The bank as a Moodle XML file.

#include "bank/picture_folders.h"
#include "bank/question_bank.h"

#include <QByteArray>

// UTF-8; each question a "multichoice" named by the start of its text, <single> true for one right answer, the
// grades of answerGrades as fractions, answers shuffled. Texts are plain_text, trimmed; the text of a question with a
// picture is html holding <img src="@@PLUGINFILE@@/<file name>">, with the picture beside it as a base64 <file>.
// Throws PosterError naming the first question that cannot be exchanged (checkExchangeable) or whose picture cannot
// be read from `pictures`.
QByteArray writeMoodleXml(const QuestionBank& bank, const QuestionPictureFolders& pictures);
