/*
 * Tests the overlay drawing and the poster tool's overlay command. Parameterized cases check that
 * hotspotLabel turns each hotspot action, with its target page where it has one, into the caption
 * shown on the overlay. overlayPage is checked pixel by pixel on solid pictures: click rectangles
 * are outlined in ClickOutline and hover-only areas in HoverOnlyOutline, while the inside of a
 * rectangle too small for its label stays background. The fixture tests run the tool against a
 * minimal content folder and check which PNG files it writes, its exit code, and the faults and
 * warnings it reports.
 */
#include "core/content_path.h"
#include "page_overlay.h"
#include "poster/page_map.h"
#include "poster/page_pictures.h"
#include "support/content_fixture.h"
#include "tool_commands.h"
#include "tool_findings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Colour of every test picture: a pixel that still has this colour was not drawn on by the
// overlay.
const QColor Background(40, 200, 120);

// One row of the label table: the test name, the hotspot, and its expected caption as UTF-8.
struct LabelCase {
    const char* name;
    Hotspot hotspot;
    const char* label;
};

class HotspotLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(HotspotLabel, SaysWhatAClickDoes)
{
    EXPECT_EQ(hotspotLabel(GetParam().hotspot), QString::fromUtf8(GetParam().label));
}

// All rectangles are the same 1×1, so the cases differ only in action, page and kind. The two
// actions that go to a page end their caption with an arrow and the number, 16 or 5 here. The
// lambda names each instantiation after its name field.
INSTANTIATE_TEST_SUITE_P(
    Overlay, HotspotLabel,
    ::testing::Values(
        LabelCase{"GoToPage", {{0, 0, 1, 1}, HotspotAction::GoToPage, 16, HotspotKind::Next}, "→ 16"},
        LabelCase{"CloseWindow", {{0, 0, 1, 1}, HotspotAction::CloseWindow, 0, HotspotKind::CloseCross}, "Закрыть"},
        LabelCase{"OpenTesting", {{0, 0, 1, 1}, HotspotAction::OpenTesting, 0, HotspotKind::Own}, "Тест"},
        LabelCase{"ShowAddInfo", {{0, 0, 1, 1}, HotspotAction::ShowAddInfo, 0, HotspotKind::Own}, "Доп. инф."},
        LabelCase{"HideAddInfoGoTo", {{0, 0, 1, 1}, HotspotAction::HideAddInfoGoTo, 5, HotspotKind::Back},
                  "Скрыть доп. инф. → 5"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OverlayPage, OutlinesClicksAndHoverOnlyRectanglesInTheirColours)
{
    // All coordinates checked below lie within a 1280 × 748 page.
    const QImage page = overlayPage(solidPicture(Background), 2);
    ASSERT_EQ(page.size(), QSize(1280, 748));
    // Page 2: close cross clicks at X 1235..1265 and shows the hand up to 1268; the previous arrow X 500..595,
    // Y 690..750 is cut by the picture's bottom edge.
    EXPECT_EQ(page.pixelColor(1265, 20), ClickOutline);
    // X 1268 lies in the hover area just past the click area's right edge at 1265, so it gets the
    // hover-only colour rather than the click colour.
    EXPECT_EQ(page.pixelColor(1268, 20), HoverOnlyOutline);
    // The hover-only outline also runs along the top row, Y 0.
    EXPECT_EQ(page.pixelColor(1267, 0), HoverOnlyOutline);
    EXPECT_EQ(page.pixelColor(1250, 20), Background) << "the label goes under a rectangle too small for it";
    EXPECT_EQ(page.pixelColor(1265, 45), ClickOutline) << "the label's margin";
    // X 500 and 595 are the arrow's left and right edges, and 499 lies just outside it.
    EXPECT_EQ(page.pixelColor(500, 720), ClickOutline);
    EXPECT_EQ(page.pixelColor(595, 720), ClickOutline);
    EXPECT_EQ(page.pixelColor(499, 720), Background);
    // Y 740 is inside the arrow, whose bottom edge at 750 is past the page's last row, 747, so the
    // inside there stays background.
    EXPECT_EQ(page.pixelColor(550, 740), Background);

    // Page 5's close cross clicks as wide as it hovers: nothing is hover-only there.
    const QImage contents = overlayPage(solidPicture(Background), 5);
    // On page 5 the pixel at X 1268 is part of the click outline itself.
    EXPECT_EQ(contents.pixelColor(1268, 20), ClickOutline);

    // Page 17 clicks on its own tabs and shows the hand over the tabs of the section's other pages: their tab 15
    // begins at X 70, page 17's own at 170.
    const QImage tabs = overlayPage(solidPicture(Background), 17);
    // X 70 is where the other pages' tab 15 begins, and it gets the hover-only colour; X 170
    // begins page 17's own tab, which is clickable.
    EXPECT_EQ(tabs.pixelColor(70, 100), HoverOnlyOutline);
    EXPECT_EQ(tabs.pixelColor(170, 100), ClickOutline);
}

// The minimal content's pages are small, which keeps writing 57 overlays quick; every one of them is warned about.
class Overlay : public ::testing::Test {
protected:
    // Every test starts from the minimal content, whose small pictures keep each run quick.
    void SetUp() override { content.writeMinimalContent(); }

    ContentFolder content;
    QTemporaryDir out;
};

TEST_F(Overlay, WritesOnePageWhenAsked)
{
    // Only page 44 gets a full solid picture, so the single-page run has nothing to warn about.
    content.writePicture(pageBaseName(44), solidPicture(Background));
    const QString target = out.filePath(QStringLiteral("pages"));
    const ToolResult result = runPosterTool(
        {QStringLiteral("overlay"), content.path(), target, QStringLiteral("--page"), QStringLiteral("44")});
    EXPECT_EQ(result.exitCode, 0) << outputOf(result);
    EXPECT_TRUE(findingsOf(result).empty()) << outputOf(result);
    // Only the requested page is written, and its file name carries a two-digit page number.
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{QStringLiteral("page44.png")});
    const QImage written(target + QStringLiteral("/page44.png"));
    // The PNG read back is converted to RGB32 before it is compared with the image overlayPage
    // draws in memory.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), overlayPage(solidPicture(Background), 44));
}

TEST_F(Overlay, WritesEveryPageAndGoesOnPastABrokenOne)
{
    // Deleting page 3's picture makes that one page fail, while every other page still has a
    // picture.
    QFile::remove(content.file(pictureFileName(pageBaseName(3))));
    const ToolResult result = runPosterTool({QStringLiteral("overlay"), content.path(), out.path()});
    // Exit code 1 reports the fault even though the run went on to the other pages.
    EXPECT_EQ(result.exitCode, 1);
    const auto faults = faultsOf(result);
    ASSERT_EQ(faults.size(), 1u) << outputOf(result);
    EXPECT_TRUE(faults[0].file.endsWith(toContentPath(pictureFileName(pageBaseName(3)))));
    const auto warnings = warningsOf(result);
    // Each remaining page's small picture draws one size warning.
    ASSERT_EQ(warnings.size(), std::size_t(PageCount - 1)) << outputOf(result);
    EXPECT_TRUE(warnings[0].text.startsWith(QStringLiteral("рисунок 16 × 16, а нужен 1280 × 748")));
    const QStringList written = QDir(out.path()).entryList(QDir::Files);
    EXPECT_EQ(written.size(), PageCount - 1);
    EXPECT_FALSE(written.contains(QStringLiteral("page03.png")));
    EXPECT_TRUE(written.contains(QStringLiteral("page57.png")));
    // An overlay keeps its picture's size even when that size is not the full page size.
    EXPECT_EQ(QImage(out.filePath(QStringLiteral("page04.png"))).size(), MinimalPictureSize);
}

TEST_F(Overlay, RefusesAPageOrFolderThatIsNotThere)
{
    // 0 and PageCount + 1 lie just outside the valid page numbers 1..PageCount, one on each side.
    for (const QString& page : {QStringLiteral("0"), QString::number(PageCount + 1)}) {
        const ToolResult result =
            runPosterTool({QStringLiteral("overlay"), content.path(), out.path(), QStringLiteral("--page"), page});
        EXPECT_EQ(result.exitCode, 1);
        ASSERT_EQ(faultsOf(result).size(), 1u) << outputOf(result);
        EXPECT_TRUE(faultsOf(result)[0].text.contains(QStringLiteral("страницы плаката с таким номером нет")));
    }
    // The content path names a folder that does not exist.
    const ToolResult missing =
        runPosterTool({QStringLiteral("overlay"), content.file(QStringLiteral("нет")), out.path()});
    EXPECT_EQ(missing.exitCode, 1);
    ASSERT_EQ(faultsOf(missing).size(), 1u) << outputOf(missing);
    EXPECT_TRUE(faultsOf(missing)[0].text.contains(QStringLiteral("не найдена")));
    // None of the refusals wrote anything to the output folder.
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
