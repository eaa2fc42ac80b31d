#pragma once
// The poster area PDates_Down: the page picture Im_Pic and the additional-information panel P_AddInfo.

#include "ui/panel.h"

#include <memory>

struct AppState;
class ImageBox;
class PagePrefetcher;
class QTextEdit;

class PosterView : public Panel {
    Q_OBJECT
public:
    PosterView(QWidget* parent, AppState& state);
    ~PosterView() override;

    // Shows the picture of the page the screen state names; the caller sets the state first. The pictures of the
    // pages its hotspots lead to are then decoded ahead (PagePrefetcher), also when this load fails.
    void loadPagePicture();
    // The pictures decoded ahead, for tests and measurements.
    PagePrefetcher& pagePrefetcher() { return *prefetcher_; }
    // Replaces the text of RichEdit_AddInfo with the RTF document of a content file; throws PosterError naming
    // the file when it is missing or not readable as RTF.
    void loadAddInfo(const QString& contentName);
    void clearAddInfo();
    void setAddInfoVisible(bool visible);
    // The hand over a hotspot, the arrow elsewhere; on the page picture alone.
    void setHandCursor(bool hand);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The mouse over the page picture, in the picture's pixels.
    void pictureMouseMoved(int x, int y);
    void pictureMousePressed(Qt::MouseButton button, int x, int y);

private:
    AppState& state_;
    ImageBox* picture_;
    Panel* addInfoPanel_;
    QTextEdit* addInfoText_;
    std::unique_ptr<PagePrefetcher> prefetcher_;
};
