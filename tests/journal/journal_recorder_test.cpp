// A test on record as it goes: written at its start with the questions drawn, brought up to date at every answer,
// completed as one record when it finishes; abandoned with its answers when the program leaves it; never marked
// while another program has it in progress; sent only once it has ended; and a journal that fails on the way is
// told once, at the end, never during the test.

#include "core/poster_error.h"
#include "journal/journal_recorder.h"
#include "journal/local_journal.h"
#include "journal_fixture.h"
#include "other_connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class JournalRecorderTest : public ::testing::Test {
protected:
    // The sample test as it stood after `answered` confirmed questions: 7 right, 2 wrong and 1 partly right in the
    // end, the questions drawn all known from the start.
    JournalEntry runningAfter(int answered) const
    {
        JournalEntry e = test;
        e.state = JournalState::Running;
        TestRecord& r = e.record;
        r.rightTotal = quint16(std::min(answered, 7));
        r.wrongTotal = quint16(std::clamp(answered - 7, 0, 2));
        r.partTotal = quint16(answered == 10 ? 1 : 0);
        for (int k = answered + 1; k <= TestRecord::TestQuestions; ++k) {
            r.results[k] = r.answerCounts[k] = r.orderIndexes[k] = 0;
            r.markedSlots[k].fill(0);
            e.scores[k] = 0;
        }
        return e;
    }

    JournalEntry stored() const
    {
        LocalJournal journal(folder.path(), JournalAccess::Read);
        const std::optional<JournalEntry> e = journal.store().entry(test.id);
        EXPECT_TRUE(e.has_value()) << "no record of the test";
        return e.value_or(JournalEntry());
    }
    qint64 count(const QString& table) const { return OtherConnection(journalFile()).count(table); }
    QString journalFile() const { return LocalJournal::fileName(folder.path()); }

    // Started and three questions answered.
    void startAndAnswerThree(JournalRecorder& recorder) const
    {
        recorder.testStarted(runningAfter(0));
        for (int k = 1; k <= 3; ++k)
            recorder.answerConfirmed(runningAfter(k));
    }

    QTemporaryDir folder;
    const JournalEntry test = sampleEntry();
};

TEST_F(JournalRecorderTest, ATestIsOnRecordFromItsStartWithEveryAnswerAndFinishesAsOneRecord)
{
    JournalRecorder recorder(folder.path());
    recorder.testStarted(runningAfter(0));
    JournalEntry e = stored();
    EXPECT_EQ(e.state, JournalState::Running);
    EXPECT_EQ(e.answeredCount(), 0);
    EXPECT_EQ(e.record.surname, test.record.surname);
    EXPECT_EQ(e.record.questionNumbers, test.record.questionNumbers) << "the questions drawn";
    EXPECT_EQ(count(QStringLiteral("test_positions")), 0);

    for (int k = 1; k <= 3; ++k)
        recorder.answerConfirmed(runningAfter(k));
    e = stored();
    EXPECT_EQ(e.state, JournalState::Running);
    EXPECT_EQ(e.answeredCount(), 3);
    EXPECT_EQ(count(QStringLiteral("test_positions")), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(e.record.results[k], test.record.results[k]) << k;
        EXPECT_EQ(e.record.markedSlots[k], test.record.markedSlots[k]) << k;
    }

    EXPECT_EQ(recorder.testFinished(test), QString());
    e = stored();
    EXPECT_EQ(e.state, JournalState::Finished);
    expectSameEntry(e, test);
    EXPECT_EQ(count(QStringLiteral("tests")), 1);
    EXPECT_EQ(count(QStringLiteral("test_positions")), TestRecord::TestQuestions);
}

// Every way a program leaves a test unfinished while it still runs: the record is abandoned with the answers so far.
struct LeavingCase {
    const char* name;
    std::function<void(std::unique_ptr<JournalRecorder>&)> leave;
};

class LeftTestTest : public JournalRecorderTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeftTestTest, IsAbandonedWithItsAnswers)
{
    auto recorder = std::make_unique<JournalRecorder>(folder.path());
    startAndAnswerThree(*recorder);
    GetParam().leave(recorder);

