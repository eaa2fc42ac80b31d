// The results journal's costs: `poster-tool journal list` and `export` on a generated journal of 100,000 tests, the
// wait from a "Подтвердить" in the middle of a test to the next question, and from the last one to the results panel,
// with the journal's recording and without it.
// Run in a content folder (make bench runs it in build/demo); the journal of 100,000 tests is generated once and kept
// in the system's temporary folder.

#include "app/main_window.h"
#include "core/random_source.h"
#include "journal/local_journal.h"
#include "journal/journal_sql.h"
#include "results/results_panels.h"
#include "testing/testing_flow.h"
#include "tool_commands.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int JournalTests = 100000;

JournalEntry generatedEntry(int n)
{
    static const QString surnames[] = {QStringLiteral("Иванов"), QStringLiteral("Петров"), QStringLiteral("Сидоров"),
                                       QStringLiteral("Кузнецов"), QStringLiteral("Смирнов")};
    JournalEntry e;
    e.id = QUuid::createUuid();
    e.startedUtc = QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(n) * 1800);
    e.finishedUtc = e.startedUtc.addSecs(300 + n % 400);
    e.computerName = QStringLiteral("класс-%1").arg(n % 12);
    e.programVersion = QStringLiteral("1.0.0");
    e.sectionName = QStringLiteral("Электробезопасность");
    e.localeName = QStringLiteral("ru_RU");
    TestRecord& r = e.record;
    r.surname = surnames[n % 5] + QString::number(n % 997);
    r.firstName = QStringLiteral("Иван");
    r.patronymic = QStringLiteral("Петрович");
    r.group = QString::number(n % 40);
    r.testerSurname = QStringLiteral("Сидорова");
    r.testerFirstName = QStringLiteral("Анна");
    r.testerPatronymic = QStringLiteral("Львовна");
    r.organization = QStringLiteral("Учебный центр");
    r.testName = e.sectionName;
    r.testDate = e.startedUtc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
    r.testTime = e.startedUtc.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    r.questionTotal = 10;
    r.rightTotal = quint16(n % 11);
    r.wrongTotal = quint16(10 - r.rightTotal);
    r.successPercent = float(r.rightTotal) * 10.0f;
    r.elapsedSeconds = 300 + n % 400;
    for (int k = 1; k <= 10; ++k) {
        r.questionNumbers[k] = quint8(k * 7 % 40 + 1);
        r.answerCounts[k] = 4;
        r.orderIndexes[k] = quint8(k + 3);
        r.results[k] = k <= r.rightTotal ? 1 : 0;
        r.markedSlots[k][2] = 2;
        e.scores[k] = k <= r.rightTotal ? 1.0f : 0.0f;
    }
    e.testSeconds = r.elapsedSeconds;
    e.successText = QString::number(r.successPercent, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + " %";
    e.verdict = protocolVerdict(r.successPercent, r.elapsedSeconds);
    return e;
}

// A content folder holding only a journal of 100,000 tests, made on first use.
QString largeJournalFolder()
{
    static const QString folder = [] {
        const QString path = QDir::temp().filePath(QStringLiteral("poster-journal-bench-%1").arg(JournalTests));
        LocalJournal journal(path);
        QSqlQuery query(journal.store().database());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM tests"));
        if (query.next() && query.value(0).toInt() == JournalTests)
            return path;
        query.exec(QStringLiteral("DELETE FROM test_positions"));
        query.exec(QStringLiteral("DELETE FROM tests"));
        // Generating is not what is measured: no waiting for the disk after every test.
        query.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        for (int n = 0; n < JournalTests; ++n)
            journal.store().insert(generatedEntry(n));
        return path;
    }();
    return folder;
}

void journalList(benchmark::State& state)
{
    const QString folder = largeJournalFolder();
    for (auto _ : state) {
        const ToolResult result = runPosterTool({QStringLiteral("journal"), folder, QStringLiteral("list")});
        if (result.exitCode != 0 || result.lines.size() != JournalTests + 1)
            state.SkipWithError("list failed");
    }
}
BENCHMARK(journalList)->Unit(benchmark::kMillisecond)->Iterations(3);

