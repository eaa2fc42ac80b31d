/*
 * Checks the poster's hotspot engine against a map of all 57 pages written out here independently:
 * click boxes with what each does, and hover boxes where the cursor turns to a hand. A fake
 * frontend records every screen call in order, and tags each page load with the screen state at
 * that moment, so a click's outcome is the new state plus its calls. The table tests probe the
 * centre and corners of each expected box and the pixels just outside it. A reverse check rejects
 * rectangles the page map has beyond the table.
 */
#include "core/poster_error.h"
#include "core/screen_state.h"
#include "poster/hotspot_engine.h"
#include "poster/page_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Records what the engine asks of the screen, each page load with the state it was asked in.
class FakeFrontend : public PosterFrontend {
public:
    // The frontend keeps a reference to the caller's AppState, which must outlive it, so each load
    // records the state as it stands at the call: an event "load 3" shows the engine set page 3
    // before it asked for the picture.
    explicit FakeFrontend(const AppState& state) : state_(state) {}

    void setPictureCursor(PictureCursor cursor) override
    {
        cursors.push_back(cursor);
    }
    void loadPagePicture() override
    {
        events.push_back("load " + std::to_string(state_.screenState.code()));
        // The event is recorded before the throw, so a failed load still shows in the list.
        if (failLoad)
            throw PosterError(QStringLiteral("Pictures/missing.cod: файл не найден"));
    }
    void requestClose() override { events.push_back("close"); }
    void loadAddInfo(const QString& contentName) override
    {
        events.push_back("add info " + contentName.toStdString());
        // As with pictures, the request is recorded before the failure is thrown.
        if (failAddInfo)
            throw PosterError(QStringLiteral("AddInfo/AddInfo.rtf: файл не найден"));
    }
    void setAddInfoVisible(bool visible) override { events.push_back(visible ? "show add info" : "hide add info"); }
    void showTestingStart() override { events.push_back("testing"); }

    std::vector<PictureCursor> cursors;
    std::vector<std::string> events;
    bool failLoad = false;
    bool failAddInfo = false;

private:
    const AppState& state_;
};

struct Outcome {
    Outcome() = default;
    // The screen state after a click and every frontend call in order are compared together; the
    // page overload wraps a page number in ScreenState::page.
    Outcome(ScreenState shown, std::vector<std::string> asked) : state(shown), events(std::move(asked)) {}
    Outcome(int page, std::vector<std::string> asked) : Outcome(ScreenState::page(page), std::move(asked)) {}

    ScreenState state;
    std::vector<std::string> events;
    bool operator==(const Outcome&) const = default;
};

// Lets googletest print both outcomes when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << "state " << o.state << " [";
    for (const auto& e : o.events)
        out << e << "; ";
    return out << "]";
}

// A left click as the main window passes it on.
Outcome click(ScreenState shown, int x, int y)
{
    // A fresh state and frontend for each click, so no event of an earlier probe leaks in. Both
    // handlers run on the same click and each is expected to act only on its own pages, so one
    // click gives at most one action.
    AppState state;
    state.screenState = shown;
    FakeFrontend frontend(state);
    handlePageClick(state, frontend, x, y);
    handleGalleryClick(state, frontend, x, y);
    return {state.screenState, frontend.events};
}

Outcome click(int page, int x, int y) { return click(ScreenState::page(page), x, y); }

std::optional<PictureCursor> cursorAt(ScreenState shown, int x, int y)
{
    AppState state;
    state.screenState = shown;
    FakeFrontend frontend(state);
    updateHotspotCursor(state, frontend, x, y);
    // A move must set the cursor exactly once; no call or a second call gives nullopt, which
    // matches no expected cursor.
    if (frontend.cursors.size() != 1)
        return std::nullopt;
    return frontend.cursors.front();
}

std::optional<PictureCursor> cursorAt(int page, int x, int y) { return cursorAt(ScreenState::page(page), x, y); }

// The event recorded when the add-info content is requested, built from AddInfoFileName.
const std::string AddInfo = "add info " + AddInfoFileName.toStdString();

// ---- The expected map, written out page by page independently of the page map's own data. ----

enum class Act { Go, Close, ShowAddInfo, HideAddInfoGo, OpenTesting };

