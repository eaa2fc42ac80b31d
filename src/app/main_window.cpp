#include "app/main_window.h"

#include "app/layout.h"
#include "core/built_in_settings.h"
#include "core/random_source.h"
#include "poster/page_pictures.h"
#include "poster/poster_view.h"
#include "results/print_params.h"
#include "results/results_panels.h"
#include "results/review_screen.h"
#include "results/save_protocol.h"
#include "results/test_review.h"
#include "testing/question_screen.h"
#include "testing/start_panel.h"
#include "testing/testing_flow.h"
#include "testing/testing_frame.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/image_box.h"
#include "ui/speed_button.h"
#include "ui/ui_fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {
constexpr int CopyrightHeight = 20;
} // namespace

TFPoster_Main::TFPoster_Main(QSize screen)
    // The shared generator is seeded from the time of day here, on its first use.
    : QWidget(nullptr, Qt::FramelessWindowHint), session_(state_, record_, RandomSource::shared())
{
    setObjectName(QStringLiteral("FPoster_Main"));
    setWindowTitle(QStringLiteral("Интерактивный плакат от Тавелина"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Colors::Black);
    setPalette(p);

    PDates_Down = new PosterView(this, state_);

    P_CopyRight = new Panel(this, QStringLiteral("P_CopyRight"));
    P_CopyRight->setColor(Colors::Silver);
    P_CopyRight->setLoweredBevel(1);
    P_CopyRight->setFont(uiFont(FontFace::Arial, 13));
    P_CopyRight->setCaption(OwnerNotice);

    PTest_Down = new TestingFrame(this);

    P_Test_RichEdit = new Panel(this, QStringLiteral("P_Test_RichEdit"));
    RichEdit_Test = new QTextEdit(P_Test_RichEdit);
    RichEdit_Test->setObjectName(QStringLiteral("RichEdit_Test"));
    P_Test_RichEdit->hide();

    selfTrainingResults_ = new SelfTrainingResultsPanel(PTest_Down);
    testResults_ = new TestResultsPanel(PTest_Down);
    PTest_Down->setResultsPanels(selfTrainingResults_, testResults_);

    P_TestShow_Down = new ReviewScreen(this);
    review_ = new TestReview(*P_TestShow_Down, state_, record_, {}, this);

    TimerTest_100 = new QTimer(this);
    TimerTest_100->setObjectName(QStringLiteral("TimerTest_100"));
    TimerTest_100->setInterval(100);
    TimerTest_1000 = new QTimer(this);
    TimerTest_1000->setObjectName(QStringLiteral("TimerTest_1000"));
    TimerTest_1000->setInterval(1000);

    questionScreen_ = new QuestionScreen(*PTest_Down->answeringArea(), session_, this);
    testingFlow_ = new TestingFlow(*PTest_Down, session_, *questionScreen_, [this] { loadPagePicture(); }, this);
    connect(TimerTest_100, &QTimer::timeout, testingFlow_, &TestingFlow::TimerTest_100Timer);
    connect(TimerTest_1000, &QTimer::timeout, testingFlow_, &TestingFlow::TimerTest_1000Timer);
    connectResults();

    connect(PDates_Down->picture(), &ImageBox::mouseMoved, this, &TFPoster_Main::Im_PicMouseMove);
    connect(PDates_Down->picture(), &ImageBox::mouseDown, this, &TFPoster_Main::Im_PicMouseDown);
    qApp->installEventFilter(this);

    guarded(nullptr, [&] { startUp(screen); });
    TimerTest_100->start();
    TimerTest_1000->start();
}

TFPoster_Main::~TFPoster_Main() { qApp->removeEventFilter(this); }

void TFPoster_Main::connectResults()
{
    const auto sectionName = [this] { return session_.base.file.source().sectionName; };
    connect(testingFlow_, &TestingFlow::selfTrainingFinished, this, [this, sectionName](const RunSummary& summary) {
        guarded(this, [&] { selfTrainingResults_->showSelfTrainingResults(record_, sectionName(), summary); });
    });
    connect(testingFlow_, &TestingFlow::testFinished, this, [this, sectionName](const RunSummary& summary) {
        guarded(this, [&] { testResults_->showTestResults(record_, sectionName(), summary); });
    });
    connect(selfTrainingResults_, &ResultsPanel::continuePressed, testingFlow_,
            &TestingFlow::onSelfTrainingContinuePressed);
    connect(selfTrainingResults_, &ResultsPanel::exitPressed, testingFlow_, &TestingFlow::onSelfTrainingExitPressed);
    connect(testResults_, &ResultsPanel::continuePressed, testingFlow_, &TestingFlow::onTestContinuePressed);
    connect(testResults_, &ResultsPanel::exitPressed, testingFlow_, &TestingFlow::onTestExitPressed);
    connect(testResults_, &TestResultsPanel::saveClicked, this,
            [this] { guarded(this, [&] { saveProtocol(this, record_, state_); }); });
    connect(testResults_, &TestResultsPanel::reviewPressed, review_, &TestReview::SB_Test_ShowMouseDown);
}

void TFPoster_Main::startUp(QSize screen)
{
    applyLayout(screen);
    // Without its question base the testing module refuses to start, but the poster must still show.
    guarded(nullptr, [&] { session_.base.questionCount = session_.base.countQuestions(); });
    PDates_Down->addInfoText()->clear();
    PDates_Down->addInfoPanel()->hide();
    state_.screenState = ScreenState::page(FirstPage);
    PDates_Down->loadPagePicture();
    PTest_Down->background()->setPicture(QPixmap::fromImage(loadPicture(TestBackgroundBaseName)));
    P_TestShow_Down->background()->setPicture(PTest_Down->background()->picture());
    loadPrintParams(this, record_);
    state_.startFolder = QDir::currentPath();
    P_CopyRight->setCaption(QStringLiteral("© ") + P_CopyRight->caption());
}

void TFPoster_Main::applyLayout(QSize screen)
{
    for (const LayoutEntry& entry : startupLayout(screen, CopyrightHeight)) {
        QWidget* widget = entry.objectName == objectName() ? this : findChild<QWidget*>(entry.objectName);
        Q_ASSERT(widget);
        widget->setGeometry(entry.geometry);
    }
    P_CopyRight->setGeometry(0, height() - CopyrightHeight, width(), CopyrightHeight);
    PDates_Down->show();
    PTest_Down->hide();
    P_TestShow_Down->hide();
}

void TFPoster_Main::closeEvent(QCloseEvent* event)
{
    if (askingExit_) {
        event->ignore();
        return;
    }
    askingExit_ = true;
    const bool ok = Dialogs::confirmExit(this);
    askingExit_ = false;
    event->setAccepted(ok);
}

bool TFPoster_Main::eventFilter(QObject* watched, QEvent* event)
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

void TFPoster_Main::Im_PicMouseMove(int x, int y)
{
    guarded(this, [&] { updateHotspotCursor(state_, *this, x, y); });
}

void TFPoster_Main::Im_PicMouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton || state_.screenState.isTesting())
        return;
    guarded(this, [&] {
        handlePageClick(state_, *this, x, y);
        handleGalleryClick(state_, *this, x, y);
    });
}

void TFPoster_Main::setPictureCursor(PictureCursor cursor)
{
    PDates_Down->picture()->setCursor(cursor == PictureCursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFPoster_Main::loadPagePicture() { PDates_Down->loadPagePicture(); }

void TFPoster_Main::requestClose() { close(); }

void TFPoster_Main::loadAddInfo(const QString& contentName) { PDates_Down->loadAddInfo(contentName); }

void TFPoster_Main::setAddInfoVisible(bool visible) { PDates_Down->addInfoPanel()->setVisible(visible); }

void TFPoster_Main::showTestingStart()
{
    PTest_Down->show();
    PTest_Down->exitCross()->show();
    PTest_Down->hideTestPanels();
    PTest_Down->startPanel()->show();
}
