/*
 * Drives MainWindow on a scratch content folder in two ways. In one, Dialogs is scripted, so boxes
 * are only recorded and are answered from a queue. In the other, real modal Qt boxes are answered
 * from a timer by ModalPlayer. The scripted tests check the start-up screen, the panels' places, a
 * missing first picture and the Esc confirmation. The real-box tests check that the open exit box
 * alone decides whether the window closes, and the language of the exit, save and replace boxes.
 * The last two tests start from the demo content, one in process and one as a separate program.
 */
#include "app/main_window.h"
#include "app/qt_translation.h"
#include "core/built_in_settings.h"
#include "poster/page_pictures.h"
#include "poster/poster_view.h"
#include "support/content_fixture.h"
#include "ui/dialogs.h"
#include "ui/image_box.h"
#include "ui/panel.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Compared against pageColor, a single pixel at (10, 10) tells which page's picture is shown.
QRgb pixelOf(const ImageBox* image) { return image->picture().toImage().pixel(10, 10); }

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts on freshly written minimal content with boxes scripted, so their texts
        // go to takeShown and their answers come from what was enqueued.
        folder.writeMinimalContent();
        Dialogs::setScripted(true);
    }

    ContentFolder folder;
};

TEST_F(MainWindowTest, StartsOnPageOneWithTheTestingModuleHidden)
{
    MainWindow window({1920, 1080});
    // Start-up on complete content shows no box at all.
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
    EXPECT_EQ(window.state().screenState, ScreenState::page(1));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Интерактивный плакат от Тавелина"));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.geometry(), QRect(0, 0, 1920, 1080));

    const auto* picture = window.findChild<ImageBox*>(QStringLiteral("Im_Pic"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->picture().size(), MinimalPictureSize);
    EXPECT_EQ(pixelOf(picture), pageColor(1).rgb());

    // Only the poster area is up at start: the testing module, its review and the extra-info panel
    // stay hidden.
    for (const char* hidden : {"PTest_Down", "P_TestShow_Down", "P_AddInfo", "P_Test_RichEdit"})
        EXPECT_TRUE(window.findChild<QWidget*>(QLatin1String(hidden))->isHidden()) << hidden;
    // The results panels are inner screens of the testing module's frame, hidden with the others.
    for (const char* results : {"PResult_EducationDown", "PResult_TestDown"}) {
        const auto* panel = window.findChild<QWidget*>(QLatin1String(results));
        ASSERT_TRUE(panel) << results;
        EXPECT_EQ(panel->parentWidget()->objectName(), QStringLiteral("PTest_Down")) << results;
        EXPECT_TRUE(panel->isHidden()) << results;
    }
    const auto* testBackground = window.findChild<ImageBox*>(QStringLiteral("Im_Test_BackGround"));
    const auto* reviewBackground = window.findChild<ImageBox*>(QStringLiteral("Im_ShowTest_BackGround"));
    EXPECT_FALSE(testBackground->picture().isNull());
    // The answering and review screens share one background picture.
    EXPECT_EQ(testBackground->picture().toImage(), reviewBackground->picture().toImage());

    const auto* copyright = window.findChild<Panel*>(QStringLiteral("P_CopyRight"));
    EXPECT_EQ(copyright->caption(), QStringLiteral("© ") + OwnerNotice) << "the built-in notice, \"© \" once";
    if (!POSTER_OWNER_NOTICE_GIVEN) {
        EXPECT_EQ(OwnerNotice, QStringLiteral("Учебный центр. Интерактивный плакат «%1»").arg(SectionName));
    }
    EXPECT_EQ(copyright->geometry(), QRect(0, 1060, 1920, 20));
    // The folder current at start is remembered as the start folder.
    EXPECT_EQ(window.state().startFolder, QDir::currentPath());
}

TEST_F(MainWindowTest, PanelsTakeTheirStartupPlaces)
{
    MainWindow window({1366, 768});
    for (const char* area : {"PDates_Down", "PTest_Down", "P_TestShow_Down"})
        EXPECT_EQ(window.findChild<QWidget*>(QLatin1String(area))->geometry(), QRect(43, 0, 1280, 748)) << area;
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("PStart"))->geometry(), QRect(440, 626, 400, 97));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("P_AddInfo"))->geometry(), QRect(140, 180, 1000, 500));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("EFocus"))->size(), QSize(1, 1));
}