struct Box {
    int left, top, right, bottom;
    // Edges belong to the box: {605, 690, 675, 750} contains x = 605 and x = 675 but not 604.
    bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    bool operator==(const Box&) const = default;
};

// Act is what a click does: Go loads the target page, Close asks the window to close, ShowAddInfo
// opens page 57 with its panel, HideAddInfoGo hides the panel before going, and OpenTesting starts
// the testing module; target matters only for Go and HideAddInfoGo.
struct Spot {
    Box box;
    Act act;
    int target = 0;
};

Outcome expectedOutcome(int page, const Spot* spot)
{
    // With no spot under the click, the page stays and the frontend is asked nothing.
    if (!spot)
        return {page, {}};
    switch (spot->act) {
    case Act::Go:
        return {spot->target, {"load " + std::to_string(spot->target)}};
    case Act::Close:
        // Closing is only requested; the screen state stays on the page.
        return {page, {"close"}};
    case Act::ShowAddInfo:
        // Page 57 whatever the spot's target: load it, request the panel's content, then show the
        // panel, in that order.
        return {57, {"load 57", AddInfo, "show add info"}};
    case Act::HideAddInfoGo:
        return {spot->target, {"hide add info", "load " + std::to_string(spot->target)}};
    case Act::OpenTesting:
        return {TestingScreen::Opened, {"testing"}};
    }
    // Not reached for the five enumerators; it keeps every path returning.
    return {};
}

// A strip is one row of tabs sharing a top edge; addTabs gives each tab the bottom edge 120.
struct Tab { int left, right, target; };
struct Strip { int top; std::vector<Tab> tabs; };

const Strip TabsOfPages2To4{60, {{100, 470, 2}, {620, 880, 3}, {910, 1130, 4}}};
const Strip Section1Tabs{60, {{50, 700, 7}, {720, 960, 8}, {975, 1135, 9}}};
const Strip Section2Tabs{60, {{80, 420, 10}, {485, 640, 11}, {655, 870, 12}, {890, 1000, 13}, {1020, 1130, 14}}};
const Strip Section3Tabs{60, {{70, 450, 15}, {490, 700, 16}, {720, 970, 17}, {990, 1130, 18}}};
// Page 17 acts on these boxes but shows the hand over Section3Tabs, so from 70 to 169 the hand
// shows where a click does nothing, and from 1131 to 1135 a click acts without the hand.
const Strip Section3TabsAsPage17Clicks{60, {{170, 500, 15}, {530, 740, 16}, {755, 990, 17}, {1005, 1135, 18}}};
const Strip Page18Tabs{60, {{100, 400, 18}, {510, 710, 26}, {725, 925, 27}, {945, 1130, 28}}};
const Strip Section4Tabs{60, {{50, 310, 29}, {340, 630, 30}, {650, 960, 31}, {980, 1120, 32}}};
const Strip Section5Tabs{60, {{150, 450, 33}, {640, 940, 34}, {970, 1130, 35}}};
const Strip Section6Tabs{60, {{100, 370, 36}, {465, 660, 37}, {675, 890, 38}, {905, 1130, 39}}};
// Section 8's tabs, and those of pages 54 to 56, begin at 55 rather than 60.
const Strip Section8Tabs{55, {{70, 470, 44}, {570, 750, 45}, {780, 940, 50}, {960, 1140, 54}}};
const Strip TabsOfPages54To56{55, {{140, 440, 54}, {570, 840, 55}, {850, 1125, 56}}};

// Page 1's fourth button closes, and page 1 has no cross of its own.
const std::vector<Spot> MenuOfPage1 = {
    {{865, 275, 1240, 335}, Act::Go, 5},
    {{865, 360, 1240, 420}, Act::Go, 2},
    {{865, 445, 1240, 505}, Act::Go, 6},
    {{865, 525, 1240, 585}, Act::Close},
};

