#pragma once
// The navigation of the poster as data: for every page the rectangles a click acts on and the rectangles
// over which the hand cursor shows. The hotspot engine and the demo-content generator both read it, so the
// drawn buttons and the clickable rectangles come from one table.

#include <QtGlobal>
#include <vector>

enum class HotspotAction { GoToPage, CloseWindow, ShowAddInfo, HideAddInfoGoTo, OpenTesting };

// Bounds in pixels of the page picture; all four belong to the rectangle.
struct HotspotRect {
    int left, top, right, bottom;
    constexpr bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

// What a hotspot is on the page, so a generator can draw it; the engine looks only at rect, action and target.
enum class HotspotKind { CloseCross, Home, Previous, Back, Next, Tab, Own };

struct Hotspot {
    HotspotRect rect;
    HotspotAction action;
    quint8 target;      // page for GoToPage and HideAddInfoGoTo
    HotspotKind kind;
};

struct PageHotspots {
    std::vector<Hotspot> clicks;
    std::vector<HotspotRect> hovers;
};

// Pages 1..57; throws PosterError for any other number.
const PageHotspots& pageHotspots(int page);

// The first click hotspot of the page that contains the point, or nullptr.
const Hotspot* clickHotspotAt(int page, int x, int y);
bool hoverHotspotAt(int page, int x, int y);
