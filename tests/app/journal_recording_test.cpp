// The results journal through the real window: a test is on record from its start and finished as the panel shows
// it, one left or killed midway is abandoned with its answers, a journal that cannot be written shows one box and
// leaves the panel, the protocol and the review working, self-training records nothing, and poster-tool makes the
// saved protocol again from the journal byte for byte.

#include "app/main_window.h"
#include "core/built_in_settings.h"
#include "core/random_source.h"
#include "journal/local_journal.h"
#include "results/protocol.h"
#include "support/child_program.h"
#include "support/content_fixture.h"
#include "support/screen_probes.h"
#include "support/testing_driver.h"
#include "testing/scoring.h"
#include "testing/testing_flow.h"
#include "ui/dialogs.h"
#include "ui/panel.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Start of the single box shown when the journal cannot be used; the tests check that the
// journal's path follows it and look for a reason in the rest.
const QString Unavailable = QStringLiteral("Журнал результатов недоступен: ");

// Each test gets a fresh content folder, a scripted dialog seam, the Russian locale and a shown,
// active main window whose clock timers are stopped.
class JournalRecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeMinimalContent();
        // Scripted before the window is built, so any box shown while it starts is recorded
        // instead of blocking.
        Dialogs::setScripted(true);
        // The Russian locale gives the success text its decimal comma ("80,0 %"), and entries
        // record it as ru_RU.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        window = std::make_unique<MainWindow>(QSize(1280, 768));
        // With both timers stopped, time passes only through explicit onClockTick calls, one per
        // question, which is where the 10 seconds of a ten-question test come from.
        for (const char* name : {"TimerTest_100", "TimerTest_1000"})
            control<QTimer>(name)->stop();
        window->show();
        // Waits until the window is active, so the key and mouse events sent later reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // A fixed seed draws the same questions on every run.
        RandomSource::shared().seed(2024);
    }

    void TearDown() override
    {
        // The window goes first, so it closes under the same journal switch and locale it ran
        // with.
        window.reset();
        // Turns off the static read-only switch that the ReadOnlyMedium case turns on; left on, it
        // would carry into later tests.
        LocalJournal::injectReadOnly(false);
        QLocale::setDefault(previousLocale);
        // Every box a test causes must be taken by one of its checks; a leftover fails the test
        // here.
        EXPECT_TRUE(Dialogs::takeShown().isEmpty()) << "a box shown that no check read";
    }

    template <class T = QWidget>
    T* control(const char* name) const
    {
        // Finds the control by object name; a missing one fails the current test, and null is
        // returned.
        T* object = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(object) << name;
        return object;
    }
    QString caption(const char* name) const { return control<Panel>(name)->caption(); }
    // isHidden reads the control's own flag, while isVisible would also need every parent to be
    // shown.
    bool isSet(const char* name) const { return !control(name)->isHidden(); }
    void press(const char* name) const
    {
        // A press and a release at the control's centre make a completed left click for panels and
        // buttons alike.
        QTest::mousePress(control(name), Qt::LeftButton);
        QTest::mouseRelease(control(name), Qt::LeftButton);
    }
    AnsweringControls area() const { return AnsweringControls(window.get()); }
    ScreenState state() const { return window->state().screenState; }
    const TestRecord& record() const { return window->testRecord(); }

    void startRun(bool test) const
    {
        TestingDriver(window.get()).startRun(test);
        // If the run does not reach answering, the failure message lists the boxes shown, which
        // may tell why.
        ASSERT_EQ(state(), TestingScreen::Answering) << Dialogs::takeShown().join(QLatin1Char('|')).toStdString();
    }
    void markAnswers(bool right) const { TestingDriver(window.get()).markAnswers(right); }

    // A test of ten questions, the first `right` of them answered right, one clock tick each.
    void finishTest(int right)
    {
        startRun(true);
        answerTest(right);
    }
    // The rest of the test from the question after `answered`.
    void answerTest(int right, int answered = 0)
    {
        // Per question: a press of SB_Confirm, the marks, one clock tick, then a second press of
        // SB_Confirm; with answered 3 the loop covers questions 4 to 10.
        for (int k = answered + 1; k <= 10; ++k) {
            press("SB_Confirm");
            markAnswers(k <= right);
            window->testingFlow()->onClockTick();
            press("SB_Confirm");
        }
        ASSERT_EQ(state(), TestingScreen::TestResults);
    }

    QList<JournalEntry> recorded() const
    {
        // Opens the journal file afresh for reading, apart from the window's own journal, so the
        // check sees what was written to disk.
        LocalJournal journal(folder.path(), JournalAccess::Read);
        return journal.store().entries();
    }
    // The lines of "poster-tool journal FOLDER list".
    QStringList toolList() const
    {
        QProcess tool;
        // POSTER_BIN_DIR is a string literal pasted in front of the tool's name.
        tool.start(QStringLiteral(POSTER_BIN_DIR "/poster-tool"),
                   {QStringLiteral("journal"), folder.path(), QStringLiteral("list")});
        // Allows the tool up to 30 seconds; on a nonzero exit its standard error goes into the
        // failure message.
        EXPECT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        // SkipEmptyParts drops the empty piece after the final line break.
        return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString journalFile() const { return LocalJournal::fileName(folder.path()); }

    QByteArray saveProtocol(const QString& name) const
    {
        // The save dialog is answered with a path without extension; the file read back has .rtf
        // added.
        Dialogs::enqueueSaveFileName(folder.file(QStringLiteral("Result/") + name));
        press("SB_Test_Print");
        // The save dialog is recorded under its proposed name, which must be the only box shown.
        EXPECT_EQ(Dialogs::takeShown(), QStringList{QStringLiteral("ПетровПИ")});
        QFile file(folder.file(QStringLiteral("Result/") + name + QStringLiteral(".rtf")));
        // An empty array when no file was written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Written afresh with minimal content in each SetUp.
    ContentFolder folder;
    // Constructed with the fixture, before SetUp changes the default, so it holds the locale that
    // TearDown puts back.
    QLocale previousLocale;
    std::unique_ptr<MainWindow> window;
};

TEST_F(JournalRecordingTest, AFinishedTestIsRecordedAsThePanelShowsIt)
{
    // Taken a millisecond back, so a start stamp in the same millisecond, or rounded down to it,
    // still passes.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    finishTest(8);
    const QList<JournalEntry> entries = recorded();
    ASSERT_EQ(entries.size(), 1);
    const JournalEntry& e = entries.front();
    const TestRecord& r = e.record;

    EXPECT_FALSE(e.id.isNull());
    EXPECT_LE(before, e.startedUtc);
    EXPECT_LE(e.startedUtc, e.finishedUtc);
    EXPECT_LE(e.finishedUtc, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(e.sectionName, caption("PLab_Test"));
    EXPECT_EQ(QStringLiteral("Процент успеха : ") + e.successText, caption("PPersent_Test"));
    // 8 right of 10 gives 80 percent, written with the Russian decimal comma.
    EXPECT_EQ(e.successText, QStringLiteral("80,0 %"));
    // Ten questions at one clock tick each.
    EXPECT_EQ(e.testSeconds, 10);
    EXPECT_EQ(e.verdict, ProtocolVerdict::Passed);
    EXPECT_EQ(e.localeName, QStringLiteral("ru_RU"));
    EXPECT_EQ(r.surname, QStringLiteral("Петров"));
    EXPECT_EQ(r.group, QStringLiteral("7А"));
    EXPECT_EQ(r.testerSurname, record().testerSurname);
    EXPECT_EQ(r.organization, record().organization);
    EXPECT_EQ(r.testDate, record().testDate);
    EXPECT_EQ(r.testTime, record().testTime);
    EXPECT_EQ(r.rightTotal, 8);
    EXPECT_EQ(r.wrongTotal, 2);
    EXPECT_EQ(r.elapsedSeconds, 10);
    EXPECT_EQ(successBits(r.successPercent), successBits(record().successPercent));
    EXPECT_EQ(r.questionNumbers, record().questionNumbers);
    EXPECT_EQ(r.orderIndexes, record().orderIndexes);
    EXPECT_EQ(r.answerCounts, record().answerCounts);
    EXPECT_EQ(r.markedSlots, record().markedSlots);
    EXPECT_EQ(r.results, record().results);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(e.scores[k], k <= 8 ? 1.0f : 0.0f) << k;
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());

    // "Продолжить " and a second test: a second record, the first kept.
    press("SB_Test_Next");
    // Five right of ten gives TooManyErrors here, where eight passed above.
    answerTest(5);
    ASSERT_EQ(state(), TestingScreen::TestResults) << Dialogs::takeShown().join(QLatin1Char('|')).toStdString();
    const QList<JournalEntry> two = recorded();
    ASSERT_EQ(two.size(), 2);
    // The first entry keeps its id, so the second test was appended and did not replace it.
    EXPECT_EQ(two[0].id, e.id);
    EXPECT_EQ(two[1].record.rightTotal, 5);
    EXPECT_EQ(two[1].verdict, ProtocolVerdict::TooManyErrors);
}

// The record exists from the start of the test, with the questions drawn, and follows every answer, so that a program
// killed between two questions leaves them; the finished test is that same record, not a second one.
TEST_F(JournalRecordingTest, ATestIsOnRecordFromItsStartAndFinishesAsOneRecord)
{
    startRun(true);
    QList<JournalEntry> entries = recorded();
    ASSERT_EQ(entries.size(), 1);
    const QUuid id = entries.front().id;
    EXPECT_EQ(entries.front().state, JournalState::Running);
    // No answers yet, but the surname and the drawn questions are already stored.
    EXPECT_EQ(entries.front().answeredCount(), 0);
    EXPECT_EQ(entries.front().record.surname, QStringLiteral("Петров"));
    EXPECT_EQ(entries.front().record.questionNumbers, record().questionNumbers);

    for (int k = 1; k <= 3; ++k)
        TestingDriver(window.get()).answer(k != 2);
    entries = recorded();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().state, JournalState::Running);
    EXPECT_EQ(entries.front().answeredCount(), 3);
    EXPECT_EQ(entries.front().record.rightTotal, 2);
    EXPECT_EQ(entries.front().record.results[2], quint8(Judgement::Wrong));

    // Questions 4 to 10 all right: 2 + 7 = 9 in total, on the same id, now Finished.
    answerTest(10, 3);
    entries = recorded();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().id, id);
    EXPECT_EQ(entries.front().state, JournalState::Finished);
    EXPECT_EQ(entries.front().record.rightTotal, 9);
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

