#include "poster/poster_view.h"

#include "core/content_path.h"
#include "core/screen_state.h"
#include "poster/page_pictures.h"
#include "poster/page_prefetcher.h"
#include "rtf/rtf_reader.h"
#include "ui/image_box.h"

#include <QEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

PosterView::PosterView(QWidget* parent, AppState& state)
    : Panel(parent, QStringLiteral("PDates_Down")), state_(state), prefetcher_(std::make_unique<PagePrefetcher>())
{
    setColor(QColor(128, 128, 128));
    resize(PosterSize);

    picture_ = new ImageBox(this, QStringLiteral("Im_Pic"));
    picture_->setGeometry(rect());
    picture_->setMouseTracking(true);
    connect(picture_, &ImageBox::mouseMoved, this, &PosterView::pictureMouseMoved);
    connect(picture_, &ImageBox::mouseDown, this, &PosterView::pictureMousePressed);
    // Start-up decodes page 1 and the testing background; the neighbours wait for the first painted page.
    prefetcher_->hold();
    picture_->installEventFilter(this);

    addInfoPanel_ = new Panel(this, QStringLiteral("P_AddInfo"));
    addInfoPanel_->setLoweredBevel(1);
    addInfoPanel_->resize(1000, 500);
    addInfoText_ = new QTextEdit(addInfoPanel_);
    addInfoText_->setObjectName(QStringLiteral("RichEdit_AddInfo"));
    addInfoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addInfoText_->setGeometry(addInfoPanel_->rect().adjusted(1, 1, -1, -1));
    addInfoPanel_->hide();
}

PosterView::~PosterView() = default;

void PosterView::loadPagePicture()
{
    const int page = state_.screenState.page();
    const QString baseName = pageBaseName(page);
    // After a failed load the old picture stays, but the hotspots are the new page's: its neighbours are the ones.
    const auto decodeNeighbours = qScopeGuard([&] { prefetcher_->pageShown(page); });
    const auto ready = [&](QByteArrayView fileBytes) { return prefetcher_->take(page, fileBytes); };
    picture_->setPicture(QPixmap::fromImage(loadPicture(baseName, ready)));
}

bool PosterView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picture_ && event->type() == QEvent::Paint) {
        picture_->removeEventFilter(this);
        // Once this paint and its flush are done.
        QTimer::singleShot(0, this, [this] { prefetcher_->release(); });
    }
    return Panel::eventFilter(watched, event);
}

namespace {

// The editor lays out every change of its document at once, which for a document of a few megabytes holds the
// window for seconds. Built without a page size, the document is laid out when the size comes back: then only as
// far as the panel shows it, the rest in the background while the panel is already on screen.
class LayoutPause {
public:
    explicit LayoutPause(QTextDocument& document) : document_(document), pageSize_(document.pageSize())
    {
        document_.setPageSize(QSizeF(0, 0));
    }
    ~LayoutPause() { document_.setPageSize(pageSize_); }
    LayoutPause(const LayoutPause&) = delete;
    LayoutPause& operator=(const LayoutPause&) = delete;

private:
    QTextDocument& document_;
    QSizeF pageSize_;
};

} // namespace

void PosterView::loadAddInfo(const QString& contentName)
{
    addInfoText_->clear();
    const QByteArray bytes = readContentFile(contentName, MaxRtfDocumentSize);
    {
        LayoutPause pause(*addInfoText_->document());
        readRtf(bytes, *addInfoText_->document(), toContentPath(contentName));
        // The caret is left behind the text read in, and the panel's first showing scrolls to the caret: both go to
        // the top, so every opening starts at the document's beginning. Moved while the layout waits, since moving
        // it from the end would lay out the whole document to find where the end is.
        addInfoText_->moveCursor(QTextCursor::Start);
    }
    addInfoText_->verticalScrollBar()->setValue(0);
}

void PosterView::clearAddInfo() { addInfoText_->clear(); }

void PosterView::setAddInfoVisible(bool visible) { addInfoPanel_->setVisible(visible); }

void PosterView::setHandCursor(bool hand)
{
    picture_->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
