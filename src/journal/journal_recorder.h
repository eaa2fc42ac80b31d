#pragma once
// A program's tests in the local journal of its content folder, as they go: a test is written when it starts, brought
// up to date at every confirmed answer (one small transaction each) and completed when its results panel shows; a
// test the program leaves unfinished is abandoned. A program killed or switched off mid-test leaves its test running
// with the answers so far, and the next program to start on the folder marks it abandoned.
//
// Nothing here throws: the person being tested never waits on the journal beyond its busy time-out, and only a
// finished test that could not be recorded is for them to hear about. After a step fails, the running test is not
// written again until its end, which writes it whole.

#include "journal/journal_entry.h"

#include <QString>
#include <QUuid>

#include <memory>

class LocalJournal;
class QLockFile;

class JournalRecorder {
public:
    explicit JournalRecorder(const QString& contentFolder);
    // A test still running is abandoned.
    ~JournalRecorder();
    JournalRecorder(const JournalRecorder&) = delete;
    JournalRecorder& operator=(const JournalRecorder&) = delete;

    // At the program's start: the tests programs that are gone left running become abandoned; the journal is opened
    // only if the folder has one. Returns the reason it could not be done, or an empty text.
    QString markAbandonedTests();

    // `entry` is running and has an id of its own; a test still running is abandoned first.
    void testStarted(const JournalEntry& entry);
    // The running test as it stands after an answer.
    void answerConfirmed(const JournalEntry& entry);
    // The finished test, written whole when its start could not be. Returns the reason it could not be recorded,
    // or an empty text.
    QString testFinished(const JournalEntry& entry);
    // The running test, if any, will not be finished.
    void abandonTest();

private:
    LocalJournal& journal();
    void endTest();

    QString contentFolder_;
    std::unique_ptr<LocalJournal> journal_;   // open from the first use on; opened anew after a failure
    std::unique_ptr<QLockFile> lock_;         // held while the test runs
    QUuid running_;
    bool failed_ = false;                     // a step of the running test could not be written
};
