#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct PictureReference {
    qsizetype line = 0;     // 1-based line of the source
    QString fileName;
};

struct QuestionSourceCheck {
    int questions = 0;
    int multiCorrect = 0;           // questions with more than one correct answer
    QList<PictureReference> pictures;
    QStringList problems;           // "строка N: ..." in source order
};

// Checks a question base source against the rules both screens that read it rely on: header, text, optional
// picture line and 2..5 answers flagged "+" or "-" with at least one "+", each question's lines together and
// followed by an empty line, no leading spaces, no line longer than the review screen keeps.
QuestionSourceCheck checkQuestionSource(const QString& text);

// The demo's question base, checked and encoded, before anything is written.
struct DemoQuestions {
    QString text;
    QuestionSourceCheck check;
    QByteArray base;            // the file as the build reads it
};

// Reads sourceDir/questions/questions.txt (UTF-8), checks it and encodes it with the build's settings; nullopt
// after reporting why not. A source that breaks the base's rules fails, and so does one the build's key cannot
// scramble: that report names the keys that can.
std::optional<DemoQuestions> prepareDemoQuestions(const QString& sourceDir);

// Writes the base with its pictures, the empty picture and the mark pictures; false after reporting a failure.
bool writeDemoQuestions(const DemoQuestions& demo, const QString& outDir);
// Both steps at once.
bool writeDemoQuestions(const QString& sourceDir, const QString& outDir);
