/*
 * Shared checks for import tests: expectImport compares the questions an ImportResult took with
 * the expected ones field by field, then checks its notes in order by kind and by a piece of their
 * reason text, and last checks whether the result counts as whole.
 */
#pragma once
// Checking what an import gave: the questions taken, and the notes in order, each by its kind and a part of its
// reasons.

#include "bank/import_result.h"

#include <QList>
#include <algorithm>
#include <QString>
#include <gtest/gtest.h>

struct ExpectedNote {
    ImportNoteKind kind;
    const char* reason;     // a part of the note's reasons
};

inline const char* kindName(ImportNoteKind kind)
{
    switch (kind) {
    case ImportNoteKind::Changed: return "changed";
    case ImportNoteKind::Dropped: return "dropped";
    case ImportNoteKind::Notice: return "notice";
    }
    return "";
}

inline void expectImport(const ImportResult& result, const QList<BankQuestion>& questions,
                         const QList<ExpectedNote>& notes)
{
    QList<BankQuestion> taken;
    for (const ImportedQuestion& imported : result.questions)
        taken << imported.question;
    EXPECT_EQ(taken.size(), questions.size());
    // Bounded by the shorter list, so a size mismatch that was already reported cannot index past
    // either list.
    for (qsizetype i = 0; i < std::min(taken.size(), questions.size()); ++i) {
        EXPECT_EQ(taken[i].text, questions[i].text) << "question " << i + 1;
        EXPECT_EQ(taken[i].picture, questions[i].picture) << "question " << i + 1;
        EXPECT_EQ(taken[i].answers.size(), questions[i].answers.size()) << "question " << i + 1;
        for (qsizetype a = 0; a < std::min(taken[i].answers.size(), questions[i].answers.size()); ++a) {
            EXPECT_EQ(taken[i].answers[a].text, questions[i].answers[a].text) << "question " << i + 1 << " answer " << a + 1;
            EXPECT_EQ(taken[i].answers[a].right, questions[i].answers[a].right) << "question " << i + 1 << " answer " << a + 1;
        }
    }
    QStringList got;
    for (const ImportNote& note : result.notes)
        got << QStringLiteral("%1: %2").arg(QLatin1String(kindName(note.kind)), note.reasons.join(QStringLiteral("; ")));
    // ASSERT returns on a count mismatch, so got[i] below stays in range, and the message lists
    // every note the import produced.
    ASSERT_EQ(result.notes.size(), notes.size()) << got.join(QStringLiteral("\n")).toStdString();
    for (qsizetype i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(result.notes[i].kind, notes[i].kind) << got[i].toStdString();
        // The piece is searched for in the whole "kind: reason; reason" line, so it may match any
        // one of the note's reasons.
        EXPECT_TRUE(got[i].contains(QString::fromUtf8(notes[i].reason))) << got[i].toStdString();
    }
    // The result is expected to be whole exactly when every expected note is a Notice; an empty
    // note list counts as whole.
    EXPECT_EQ(result.whole(), std::all_of(notes.begin(), notes.end(),
                                          [](const ExpectedNote& n) { return n.kind == ImportNoteKind::Notice; }));
}

// The bytes of a string literal, zero bytes included.
template <std::size_t N>
QByteArray literalBytes(const char (&text)[N])
{
    // N includes the terminating zero, so "a\0b" (N = 4) gives three bytes, with the embedded zero
    // kept.
    return QByteArray(text, N - 1);
}
