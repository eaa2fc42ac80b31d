/*
 * Checks the layout arithmetic: centred splits an outer length around an inner one, and
 * startupLayout places every named widget for a screen size and a bottom strip height, centring
 * the poster areas and keeping the controls at fixed places.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

namespace {

// A missing name records a non-fatal failure and yields an empty rect, so its comparison fails too
// while the other names are still checked.
QRect geometryOf(const std::vector<LayoutEntry>& layout, const QString& name)
{
    for (const auto& entry : layout)
        if (entry.objectName == name)
            return entry.geometry;
    ADD_FAILURE() << "no layout entry " << name.toStdString();
    return {};
}

TEST(Centred, SplitsOddDifferencesHalfToEven)
{
    // The offset is (outer - inner) / 2 rounded half to even: 1283 gives 1.5, so 2; 1281 gives
    // 0.5, so 0; 1275 gives -2.5, so -2.
    struct Case { int outer, inner, left; };
    for (const Case c : {Case{1280, 1280, 0}, {1281, 1280, 0}, {1283, 1280, 2}, {1282, 1280, 1}, {1279, 1280, 0},
                         {1277, 1280, -2}, {1275, 1280, -2}, {1024, 1280, -128}, {1366, 1280, 43}}) {
        EXPECT_EQ(centred(c.outer, c.inner), c.left) << c.outer << " - " << c.inner;
    }
}

TEST(StartupLayout, PosterAreaOnExampleScreens)
{
    struct Case { QSize screen; QPoint topLeft; };
    for (const Case& c : {Case{{1280, 1024}, {0, 128}}, Case{{1920, 1080}, {320, 156}}, Case{{1366, 768}, {43, 0}},
                          Case{{1024, 768}, {-128, 0}}, Case{{1281, 1024}, {0, 128}}, Case{{1283, 1024}, {2, 128}}}) {
        // The 20 comes off the height before centring: on 1920x1080 the area's top is (1080 - 20 -
        // 748) / 2 = 156 and its left (1920 - 1280) / 2 = 320.
        const auto layout = startupLayout(c.screen, 20);
        for (const char* name : {"PDates_Down", "PTest_Down", "P_TestShow_Down"}) {
            EXPECT_EQ(geometryOf(layout, QLatin1String(name)), QRect(c.topLeft, QSize(1280, 748)))
                << name << " on " << c.screen.width() << "x" << c.screen.height();
        }
        // The main frame fills the whole screen, strip included.
        EXPECT_EQ(geometryOf(layout, QStringLiteral("FPoster_Main")), QRect(QPoint(0, 0), c.screen));
    }
}

TEST(StartupLayout, ControlsInsideThePosterArea)
{
    const auto layout = startupLayout({1920, 1080}, 20);
    struct Case { const char* name; QRect geometry; };
    for (const Case& c : {
             Case{"PTestProc_Down", {135, 27, 1010, 720}},
             Case{"PStart", {440, 626, 400, 97}},
             Case{"POptions", {380, 206, 521, 337}},
             Case{"PName", {374, 186, 531, 377}},
             Case{"PResult_EducationDown", {364, 114, 553, 521}},
             Case{"PResult_TestDown", {315, 114, 650, 521}},
             Case{"P_ShowTest_QstAnswerDown", {142, 107, 997, 590}},
             Case{"P_ShowTest_Persent", {780, 5, 400, 23}},
             Case{"P_ShowTest_Time", {780, 29, 400, 23}},
             Case{"P_ShowTest_Result", {780, 53, 400, 23}},
             Case{"SB_TestShow_Exit", {1055, 4, 175, 30}},
             Case{"P_TestShow_NumQst", {197, 3, 430, 33}},
             Case{"EFocus", {4, 8, 1, 1}},
             Case{"P_AddInfo", {140, 180, 1000, 500}},
         }) {
        EXPECT_EQ(geometryOf(layout, QLatin1String(c.name)), c.geometry) << c.name;
    }
}

} // namespace
