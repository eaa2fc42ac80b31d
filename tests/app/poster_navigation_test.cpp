/*
 * Drives the main window through clicks on its page picture and checks the screen state, the shown
 * picture, panels, cursor and dialogs that result. The fixture writes a minimal content folder,
 * puts dialogs in scripted mode, opens a 1280×768 window and finds the picture widget. Its helpers
 * click at fixed points, read the state and compare one pixel with a page's picture on disk. Tests
 * set the state directly where they need a starting page, and drain Dialogs::takeShown so one
 * case's messages are not counted in the next. The last test uses a copy of the demo folder
 * instead of the fixture.
 */
#include "app/main_window.h"
#include "poster/page_pictures.h"
#include "poster/page_prefetcher.h"
#include "poster/poster_view.h"
#include "rtf/rtf_reader.h"
#include "support/content_fixture.h"
#include "ui/dialogs.h"
#include "ui/image_box.h"
#include "ui/panel.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Points of the page pictures that the navigation tests click.
constexpr QPoint MenuContents{1000, 300};
constexpr QPoint MenuSubPages{1000, 390};
constexpr QPoint MenuClose{1000, 550};
constexpr QPoint ContentsFirstSection{100, 250};
constexpr QPoint ContentsTesting{800, 700};
constexpr QPoint ContentsAddInfo{1100, 700};
constexpr QPoint Home{20, 10};
constexpr QPoint CloseCross{1250, 10};
constexpr QPoint NextArrow{700, 720};
constexpr QPoint Back{640, 720};

// The whole text is compared, so each closing test expects exactly this one message and nothing
// else.
const QString ExitQuestion = QStringLiteral("Подтвердите выход из программы");

// window is declared after folder, so it is destroyed first, while the content folder it read from
// still exists.
class PosterNavigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Content is written before the window is built, because the window is expected to open on
        // page 1 without any dialog.
        folder.writeMinimalContent();
        // In scripted mode dialogs record their text for takeShown instead of waiting for a
        // person; it is set before construction so any startup dialog is recorded too.
        Dialogs::setScripted(true);
        window = std::make_unique<MainWindow>(QSize(1280, 768));
        window->show();
        // A fatal failure in SetUp skips the test body, so no test runs with a null picture.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(Dialogs::takeShown().isEmpty());
        picture = window->findChild<ImageBox*>(QStringLiteral("Im_Pic"));
        ASSERT_TRUE(picture);
    }

    // Records a non-fatal failure naming the widget when the lookup finds nothing, and then
    // returns nullptr.
    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* widget = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    // Coordinates are in the picture widget's own frame, not the window's.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(picture, button, {}, at); }
    ScreenState state() const { return window->state().screenState; }
    // Only the pixel at (10, 10) is compared with the page's file as loadPicture decodes it, so
    // this relies on pages differing at that point.
    bool showsPictureOf(int page) const
    {
        return picture->picture().toImage().pixel(10, 10) == loadPicture(pageBaseName(page)).pixel(10, 10);
    }
    // The mouse is moved first because the cursor follows movement; a click alone leaves it
    // unchanged, as a later test checks.
    Qt::CursorShape cursorAt(QPoint at)
    {
        QTest::mouseMove(picture, at);
        return picture->cursor().shape();
    }
    QString pictureFile(int page) const { return folder.file(pictureFileName(pageBaseName(page))); }

    ContentFolder folder;
    std::unique_ptr<MainWindow> window;
    ImageBox* picture = nullptr;
};

