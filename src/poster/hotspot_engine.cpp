#include "poster/hotspot_engine.h"

#include "core/screen_state.h"
#include "poster/page_map.h"

namespace {

constexpr int FirstGalleryPage = 19;
constexpr int LastGalleryPage = 25;

constexpr bool isGalleryPage(ScreenState state)
{
    return state.page() >= FirstGalleryPage && state.page() <= LastGalleryPage;
}

void perform(const Hotspot& hotspot, AppState& state, PosterFrontend& frontend)
{
    switch (hotspot.Action) {
    case HotspotAction::GoToPage:
        state.screenState = ScreenState::page(hotspot.Target);
        frontend.LoadPagePicture();
        break;
    case HotspotAction::CloseWindow:
        frontend.requestClose();
        break;
    case HotspotAction::ShowAddInfo:
        state.screenState = ScreenState::page(AddInfoPage);
        frontend.LoadPagePicture();
        frontend.loadAddInfo(AddInfoFileName);
        frontend.setAddInfoVisible(true);
        break;
    case HotspotAction::HideAddInfoGoTo:
        frontend.setAddInfoVisible(false);
        state.screenState = ScreenState::page(hotspot.Target);
        frontend.LoadPagePicture();
        break;
    case HotspotAction::OpenTesting:
        state.screenState = TestingScreen::Opened;
        frontend.showTestingStart();
        break;
    }
}

void clickOn(AppState& state, PosterFrontend& frontend, int x, int y)
{
    if (const Hotspot* hotspot = clickHotspotAt(state.screenState.page(), x, y))
        perform(*hotspot, state, frontend);
}

} // namespace

void UpdateHotspotCursor(const AppState& state, PosterFrontend& frontend, int x, int y)
{
    const bool hand = state.screenState.isPage() && hoverHotspotAt(state.screenState.page(), x, y);
    frontend.setPictureCursor(hand ? PictureCursor::Hand : PictureCursor::Default);
}

void HandlePageClick(AppState& state, PosterFrontend& frontend, int x, int y)
{
    if (state.screenState.isPage() && !isGalleryPage(state.screenState))
        clickOn(state, frontend, x, y);
}

void HandleGalleryClick(AppState& state, PosterFrontend& frontend, int x, int y)
{
    if (isGalleryPage(state.screenState))
        clickOn(state, frontend, x, y);
}
