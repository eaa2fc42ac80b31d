#include "poster/poster_view.h"

#include "core/content_path.h"
#include "core/screen_state.h"
#include "poster/page_pictures.h"
#include "rtf/rtf_reader.h"
#include "ui/image_box.h"

#include <QScrollBar>
#include <QTextEdit>

PosterView::PosterView(QWidget* parent, AppState& state)
    : Panel(parent, QStringLiteral("PDates_Down")), state_(state)
{
    setColor(QColor(128, 128, 128));
    resize(1280, 748);

    Im_Pic = new ImageBox(this, QStringLiteral("Im_Pic"));
    Im_Pic->setGeometry(rect());
    Im_Pic->setMouseTracking(true);

    P_AddInfo = new Panel(this, QStringLiteral("P_AddInfo"));
    P_AddInfo->setLoweredBevel(1);
    P_AddInfo->resize(1000, 500);
    RichEdit_AddInfo = new QTextEdit(P_AddInfo);
    RichEdit_AddInfo->setObjectName(QStringLiteral("RichEdit_AddInfo"));
    RichEdit_AddInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit_AddInfo->setGeometry(P_AddInfo->rect().adjusted(1, 1, -1, -1));
    P_AddInfo->hide();
}

void PosterView::loadPagePicture()
{
    Im_Pic->setPicture(QPixmap::fromImage(loadPicture(pageBaseName(state_.screenState.page()))));
}

void PosterView::loadAddInfo(const QString& contentName)
{
    RichEdit_AddInfo->clear();
    readRtf(readContentFile(contentName), *RichEdit_AddInfo->document(), toContentPath(contentName));
    // The caret is left behind the text read in, and the panel's first showing scrolls to the caret: both go to
    // the top, so every opening starts at the document's beginning.
    RichEdit_AddInfo->moveCursor(QTextCursor::Start);
    RichEdit_AddInfo->verticalScrollBar()->setValue(0);
}
