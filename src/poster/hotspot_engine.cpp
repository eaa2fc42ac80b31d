#include "poster/hotspot_engine.h"

#include "core/screen_state.h"
#include "poster/page_map.h"

namespace {

constexpr int FirstGalleryPage = 19;
constexpr int LastGalleryPage = 25;

constexpr bool isGalleryPage(int state) { return state >= FirstGalleryPage && state <= LastGalleryPage; }

void perform(const Hotspot& hotspot, AppState& state, PosterFrontend& frontend)
{
    switch (hotspot.Action) {
    case HotspotAction::GoToPage:
        state.ScreenState = hotspot.Target;
        frontend.LoadPagePicture();
        break;
    case HotspotAction::CloseWindow:
        frontend.requestClose();
        break;
    case HotspotAction::ShowAddInfo:
        state.ScreenState = Screen::AddInfoPage;
        frontend.LoadPagePicture();
        frontend.loadAddInfo(AddInfoFileName);
        frontend.setAddInfoVisible(true);
        break;
    case HotspotAction::HideAddInfoGoTo:
        frontend.setAddInfoVisible(false);
        state.ScreenState = hotspot.Target;
        frontend.LoadPagePicture();
        break;
    case HotspotAction::OpenTesting:
        state.ScreenState = Screen::TestingOpened;
        frontend.showTestingStart();
        break;
    }
}

void clickOn(AppState& state, PosterFrontend& frontend, int x, int y)
{
    if (const Hotspot* hotspot = clickHotspotAt(state.ScreenState, x, y))
        perform(*hotspot, state, frontend);
}

} // namespace

void UpdateHotspotCursor(const AppState& state, PosterFrontend& frontend, int x, int y)
{
    const bool hand = Screen::isPosterPage(state.ScreenState) && hoverHotspotAt(state.ScreenState, x, y);
    frontend.setPictureCursor(hand ? PictureCursor::Hand : PictureCursor::Default);
}

void HandlePageClick(AppState& state, PosterFrontend& frontend, int x, int y)
{
    if (Screen::isPosterPage(state.ScreenState) && !isGalleryPage(state.ScreenState))
        clickOn(state, frontend, x, y);
}

void HandleGalleryClick(AppState& state, PosterFrontend& frontend, int x, int y)
{
    if (isGalleryPage(state.ScreenState))
        clickOn(state, frontend, x, y);
}