// Page 5 holds the links to the six sections, two wide buttons to 40 and 44, the testing module
// and the information page.
const std::vector<Spot> ContentsOfPage5 = {
    {{10, 0, 45, 35}, Act::Go, 1},
    {{20, 175, 225, 320}, Act::Go, 7},
    {{20, 330, 225, 470}, Act::Go, 10},
    {{20, 480, 225, 625}, Act::Go, 15},
    {{1050, 175, 1255, 320}, Act::Go, 29},
    {{1050, 330, 1255, 470}, Act::Go, 33},
    {{1050, 480, 1255, 625}, Act::Go, 36},
    {{20, 635, 320, 735}, Act::Go, 40},
    {{335, 635, 635, 735}, Act::Go, 44},
    {{650, 635, 950, 735}, Act::OpenTesting},
    {{960, 635, 1260, 735}, Act::ShowAddInfo},
};

const std::vector<Spot> ThumbnailsOfPage16 = {
    {{100, 200, 345, 335}, Act::Go, 19},
    {{520, 200, 760, 335}, Act::Go, 20},
    {{930, 200, 1165, 335}, Act::Go, 21},
    {{30, 505, 270, 640}, Act::Go, 22},
    {{365, 505, 605, 640}, Act::Go, 23},
    {{675, 505, 915, 640}, Act::Go, 24},
    {{1005, 505, 1245, 640}, Act::Go, 25},
};

// Every gallery page's title leads back to the thumbnails on page 16.
const std::vector<Spot> GalleryTitle = {{{90, 60, 630, 120}, Act::Go, 16}};

// None for page 1, Wide for page 5, whose click cross reaches 1268, and Normal for the rest, whose
// click box ends at 1265 though its hand box still reaches 1268.
enum class Cross { None, Normal, Wide };

struct PageRow {
    int page;
    Cross cross;
    int back;  // 0: none
    // When set, the back button hides the add-info panel before going back; set only on pages 6
    // and 57.
    bool backHidesAddInfo;
    int previous, next;  // 0: no arrows
    // Tabs that act on a click and tabs that show the hand; they differ only on page 17.
    const Strip* clickTabs;
    const Strip* hoverTabs;
    // Spots of this page alone, or null.
    const std::vector<Spot>* own;
};

