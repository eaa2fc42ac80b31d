#include "poster/hotspot_engine.h"

// The page map and its actions arrive with the navigation work; until then a move or a click does nothing.

void UpdateHotspotCursor(AppState&, PosterView&, int, int) {}
void HandlePageClick(AppState&, PosterView&, int, int) {}
void HandleGalleryClick(AppState&, PosterView&, int, int) {}