TEST_F(MainWindowTest, MissingFirstPageIsReportedAndTheWindowOpensAllTheSame)
{
    // With page 1's picture gone, exactly one box names the missing file by its base path. The
    // window still starts on page 1, with an empty picture and a caption without the ©.
    QFile::remove(folder.file(pictureFileName(pageBaseName(1))));
    MainWindow window({1280, 1024});
    const QStringList shown = Dialogs::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Pictures/Page1/1."))) << shown[0].toStdString();
    EXPECT_EQ(window.state().screenState, ScreenState::page(1));
    EXPECT_TRUE(window.findChild<ImageBox*>(QStringLiteral("Im_Pic"))->picture().isNull());
    EXPECT_FALSE(window.findChild<Panel*>(QStringLiteral("P_CopyRight"))->caption().startsWith(QStringLiteral("©")));
}

TEST_F(MainWindowTest, EscapeAsksAndCancelKeepsEverything)
{
    MainWindow window({1280, 1024});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.state().screenState = TestingScreen::Answering;   // a test under way: Esc still asks
    auto* focusBox = window.findChild<QLineEdit*>(QStringLiteral("EFocus"));

    // The queued false answers the exit question with Cancel, so the window stays up and the test
    // screen is left alone; a key other than Esc then asks nothing.
    Dialogs::enqueueConfirm(false);
    QTest::keyClick(focusBox, Qt::Key_Escape);
    EXPECT_EQ(Dialogs::takeShown(), QStringList{QStringLiteral("Подтвердите выход из программы")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.state().screenState, TestingScreen::Answering);

    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());

    // A queued true confirms the exit, and the window hides.
    Dialogs::enqueueConfirm(true);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(Dialogs::takeShown().size(), 1);
    EXPECT_FALSE(window.isVisible());
}

// ---- The real boxes, answered from a timer while they are modal ------------------------------------------------

// Plays the user in front of real modal dialogs: `onFirst` gets the first one that opens and must close it; any
// later one is counted and rejected, so a fault cannot hang the test.
class ModalPlayer {
public:
    // Polls every 10 ms. A QTimer also fires inside the nested event loop of a modal exec(), which
    // is how the dialog gets answered while the code under test waits in it.
    explicit ModalPlayer(std::function<void(QDialog&)> onFirst) : onFirst_(std::move(onFirst))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    int opened() const { return opened_; }

private:
    void look()
    {
        // Only a visible modal dialog not handled yet is taken. current_ is a QPointer, so a
        // dialog deleted after closing cannot be mistaken for a new one.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == current_ || !dialog->isVisible())
            return;
        current_ = dialog;
        if (++opened_ == 1)
            onFirst_(*dialog);
        // Rejects whatever onFirst_ left open, and every later dialog, so opened_ counts them
        // while none stays modal.
        if (current_ && current_->isVisible())
            current_->reject();
    }

    std::function<void(QDialog&)> onFirst_;
    QTimer timer_;
    QPointer<QDialog> current_;
    int opened_ = 0;
};

// Qt's Russian texts installed for the length of a test, as the program installs them at start; absent when the
// translation is not installed on this machine.
class QtRussian {
public:
    // installQtRussianTranslation may give null; the destructor then has nothing to remove.
    QtRussian() : translator_(installQtRussianTranslation()) {}
    ~QtRussian()
    {
        if (translator_) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
        }
    }
    QtRussian(const QtRussian&) = delete;
    QtRussian& operator=(const QtRussian&) = delete;
    bool installed() const { return translator_ != nullptr; }