// Each expected page follows from the page the step before left: contents 5 → first section 7 →
// next 8 → Back 5 → Home 1 → sub-pages 2 → Back 1.
TEST_F(PosterNavigation, ClicksChangeThePageAndItsPicture)
{
    struct Step { QPoint at; int page; };
    for (const Step& step : {Step{MenuContents, 5}, Step{ContentsFirstSection, 7}, Step{NextArrow, 8},
                             Step{Back, 5}, Step{Home, 1}, Step{MenuSubPages, 2}, Step{Back, 1}}) {
        click(step.at);
        EXPECT_EQ(state(), ScreenState::page(step.page));
        EXPECT_TRUE(showsPictureOf(step.page)) << step.page;
    }
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

TEST_F(PosterNavigation, HandCursorOnThePictureOnlyAndOnlyOverHotspots)
{
    EXPECT_EQ(cursorAt(MenuContents), Qt::PointingHandCursor);
    EXPECT_EQ(control("PDates_Down")->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt({400, 400}), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(CloseCross), Qt::ArrowCursor);  // page 1 has no close cross

    click(MenuContents);
    EXPECT_EQ(picture->cursor().shape(), Qt::ArrowCursor) << "a click alone does not update the cursor";
    // (1268, 35) lies below the cross point, yet on page 5 it still shows the hand; the closing
    // test clicks it as a close point.
    EXPECT_EQ(cursorAt({1268, 35}), Qt::PointingHandCursor);

    // These states are not pages, so even points that are hotspots on a page must show the arrow.
    for (ScreenState notAPage : {ScreenState(), ScreenState(TestingScreen::Opened),
                                 ScreenState(TestingScreen::Answering), ScreenState(TestingScreen::Review)}) {
        window->state().screenState = notAPage;
        EXPECT_EQ(cursorAt(CloseCross), Qt::ArrowCursor) << notAPage;
        EXPECT_EQ(cursorAt(Home), Qt::ArrowCursor) << notAPage;
    }
}

TEST_F(PosterNavigation, OnlyLeftClicksOutsideTheTestingModuleAct)
{
    // Right and middle clicks on a hotspot must leave page 1 and its picture in place.
    click(MenuContents, Qt::RightButton);
    click(MenuContents, Qt::MiddleButton);
    EXPECT_EQ(state(), ScreenState::page(1));
    EXPECT_TRUE(showsPictureOf(1));

    click(MenuContents);
    // The state is set directly, so the picture of page 5 stays on screen; every hotspot click in
    // any of these states must change neither the state nor the picture.
    for (ScreenState notAPage :
         {ScreenState(), ScreenState(TestingScreen::Opened), ScreenState(TestingScreen::Options),
          ScreenState(TestingScreen::Names), ScreenState(TestingScreen::Answering),
          ScreenState(TestingScreen::Confirmed), ScreenState(TestingScreen::SelfTrainingResults),
          ScreenState(TestingScreen::TestResults), ScreenState(TestingScreen::Review)}) {
        window->state().screenState = notAPage;
        for (QPoint at : {ContentsFirstSection, ContentsTesting, ContentsAddInfo, CloseCross, Home})
            click(at);
        EXPECT_EQ(state(), notAPage);
        EXPECT_TRUE(showsPictureOf(5)) << notAPage;
    }
    EXPECT_TRUE(control("P_AddInfo")->isHidden());
    EXPECT_TRUE(Dialogs::takeShown().isEmpty()) << "no confirmation, no error";
}

TEST_F(PosterNavigation, TestingHotspotOpensTheModuleOnItsStartPanel)
{
    click(MenuContents);
    // Shown by hand, so the test proves that opening the module hides it again.
    control("POptions")->show();  // left over from an earlier run
    click(ContentsTesting);

    EXPECT_EQ(state(), TestingScreen::Opened);
    EXPECT_TRUE(showsPictureOf(5));
    for (const char* shown : {"PTest_Down", "P_TestExit", "PStart"})
        EXPECT_TRUE(control(shown)->isVisible()) << shown;
    for (const char* hidden : {"PTestProc_Down", "POptions", "PName", "PResult_EducationDown", "PResult_TestDown"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
}

TEST_F(PosterNavigation, AddInfoHotspotShowsPage57WithTheDocument)
{
    // Written before the click because the document is read on each click of the hotspot, as the
    // unreadable cases show.
    folder.write(QStringLiteral("AddInfo\\AddInfo.rtf"),
                 "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Safety rules in brief.\\par}");
    click(MenuContents);
    // Earlier text in the editor must be replaced by the document, not kept beside it.
    control<QTextEdit>("RichEdit_AddInfo")->setPlainText(QStringLiteral("typed earlier"));
    click(ContentsAddInfo);

    EXPECT_EQ(state(), ScreenState::page(57));
    EXPECT_TRUE(showsPictureOf(57));
    EXPECT_TRUE(control("P_AddInfo")->isVisible());
    const QString text = control<QTextEdit>("RichEdit_AddInfo")->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Safety rules in brief."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("typed earlier")));
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());

    // Back from 57 returns to the contents page and hides the panel.
    click(Back);
    EXPECT_EQ(state(), ScreenState::page(5));
    EXPECT_TRUE(showsPictureOf(5));
    EXPECT_TRUE(control("P_AddInfo")->isHidden());
}

TEST_F(PosterNavigation, TheAddInfoPanelOpensAtTheTopOfItsDocumentEveryTime)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
    // 200 paragraphs make the document taller than the panel, so the scroll bar has a range.
    for (int paragraph = 1; paragraph <= 200; ++paragraph)
        rtf += "Paragraph " + QByteArray::number(paragraph) + "\\par ";
    folder.write(QStringLiteral("AddInfo\\AddInfo.rtf"), rtf + "}");
    auto* text = control<QTextEdit>("RichEdit_AddInfo");
    QScrollBar* bar = text->verticalScrollBar();
    // What a person reads first: the paragraph at the top of the panel.
    auto topParagraph = [&] { return text->cursorForPosition(QPoint(20, 10)).block().text().toStdString(); };

    click(MenuContents);
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        click(ContentsAddInfo);
        // Lets layout run, so the scroll range and the position of the top paragraph are current
        // before they are read.
        QCoreApplication::processEvents();
        ASSERT_TRUE(control("P_AddInfo")->isVisible());
        EXPECT_GT(bar->maximum(), 0) << "the document must be long enough to scroll";
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(topParagraph(), "Paragraph 1");

        // Scrolling to the end before leaving checks that the next opening resets the position
        // rather than keeping it.
        bar->setValue(bar->maximum());   // read to the end, then leave
        EXPECT_NE(topParagraph(), "Paragraph 1");
        click(Back);
        ASSERT_EQ(state(), ScreenState::page(5));
    }
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

TEST_F(PosterNavigation, UnreadableAddInfoLeavesPage57WithoutThePanel)
{
    // sparseSize above zero grows the file to that size; reason is matched inside the dialog text
    // and is empty for the first two cases, where contains with an empty string always succeeds.
    struct Case { const char* what; std::optional<QByteArray> content; qint64 sparseSize = 0; const char* reason = ""; };
    // The document above the limit is a sparse file: refused by its size, it is never read.
    for (const Case& c : {Case{"missing", std::nullopt}, Case{"not RTF", QByteArray("plain words, no document")},
                          Case{"above the limit", QByteArray(), MaxRtfDocumentSize + 1,
                               "файл в 52428801 байт больше допустимых 50 МБ (52428800 байт)"}}) {
        // Each case starts without the file; the "missing" case relies on this.
        QFile::remove(folder.file(QStringLiteral("AddInfo\\AddInfo.rtf")));
        if (c.content)
            folder.write(QStringLiteral("AddInfo\\AddInfo.rtf"), *c.content);
        // resize only extends the empty file, so a file of MaxRtfDocumentSize + 1 bytes is made
        // without writing that much data.
        if (c.sparseSize > 0) {
            QFile file(folder.file(QStringLiteral("AddInfo\\AddInfo.rtf")));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(c.sparseSize)) << c.what;
        }
        // Set directly so every case clicks from the contents page, whatever the case before left.
        window->state().screenState = ScreenState::page(5);
        click(ContentsAddInfo);

        EXPECT_EQ(state(), ScreenState::page(57)) << c.what;
        EXPECT_TRUE(showsPictureOf(57)) << c.what;
        EXPECT_TRUE(control("P_AddInfo")->isHidden()) << c.what;
        const QStringList shown = Dialogs::takeShown();
        // Exactly one dialog per case, naming the file, and for the size case also the expected
        // reason.
        ASSERT_EQ(shown.size(), 1) << c.what;
        EXPECT_TRUE(shown[0].contains(QStringLiteral("AddInfo.rtf"))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.reason))) << shown[0].toStdString();

        click(Back);
        EXPECT_EQ(state(), ScreenState::page(5)) << c.what;
        EXPECT_TRUE(showsPictureOf(5)) << c.what;
    }
}