    const JournalEntry e = stored();
    EXPECT_EQ(e.state, JournalState::Abandoned);
    EXPECT_EQ(e.answeredCount(), 3);
    EXPECT_EQ(outcomeText(e), QStringLiteral("Прерван (отвечено 3 из 10)"));
    EXPECT_EQ(count(QStringLiteral("test_positions WHERE test_id = '%1'").arg(idText(test.id))), 3);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Result/journal-running/%1.lock").arg(idText(test.id)))))
        << "a lock left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, LeftTestTest,
    ::testing::Values(LeavingCase{"Abandoned", [](auto& recorder) { recorder->abandonTest(); }},
                      LeavingCase{"ProgramEnds", [](auto& recorder) { recorder.reset(); }},
                      LeavingCase{"NextTestStarts",
                                  [](auto& recorder) {
                                      JournalEntry next = sampleEntry(QStringLiteral("Следующий"));
                                      next.state = JournalState::Running;
                                      recorder->testStarted(next);
                                  }}),
    [](const auto& row) { return std::string(row.param.name); });

// Two windows on one content folder: the one starting later never marks the test the other has in progress, and
// marks the one whose program is gone (its record running, its lock free).
TEST_F(JournalRecorderTest, AProgramStartingMarksOnlyTheTestsOfProgramsThatAreGone)
{
    JournalEntry orphan = sampleEntry(QStringLiteral("Брошенный"));
    orphan.state = JournalState::Running;
    LocalJournal(folder.path()).record(orphan);

    JournalRecorder inProgress(folder.path());
    startAndAnswerThree(inProgress);

    JournalRecorder starting(folder.path());
    EXPECT_EQ(starting.markAbandonedTests(), QString());
    EXPECT_EQ(stored().state, JournalState::Running);
    LocalJournal journal(folder.path(), JournalAccess::Read);
    EXPECT_EQ(journal.store().entry(orphan.id)->state, JournalState::Abandoned);
    EXPECT_TRUE(journal.testInProgress(test.id));
    EXPECT_FALSE(journal.testInProgress(orphan.id));

    EXPECT_EQ(inProgress.testFinished(test), QString());
    EXPECT_FALSE(journal.testInProgress(test.id));
    EXPECT_EQ(starting.markAbandonedTests(), QString());
    EXPECT_EQ(stored().state, JournalState::Finished);
}

// The central journal gets a test once it has ended, finished or abandoned: never one that may still change.
TEST_F(JournalRecorderTest, ARunningTestIsNotSentUntilItEnds)
{
    JournalRecorder recorder(folder.path());
    startAndAnswerThree(recorder);
    LocalJournal journal(folder.path());
    EXPECT_TRUE(journal.store().idsToSend(CentralJournalKey{}).isEmpty());
    recorder.abandonTest();
    EXPECT_EQ(journal.store().idsToSend(CentralJournalKey{}), QList<QUuid>{test.id});
}

TEST_F(JournalRecorderTest, AFolderWithoutAJournalGetsNoneAtStartUp)
{
    JournalRecorder recorder(folder.path());
    EXPECT_EQ(recorder.markAbandonedTests(), QString());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// A journal that fails during the test: nothing is said until the end, and only when the finished test cannot be
// recorded either. Mended meanwhile, the finished test is written whole.
struct FailingCase {
    const char* name;
    bool mendedBeforeTheEnd;
};

class FailingJournalTest : public JournalRecorderTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(FailingJournalTest, IsToldOnlyAtTheEndOfTheTest)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Result/journal.sqlite3")));
    JournalRecorder recorder(folder.path());
    startAndAnswerThree(recorder);
    if (GetParam().mendedBeforeTheEnd) {
        ASSERT_TRUE(QDir(journalFile()).removeRecursively());
    }
    const QString failure = recorder.testFinished(test);
    if (GetParam().mendedBeforeTheEnd) {
        EXPECT_EQ(failure, QString());
        expectSameEntry(stored(), test);
    } else {
        EXPECT_EQ(failure, journalFile() + QStringLiteral(": на месте файла журнала папка"));
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, FailingJournalTest,
                         ::testing::Values(FailingCase{"StillBroken", false}, FailingCase{"Mended", true}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
