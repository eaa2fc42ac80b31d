#pragma once
// A question as an exchange file holds it, made plain but not yet fitted to the base; both readers hand theirs to
// QuestionFitter, which fits it and reports what that changed.

#include "bank/import_result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ExchangeAnswer {
    QString text;           // plain already
    double weight = 0;      // percent
};

struct ExchangeQuestion {
    int number = 0;
    int line = 0;
    QString title;
    QString text;
    std::optional<ImportedPicture> picture;
    QList<ExchangeAnswer> answers;
    // Moodle's single-answer kind, where a weight below 100 % is partial credit; true/false counts as one.
    bool single = true;
    QStringList changes;    // what reading it already dropped or converted
};

// Fits questions to the base and adds each, or the reason it is not taken, to the result.
class QuestionFitter {
public:
    QuestionFitter(ImportResult& result, const ImportOptions& options) : result_(result), options_(options) {}

    void take(ExchangeQuestion question);
    void drop(int number, int line, const QString& title, const QString& reason);
    void notice(int line, const QString& reason);

private:
    QString fitted(const QString& text, QStringList& replaced) const;

    ImportResult& result_;
    const ImportOptions& options_;
};

// The word a true/false question's answers are written as in the base.
inline const QString TrueAnswer = QStringLiteral("Верно");
inline const QString FalseAnswer = QStringLiteral("Неверно");

// The number of a question begun at `line`; throws PosterError naming the line once the file holds more questions
// than ImportLimits::Questions.
int nextQuestionNumber(ImportResult& result, int line);