TEST_F(PosterNavigation, UnreadablePagePictureKeepsTheOldPictureUnderTheNewState)
{
    struct Case { const char* what; std::optional<QByteArray> content; };
    for (const Case& c : {Case{"missing", std::nullopt}, Case{"not a picture", QByteArray("no picture here")}}) {
        window->state().screenState = ScreenState::page(5);
        // Loads page 5's picture first, so the check that the old picture stays has a known
        // baseline.
        window->posterView()->loadPagePicture();
        QFile::remove(pictureFile(7));
        if (c.content)
            folder.write(pictureFileName(pageBaseName(7)), *c.content);
        click(ContentsFirstSection);

        EXPECT_EQ(state(), ScreenState::page(7)) << c.what;
        EXPECT_TRUE(showsPictureOf(5)) << c.what;
        const QStringList shown = Dialogs::takeShown();
        ASSERT_EQ(shown.size(), 1) << c.what;
        // Only a prefix of the path is checked, without an extension.
        EXPECT_TRUE(shown[0].contains(QStringLiteral("Pictures/Page3/3."))) << shown[0].toStdString();
    }
}

TEST_F(PosterNavigation, APageDecodedAheadIsReadAnewFromDiskOnItsChange)
{
    const QColor changed(12, 34, 56);
    struct Case { const char* what; bool deleted; };
    // A reference to the window's own prefetcher, which decodes neighbouring pages in the
    // background.
    PagePrefetcher& prefetcher = window->posterView()->pagePrefetcher();
    for (const Case& c : {Case{"changed", false}, Case{"deleted", true}}) {
        // Not while the worker reads it: a half-written file is a failed read, tried again only on the next change.
        prefetcher.waitUntilIdle();
        // Restores page 7's picture, since the previous case changed or deleted it.
        folder.writePicture(pageBaseName(7), solidPicture(pageColor(7), MinimalPictureSize));
        window->state().screenState = ScreenState::page(5);
        window->posterView()->loadPagePicture();
        // The worker starts once the first page is painted.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            prefetcher.waitUntilIdle();
            return prefetcher.readyPages() == PagePrefetcher::neighbourPages(5);
        })) << c.what;
        // The change comes after page 7 was decoded ahead, so only a fresh read from disk can show
        // it.
        if (c.deleted)
            ASSERT_TRUE(QFile::remove(pictureFile(7)));
        else
            folder.writePicture(pageBaseName(7), solidPicture(changed, MinimalPictureSize));
        click(ContentsFirstSection);

        EXPECT_EQ(state(), ScreenState::page(7)) << c.what;
        const QStringList shown = Dialogs::takeShown();
        if (c.deleted) {
            EXPECT_TRUE(showsPictureOf(5)) << c.what;
            ASSERT_EQ(shown.size(), 1) << c.what;
            EXPECT_TRUE(shown[0].contains(QStringLiteral("Pictures/Page3/3."))) << shown[0].toStdString();
        } else {
            // The new colour with no dialog shows that the copy decoded ahead was not used.
            EXPECT_EQ(picture->picture().toImage().pixel(10, 10), changed.rgb()) << c.what;
            EXPECT_TRUE(shown.isEmpty()) << c.what;
        }
    }
}

