#pragma once
// The hotspot engine: the hand cursor over the hover rectangles of the page shown, and the action of the click
// hotspot under a left click. It works from the page map and AppState alone; everything it changes on screen
// goes through PosterFrontend, so it runs without widgets.

#include <QString>

struct AppState;

enum class PictureCursor { Default, Hand };

// What the engine asks of the widgets around the poster picture.
class PosterFrontend {
public:
    // The cursor of the poster picture alone.
    virtual void setPictureCursor(PictureCursor cursor) = 0;
    // Loads the picture of the page ScreenState names; throws PosterError, keeping the picture shown before.
    virtual void loadPagePicture() = 0;
    // Asks the main window to close; the window asks for confirmation itself.
    virtual void requestClose() = 0;
    // Replaces the text of the additional-information box with the RTF document of the content file;
    // throws PosterError naming the file when it is missing or unreadable.
    virtual void loadAddInfo(const QString& contentName) = 0;
    virtual void setAddInfoVisible(bool visible) = 0;
    // The testing module's frame with its exit cross and, of its inner screens, the start panel alone.
    virtual void showTestingStart() = 0;

protected:
    ~PosterFrontend() = default;
};

inline const QString AddInfoFileName = QStringLiteral("AddInfo\\AddInfo.rtf");

// Called on every mouse move over the poster picture.
void updateHotspotCursor(const AppState& state, PosterFrontend& frontend, int x, int y);
// Called in this order on a left click on the poster picture outside the testing module: the first acts on
// pages 1..18 and 26..57, the second on the gallery pages 19..25 and sees the page the first may have set.
void handlePageClick(AppState& state, PosterFrontend& frontend, int x, int y);
void handleGalleryClick(AppState& state, PosterFrontend& frontend, int x, int y);
