#pragma once
// The question base as data: its questions in file order, and the form its file is written in.

#include "core/built_in_settings.h"
#include "testing/question_base.h"

#include <QList>
#include <QString>
#include <optional>

struct BankAnswer {
    QString text;
    bool right = false;

    friend bool operator==(const BankAnswer&, const BankAnswer&) = default;
};

struct BankQuestion {
    static constexpr int MinAnswers = 2;
    static constexpr int MaxAnswers = QuestionBody::MaxAnswers;

    QString text;
    // The file name in the section's picture folder; none when the question has no picture line.
    std::optional<QString> picture;
    QList<BankAnswer> answers;          // in file order

    int rightCount() const;

    friend bool operator==(const BankQuestion&, const BankQuestion&) = default;
};

// How the base's file is stored. The defaults are the built-in settings.
struct BankFileForm {
    QuestionTextEncoding encoding = QuestionTextEncoding::Windows1251;
    bool scrambled = QuestionsScrambled;
    quint8 key = QuestionKey;

    friend bool operator==(const BankFileForm&, const BankFileForm&) = default;
};

struct QuestionBank {
    QList<BankQuestion> questions;
    BankFileForm form;

    friend bool operator==(const QuestionBank&, const QuestionBank&) = default;
};

// The question as a report names it: "вопрос 3 («Какой ток…»)".
QString questionLabel(const QuestionBank& bank, int number);