// One row per page from 1 to 57; the arrows wrap within a section, so page 7's previous is 9 and
// page 9's next is 7, and pages 18, 26, 27 and 28 form a loop of their own with back to 15.
const std::vector<PageRow> ExpectedPages = {
    {1, Cross::None, 0, false, 0, 0, nullptr, nullptr, &MenuOfPage1},
    {2, Cross::Normal, 1, false, 4, 3, &TabsOfPages2To4, &TabsOfPages2To4, nullptr},
    {3, Cross::Normal, 1, false, 2, 4, &TabsOfPages2To4, &TabsOfPages2To4, nullptr},
    {4, Cross::Normal, 1, false, 3, 2, &TabsOfPages2To4, &TabsOfPages2To4, nullptr},
    {5, Cross::Wide, 0, false, 0, 0, nullptr, nullptr, &ContentsOfPage5},
    {6, Cross::Normal, 1, true, 0, 0, nullptr, nullptr, nullptr},
    {7, Cross::Normal, 5, false, 9, 8, &Section1Tabs, &Section1Tabs, nullptr},
    {8, Cross::Normal, 5, false, 7, 9, &Section1Tabs, &Section1Tabs, nullptr},
    {9, Cross::Normal, 5, false, 8, 7, &Section1Tabs, &Section1Tabs, nullptr},
    {10, Cross::Normal, 5, false, 14, 11, &Section2Tabs, &Section2Tabs, nullptr},
    {11, Cross::Normal, 5, false, 10, 12, &Section2Tabs, &Section2Tabs, nullptr},
    {12, Cross::Normal, 5, false, 11, 13, &Section2Tabs, &Section2Tabs, nullptr},
    {13, Cross::Normal, 5, false, 12, 14, &Section2Tabs, &Section2Tabs, nullptr},
    {14, Cross::Normal, 5, false, 13, 10, &Section2Tabs, &Section2Tabs, nullptr},
    {15, Cross::Normal, 5, false, 18, 16, &Section3Tabs, &Section3Tabs, nullptr},
    {16, Cross::Normal, 5, false, 15, 17, &Section3Tabs, &Section3Tabs, &ThumbnailsOfPage16},
    {17, Cross::Normal, 5, false, 16, 18, &Section3TabsAsPage17Clicks, &Section3Tabs, nullptr},
    {18, Cross::Normal, 15, false, 28, 26, &Page18Tabs, &Page18Tabs, nullptr},
    {19, Cross::Normal, 16, false, 25, 20, nullptr, nullptr, &GalleryTitle},
    {20, Cross::Normal, 16, false, 19, 21, nullptr, nullptr, &GalleryTitle},
    {21, Cross::Normal, 16, false, 20, 22, nullptr, nullptr, &GalleryTitle},
    {22, Cross::Normal, 16, false, 21, 23, nullptr, nullptr, &GalleryTitle},
    {23, Cross::Normal, 16, false, 22, 24, nullptr, nullptr, &GalleryTitle},
    {24, Cross::Normal, 16, false, 23, 25, nullptr, nullptr, &GalleryTitle},
    {25, Cross::Normal, 16, false, 24, 19, nullptr, nullptr, &GalleryTitle},
    {26, Cross::Normal, 15, false, 18, 27, &Page18Tabs, &Page18Tabs, nullptr},
    {27, Cross::Normal, 15, false, 26, 28, &Page18Tabs, &Page18Tabs, nullptr},
    {28, Cross::Normal, 15, false, 27, 18, &Page18Tabs, &Page18Tabs, nullptr},
    {29, Cross::Normal, 5, false, 32, 30, &Section4Tabs, &Section4Tabs, nullptr},
    {30, Cross::Normal, 5, false, 29, 31, &Section4Tabs, &Section4Tabs, nullptr},
    {31, Cross::Normal, 5, false, 30, 32, &Section4Tabs, &Section4Tabs, nullptr},
    {32, Cross::Normal, 5, false, 31, 29, &Section4Tabs, &Section4Tabs, nullptr},
    {33, Cross::Normal, 5, false, 35, 34, &Section5Tabs, &Section5Tabs, nullptr},
    {34, Cross::Normal, 5, false, 33, 35, &Section5Tabs, &Section5Tabs, nullptr},
    {35, Cross::Normal, 5, false, 34, 33, &Section5Tabs, &Section5Tabs, nullptr},
    {36, Cross::Normal, 5, false, 39, 37, &Section6Tabs, &Section6Tabs, nullptr},
    {37, Cross::Normal, 5, false, 36, 38, &Section6Tabs, &Section6Tabs, nullptr},
    {38, Cross::Normal, 5, false, 37, 39, &Section6Tabs, &Section6Tabs, nullptr},
    {39, Cross::Normal, 5, false, 38, 36, &Section6Tabs, &Section6Tabs, nullptr},
    {40, Cross::Normal, 5, false, 43, 41, nullptr, nullptr, nullptr},
    {41, Cross::Normal, 5, false, 40, 42, nullptr, nullptr, nullptr},
    {42, Cross::Normal, 5, false, 41, 43, nullptr, nullptr, nullptr},
    {43, Cross::Normal, 5, false, 42, 40, nullptr, nullptr, nullptr},
    {44, Cross::Normal, 5, false, 0, 0, &Section8Tabs, &Section8Tabs, nullptr},
    {45, Cross::Normal, 5, false, 49, 46, &Section8Tabs, &Section8Tabs, nullptr},
    {46, Cross::Normal, 5, false, 45, 47, &Section8Tabs, &Section8Tabs, nullptr},
    {47, Cross::Normal, 5, false, 46, 48, &Section8Tabs, &Section8Tabs, nullptr},
    {48, Cross::Normal, 5, false, 47, 49, &Section8Tabs, &Section8Tabs, nullptr},
    {49, Cross::Normal, 5, false, 48, 45, &Section8Tabs, &Section8Tabs, nullptr},
    {50, Cross::Normal, 5, false, 53, 51, &Section8Tabs, &Section8Tabs, nullptr},
    {51, Cross::Normal, 5, false, 50, 52, &Section8Tabs, &Section8Tabs, nullptr},
    {52, Cross::Normal, 5, false, 51, 53, &Section8Tabs, &Section8Tabs, nullptr},
    {53, Cross::Normal, 5, false, 52, 50, &Section8Tabs, &Section8Tabs, nullptr},
    {54, Cross::Normal, 44, false, 56, 55, &TabsOfPages54To56, &TabsOfPages54To56, nullptr},
    {55, Cross::Normal, 44, false, 54, 56, &TabsOfPages54To56, &TabsOfPages54To56, nullptr},
    {56, Cross::Normal, 44, false, 55, 54, &TabsOfPages54To56, &TabsOfPages54To56, nullptr},
    {57, Cross::Normal, 5, true, 0, 0, nullptr, nullptr, nullptr},
};