private:
    QTranslator* translator_;
};

class RealBoxTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // These tests use real Qt boxes; TearDown turns scripting back on for the tests that
        // follow.
        Dialogs::setScripted(false);
    }
    void TearDown() override { Dialogs::setScripted(true); }
};

enum class SecondRequest { None, SystemClose, CloseCall };

struct ExitCase {
    const char* name;
    SecondRequest second;   // a close request that arrives while the box is open
    Qt::Key answer;         // then the key pressed in the box
    // Whether the window must be hidden afterwards.
    bool closes;
};

// Names each row in gtest's output by its case name.
void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ExitBoxTest : public RealBoxTest, public ::testing::WithParamInterface<ExitCase> {};

// Esc opens the exit box. While it is open, a second close request arrives, either as a raw
// QCloseEvent to the window handle or through close(). The box must stay the active modal and the
// window must stay up with its platform window. Only the key pressed in the box decides the
// outcome: Return closes and Escape keeps the window, with no second box following.
TEST_P(ExitBoxTest, TheOpenBoxAloneDecides)
{
    const ExitCase& c = GetParam();
    MainWindow window({1280, 1024});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    bool sawBox = false;
    ModalPlayer player([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_TRUE(box);
        sawBox = true;
        switch (c.second) {
        case SecondRequest::None:
            break;
        case SecondRequest::SystemClose: {
            // What the window manager's close button and Alt+F4 deliver to the window.
            QCloseEvent close;
            QCoreApplication::sendEvent(window.windowHandle(), &close);
            break;
        }
        case SecondRequest::CloseCall:   // the close hotspots and Esc
            window.close();
            break;
        }
        // Lets any queued reaction to the extra request run before checking that nothing replaced
        // or dismissed the box.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), box) << "the box is still the one asking";
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.windowHandle() && window.windowHandle()->handle()) << "the window was taken down";
        QTest::keyClick(box, c.answer);
    });
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::qWait(50);   // a second box, had the extra request queued one, would be up by now

    EXPECT_TRUE(sawBox);
    EXPECT_EQ(player.opened(), 1);
    EXPECT_EQ(window.isVisible(), !c.closes);
    // In every case the screen state stays page 1.
    EXPECT_EQ(window.state().screenState, ScreenState::page(1));
}