// Esc and OK in the middle of a test: the program ends, and the test is on record as abandoned with its answers.
TEST_F(JournalRecordingTest, ATestLeftAfterThreeAnswersIsAbandonedWithThem)
{
    startRun(true);
    for (int k = 1; k <= 3; ++k)
        TestingDriver(window.get()).answer(true);
    // The exit question is answered OK in advance; Esc asks it, and the program ends in the middle
    // of the test.
    Dialogs::enqueueConfirm(true);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(Dialogs::takeShown(), QStringList{QStringLiteral("Подтвердите выход из программы")});

    const QList<JournalEntry> entries = recorded();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().state, JournalState::Abandoned);
    EXPECT_EQ(entries.front().answeredCount(), 3);
    const QStringList lines = toolList();
    ASSERT_EQ(lines.size(), 2);
    // The tool prints two lines here, the entry's line first, ending with its state and its count
    // of answers.
    EXPECT_TRUE(lines.front().endsWith(QStringLiteral("  Прерван (отвечено 3 из 10)"))) << lines.front().toStdString();
}

// A program killed after three answers (as by a power cut): its test stays running with them. The staff's list
// already calls it abandoned; a window started on the folder meanwhile leaves alone the test of a program that is
// still there, and marks the one of a program that is gone, which then waits to be sent.
TEST_F(JournalRecordingTest, AKilledProgramsTestIsAbandonedWithItsAnswers)
{
    // A second program runs a test on the same folder and reports once it has answered three
    // questions.
    ChildProgram other({QStringLiteral("window"), folder.path(), QStringLiteral("3")});
    ASSERT_EQ(other.nextLine().toStdString(), "answered 3");
    {
        // A window built and destroyed at once, only for its start-up pass over the journal while
        // the other program still runs.
        MainWindow second(QSize(1280, 768));
    }
    QList<JournalEntry> entries = recorded();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().state, JournalState::Running) << "the test of a program still there";
    EXPECT_TRUE(toolList().front().endsWith(QStringLiteral("  Идёт (отвечено 3 из 10)")));

    other.kill();
    QStringList lines = toolList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.front().endsWith(QStringLiteral("  Прерван (отвечено 3 из 10)"))) << lines.front().toStdString();
    // After the kill the tool's list calls the test abandoned, but the file still says Running,
    // since listing writes nothing.
    EXPECT_EQ(recorded().front().state, JournalState::Running) << "the list only reads";

    {
        // A window started after the kill marks the running test of the dead program as abandoned.
        MainWindow third(QSize(1280, 768));
    }
    entries = recorded();
    ASSERT_EQ(entries.size(), 1);
    const JournalEntry& e = entries.front();
    EXPECT_EQ(e.state, JournalState::Abandoned);
    EXPECT_EQ(e.answeredCount(), 3);
    EXPECT_EQ(e.record.rightTotal, 3);
    EXPECT_EQ(e.record.surname, QStringLiteral("Петров"));
    // The entry just marked is then the only one waiting to be sent.
    EXPECT_EQ(LocalJournal(folder.path()).store().idsToSend(CentralJournalKey{}), QList<QUuid>{e.id});
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

