#pragma once
// The bank as a GIFT file.

#include "bank/picture_folders.h"
#include "bank/question_bank.h"

#include <QByteArray>

// UTF-8, one question after another with an empty line between. A question with one right answer is Moodle's
// single-answer question ("=" right, "~" wrong); one with more is a multiple-answer question with the grades of
// answerGrades ("~%50%", "~%-100%"). Texts are [plain], trimmed, GIFT's special characters escaped; the text of a
// question with a picture is [html] with the picture inside as <img src="data:…;base64,…" alt="<file name>">, and its
// answers stay [plain]. Throws PosterError naming the first question that cannot be exchanged (checkExchangeable) or
// whose picture cannot be read from `pictures`.
QByteArray writeGift(const QuestionBank& bank, const QuestionPictureFolders& pictures);

// The text with GIFT's special characters ~ = # { } : and \ escaped with "\", and line breaks written "\n".
QString giftEscaped(QStringView text);
