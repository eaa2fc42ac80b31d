#pragma once
// The review replays a finished test from the record and the question base as it stands now: each question is read
// again under its recorded number, its lines taken as they come, and its answers put back in the recorded order.

#include "core/one_based.h"
#include "testing/answer_order.h"

#include <QLocale>
#include <QString>

class QuestionFile;
struct TestRecord;

// One question as the review reads it; every text keeps at most its first 255 characters.
struct ReviewQuestion {
    static constexpr qsizetype LineCapacity = 255;

    bool missing = false;                   // the base ends before the header of the recorded number
    QString text;
    QString picture;                        // the picture line without its "@"; empty without one
    int answerCount = 0;                    // answer lines present, 0..5
    OneBased<QString, MaxAnswers> answers;  // in file order, the right/wrong mark still in front
};

// A line of the base as the review keeps it: its first LineCapacity UTF-16 units, cut sooner rather than inside a
// character (a surrogate pair, a letter with its combining accent) of a UTF-8 base.
QString reviewKeptText(const QString& line);

// Reopens the file and reads question `number` (at least the first): after its header the question text, then an
// optional "@" picture line, then one "!" line passed over, then answers 1 and 2 whatever they hold and answers 3 to 5
// up to the first empty or one-space line. Nothing is skipped; the end of the file ends the answers. Closes the file
// again. Throws PosterError when the base cannot be opened or read.
ReviewQuestion readReviewQuestion(QuestionFile& file, int number);

// The question memo's text for a recorded number the base no longer holds.
QString missingQuestionText(int number);

// One answer slot as the review shows it.
struct ReviewAnswerSlot {
    bool filled = false;   // false: nothing is shown in the slot
    bool right = false;    // its line in the base began with the correct mark
    QString line;          // "s. " and the answer without its mark
};
using ReviewAnswerSlots = OneBased<ReviewAnswerSlot, MaxAnswers>;

// The answers in the order the person saw them: slot s holds file answer order[s] of row `row` of the table for
// `answerCount` answers. A slot whose file answer the base no longer holds stays empty, and so does every slot when
// the count or the row lies outside the tables (a record that does not fit the base).
ReviewAnswerSlots reviewAnswerSlots(const ReviewQuestion& question, int answerCount, int row);

// "Images\<section>\<name>" with the name's trailing spaces removed, for a name of 5 characters or more; empty for a
// shorter name, which stands for no picture.
QString reviewPicturePath(const QString& sectionName, const QString& pictureName);

// The title and the six header texts of the review; the verdict is the protocol's (pass_rules.h).
struct ReviewHeader {
    QString title;
    QString surname;
    QString firstName;
    QString patronymic;
    QString percent;
    QString time;
    QString result;
};
ReviewHeader reviewHeader(const TestRecord& record, const QLocale& locale = QLocale());
