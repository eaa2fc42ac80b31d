#pragma once
// What the results journal keeps of one test: who, when, where, the whole test record and what the results panel and
// the protocol showed, enough to list and export it and to make its protocol again byte for byte. A test is on record
// from its start: running while it goes on, finished when its results panel shows, abandoned when it never will.

#include "results/protocol.h"
#include "testing/test_record.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

struct RunScore;

enum class JournalState { Running, Finished, Abandoned };

struct JournalEntry {
    QUuid id;                 // the record's identity in every journal it reaches
    JournalState state = JournalState::Finished;
    QDateTime startedUtc;     // when the test started and ended, in UTC; a test that has not finished "ended" at
    QDateTime finishedUtc;    // its last recorded step (its start or its last confirmed answer)
    QString computerName;
    QString programVersion;   // the version that ran the test, named in its protocol
    QString sectionName;
    QString localeName;       // the locale the level was written in ("ru_RU"): its decimal separator
    TestRecord record;        // names, group, tester, organisation, date and time texts, counts, the questions
                              // drawn, and per answered position its answer
    qint32 testSeconds = 0;   // the test clock as the panel and the protocol show it
    QString successText;      // the level as the results panel shows it ("83,3 %")
    ProtocolVerdict verdict = ProtocolVerdict::TooManyErrors;
    OneBased<float, TestRecord::TestQuestions> scores;   // by position: 1 right, 0 wrong, else the partial score

    bool passed() const { return state == JournalState::Finished && verdict == ProtocolVerdict::Passed; }
    // The positions answered, 1..answeredCount(): all of a finished test, those confirmed so far of another.
    int answeredCount() const;
};

// The entry of the test just finished, with a new id, this computer's name and this program's version.
JournalEntry makeJournalEntry(const TestRecord& record, const RunScore& score, qint32 testSeconds,
                              const QDateTime& started, const QDateTime& finished, const QString& sectionName,
                              const QLocale& locale = QLocale());

// The state as the journal stores it ("running", "finished", "abandoned") and back.
QString stateKey(JournalState state);
JournalState stateFromKey(const QString& key);   // throws PosterError for an unknown key

// How a person reads the outcome of a test: the protocol's verdict of a finished one; "Прерван" or "Идёт" with the
// number of answered questions of another.
QString outcomeText(const JournalEntry& entry);

// The protocol of the recorded test, as "Сохранить результат" wrote it or would have written it then.
QByteArray remakeProtocol(const JournalEntry& entry);

// The level's 32-bit pattern as a signed number (it fits every SQL integer column) and back.
qint32 successBits(float level);
float successFromBits(qint32 bits);

// The verdict as the journal stores it ("passed", "errors", "time") and as a person reads it.
QString verdictKey(ProtocolVerdict verdict);
ProtocolVerdict verdictFromKey(const QString& key);   // throws PosterError for an unknown key
QString verdictText(ProtocolVerdict verdict);

// Marked slots as the journal stores them: the slots marked, in order ("2,4"; "" for none), and back.
QString markedText(const OneBased<quint8, TestRecord::MaxAnswers>& marked);
OneBased<quint8, TestRecord::MaxAnswers> markedFromText(const QString& text);   // throws PosterError

// The questions drawn for a test as the journal stores them, by position ("13,16,19,…"), and back.
QString drawnText(const OneBased<quint8, TestRecord::TestQuestions>& numbers);
OneBased<quint8, TestRecord::TestQuestions> drawnFromText(const QString& text);   // throws PosterError

// The judgement of a position as a person reads it ("верно", "неверно", "частично верно").
QString judgementText(quint8 judgement);

// The id as the journal and the tool write it: 36 lowercase characters, no braces.
inline QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }
