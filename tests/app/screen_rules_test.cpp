// The rules every screen keeps (support/layout_rules.h), on the main window as start-up places its screens, shown
// so that each screen has taken its size. Screens narrower than the poster are left out: there the poster area
// starts left of the window on purpose, centred like the rest.

#include "app/main_window.h"
#include "support/content_fixture.h"
#include "support/layout_rules.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

std::string lines(const QStringList& breaches) { return breaches.join(QLatin1Char('\n')).toStdString(); }

// Any two of a group share room: they are shown one at a time, or one is drawn over the other on purpose.
void allowAmong(QSet<QString>& meant, const QStringList& group)
{
    for (const QString& a : group)
        for (const QString& b : group)
            meant << a + QLatin1Char('|') + b;
}

QSet<QString> meantOverlaps()
{
    QSet<QString> meant = {
        // Backdrops: each fills its screen and the screen's controls stand on it.
        QStringLiteral("Im_Test_BackGround|*"),
        QStringLiteral("Im_ShowTest_BackGround|*"),
        // The additional information opens over the page picture.
        QStringLiteral("Im_Pic|P_AddInfo"),
    };
    // The poster, the testing module, the review and the protocol's box (never shown) take the same room in turn.
    allowAmong(meant, {QStringLiteral("PDates_Down"), QStringLiteral("PTest_Down"), QStringLiteral("P_TestShow_Down"),
                       QStringLiteral("P_Test_RichEdit")});
    // The module's screens come one at a time, except that the answering area stays behind the results panels.
    allowAmong(meant, {QStringLiteral("PTestProc_Down"), QStringLiteral("PStart"), QStringLiteral("POptions"),
                       QStringLiteral("PName"), QStringLiteral("PResult_EducationDown"),
                       QStringLiteral("PResult_TestDown")});
    return meant;
}

class ScreenRules : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override
    {
        folder.writeMinimalContent();
        window = std::make_unique<MainWindow>(GetParam());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        for (const char* screen : {"PTest_Down", "P_TestShow_Down"})
            window->findChild<QWidget*>(QLatin1String(screen))->show();
    }

    ContentFolder folder;
    std::unique_ptr<MainWindow> window;
};

TEST_P(ScreenRules, EveryControlLiesInsideItsParent)
{
    const QStringList breaches = controlsOutsideTheirParents(window.get());
    EXPECT_TRUE(breaches.isEmpty()) << lines(breaches);
}

TEST_P(ScreenRules, NoTwoControlsOfAScreenOverlapUnlessMeant)
{
    const QStringList breaches = overlappingControls(window.get(), meantOverlaps());
    EXPECT_TRUE(breaches.isEmpty()) << lines(breaches);
}

TEST_P(ScreenRules, EveryFixedCaptionFitsItsControl)
{
    const QStringList breaches = captionsThatDoNotFit(window.get());
    EXPECT_TRUE(breaches.isEmpty()) << lines(breaches);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ScreenRules,
                         ::testing::Values(QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080)),
                         [](const auto& row) {
                             return std::to_string(row.param.width()) + "x" + std::to_string(row.param.height());
                         });

} // namespace