// The click cross of Normal pages; CrossWide is both page 5's click cross and the hover cross of
// every page that has a cross.
constexpr Box CrossForClicks{1235, 0, 1265, 35};
constexpr Box CrossWide{1235, 0, 1268, 35};

struct ExpectedPage {
    std::vector<Spot> clicks;
    std::vector<Box> hovers;
};

void addTabs(std::vector<Spot>& spots, const Strip* strip)
{
    if (strip)
        for (const Tab& tab : strip->tabs)
            spots.push_back({{tab.left, strip->top, tab.right, 120}, Act::Go, tab.target});
}

// Clicks and hovers start from the same arrows, back button and own spots, then add their own
// tabs; the cross goes into clicks in its kind's size and into hovers always wide.
ExpectedPage expectedPage(const PageRow& row)
{
    std::vector<Spot> common;
    if (row.previous) {
        // Previous spans 500 to 595 and next 685 to 780, with back between them at 605 to 675; the
        // gaps 596 to 604 and 676 to 684 hit nothing.
        common.push_back({{500, 690, 595, 750}, Act::Go, row.previous});
        common.push_back({{685, 690, 780, 750}, Act::Go, row.next});
    }
    if (row.back)
        common.push_back({{605, 690, 675, 750}, row.backHidesAddInfo ? Act::HideAddInfoGo : Act::Go, row.back});
    if (row.own)
        common.insert(common.end(), row.own->begin(), row.own->end());

    ExpectedPage page;
    page.clicks = common;
    addTabs(page.clicks, row.clickTabs);
    if (row.cross != Cross::None)
        page.clicks.push_back({row.cross == Cross::Wide ? CrossWide : CrossForClicks, Act::Close});

    std::vector<Spot> hovered = common;
    addTabs(hovered, row.hoverTabs);
    for (const Spot& spot : hovered)
        page.hovers.push_back(spot.box);
    if (row.cross != Cross::None)
        page.hovers.push_back(CrossWide);
    return page;
}

const Spot* expectedSpotAt(const ExpectedPage& page, int x, int y)
{
    // First click box containing the point, or null; the table test asserts that no two expected
    // boxes overlap, so the order never decides.
    for (const Spot& spot : page.clicks)
        if (spot.box.contains(x, y))
            return &spot;
    return nullptr;
}

bool expectedHandAt(const ExpectedPage& page, int x, int y)
{
    for (const Box& box : page.hovers)
        if (box.contains(x, y))
            return true;
    return false;
}

struct Probe { int x, y; };

// The centre and the four corners of a rectangle, all inside it.
std::vector<Probe> insideProbes(const Box& b)
{
    // Integer division rounds the centre down: for 500 to 595 it is 547.
    return {{(b.left + b.right) / 2, (b.top + b.bottom) / 2}, {b.left, b.top}, {b.right, b.top},
            {b.left, b.bottom}, {b.right, b.bottom}};
}

// The pixels just outside each corner, to the side and above or below.
std::vector<Probe> outsideProbes(const Box& b)
{
    // A pixel outside one box may land in a neighbouring hotspot, so the tests look up what is
    // expected there rather than assume nothing.
    return {{b.left - 1, b.top}, {b.left, b.top - 1}, {b.right + 1, b.top}, {b.right, b.top - 1},
            {b.left - 1, b.bottom}, {b.left, b.bottom + 1}, {b.right + 1, b.bottom}, {b.right, b.bottom + 1}};
}

TEST(PageMap, ExpectedTableCoversEveryPageOnce)
{
    // Every other table test walks this list, so a page missing or listed twice would go unchecked
    // or be checked twice.
    ASSERT_EQ(ExpectedPages.size(), 57u);
    for (int i = 0; i < 57; ++i)
        ASSERT_EQ(ExpectedPages[i].page, i + 1);
}

