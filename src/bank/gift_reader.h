#pragma once
// Questions from a GIFT file (Moodle's text format for questions, UTF-8).

#include "bank/import_result.h"

#include <QByteArrayView>
#include <QString>

// Multiple choice ("=" right, "~" wrong, "~%50%" weighted; single-answer with an "=", else multiple-answer) and
// true/false ({T}, {F}, {TRUE}, {FALSE}: two answers, «Верно» and «Неверно») come in; a question with text after its
// answers (a missing word) comes in with "_____" in the answers' place. "::title::" names a question in the report;
// "//" comment lines and "$CATEGORY:" lines are passed over, a category with a notice. Texts are made plain in their
// format ([html], [moodle], [plain], [markdown]; Moodle's own when none is given), escapes resolved. A picture is the
// first <img> of an HTML text: a "data:" URI, or a file named relative to options.pictureFolder.
// Throws PosterError naming the line when the bytes are not a GIFT file: larger than ImportLimits::FileSize, not
// text (a zero byte, a control character), not UTF-8, a brace never closed or opened inside another, a title never
// closed, a weight that is not a number, more than ImportLimits::Questions questions.
ImportResult readGift(QByteArrayView bytes, const ImportOptions& options = {});

// The file at `path`, its pictures read from its own folder. Throws PosterError naming the file.
ImportResult readGiftFile(const QString& path, ImportOptions options = {});
