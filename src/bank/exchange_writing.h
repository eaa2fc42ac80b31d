#pragma once
// What both exporters need of a question: its picture's bytes, and the HTML text that carries the picture.

#include "bank/picture_folders.h"
#include "bank/question_bank.h"

#include <QByteArray>
#include <QString>

// The bytes of question `number`'s picture. Throws PosterError naming the question and the file.
QByteArray exportedPicture(const QuestionBank& bank, int number, const QuestionPictureFolders& pictures);

// "<p>text</p><p><img src="<src>" alt="<alt>"></p>", the text escaped so that it reads back as it is.
QString htmlWithPicture(const QString& text, const QString& src, const QString& alt);
