#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/widgets/image_box.h"
#include "app/widgets/panel.h"
#include "built_in_settings.h"
#include "poster/page_pictures.h"
#include "poster/poster_view.h"
#include "support/content_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QRgb pixelOf(const ImageBox* image) { return image->picture().toImage().pixel(10, 10); }

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeMinimalContent();
        Dialogs::setScripted(true);
    }

    ContentFolder folder;
};

TEST_F(MainWindowTest, StartsOnPageOneWithTheTestingModuleHidden)
{
    TFPoster_Main window({1920, 1080});
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
    EXPECT_EQ(window.state().ScreenState, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Интерактивный плакат от Тавелина"));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.geometry(), QRect(0, 0, 1920, 1080));

    const auto* picture = window.findChild<ImageBox*>(QStringLiteral("Im_Pic"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->picture().size(), MinimalPictureSize);
    EXPECT_EQ(pixelOf(picture), pageColor(1).rgb());

    for (const char* hidden : {"PTest_Down", "P_TestShow_Down", "P_AddInfo", "P_Test_RichEdit"})
        EXPECT_TRUE(window.findChild<QWidget*>(QLatin1String(hidden))->isHidden()) << hidden;
    const auto* testBackground = window.findChild<ImageBox*>(QStringLiteral("Im_Test_BackGround"));
    const auto* reviewBackground = window.findChild<ImageBox*>(QStringLiteral("Im_ShowTest_BackGround"));
    EXPECT_FALSE(testBackground->picture().isNull());
    EXPECT_EQ(testBackground->picture().toImage(), reviewBackground->picture().toImage());

    const auto* copyright = window.findChild<Panel*>(QStringLiteral("P_CopyRight"));
    EXPECT_EQ(copyright->caption(), QStringLiteral("© ") + OwnerNotice) << "the built-in notice, \"© \" once";
    if (!POSTER_OWNER_NOTICE_GIVEN) {
        EXPECT_EQ(OwnerNotice, QStringLiteral("Учебный центр. Интерактивный плакат «%1»").arg(SectionName));
    }
    EXPECT_EQ(copyright->geometry(), QRect(0, 1060, 1920, 20));
    EXPECT_EQ(window.state().StartFolder, QDir::currentPath());
}

TEST_F(MainWindowTest, PanelsTakeTheirStartupPlaces)
{
    TFPoster_Main window({1366, 768});
    for (const char* area : {"PDates_Down", "PTest_Down", "P_TestShow_Down"})
        EXPECT_EQ(window.findChild<QWidget*>(QLatin1String(area))->geometry(), QRect(43, 0, 1280, 748)) << area;
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("PStart"))->geometry(), QRect(440, 626, 400, 97));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("P_AddInfo"))->geometry(), QRect(140, 180, 1000, 500));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("EFocus"))->size(), QSize(1, 1));
}

TEST_F(MainWindowTest, MissingFirstPageIsReportedAndTheWindowOpensAllTheSame)
{
    QFile::remove(folder.file(pictureFileName(pageBaseName(1))));
    TFPoster_Main window({1280, 1024});
    const QStringList shown = Dialogs::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Pictures/Page1/1."))) << shown[0].toStdString();
    EXPECT_EQ(window.state().ScreenState, 1);
    EXPECT_TRUE(window.findChild<ImageBox*>(QStringLiteral("Im_Pic"))->picture().isNull());
    EXPECT_FALSE(window.findChild<Panel*>(QStringLiteral("P_CopyRight"))->caption().startsWith(QStringLiteral("©")));
}

TEST_F(MainWindowTest, EscapeAsksAndCancelKeepsEverything)
{
    TFPoster_Main window({1280, 1024});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.state().ScreenState = 61;   // a test under way: Esc still asks
    auto* focusBox = window.findChild<QLineEdit*>(QStringLiteral("EFocus"));

    Dialogs::enqueueConfirm(false);
    QTest::keyClick(focusBox, Qt::Key_Escape);
    EXPECT_EQ(Dialogs::takeShown(), QStringList{QStringLiteral("Подтвердите выход из программы")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.state().ScreenState, 61);

    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());

    Dialogs::enqueueConfirm(true);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(Dialogs::takeShown().size(), 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(DemoContent, ProgramStartsOnPageOneOfTheDemo)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(POSTER_DEMO_DIR))) << "run `make demo` first";
    Dialogs::setScripted(true);
    {
        TFPoster_Main window({1920, 1080});
        EXPECT_TRUE(Dialogs::takeShown().isEmpty());
        EXPECT_EQ(window.findChild<ImageBox*>(QStringLiteral("Im_Pic"))->picture().size(), QSize(1280, 748));
    }
    QDir::setCurrent(previous);
}

TEST(DemoContent, TheProgramItselfStartsAndKeepsRunning)
{
    QProcess poster;
    poster.setWorkingDirectory(QStringLiteral(POSTER_DEMO_DIR));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    poster.setProcessEnvironment(environment);
    poster.start(QStringLiteral(POSTER_BIN_DIR "/poster"), {});
    ASSERT_TRUE(poster.waitForStarted(5000));
    EXPECT_FALSE(poster.waitForFinished(1500)) << "the program ended by itself: " << poster.readAllStandardError().toStdString();
    poster.kill();
    poster.waitForFinished(5000);
}

} // namespace