const ExitCase ExitCases[] = {
    {"EnterConfirms", SecondRequest::None, Qt::Key_Return, true},
    {"EscCancels", SecondRequest::None, Qt::Key_Escape, false},
    {"SystemCloseWhileAskingThenEsc", SecondRequest::SystemClose, Qt::Key_Escape, false},
    {"SystemCloseWhileAskingThenEnter", SecondRequest::SystemClose, Qt::Key_Return, true},
    {"CloseCallWhileAskingThenEsc", SecondRequest::CloseCall, Qt::Key_Escape, false},
    {"CloseCallWhileAskingThenEnter", SecondRequest::CloseCall, Qt::Key_Return, true},
};
// The row names become the test names, so each must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(Requests, ExitBoxTest, ::testing::ValuesIn(ExitCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The exit box keeps its English title and button texts with Qt's Russian translation loaded where
// installed, and Ok is its default button. close() alone raises the box, and rejecting it leaves
// the window shown.
TEST_F(RealBoxTest, TheExitBoxKeepsItsOwnTextsWithQtsRussianLoaded)
{
    const QtRussian russian;
    MainWindow window({1280, 1024});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ModalPlayer player([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
        EXPECT_EQ(box->text(), QStringLiteral("Подтвердите выход из программы"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        const QList<QAbstractButton*> buttons = box->buttons();
        ASSERT_EQ(buttons.size(), 2);
        ASSERT_TRUE(box->button(QMessageBox::Ok) && box->button(QMessageBox::Cancel));
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
        box->reject();
    });
    window.close();
    EXPECT_EQ(player.opened(), 1);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(RealBoxTest, TheSaveDialogSpeaksRussian)
{
    const QtRussian russian;
    // Skipped rather than failed where the translation files are absent.
    if (!russian.installed()) {
        GTEST_SKIP() << "Qt's Russian translation is not installed in "
                     << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
                     << " (Debian package qt6-translations-l10n)";
    }
    QStringList texts;
    // Collects the three labels and every button of Qt's own file dialog, then cancels it, so
    // saveFileName returns an empty name.
    ModalPlayer player([&](QDialog& dialog) {
        for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (auto* widget = dialog.findChild<QLabel*>(QLatin1String(label)))
                texts << widget->text();
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            for (QAbstractButton* button : buttons->buttons())
                texts << button->text();
        dialog.reject();
    });
    EXPECT_TRUE(Dialogs::saveFileName(nullptr, folder.path(), QStringLiteral("ИвановИП"), QStringLiteral("*.rtf"))
                    .isEmpty());
    ASSERT_EQ(player.opened(), 1);
    // Five texts, three labels and two buttons; each needs a Cyrillic letter and no Latin one.
    ASSERT_EQ(texts.size(), 5) << texts.join(QLatin1Char('|')).toStdString();
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    const QRegularExpression cyrillic(QStringLiteral("[А-Яа-я]"));
    for (const QString& text : texts)
        EXPECT_TRUE(text.contains(cyrillic) && !text.contains(latin)) << text.toStdString();
}

// Enter and Esc on the replace question both keep the file, and only a click on Заменить returns
// true. Each case gets its own player, so opened() counts that case's box alone. The question
// names the file without its folder.
TEST_F(RealBoxTest, TheReplaceQuestionIsRussianAndOnlyADeliberateClickReplaces)
{
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        bool replaces;
    };
    const Case cases[] = {
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"Заменить", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, true},
        {"Отмена", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalPlayer player([&](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), QStringLiteral("Файл «ИвановИП.rtf» уже существует.\nЗаменить его?"));
            EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("Заменить"));
            EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
            c.answer(*box);
        });
        EXPECT_EQ(Dialogs::confirmReplace(nullptr, folder.file(QStringLiteral("Result/ИвановИП.rtf"))), c.replaces);
        EXPECT_EQ(player.opened(), 1);
    }
}

TEST(DemoContent, ProgramStartsOnPageOneOfTheDemo)
{
    // Needs the demo content built beforehand. Start-up on it shows no box and a first-page
    // picture of 1280x748, the poster area's size.
    ASSERT_TRUE(QDir(DemoFolder).exists()) << "run `make demo` first";
    const ContentFolder demo;
    demo.copyFrom(DemoFolder);
    Dialogs::setScripted(true);
    MainWindow window({1920, 1080});
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
    EXPECT_EQ(window.findChild<ImageBox*>(QStringLiteral("Im_Pic"))->picture().size(), QSize(1280, 748));
}

TEST(DemoContent, TheProgramItselfStartsAndKeepsRunning)
{
    ASSERT_TRUE(QDir(DemoFolder).exists()) << "run `make demo` first";
    const ContentFolder demo;
    demo.copyFrom(DemoFolder);
    QProcess poster;
    poster.setWorkingDirectory(demo.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    poster.setProcessEnvironment(environment);
    poster.start(QStringLiteral(POSTER_BIN_DIR "/poster"), {});
    ASSERT_TRUE(poster.waitForStarted(5000));
    // Still running after 1.5 s counts as success; an early end prints the program's standard
    // error.
    EXPECT_FALSE(poster.waitForFinished(1500)) << "the program ended by itself: " << poster.readAllStandardError().toStdString();
    // Kill and wait, so no process outlives the test.
    poster.kill();
    poster.waitForFinished(5000);
}

} // namespace
