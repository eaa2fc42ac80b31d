#include "journal/journal_recorder.h"

#include "core/poster_error.h"
#include "journal/local_journal.h"

#include <QDebug>
#include <QFileInfo>
#include <QLockFile>

JournalRecorder::JournalRecorder(const QString& contentFolder) : contentFolder_(contentFolder) {}

JournalRecorder::~JournalRecorder() { abandonTest(); }

LocalJournal& JournalRecorder::journal()
{
    // Kept open: opening and closing an SQLite journal for every step costs a checkpoint and several waits for the
    // disk.
    if (!journal_)
        journal_ = std::make_unique<LocalJournal>(contentFolder_);
    return *journal_;
}

QString JournalRecorder::markAbandonedTests()
{
    if (!QFileInfo(LocalJournal::fileName(contentFolder_)).isFile())
        return {};
    try {
        journal().markAbandonedTests();
        return {};
    } catch (const PosterError& error) {
        journal_.reset();
        return error.text();
    }
}

void JournalRecorder::testStarted(const JournalEntry& entry)
{
    Q_ASSERT(entry.state == JournalState::Running);
    abandonTest();
    running_ = entry.id;
    failed_ = false;
    try {
        // The lock before the record: a running record is never seen without its program's lock.
        lock_ = journal().lockRunningTest(entry.id);
        journal().record(entry);
    } catch (const PosterError& error) {
        qWarning().noquote() << "Журнал результатов: начало теста не записано:" << error.text();
        failed_ = true;
        journal_.reset();
    }
}

void JournalRecorder::answerConfirmed(const JournalEntry& entry)
{
    if (entry.id != running_ || failed_)
        return;
    try {
        journal().record(entry);
    } catch (const PosterError& error) {
        qWarning().noquote() << "Журнал результатов: ответ не записан:" << error.text();
        failed_ = true;
        journal_.reset();
    }
}

QString JournalRecorder::testFinished(const JournalEntry& entry)
{
    Q_ASSERT(entry.state == JournalState::Finished);
    QString failure;
    try {
        journal().record(entry);
    } catch (const PosterError& error) {
        // The next test opens the journal anew: the file may have been mended or replaced meanwhile.
        journal_.reset();
        failure = error.text();
    }
    if (entry.id == running_)
        endTest();
    return failure;
}

void JournalRecorder::abandonTest()
{
    if (running_.isNull())
        return;
    try {
        journal().store().markAbandoned(running_);
    } catch (const PosterError& error) {
        // Left running with its lock free: the next program to start on the folder marks it.
        qWarning().noquote() << "Журнал результатов: прерванный тест не отмечен:" << error.text();
        journal_.reset();
    }
    endTest();
}

void JournalRecorder::endTest()
{
    // The record is finished or abandoned before the lock goes: nobody sees it running and unlocked meanwhile.
    lock_.reset();
    running_ = QUuid();
    failed_ = false;
}