void journalExport(benchmark::State& state)
{
    const QString folder = largeJournalFolder();
    QTemporaryDir out;
    QStringList args{QStringLiteral("journal"), folder, QStringLiteral("export"), QStringLiteral("--csv"),
                     out.filePath(QStringLiteral("tests.csv"))};
    if (state.range(0) != 0)
        args << QStringLiteral("--questions") << out.filePath(QStringLiteral("questions.csv"));
    for (auto _ : state) {
        if (runPosterTool(args).exitCode != 0)
            state.SkipWithError("export failed");
    }
}
BENCHMARK(journalExport)->ArgName("questions")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A content folder beside the current one: links to its files, a "Result" of its own.
class BenchContent {
public:
    BenchContent()
    {
        const QDir source = QDir::current();
        for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.fileName() != QStringLiteral("Result"))
                QFile::link(entry.absoluteFilePath(), dir_.filePath(entry.fileName()));
        }
        QDir(dir_.path()).mkpath(QStringLiteral("Result"));
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    ~BenchContent() { QDir::setCurrent(previous_); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// The window at the start of a test on the content folder, recording it or (withoutJournal) showing the panel as
// before the journal, by the same routine, without recording.
class BenchTest {
public:
    explicit BenchTest(bool withoutJournal) : window_(QSize(1280, 768))
    {
        Dialogs::setScripted(true);
        for (const char* name : {"TimerTest_100", "TimerTest_1000"})
            window_.findChild<QTimer*>(QLatin1String(name))->stop();
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_))
            return;
        Dialogs::takeShown();
        RandomSource::shared().seed(7);
        if (withoutJournal) {
            auto* panel = window_.findChild<TestResultsPanel*>(QStringLiteral("PResult_TestDown"));
            QObject::disconnect(window_.testingFlow(), &TestingFlow::testFinished, &window_, nullptr);
            // The test is written as it goes, too: at its start and at every answer.
            QObject::disconnect(window_.testingFlow(), &TestingFlow::testStarted, &window_, nullptr);
            QObject::disconnect(window_.testingFlow(), &TestingFlow::testQuestionConfirmed, &window_, nullptr);
            MainWindow* window = &window_;
            const auto showPanel = [window, panel](const RunSummary& summary) {
                guarded(window, [&] {
                    panel->showTestResults(window->testRecord(),
                                           window->testingSession().base.file.source().sectionName, summary);
                });
            };
            QObject::connect(window_.testingFlow(), &TestingFlow::testFinished, &window_, showPanel);
        }
        auto* picture = window_.findChild<QWidget*>(QStringLiteral("Im_Pic"));
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1000, 300));
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(800, 700));
        press("SB_TestStart");
        QTest::mouseClick(window_.findChild<QWidget*>(QStringLiteral("RButton_Test10")), Qt::LeftButton);
        press("SB_OptionsOK");
        const char* const edits[] = {"EName1", "EName2", "EName3"};
        for (const char* edit : edits)
            window_.findChild<QLineEdit*>(QLatin1String(edit))->setText(QStringLiteral("Замеров"));
        press("SB_NameOK");
        started_ = window_.state().screenState == TestingScreen::Answering;
    }

    bool started() const { return started_; }
    void press(const char* name)
    {
        QWidget* widget = window_.findChild<QWidget*>(QLatin1String(name));
        QTest::mousePress(widget, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton);
    }
    void mark() { QTest::mouseClick(window_.findChild<QWidget*>(QStringLiteral("ImAnswer1")), Qt::LeftButton, {}, {20, 20}); }
    // "Подтвердить", timed.
    double confirm()
    {
        QElapsedTimer timer;
        timer.start();
        press("SB_Confirm");
        return double(timer.nsecsElapsed()) / 1e9;
    }
    ScreenState screen() { return window_.state().screenState; }

private:
    MainWindow window_;
    bool started_ = false;
};

// The time of a press of "Подтвердить" in the middle of a test until the next question is shown. Argument as below.
void confirmToNextQuestion(benchmark::State& state)
{
    BenchContent content;
    BenchTest test(state.range(0) != 0);
    int answered = 0;
    for (auto _ : state) {
        if (!test.started()) {
            state.SkipWithError("the test did not start");
            break;
        }
        if (answered == 9) {
            test.mark();
            test.press("SB_Confirm");
            test.press("SB_Test_Next");
            answered = 0;
        }
        test.mark();
        state.SetIterationTime(test.confirm());
        ++answered;
        if (test.screen() != TestingScreen::Answering) {
            state.SkipWithError("no next question");
            break;
        }
    }
    if (!Dialogs::takeShown().isEmpty())
        state.SkipWithError("a box was shown");
}
BENCHMARK(confirmToNextQuestion)
    ->ArgName("withoutJournal")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(90);

// The time of the last press of "Подтвердить" until the results panel is filled. Argument 0: the window as it is,
// recording the test; 1: the panel shown as before the journal, by the same routine, without recording.
void lastConfirmToPanel(benchmark::State& state)
{
    BenchContent content;
    BenchTest test(state.range(0) != 0);
    for (auto _ : state) {
        if (!test.started()) {
            state.SkipWithError("the test did not start");
            break;
        }
        for (int k = 1; k <= 9; ++k) {
            test.mark();
            test.press("SB_Confirm");
        }
        test.mark();
        state.SetIterationTime(test.confirm());
        if (test.screen() != TestingScreen::TestResults) {
            state.SkipWithError("no results panel");
            break;
        }
        test.press("SB_Test_Next");
    }
    if (!Dialogs::takeShown().isEmpty())
        state.SkipWithError("a box was shown");
}
BENCHMARK(lastConfirmToPanel)
    ->ArgName("withoutJournal")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