TEST(PageMap, EveryClickHotspotLeadsWhereThePageSaysAndNoFurther)
{
    for (const PageRow& row : ExpectedPages) {
        const ExpectedPage page = expectedPage(row);
        for (const Spot& spot : page.clicks) {
            for (const Probe p : insideProbes(spot.box)) {
                // ASSERT stops the test when the expected table itself has overlapping boxes,
                // since every outcome after that would be ambiguous.
                ASSERT_EQ(expectedSpotAt(page, p.x, p.y), &spot) << "expected hotspots overlap on page " << row.page;
                EXPECT_EQ(click(row.page, p.x, p.y), expectedOutcome(row.page, &spot))
                    << "page " << row.page << " at " << p.x << "," << p.y;
            }
            for (const Probe p : outsideProbes(spot.box)) {
                // Just outside a box the expected outcome is whatever other expected spot covers
                // that pixel, or no change at all.
                EXPECT_EQ(click(row.page, p.x, p.y), expectedOutcome(row.page, expectedSpotAt(page, p.x, p.y)))
                    << "page " << row.page << " just outside, at " << p.x << "," << p.y;
            }
        }
    }
}

TEST(PageMap, HandShowsExactlyOverTheHoverRectangles)
{
    for (const PageRow& row : ExpectedPages) {
        const ExpectedPage page = expectedPage(row);
        for (const Box& box : page.hovers) {
            for (const Probe p : insideProbes(box))
                EXPECT_EQ(cursorAt(row.page, p.x, p.y), PictureCursor::Hand)
                    << "page " << row.page << " at " << p.x << "," << p.y;
            for (const Probe p : outsideProbes(box)) {
                // Outside one hover box may still be inside another, which keeps the hand.
                const auto expected = expectedHandAt(page, p.x, p.y) ? PictureCursor::Hand : PictureCursor::Default;
                EXPECT_EQ(cursorAt(row.page, p.x, p.y), expected)
                    << "page " << row.page << " just outside, at " << p.x << "," << p.y;
            }
        }
    }
}

// The probes above find every expected hotspot; this finds hotspots the page should not have at all.
TEST(PageMap, HasNoRectangleBeyondTheExpectedOnes)
{
    // The probes check only expected boxes, so a rectangle the page map has beyond them would pass
    // unseen; here each click and hover rectangle from pageHotspots must equal one in the table
    // exactly.
    for (const PageRow& row : ExpectedPages) {
        const ExpectedPage page = expectedPage(row);
        for (const Hotspot& hotspot : pageHotspots(row.page).clicks) {
            const Box box{hotspot.rect.left, hotspot.rect.top, hotspot.rect.right, hotspot.rect.bottom};
            EXPECT_TRUE(std::any_of(page.clicks.begin(), page.clicks.end(), [&](const Spot& s) { return s.box == box; }))
                << "unexpected click rectangle on page " << row.page << " at " << box.left << "," << box.top;
        }
        for (const HotspotRect& rect : pageHotspots(row.page).hovers) {
            const Box box{rect.left, rect.top, rect.right, rect.bottom};
            EXPECT_TRUE(std::find(page.hovers.begin(), page.hovers.end(), box) != page.hovers.end())
                << "unexpected hover rectangle on page " << row.page << " at " << box.left << "," << box.top;
        }
    }
}

// ---- Cases worth naming on their own. ----

