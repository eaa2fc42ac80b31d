#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The question base of the demo from sourceDir/questions/questions.txt (UTF-8), with its pictures, the empty
// picture and the mark pictures; false after reporting a failure. A source that breaks the base's rules fails.
bool writeDemoQuestions(const QString& sourceDir, const QString& outDir);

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