TEST_F(JournalRecordingTest, ToolMakesTheSavedProtocolAgainByteForByte)
{
    finishTest(10);
    const QByteArray saved = saveProtocol(QStringLiteral("ПетровПИ"));
    // Every RTF document starts with {\rtf1.
    ASSERT_TRUE(saved.startsWith("{\\rtf1"));
    const QList<JournalEntry> entries = recorded();
    ASSERT_EQ(entries.size(), 1);
    // remakeProtocol rebuilds the protocol from the journal entry alone, without the window.
    EXPECT_EQ(remakeProtocol(entries.front()), saved);

    // The tool runs under the system's locale, whatever it is; the recorded locale decides the level's separator.
    const QString remade = folder.file(QStringLiteral("remade.rtf"));
    QProcess tool;
    tool.start(QStringLiteral(POSTER_BIN_DIR "/poster-tool"),
               {QStringLiteral("journal"), folder.path(), QStringLiteral("protocol"),
                idText(entries.front().id).left(8), remade});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QFile file(remade);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

// A journal that cannot be written: one box after the panel appears, and everything else as without a journal.
struct BrokenJournal {
    const char* name;
    std::function<void(const QString& journalFile)> breakIt;
    const char* reason;
};

// Adds a parameter to the window fixture, so each broken journal gets a fresh window and folder.
class BrokenJournalTest : public JournalRecordingTest, public ::testing::WithParamInterface<BrokenJournal> {};

TEST_P(BrokenJournalTest, ShowsOneBoxAndThePanelProtocolAndReviewStillWork)
{
    // The journal is broken after SetUp has built the window and before the test starts.
    GetParam().breakIt(journalFile());
    finishTest(9);

    const QStringList shown = Dialogs::takeShown();
    // Exactly one box over the whole test, though the test writes to the journal at its start, at
    // each answer and at its end.
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.front().startsWith(Unavailable + journalFile())) << shown.front().toStdString();
    EXPECT_TRUE(shown.front().contains(QString::fromUtf8(GetParam().reason))) << shown.front().toStdString();

    EXPECT_TRUE(isSet("PResult_TestDown"));
    EXPECT_EQ(caption("PPersent_Test"), QStringLiteral("Процент успеха : 90,0 %"));
    EXPECT_EQ(caption("PResult_Success"), QStringLiteral("Тест пройден !"));
    // The saved protocol equals protocolFile built from the window's own record, so saving does
    // not depend on the journal.
    EXPECT_EQ(saveProtocol(QStringLiteral("ПетровПИ")),
              protocolFile(record(), window->state().testSeconds, ProgramVersion));
    // The test-show screen still opens on this record and closes back to the results panel.
    press("SB_Test_Show");
    EXPECT_TRUE(control("P_TestShow_Down")->isVisible());
    EXPECT_EQ(caption("P_ShowTest_SurName"), QStringLiteral("Петров"));
    press("SB_TestShow_Exit");
    EXPECT_FALSE(control("P_TestShow_Down")->isVisible());
    EXPECT_TRUE(isSet("PResult_TestDown"));
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, BrokenJournalTest,
    ::testing::Values(BrokenJournal{"Corrupt",
                                    [](const QString& file) {
                                        QFile damaged(file);
                                        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
                                        // Overwrites the journal file with 2048 copies of a single
                                        // filler byte.
                                        damaged.write(QByteArray(2048, '\x13'));
                                    },
                                    "файл повреждён"},
                      BrokenJournal{"ReadOnlyMedium", [](const QString&) { LocalJournal::injectReadOnly(true); },
                                    "файл не открывается"},
                      BrokenJournal{"JournalIsAFolder", [](const QString& file) { QDir().mkpath(file); },
                                    "на месте файла журнала папка"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(JournalRecordingTest, AJournalMendedBetweenTestsRecordsTheNextTest)
{
    {
        QFile damaged(journalFile());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(2048, '\x13'));
    }
    finishTest(9);
    const QStringList shown = Dialogs::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith(Unavailable)) << shown.front().toStdString();

    // Once the damaged file is gone, the next test starts a new journal whose only entry is that
    // test; the first test, with its 9 right, is not in it.
    ASSERT_TRUE(QFile::remove(journalFile()));
    press("SB_Test_Next");
    answerTest(10);
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
    const QList<JournalEntry> entries = recorded();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().record.rightTotal, 10);
}

TEST_F(JournalRecordingTest, SelfTrainingRecordsNothing)
{
    startRun(false);
    // Self-training here runs twelve questions, each marked right, confirmed and then moved on
    // with SB_Next.
    for (int k = 1; k <= 12; ++k) {
        markAnswers(true);
        press("SB_Confirm");
        press("SB_Next");
    }
    ASSERT_EQ(state(), TestingScreen::SelfTrainingResults) << Dialogs::takeShown().join(QLatin1Char('|')).toStdString();
    // No journal file is created at all, not even an empty one.
    EXPECT_FALSE(QFile::exists(journalFile()));
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

} // namespace