TEST(HotspotEngine, NamedEdgeCases)
{
    struct Case {
        const char* what;
        int page, x, y;
        PictureCursor cursor;
        Outcome outcome;
    };
    const auto H = PictureCursor::Hand;
    const auto D = PictureCursor::Default;
    // Edges worth naming: page 17's shifted tabs, a cross whose hand reaches 1268 while its click
    // stops at 1265 except on page 5, pages without arrows, wrapping arrows, the exact corners of
    // back and tabs, and the actions that are more than one page load.
    const Case cases[] = {
        {"page 17: hand over tab 15 where the section's other pages have it, no click", 17, 70, 60, H, {17, {}}},
        {"page 17: hand over tab 15 where the section's other pages have it, no click", 17, 169, 120, H, {17, {}}},
        {"page 17: its own tab 15 starts at 170", 17, 170, 90, H, {15, {"load 15"}}},
        {"page 17: click at 1131 acts without hand", 17, 1131, 60, D, {18, {"load 18"}}},
        {"page 17: click at 1135 acts without hand", 17, 1135, 120, D, {18, {"load 18"}}},
        {"page 17: 1136 is outside", 17, 1136, 90, D, {17, {}}},
        {"close cross: 1266 hand, no action", 2, 1266, 0, H, {2, {}}},
        {"close cross: 1268 hand, no action", 57, 1268, 35, H, {57, {}}},
        {"close cross: 1269 nothing", 30, 1269, 10, D, {30, {}}},
        {"close cross: 1265 closes", 30, 1265, 35, H, {30, {"close"}}},
        {"page 5: 1268 closes", 5, 1268, 0, H, {5, {"close"}}},
        {"page 1 has no close cross", 1, 1250, 10, D, {1, {}}},
        {"page 1: fourth menu button closes", 1, 1000, 550, H, {1, {"close"}}},
        {"page 44: no previous arrow", 44, 550, 720, D, {44, {}}},
        {"page 44: no next arrow", 44, 700, 720, D, {44, {}}},
        {"page 44: back to 5", 44, 640, 720, H, {5, {"load 5"}}},
        {"15 previous wraps to 18", 15, 500, 690, H, {18, {"load 18"}}},
        {"17 next goes to 18", 17, 780, 750, H, {18, {"load 18"}}},
        {"18 next goes to 26", 18, 685, 690, H, {26, {"load 26"}}},
        {"18 previous goes to 28", 18, 595, 750, H, {28, {"load 28"}}},
        {"26 previous goes to 18", 26, 550, 720, H, {18, {"load 18"}}},
        {"25 next wraps to 19", 25, 700, 720, H, {19, {"load 19"}}},
        {"page 2: (605, 690) is back", 2, 605, 690, H, {1, {"load 1"}}},
        {"page 2: (604, 690) is nothing", 2, 604, 690, D, {2, {}}},
        {"pages 40..43 have no tabs", 41, 300, 90, D, {41, {}}},
        {"section 8 tabs start at 55", 45, 600, 55, H, {45, {"load 45"}}},
        {"tabs of pages 2 to 4 start at 60", 3, 600, 59, D, {3, {}}},
        {"own tab reloads the page shown", 12, 700, 90, H, {12, {"load 12"}}},
        {"gallery thumbnail leads once to its page", 16, 200, 250, H, {19, {"load 19"}}},
        {"gallery title back to 16", 23, 90, 60, H, {16, {"load 16"}}},
        {"page 6 back hides the panel", 6, 640, 720, H, {1, {"hide add info", "load 1"}}},
        {"page 57 back hides the panel", 57, 675, 750, H, {5, {"hide add info", "load 5"}}},
        {"page 5 opens the testing module", 5, 800, 700, H, {TestingScreen::Opened, {"testing"}}},
        {"page 5 shows page 57 with the panel", 5, 1100, 700, H, {57, {"load 57", AddInfo, "show add info"}}},
    };
    for (const Case& c : cases) {
        // The cursor and the click are checked at the same point, so each case states both the
        // hand and what a click does there.
        EXPECT_EQ(cursorAt(c.page, c.x, c.y), c.cursor) << c.what;
        EXPECT_EQ(click(c.page, c.x, c.y), c.outcome) << c.what;
    }
}

TEST(HotspotEngine, OutsideThePosterPagesNothingActsAndTheCursorIsTheArrow)
{
    // Nothing shown yet, every screen of the testing module, and a number that is no state at all.
    std::vector<ScreenState> states{ScreenState(), ScreenState::page(255)};
    // Steps through the underlying numbers from Opened to RunBroken, so every testing screen
    // between them is visited.
    for (TestingScreen screen = TestingScreen::Opened; screen <= TestingScreen::RunBroken;
         screen = TestingScreen(quint8(screen) + 1))
        states.push_back(screen);
    for (ScreenState state : states) {
        // Points that are hotspots on page 5, on the gallery pages and on most others.
        for (const Probe p : {Probe{800, 700}, Probe{1250, 10}, Probe{700, 720}, Probe{300, 90}}) {
            // Nothing acts: the state stays as it was and no call is made.
            EXPECT_EQ(click(state, p.x, p.y), (Outcome{state, {}})) << state;
            EXPECT_EQ(cursorAt(state, p.x, p.y), PictureCursor::Default) << state;
        }
    }
}

