#pragma once
// The hotspot engine: hand cursor over hover rectangles, page actions on clicks.

class PosterView;
struct AppState;

void UpdateHotspotCursor(AppState& state, PosterView& view, int x, int y);
void HandlePageClick(AppState& state, PosterView& view, int x, int y);
void HandleGalleryClick(AppState& state, PosterView& view, int x, int y);
