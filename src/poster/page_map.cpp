/*
 * Builds the hotspots of every poster page from a compact table of rows, each covering a run of
 * pages and naming their close cross, back button, arrow ring, tab strips and page-specific
 * hotspots. assemble expands one row for one page into a click list and a hover list. pageMap
 * fills a static array from all rows on first use. The three public lookups reach that array
 * through pageHotspots, which rejects page numbers outside 1..PageCount. clickHotspotAt returns
 * the first hotspot in list order that contains the point, so the order assemble appends in
 * decides which hotspot wins where rectangles overlap.
 */
#include "poster/page_map.h"

#include "core/poster_error.h"
#include "poster/page_pictures.h"

#include <QString>
#include <algorithm>
#include <array>

namespace {

using A = HotspotAction;

// One tab is a horizontal span and the page it leads to; its top comes from the strip and its
// bottom from TabBottom.
struct Tab { int left, right; quint8 target; };
struct TabStrip { int top; std::vector<Tab> tabs; };

// The tab strips across the top of a page. The contents page (5) leads to eight sections; their first pages are 7,
// 10, 15, 29, 33, 36, 40 and 44. Section 7 has no tabs; pages 2 to 4 (from the menu of page 1), page 18 with its
// pages 26 to 28, and pages 54 to 56 have strips of their own. Page 17 draws the tabs of section 3 further right and clicks
// on them there, while the hand still shows over the strip the other pages of the section have.
const TabStrip TabsOfPages2To4{60, {{100, 470, 2}, {620, 880, 3}, {910, 1130, 4}}};
const TabStrip Section1Tabs{60, {{50, 700, 7}, {720, 960, 8}, {975, 1135, 9}}};
const TabStrip Section2Tabs{60, {{80, 420, 10}, {485, 640, 11}, {655, 870, 12}, {890, 1000, 13}, {1020, 1130, 14}}};
const TabStrip Section3Tabs{60, {{70, 450, 15}, {490, 700, 16}, {720, 970, 17}, {990, 1130, 18}}};
const TabStrip Section3TabsAsPage17Clicks{60, {{170, 500, 15}, {530, 740, 16}, {755, 990, 17}, {1005, 1135, 18}}};
const TabStrip Page18Tabs{60, {{100, 400, 18}, {510, 710, 26}, {725, 925, 27}, {945, 1130, 28}}};
const TabStrip Section4Tabs{60, {{50, 310, 29}, {340, 630, 30}, {650, 960, 31}, {980, 1120, 32}}};
const TabStrip Section5Tabs{60, {{150, 450, 33}, {640, 940, 34}, {970, 1130, 35}}};
const TabStrip Section6Tabs{60, {{100, 370, 36}, {465, 660, 37}, {675, 890, 38}, {905, 1130, 39}}};
// The strip of section 8 sits 5 pixels higher than the others, and its tabs lead to the first
// pages of rows 44, 45..49, 50..53 and 54..56.
const TabStrip Section8Tabs{55, {{70, 470, 44}, {570, 750, 45}, {780, 940, 50}, {960, 1140, 54}}};
const TabStrip TabsOfPages54To56{55, {{140, 440, 54}, {570, 840, 55}, {850, 1125, 56}}};
// Shared by every strip, so each tab rectangle runs from its strip's top down to 120, both ends
// included.
constexpr int TabBottom = 120;

// Rows with Close::Normal click on this narrower cross, while every cross is widened to CloseWide
// for hovering. On those pages, x from 1266 to 1268 shows the hand but a click there does nothing.
constexpr HotspotRect CloseClick{1235, 0, 1265, 35};
constexpr HotspotRect CloseWide{1235, 0, 1268, 35};
// The three bottom buttons share the band 690..750. The gaps 596..604 and 676..684 belong to none
// of them.
constexpr HotspotRect PreviousArrow{500, 690, 595, 750};
constexpr HotspotRect BackButton{605, 690, 675, 750};
constexpr HotspotRect NextArrow{685, 690, 780, 750};

// The menu of page 1.
const std::vector<Hotspot> TitleMenu = {
    {{865, 275, 1240, 335}, A::GoToPage, 5, HotspotKind::Own},
    {{865, 360, 1240, 420}, A::GoToPage, 2, HotspotKind::Own},
    {{865, 445, 1240, 505}, A::GoToPage, 6, HotspotKind::Own},
    {{865, 525, 1240, 585}, A::CloseWindow, 0, HotspotKind::Own},
};

// Home and the contents buttons of page 5.
const std::vector<Hotspot> Contents = {
    {{10, 0, 45, 35}, A::GoToPage, 1, HotspotKind::Home},
    {{20, 175, 225, 320}, A::GoToPage, 7, HotspotKind::Own},
    {{20, 330, 225, 470}, A::GoToPage, 10, HotspotKind::Own},
    {{20, 480, 225, 625}, A::GoToPage, 15, HotspotKind::Own},
    {{1050, 175, 1255, 320}, A::GoToPage, 29, HotspotKind::Own},
    {{1050, 330, 1255, 470}, A::GoToPage, 33, HotspotKind::Own},
    {{1050, 480, 1255, 625}, A::GoToPage, 36, HotspotKind::Own},
    {{20, 635, 320, 735}, A::GoToPage, 40, HotspotKind::Own},
    {{335, 635, 635, 735}, A::GoToPage, 44, HotspotKind::Own},
    {{650, 635, 950, 735}, A::OpenTesting, 0, HotspotKind::Own},
    {{960, 635, 1260, 735}, A::ShowAddInfo, 0, HotspotKind::Own},
};

// The gallery thumbnails of page 16.
const std::vector<Hotspot> Thumbnails = {
    {{100, 200, 345, 335}, A::GoToPage, 19, HotspotKind::Own},
    {{520, 200, 760, 335}, A::GoToPage, 20, HotspotKind::Own},
    {{930, 200, 1165, 335}, A::GoToPage, 21, HotspotKind::Own},
    {{30, 505, 270, 640}, A::GoToPage, 22, HotspotKind::Own},
    {{365, 505, 605, 640}, A::GoToPage, 23, HotspotKind::Own},
    {{675, 505, 915, 640}, A::GoToPage, 24, HotspotKind::Own},
    {{1005, 505, 1245, 640}, A::GoToPage, 25, HotspotKind::Own},
};

// The title strip of the gallery pages leads back to the thumbnails.
const std::vector<Hotspot> GalleryTitle = {{{90, 60, 630, 120}, A::GoToPage, 16, HotspotKind::Own}};

// Only page 1 has no close cross, and only page 5 clicks on the wide one.
enum class Close { None, Normal, Wide };

// One row of the navigation table. Every page from first to last gets the same buttons, and only
// the arrow targets depend on the page's place in the ring.
struct PageRow {
    int first, last;             // pages the row describes
    Close close;
    A backAction;
    // The back button's action is backAction: a plain GoToPage, or HideAddInfoGoTo on pages 6 and
    // 57.
    quint8 back;                 // 0: no back hotspot
    std::vector<int> ring;       // pages the arrows step through; empty: no arrows
    // The click and hover strips differ only on page 17. A null strip adds no tabs.
    const TabStrip* clickStrip;
    const TabStrip* hoverStrip;
    // Page-specific hotspots, appended after the tabs in both the click list and the hover list.
    const std::vector<Hotspot>* own;
};

// The rows together cover pages 1..57 once each. pageMap writes each page's slot from the row that
// covers it, so a page covered by two rows would take the later one.
const std::vector<PageRow> Navigation = {
    {1, 1, Close::None, A::GoToPage, 0, {}, nullptr, nullptr, &TitleMenu},
    {2, 4, Close::Normal, A::GoToPage, 1, {2, 3, 4}, &TabsOfPages2To4, &TabsOfPages2To4, nullptr},
    {5, 5, Close::Wide, A::GoToPage, 0, {}, nullptr, nullptr, &Contents},
    {6, 6, Close::Normal, A::HideAddInfoGoTo, 1, {}, nullptr, nullptr, nullptr},
    {7, 9, Close::Normal, A::GoToPage, 5, {7, 8, 9}, &Section1Tabs, &Section1Tabs, nullptr},
    {10, 14, Close::Normal, A::GoToPage, 5, {10, 11, 12, 13, 14}, &Section2Tabs, &Section2Tabs, nullptr},
    {15, 15, Close::Normal, A::GoToPage, 5, {15, 16, 17, 18}, &Section3Tabs, &Section3Tabs, nullptr},
    {16, 16, Close::Normal, A::GoToPage, 5, {15, 16, 17, 18}, &Section3Tabs, &Section3Tabs, &Thumbnails},
    {17, 17, Close::Normal, A::GoToPage, 5, {15, 16, 17, 18}, &Section3TabsAsPage17Clicks, &Section3Tabs, nullptr},
    {18, 18, Close::Normal, A::GoToPage, 15, {18, 26, 27, 28}, &Page18Tabs, &Page18Tabs, nullptr},
    {19, 25, Close::Normal, A::GoToPage, 16, {19, 20, 21, 22, 23, 24, 25}, nullptr, nullptr, &GalleryTitle},
    {26, 28, Close::Normal, A::GoToPage, 15, {18, 26, 27, 28}, &Page18Tabs, &Page18Tabs, nullptr},
    {29, 32, Close::Normal, A::GoToPage, 5, {29, 30, 31, 32}, &Section4Tabs, &Section4Tabs, nullptr},
    {33, 35, Close::Normal, A::GoToPage, 5, {33, 34, 35}, &Section5Tabs, &Section5Tabs, nullptr},
    {36, 39, Close::Normal, A::GoToPage, 5, {36, 37, 38, 39}, &Section6Tabs, &Section6Tabs, nullptr},
    {40, 43, Close::Normal, A::GoToPage, 5, {40, 41, 42, 43}, nullptr, nullptr, nullptr},
    {44, 44, Close::Normal, A::GoToPage, 5, {}, &Section8Tabs, &Section8Tabs, nullptr},
    {45, 49, Close::Normal, A::GoToPage, 5, {45, 46, 47, 48, 49}, &Section8Tabs, &Section8Tabs, nullptr},
    {50, 53, Close::Normal, A::GoToPage, 5, {50, 51, 52, 53}, &Section8Tabs, &Section8Tabs, nullptr},
    {54, 56, Close::Normal, A::GoToPage, 44, {54, 55, 56}, &TabsOfPages54To56, &TabsOfPages54To56, nullptr},
    {57, 57, Close::Normal, A::HideAddInfoGoTo, 5, {}, nullptr, nullptr, nullptr},
};

// Turns a strip into GoToPage hotspots of kind Tab, in the strip's order. A null strip gives an
// empty list.
std::vector<Hotspot> tabHotspots(const TabStrip* strip)
{
    std::vector<Hotspot> tabs;
    if (strip)
        for (const Tab& tab : strip->tabs)
            tabs.push_back({{tab.left, strip->top, tab.right, TabBottom}, A::GoToPage, tab.target, HotspotKind::Tab});
    return tabs;
}

std::vector<HotspotRect> rectsOf(const std::vector<Hotspot>& hotspots)
{
    std::vector<HotspotRect> rects;
    for (const Hotspot& h : hotspots)
        rects.push_back(h.rect);
    return rects;
}

// Order of the click list: close cross, previous arrow, next arrow, back button, tabs, then the
// page's own hotspots. The hover list has the same order, with the cross widened and the hover
// strip in place of the click strip.
PageHotspots assemble(const PageRow& row, int page)
{
    std::vector<Hotspot> common;
    if (row.close != Close::None)
        common.push_back({row.close == Close::Wide ? CloseWide : CloseClick, A::CloseWindow, 0, HotspotKind::CloseCross});
    if (!row.ring.empty()) {
        const int size = int(row.ring.size());
        // The page's index in its ring. Each row's ring lists the row's own pages.
        const int at = int(std::find(row.ring.begin(), row.ring.end(), page) - row.ring.begin());
        // The arrows wrap around the ring. On page 14, with ring {10..14}: at = 4, size = 5,
        // previous = ring[8 % 5] = 13, next = ring[5 % 5] = 10. On page 15, with ring {15, 16, 17,
        // 18}, previous wraps back to 18.
        const int previous = row.ring[(at + size - 1) % size];
        const int next = row.ring[(at + 1) % size];
        // quint8 holds any page number up to 57.
        common.push_back({PreviousArrow, A::GoToPage, quint8(previous), HotspotKind::Previous});
        common.push_back({NextArrow, A::GoToPage, quint8(next), HotspotKind::Next});
    }
    if (row.back)
        common.push_back({BackButton, row.backAction, row.back, HotspotKind::Back});

    PageHotspots result;
    // The common buttons are copied, because the hover list below starts from the same ones and
    // then alters them.
    result.clicks = common;
    const auto clickTabs = tabHotspots(row.clickStrip);
    result.clicks.insert(result.clicks.end(), clickTabs.begin(), clickTabs.end());
    if (row.own)
        result.clicks.insert(result.clicks.end(), row.own->begin(), row.own->end());

    // Hover rectangles are the click rectangles, but for the close cross's wider one and the hover strip.
    std::vector<Hotspot> hovered = common;
    for (Hotspot& h : hovered)
        if (h.kind == HotspotKind::CloseCross)
            h.rect = CloseWide;
    const auto hoverTabs = tabHotspots(row.hoverStrip);
    hovered.insert(hovered.end(), hoverTabs.begin(), hoverTabs.end());
    if (row.own)
        hovered.insert(hovered.end(), row.own->begin(), row.own->end());
    // Hovering needs only the rectangles; action and target are dropped.
    result.hovers = rectsOf(hovered);
    return result;
}

// A function-local static is built once, on the first call, with thread-safe initialisation. Slot
// page - 1 holds the page's hotspots.
const std::array<PageHotspots, PageCount>& pageMap()
{
    static const std::array<PageHotspots, PageCount> map = [] {
        std::array<PageHotspots, PageCount> pages;
        for (const PageRow& row : Navigation)
            for (int page = row.first; page <= row.last; ++page)
                pages[page - 1] = assemble(row, page);
        return pages;
    }();
    return map;
}

} // namespace

// The shared guard of both lookups: any number outside 1..PageCount throws PosterError carrying
// the number, before the map is touched.
const PageHotspots& pageHotspots(int page)
{
    if (page < 1 || page > PageCount)
        throw PosterError(QStringLiteral("Нет страницы плаката с номером %1").arg(page));
    return pageMap()[page - 1];
}

// The pointer points into the static map, so it stays valid for the life of the program.
const Hotspot* clickHotspotAt(int page, int x, int y)
{
    for (const Hotspot& hotspot : pageHotspots(page).clicks)
        if (hotspot.rect.contains(x, y))
            return &hotspot;
    return nullptr;
}

bool hoverHotspotAt(int page, int x, int y)
{
    for (const HotspotRect& rect : pageHotspots(page).hovers)
        if (rect.contains(x, y))
            return true;
    return false;
}
