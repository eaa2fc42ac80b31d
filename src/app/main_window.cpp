#include "app/main_window.h"

#include "app/layout.h"
#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "core/random_source.h"
#include "journal/journal_entry.h"
#include "journal/journal_recorder.h"
#include "journal/journal_sender.h"
#include "poster/page_pictures.h"
#include "poster/poster_view.h"
#include "results/print_params.h"
#include "results/results_panels.h"
#include "results/review_screen.h"
#include "results/save_protocol.h"
#include "results/test_review.h"
#include "testing/question_screen.h"
#include "testing/scoring.h"
#include "testing/testing_flow.h"
#include "testing/testing_frame.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/ui_fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {
constexpr int CopyrightHeight = 20;
} // namespace

MainWindow::MainWindow(QSize screen, const QuestionBaseSource& questions)
    // The shared generator is seeded from the time of day here, on its first use.
    : QWidget(nullptr, Qt::FramelessWindowHint), session_(state_, record_, RandomSource::shared(), questions)
{
    setObjectName(QStringLiteral("FPoster_Main"));
    setWindowTitle(QStringLiteral("Интерактивный плакат от Тавелина"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Colors::Black);
    setPalette(p);

    posterView_ = new PosterView(this, state_);

    copyright_ = new Panel(this, QStringLiteral("P_CopyRight"));
    copyright_->setColor(Colors::Silver);
    copyright_->setLoweredBevel(1);
    copyright_->setFont(uiFont(FontFace::Arial, 13));
    copyright_->setCaption(OwnerNotice);

    testingFrame_ = new TestingFrame(this);

    protocolBox_ = new Panel(this, QStringLiteral("P_Test_RichEdit"));
    auto* protocolText = new QTextEdit(protocolBox_);
    protocolText->setObjectName(QStringLiteral("RichEdit_Test"));
    protocolBox_->hide();

    selfTrainingResults_ = new SelfTrainingResultsPanel(testingFrame_);
    testResults_ = new TestResultsPanel(testingFrame_);
    testingFrame_->setResultsPanels(selfTrainingResults_, testResults_);

    reviewScreen_ = new ReviewScreen(this);
    review_ = new TestReview(*reviewScreen_, state_, record_, questions, this);

    focusTimer_ = new QTimer(this);
    focusTimer_->setObjectName(QStringLiteral("TimerTest_100"));
    focusTimer_->setInterval(100);
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("TimerTest_1000"));
    clockTimer_->setInterval(1000);

    questionScreen_ = new QuestionScreen(*testingFrame_->answeringArea(), session_, this);
    testingFlow_ = new TestingFlow(*testingFrame_, session_, *questionScreen_, [this] { loadPagePicture(); }, this);
    connect(focusTimer_, &QTimer::timeout, testingFlow_, &TestingFlow::onFocusTimer);
    connect(clockTimer_, &QTimer::timeout, testingFlow_, &TestingFlow::onClockTick);
    connectResults();
    connectJournal();

    connect(posterView_, &PosterView::pictureMouseMoved, this, &MainWindow::onPictureMouseMoved);
    connect(posterView_, &PosterView::pictureMousePressed, this, &MainWindow::onPictureMousePressed);
    qApp->installEventFilter(this);

    guarded(nullptr, [&] { startUp(screen); });
    focusTimer_->start();
    clockTimer_->start();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::connectResults()
{
    const auto sectionName = [this] { return session_.base.file.source().sectionName; };
    connect(testingFlow_, &TestingFlow::selfTrainingFinished, this, [this, sectionName](const RunSummary& summary) {
        guarded(this, [&] { selfTrainingResults_->showSelfTrainingResults(record_, sectionName(), summary); });
    });
    connect(testingFlow_, &TestingFlow::testFinished, this, [this, sectionName](const RunSummary& summary) {
        // Recorded before anything else can go wrong; a journal that fails is said once the panel is up, and the
        // panel, the protocol and the review do not depend on it.
        const QString journalFailure = recordFinishedTest();
        guarded(this, [&] { testResults_->showTestResults(record_, sectionName(), summary); });
        if (!journalFailure.isEmpty())
            Dialogs::showError(this, QStringLiteral("Журнал результатов недоступен: ") + journalFailure);
    });
    connect(selfTrainingResults_, &ResultsPanel::continuePressed, testingFlow_,
            &TestingFlow::onSelfTrainingContinuePressed);
    connect(selfTrainingResults_, &ResultsPanel::exitPressed, testingFlow_, &TestingFlow::onSelfTrainingExitPressed);
    connect(testResults_, &ResultsPanel::continuePressed, testingFlow_, &TestingFlow::onTestContinuePressed);
    connect(testResults_, &ResultsPanel::exitPressed, testingFlow_, &TestingFlow::onTestExitPressed);
    connect(testResults_, &TestResultsPanel::saveClicked, this,
            [this] { guarded(this, [&] { saveProtocol(this, record_, state_); }); });
    connect(testResults_, &TestResultsPanel::reviewPressed, review_, &TestReview::onReviewPressed);
}

void MainWindow::connectJournal()
{
    // The journal never stops a test: its failures are kept by the recorder until the test's end.
    connect(testingFlow_, &TestingFlow::testStarted, this, [this] {
        const JournalEntry entry = journalEntry(JournalState::Running);
        testId_ = entry.id;
        journalRecorder()->testStarted(entry);
    });
    connect(testingFlow_, &TestingFlow::testQuestionConfirmed, this, [this](int position) {
        // The last answer goes with the finished test, which is written the same moment: one wait for the disk.
        if (position < TestRecord::TestQuestions)
            journalRecorder()->answerConfirmed(journalEntry(JournalState::Running));
    });
}

JournalRecorder* MainWindow::journalRecorder()
{
    // The content folder is the start folder, which the save dialog may have left; before the start-up recorded it,
    // the current one.
    if (!journalRecorder_)
        journalRecorder_ = std::make_unique<JournalRecorder>(state_.startFolder.isEmpty() ? QDir::currentPath()
                                                                                          : state_.startFolder);
    return journalRecorder_.get();
}

JournalEntry MainWindow::journalEntry(JournalState state) const
{
    TestRecord record = record_;
    // A test's totals reach the record at its end; before that they are the session's so far.
    if (state != JournalState::Finished)
        recordTestTotals(record, session_.score, state_.testSeconds, session_.currentSuccessPercent());
    JournalEntry entry = makeJournalEntry(record, session_.score, state_.testSeconds, session_.testStartedAt,
                                          QDateTime::currentDateTimeUtc(), session_.base.file.source().sectionName);
    if (!testId_.isNull())
        entry.id = testId_;
    entry.state = state;
    return entry;
}

QString MainWindow::recordFinishedTest()
{
    try {
        const QString failure = journalRecorder()->testFinished(journalEntry(JournalState::Finished));
        testId_ = QUuid();
        // The central journal, if any, gets it off the GUI thread; the person being tested does not wait.
        if (failure.isEmpty() && journalSender_)
            journalSender_->sendUnsent();
        return failure;
    } catch (const std::exception& error) {
        testId_ = QUuid();
        return QString::fromLocal8Bit(error.what());
    }
}

void MainWindow::startUp(QSize screen)
{
    applyLayout(screen);
    // Without its question base the testing module refuses to start, but the poster must still show.
    guarded(nullptr, [&] { session_.base.questionCount = session_.base.countQuestions(); });
    posterView_->clearAddInfo();
    posterView_->setAddInfoVisible(false);
    state_.screenState = ScreenState::page(FirstPage);
    posterView_->loadPagePicture();
    const QPixmap background = QPixmap::fromImage(loadPicture(TestBackgroundBaseName));
    testingFrame_->setBackground(background);
    reviewScreen_->setBackground(background);
    loadPrintParams(this, record_);
    state_.startFolder = QDir::currentPath();
    // Before the first round of the sender, which then takes them to the central journal.
    if (const QString failure = journalRecorder()->markAbandonedTests(); !failure.isEmpty())
        qWarning().noquote() << "Журнал результатов: прерванные тесты не отмечены:" << failure;
    startJournalSender();
    copyright_->setCaption(QStringLiteral("© ") + copyright_->caption());
}

// A classroom's central journal, when the print parameters name one: what the local journal holds and the server
// lacks goes now, and again after every recorded test. Its troubles are the staff's, who see them with
// "poster-tool journal FOLDER sync"; the person being tested is never shown them and never waits on them.
void MainWindow::startJournalSender()
{
    try {
        if (const std::optional<JournalServer> server = loadJournalServer()) {
            journalSender_ = new JournalSender(state_.startFolder, *server, this);
            journalSender_->sendUnsent();
        }
    } catch (const PosterError& error) {
        qWarning().noquote() << "Центральный журнал не используется:" << error.text();
    }
}

void MainWindow::applyLayout(QSize screen)
{
    for (const LayoutEntry& entry : startupLayout(screen, CopyrightHeight)) {
        QWidget* widget = entry.objectName == objectName() ? this : findChild<QWidget*>(entry.objectName);
        Q_ASSERT(widget);
        widget->setGeometry(entry.geometry);
    }
    copyright_->setGeometry(0, height() - CopyrightHeight, width(), CopyrightHeight);
    posterView_->show();
    testingFrame_->hide();
    reviewScreen_->hide();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (askingExit_) {
        event->ignore();
        return;
    }
    askingExit_ = true;
    const bool ok = Dialogs::confirmExit(this);
    askingExit_ = false;
    event->setAccepted(ok);
    // The program ends here: a test in progress will not be finished.
    if (ok && journalRecorder_)
        journalRecorder_->abandonTest();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // While the exit box is open the window is already closing in Qt's eyes, and a second request (the window
    // manager's close button, Alt+F4) would be accepted without asking: the box's answer alone decides.
    if (event->type() == QEvent::Close && askingExit_ && watched == windowHandle()) {
        event->ignore();
        return true;
    }
    // Key preview: Esc closes from every screen, before the focused control sees the key.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::onPictureMouseMoved(int x, int y)
{
    guarded(this, [&] { updateHotspotCursor(state_, *this, x, y); });
}

void MainWindow::onPictureMousePressed(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton || state_.screenState.isTesting())
        return;
    guarded(this, [&] {
        handlePageClick(state_, *this, x, y);
        handleGalleryClick(state_, *this, x, y);
    });
}

void MainWindow::setPictureCursor(PictureCursor cursor) { posterView_->setHandCursor(cursor == PictureCursor::Hand); }

void MainWindow::loadPagePicture() { posterView_->loadPagePicture(); }

void MainWindow::requestClose() { close(); }

void MainWindow::loadAddInfo(const QString& contentName) { posterView_->loadAddInfo(contentName); }

void MainWindow::setAddInfoVisible(bool visible) { posterView_->setAddInfoVisible(visible); }

void MainWindow::showTestingStart() { testingFrame_->showStart(); }