TEST_F(PosterNavigation, ClosingHotspotsAskAndCancelKeepsThePage)
{
    struct Case { int page; QPoint at; };
    // Menu close on page 1, the cross on pages 5 and 30, and the point below the cross on page 5.
    for (const Case& c : {Case{1, MenuClose}, Case{5, CloseCross}, Case{5, {1268, 35}}, Case{30, CloseCross}}) {
        window->state().screenState = ScreenState::page(c.page);
        window->posterView()->loadPagePicture();
        // Queues a "no" answer for the next confirmation, so the click must ask and then keep the
        // page and the window.
        Dialogs::enqueueConfirm(false);
        click(c.at);
        EXPECT_EQ(Dialogs::takeShown(), QStringList{ExitQuestion}) << c.page;
        EXPECT_EQ(state(), ScreenState::page(c.page));
        EXPECT_TRUE(showsPictureOf(c.page)) << c.page;
        EXPECT_TRUE(window->isVisible()) << c.page;
    }

    // Beside the cross, where only the hand shows, nothing is asked.
    click({1266, 10});
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());

    // With "yes" queued, the same question is asked and the window is hidden.
    Dialogs::enqueueConfirm(true);
    click(CloseCross);
    EXPECT_EQ(Dialogs::takeShown(), QStringList{ExitQuestion});
    EXPECT_FALSE(window->isVisible());
}

TEST(DemoNavigation, ContentsPageOpensTheDeliveredAdditionalInformation)
{
    // DemoFolder must already hold built demo content; the test stops here otherwise.
    ASSERT_TRUE(QDir(DemoFolder).exists()) << "run `make demo` first";
    const ContentFolder demo;
    demo.copyFrom(DemoFolder);
    // No fixture here, so scripted dialogs are switched on by hand before the window is built.
    Dialogs::setScripted(true);
    {
        // The block ends the window's life before the test returns, while demo, declared earlier,
        // still exists.
        MainWindow window({1280, 768});
        auto* picture = window.findChild<ImageBox*>(QStringLiteral("Im_Pic"));
        QTest::mouseClick(picture, Qt::LeftButton, {}, MenuContents);
        QTest::mouseClick(picture, Qt::LeftButton, {}, ContentsAddInfo);
        EXPECT_TRUE(Dialogs::takeShown().isEmpty());
        EXPECT_EQ(window.state().screenState, ScreenState::page(57));
        EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("P_AddInfo"))->isHidden());
        // The panel must hold text from the delivered document, not only blank space.
        EXPECT_FALSE(window.findChild<QTextEdit*>(QStringLiteral("RichEdit_AddInfo"))->toPlainText().trimmed().isEmpty());
    }
}

} // namespace