TEST(HotspotEngine, EachRoutineServesItsOwnPages)
{
    AppState state;
    FakeFrontend frontend(state);

    state.screenState = ScreenState::page(19);
    // (700, 720) is the next arrow; the page routine leaves gallery page 19 alone, and the gallery
    // routine takes it to 20.
    handlePageClick(state, frontend, 700, 720);
    EXPECT_EQ(state.screenState, ScreenState::page(19));
    EXPECT_TRUE(frontend.events.empty());
    handleGalleryClick(state, frontend, 700, 720);
    EXPECT_EQ(state.screenState, ScreenState::page(20));

    for (int page : {2, 18, 26}) {
        state.screenState = ScreenState::page(page);
        frontend.events.clear();
        // (640, 720) is the back button, which the gallery routine ignores on these pages,
        // including 18 and 26, whose back leads to 15.
        handleGalleryClick(state, frontend, 640, 720);
        EXPECT_EQ(state.screenState, ScreenState::page(page));
        EXPECT_TRUE(frontend.events.empty()) << page;
    }
}

TEST(HotspotEngine, CursorIsSetOnEveryMoveEvenWhenUnchanged)
{
    AppState state;
    state.screenState = ScreenState::page(2);
    FakeFrontend frontend(state);
    // Two moves inside the back button and two far from any hotspot; each move makes a
    // setPictureCursor call of its own.
    for (const Probe p : {Probe{640, 720}, Probe{641, 721}, Probe{10, 10}, Probe{11, 11}})
        updateHotspotCursor(state, frontend, p.x, p.y);
    EXPECT_EQ(frontend.cursors, (std::vector<PictureCursor>{PictureCursor::Hand, PictureCursor::Hand,
                                                             PictureCursor::Default, PictureCursor::Default}));
}

TEST(HotspotEngine, FailedPictureLoadEndsTheClickWithTheNewPageSet)
{
    AppState state;
    FakeFrontend frontend(state);
    frontend.failLoad = true;

    state.screenState = ScreenState::page(2);
    EXPECT_THROW(handlePageClick(state, frontend, 700, 720), PosterError);  // next arrow
    // The throw from the picture load comes after the state has already moved to page 3.
    EXPECT_EQ(state.screenState, ScreenState::page(3));

    // The panel is not shown when page 57's picture fails.
    state.screenState = ScreenState::page(5);
    frontend.events.clear();
    EXPECT_THROW(handlePageClick(state, frontend, 1100, 700), PosterError);
    EXPECT_EQ(state.screenState, ScreenState::page(57));
    // Only the load: the panel's content is not requested and the panel is not shown.
    EXPECT_EQ(frontend.events, (std::vector<std::string>{"load 57"}));
}

TEST(HotspotEngine, FailedAddInfoLeavesPage57WithoutThePanelAndItsBackWorks)
{
    AppState state;
    FakeFrontend frontend(state);
    frontend.failAddInfo = true;

    state.screenState = ScreenState::page(5);
    // (960, 635) is the top-left corner of the add-info button on page 5.
    EXPECT_THROW(handlePageClick(state, frontend, 960, 635), PosterError);
    EXPECT_EQ(state.screenState, ScreenState::page(57));
    // The content request failed, so the panel is never shown, yet page 57 stays current.
    EXPECT_EQ(frontend.events, (std::vector<std::string>{"load 57", AddInfo}));

    frontend.events.clear();
    handlePageClick(state, frontend, 640, 720);
    EXPECT_EQ(state.screenState, ScreenState::page(5));
    // Back still hides the panel and returns to 5, even though the panel never appeared.
    EXPECT_EQ(frontend.events, (std::vector<std::string>{"hide add info", "load 5"}));
}

} // namespace
