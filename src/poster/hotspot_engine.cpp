/*
 * Turns pointer moves and clicks on the page picture into hotspot actions on the shared AppState
 * and PosterFrontend. Clicks have two entry points: pages 19 through 25 answer only
 * handleGalleryClick, every other page only handlePageClick, and both perform the hotspot found at
 * the click on the current page. An action that changes screen sets the screen state before
 * calling the frontend, whose loadPagePicture takes no page of its own.
 */
#include "poster/hotspot_engine.h"

#include "core/screen_state.h"
#include "poster/page_map.h"

namespace {

constexpr int FirstGalleryPage = 19;
constexpr int LastGalleryPage = 25;

constexpr bool isGalleryPage(ScreenState state)
{
    // Both bounds are included: pages 19 and 25 are gallery pages, 18 and 26 are not.
    return state.page() >= FirstGalleryPage && state.page() <= LastGalleryPage;
}

void perform(const Hotspot& hotspot, AppState& state, PosterFrontend& frontend)
{
    switch (hotspot.action) {
    case HotspotAction::GoToPage:
        state.screenState = ScreenState::page(hotspot.target);
        frontend.loadPagePicture();
        break;
    case HotspotAction::CloseWindow:
        frontend.requestClose();
        break;
    case HotspotAction::ShowAddInfo:
        state.screenState = ScreenState::page(AddInfoPage);
        frontend.loadPagePicture();
        frontend.loadAddInfo(AddInfoFileName);
        frontend.setAddInfoVisible(true);
        break;
    case HotspotAction::HideAddInfoGoTo:
        frontend.setAddInfoVisible(false);
        state.screenState = ScreenState::page(hotspot.target);
        frontend.loadPagePicture();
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

void updateHotspotCursor(const AppState& state, PosterFrontend& frontend, int x, int y)
{
    // On a screen that is not a page, the cursor stays default.
    const bool hand = state.screenState.isPage() && hoverHotspotAt(state.screenState.page(), x, y);
    frontend.setPictureCursor(hand ? PictureCursor::Hand : PictureCursor::Default);
}

void handlePageClick(AppState& state, PosterFrontend& frontend, int x, int y)
{
    // Gallery pages are left to handleGalleryClick, so if both handlers get the same click, only
    // one acts on it.
    if (state.screenState.isPage() && !isGalleryPage(state.screenState))
        clickOn(state, frontend, x, y);
}

void handleGalleryClick(AppState& state, PosterFrontend& frontend, int x, int y)
{
    if (isGalleryPage(state.screenState))
        clickOn(state, frontend, x, y);
}
