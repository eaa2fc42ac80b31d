/*
 * Renders one demo-poster page into a PosterSize image. renderPage chooses the frame from the
 * page's click hotspots and paints the header, optional footer, card and menu panel, then the
 * body, then the buttons over their click rectangles. drawBody fits the body by trying text sizes
 * from MaxBodyPx down to MinBodyPx: blockHeight measures each block and layColumn stacks each
 * column, and the first size at which every column fits is drawn. Text blocks become
 * QTextDocuments built from small HTML; the documents made while measuring are kept in Placed and
 * painted later, so the drawn layout is the measured one. Each tab and own button adds its fitted
 * label to the result.
 */
#include "page_painter.h"

#include "diagrams.h"
#include "nav_icons.h"

#include "core/poster_error.h"
#include "poster/page_pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Poster-pixel layout: the card starts lower when tabs or a title strip sit above it, and ends
// above the footer band when one is drawn.
constexpr int HeaderHeight = 48;
constexpr int CardTopBelowTabs = 128;
constexpr int CardTopPlain = 60;
constexpr int FooterTop = 684;
constexpr int CardBottomAboveFooter = 678;
constexpr int CardBottomPlain = 736;
// drawBody tries each integer size in this range, largest first, so a page gets at most nine
// layout attempts.
constexpr int MaxBodyPx = 24;
constexpr int MinBodyPx = 16;
constexpr int BlockGap = 12;
constexpr int ColumnGap = 32;
// A fill block (measured height 0) must get at least this many pixels, or the size being tried is
// rejected.
constexpr int MinFillHeight = 120;
// Space between a note's edge and its text; the note also reserves 8 more pixels on the left for
// its yellow bar.
constexpr int NotePadding = 12;

// Built from both corners, so right and bottom are inclusive (left 10, right 19 gives width 10).
// The rect is then clipped to the poster, so a hotspot that runs past an edge is drawn only where
// it is visible.
QRect toRect(const HotspotRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).intersected(QRect(QPoint(0, 0), PosterSize));
}

// ---- body text -------------------------------------------------------------------------------------------

QString inlineHtml(const QString& text)
{
    // Non-greedy, so "**a** and **b**" makes two bold runs and not one that spans " and ". The
    // text is escaped first, so its own < and & show literally and the b tags added afterwards are
    // the only markup; asterisks pass through escaping unchanged.
    static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    QString html = text.toHtmlEscaped();
    html.replace(bold, QStringLiteral("<b>\\1</b>"));
    // A newline in the source becomes a line break inside the same paragraph, with no paragraph
    // spacing.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

// Items are spaced px/3 apart (8 px at 24 px text); the one-level indent has the width that
// blockDocument sets, 1.3 times the text size.
QString listHtml(const QStringList& items, const char* tag, int px)
{
    QString html = QStringLiteral("<%1 style=\"margin-top:0; margin-bottom:0; -qt-list-indent:1;\">").arg(tag);
    for (const QString& item : items)
        html += QStringLiteral("<li style=\"margin-bottom:%1px;\">%2</li>").arg(px / 3).arg(inlineHtml(item));
    return html + QStringLiteral("</%1>").arg(tag);
}

// Assumes at least one row and equal-length rows, which parseBlock enforces by requiring a header
// and one more row, each with the same cell count.
QString tableHtml(const Block& block, int px)
{
    const int columns = int(block.rows.front().size());
    int weightSum = 0;
    for (int w : block.widths)
        weightSum += w;
    // Width of a column as a percentage: with no widths each column gets 100/columns (3 columns
    // give 33 each); with widths {1, 2, 1} the sum is 4 and the columns get 25, 50 and 25.
    auto widthOf = [&](int column) {
        return block.widths.empty() ? 100 / columns : block.widths[size_t(column)] * 100 / weightSum;
    };
    // Cell padding is a third of the text size, and table text is one pixel smaller than body
    // text.
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\" border=\"1\" "
                                  "style=\"border-collapse:collapse; border-color:#a0b0c4; font-size:%2px;\">")
                       .arg(px / 3).arg(px - 1);
    for (size_t row = 0; row < block.rows.size(); ++row) {
        const bool header = row == 0;
        // The header row is navy. Data rows alternate by index, odd rows white and even rows pale
        // blue, so the first data row (row 1) is white.
        const QString background = header ? QStringLiteral("#0f3057") : row % 2 ? QStringLiteral("#ffffff")
                                                                                 : QStringLiteral("#eef3fa");
        html += QStringLiteral("<tr>");
        for (int column = 0; column < columns; ++column) {
            const QString cell = inlineHtml(block.rows[row][column]);
            // Widths go only on the header cells; the columns below follow them.
            html += header ? QStringLiteral("<th width=\"%1%\" bgcolor=\"%2\" style=\"color:#ffffff;\">%3</th>")
                                 .arg(widthOf(column)).arg(background, cell)
                           : QStringLiteral("<td bgcolor=\"%1\">%2</td>").arg(background, cell);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Heading text is 2 px larger than body text. Text and Note fall to the default paragraph.
// Diagram, Steps and Cover never get here, because blockHeight builds no document for them.
QString blockHtml(const Block& block, int px)
{
    switch (block.type) {
    case BlockType::Heading:
        return QStringLiteral("<p style=\"color:#0f3057; font-weight:bold; font-size:%1px;\">%2</p>")
            .arg(px + 2).arg(inlineHtml(block.text));
    case BlockType::Bullets:
        return listHtml(block.items, "ul", px);
    case BlockType::Numbered:
        return listHtml(block.items, "ol", px);
    case BlockType::Table:
        return tableHtml(block, px);
    default:
        return QStringLiteral("<p>%1</p>").arg(inlineHtml(block.text));
    }
}

// The zero margin makes the document's size exactly its text. The fixed text width makes the
// height follow from word wrapping, which is what blockHeight reads.
std::unique_ptr<QTextDocument> blockDocument(const Block& block, int width, int px)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(posterFont(px));
    document->setIndentWidth(px * 1.3);
    document->setTextWidth(width);
    document->setHtml(blockHtml(block, px));
    return document;
}

// The layout draws from its own origin, so the painter is translated to the target point; save and
// restore keep that translation and the palette out of later drawing. Ink is the text colour
// wherever the HTML sets none.
void drawDocument(QPainter& painter, QTextDocument& document, QPoint at)
{
    painter.save();
    painter.translate(at);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Style::Ink);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

// Wraps into a box 10000 pixels high, so in practice the height is not capped. The same measure is
// used when drawing covers, captions and titles, so measured and drawn text match.
int textHeight(const QFont& font, int width, const QString& text)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

QFont coverTitleFont() { return posterFont(54, true); }
QFont coverSubtitleFont() { return posterFont(26); }
// Captions are italic and 3 px smaller than body text.
QFont captionFont(int px)
{
    QFont font = posterFont(px - 3);
    font.setItalic(true);
    return font;
}

// ---- body layout -----------------------------------------------------------------------------------------

struct Placed {
    // Rect gets its top only after the whole column is measured. Document is set only for kinds
    // painted through a QTextDocument and is null for Diagram, Steps and Cover.
    const Block* block;
    QRect rect;
    std::unique_ptr<QTextDocument> document;
};

// Height of a block at a width, or 0 for a diagram that takes what is left.
int blockHeight(const Block& block, int width, int px, std::unique_ptr<QTextDocument>& document)
{
    // A diagram with a height takes that height plus its caption and a 6 px gap (height 300 with a
    // 40 px caption gives 346); with no height it returns 0 and later takes the leftover space,
    // caption included. Steps with no height get five lines of text size, 120 at 24 px.
    switch (block.type) {
    case BlockType::Diagram:
        return block.height ? block.height + (block.detail.isEmpty() ? 0 : textHeight(captionFont(px), width, block.detail) + 6)
                            : 0;
    case BlockType::Steps:
        return block.height ? block.height : px * 5;
    case BlockType::Cover:
        return textHeight(coverTitleFont(), width, block.text) + 16 + textHeight(coverSubtitleFont(), width, block.detail);
    case BlockType::Note:
        // The note's text is narrower by the padding on both sides and the 8 px bar, matching the
        // offset used in drawNote.
        document = blockDocument(block, width - 2 * NotePadding - 8, px);
        return int(std::ceil(document->size().height())) + 2 * NotePadding;
    default:
        document = blockDocument(block, width, px);
        return int(std::ceil(document->size().height()));
    }
}

// The blocks of a column stacked top-down; nothing when they do not fit its height at this size.
std::optional<std::vector<Placed>> layColumn(const Column& column, const QRect& rect, int px)
{
    // The first pass measures every block at y 0, sums the heights and counts the blocks measured
    // at 0 as fills.
    std::vector<Placed> placed;
    int fixed = 0, fills = 0;
    for (const Block& block : column.blocks) {
        Placed item{&block, {}, nullptr};
        const int height = blockHeight(block, rect.width(), px, item.document);
        item.rect = QRect(rect.left(), 0, rect.width(), height);
        fixed += height;
        fills += height == 0;
        placed.push_back(std::move(item));
    }
    // Worked example: column height 500, a 100 px block and a fill diagram, one 12 px gap: left =
    // 388, and 388 is at least MinFillHeight, so this size is accepted.
    const int gaps = BlockGap * std::max(0, int(placed.size()) - 1);
    const int left = rect.height() - fixed - gaps;
    if (left < 0 || (fills && left / fills < MinFillHeight))
        return std::nullopt;
    // The second pass splits the leftover space equally between the fills by integer division and
    // moves each block down in order; any remainder stays empty at the bottom.
    int y = rect.top();
    for (Placed& item : placed) {
        if (item.rect.height() == 0)
            item.rect.setHeight(left / fills);
        item.rect.moveTop(y);
        y += item.rect.height() + BlockGap;
    }
    return placed;
}

// Columns with width 0 share what fixed widths and gaps leave. An area 1200 wide with widths 400
// and 0 gives the second column 1200 - 400 - 32 = 768. Every column gets the full area height.
std::vector<QRect> columnRects(const PageContent& page, const QRect& area)
{
    int fixedWidth = 0, shared = 0;
    for (const Column& column : page.columns) {
        fixedWidth += column.width;
        shared += column.width == 0;
    }
    const int gaps = ColumnGap * std::max(0, int(page.columns.size()) - 1);
    const int sharedWidth = shared ? (area.width() - fixedWidth - gaps) / shared : 0;
    std::vector<QRect> rects;
    int x = area.left();
    for (const Column& column : page.columns) {
        const int width = column.width ? column.width : sharedWidth;
        rects.emplace_back(x, area.top(), width, area.height());
        x += width + ColumnGap;
    }
    return rects;
}

void drawSteps(QPainter& painter, const Block& block, const QRect& rect, int px)
{
    const int count = int(block.items.size());
    const int arrow = 26;
    // Boxes have equal width, with a 26 px slot between neighbours for the arrow; width 1160 with
    // 3 steps gives (1160 - 52) / 3 = 369. The parser rejects an empty steps list, so count is
    // never 0 here.
    const int width = (rect.width() - arrow * (count - 1)) / count;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const QRect box(rect.left() + i * (width + arrow), rect.top(), width, rect.height());
        painter.setPen(QPen(Style::NavyLight, 2));
        // The last box is pale yellow and the others pale blue; each box gets a numbered navy
        // circle at its top left and its text from 38 px down.
        painter.setBrush(i == count - 1 ? Style::YellowPale : QColor(235, 241, 250));
        painter.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 10, 10);
        painter.setBrush(Style::Navy);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(box.left() + 8, box.top() + 8, 26, 26));
        painter.setPen(Qt::white);
        painter.setFont(posterFont(15, true));
        painter.drawText(QRectF(box.left() + 8, box.top() + 8, 26, 26), Qt::AlignCenter, QString::number(i + 1));
        painter.setPen(Style::Ink);
        drawFittedText(painter, box.adjusted(10, 38, -10, -8), block.items[i], px - 1, 11, false);
        if (i + 1 < count) {
            const double ax = box.right() + 4, ay = box.center().y();
            QPolygonF head;
            // A right-pointing triangle in the slot after each box except the last.
            head << QPointF(ax + arrow - 6, ay) << QPointF(ax + 2, ay - 10) << QPointF(ax + 2, ay + 10);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Style::Yellow.darker(115));
            painter.drawPolygon(head);
        }
    }
    painter.restore();
}

void drawNote(QPainter& painter, QTextDocument& document, const QRect& rect)
{
    // The background and the bar are painted inside their own save and restore, so drawDocument
    // starts from a clean painter state.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Style::YellowPale);
    painter.drawRoundedRect(QRectF(rect), 8, 8);
    painter.setBrush(Style::Yellow);
    painter.drawRoundedRect(QRectF(rect.left(), rect.top(), 8, rect.height()), 3, 3);
    painter.restore();
    drawDocument(painter, document, rect.topLeft() + QPoint(NotePadding + 8, NotePadding));
}

void drawCover(QPainter& painter, const Block& block, const QRect& rect)
{
    const int titleHeight = textHeight(coverTitleFont(), rect.width(), block.text);
    painter.setPen(Style::Navy);
    painter.setFont(coverTitleFont());
    painter.drawText(QRect(rect.left(), rect.top(), rect.width(), titleHeight), Qt::AlignHCenter | Qt::TextWordWrap,
                     block.text);
    painter.setPen(Style::Muted);
    painter.setFont(coverSubtitleFont());
    // The subtitle starts 16 px below the title, the same gap that blockHeight reserved for
    // covers.
    painter.drawText(QRect(rect.left(), rect.top() + titleHeight + 16, rect.width(), rect.height()),
                     Qt::AlignHCenter | Qt::TextWordWrap, block.detail);
}

void drawBlock(QPainter& painter, const Placed& item, int px)
{
    const Block& block = *item.block;
    switch (block.type) {
    case BlockType::Diagram: {
        QRect picture = item.rect;
        if (!block.detail.isEmpty()) {
            const int captionHeight = textHeight(captionFont(px), item.rect.width(), block.detail);
            // The caption is measured again at the same width and size as in blockHeight and is
            // taken off the bottom with a 6 px gap; the diagram is drawn in what remains.
            picture.setBottom(item.rect.bottom() - captionHeight - 6);
            painter.setPen(Style::Muted);
            painter.setFont(captionFont(px));
            painter.drawText(QRect(item.rect.left(), picture.bottom() + 6, item.rect.width(), captionHeight),
                             Qt::AlignHCenter | Qt::TextWordWrap, block.detail);
        }
        drawDiagram(painter, block.diagram, picture);
        break;
    }
    case BlockType::Steps:
        drawSteps(painter, block, item.rect, px);
        break;
    case BlockType::Cover:
        drawCover(painter, block, item.rect);
        break;
    case BlockType::Note:
        drawNote(painter, *item.document, item.rect);
        break;
    default:
        drawDocument(painter, *item.document, item.rect.topLeft());
        break;
    }
}

QFont titleFont(int px) { return posterFont(px + 7, true); }

// Sets the title and the columns in the largest text size that fits the area; returns that size.
int drawBody(QPainter& painter, const PageContent& page, const QRect& area, int& blocks)
{
    // Nothing is drawn until every column has fit, so a rejected size leaves the image untouched
    // and the loop goes on to the next smaller size.
    for (int px = MaxBodyPx; px >= MinBodyPx; --px) {
        // The title is bold and 7 px larger than the body; the columns start 18 px below it,
        // leaving room for the 5 px yellow rule drawn 4 px under the title.
        const int titleHeight = page.title.isEmpty() ? 0 : textHeight(titleFont(px), area.width(), page.title);
        const QRect columnsArea = area.adjusted(0, titleHeight ? titleHeight + 18 : 0, 0, 0);
        const std::vector<QRect> rects = columnRects(page, columnsArea);
        std::vector<std::vector<Placed>> columns;
        for (size_t i = 0; i < page.columns.size(); ++i) {
            auto placed = layColumn(page.columns[i], rects[i], px);
            if (!placed)
                break;
            columns.push_back(std::move(*placed));
        }
        // A column that failed ended the loop above early, so a short list means this size does
        // not fit.
        if (columns.size() != page.columns.size())
            continue;

        if (titleHeight) {
            painter.setPen(Style::Navy);
            painter.setFont(titleFont(px));
            painter.drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::TextWordWrap, page.title);
            painter.fillRect(QRect(area.left(), area.top() + titleHeight + 4, 90, 5), Style::Yellow);
        }
        // The count is set only for the size that is drawn, so it counts the blocks actually
        // painted.
        blocks = 0;
        for (const auto& column : columns)
            for (const Placed& item : column) {
                drawBlock(painter, item, px);
                ++blocks;
            }
        return px;
    }
    // Reached only when even MinBodyPx fails; the error names the page.
    throw PosterError(QStringLiteral("Страница %1: текст не помещается на странице").arg(page.page));
}

// ---- frame and buttons -----------------------------------------------------------------------------------

bool hasKind(const PageHotspots& hotspots, std::initializer_list<HotspotKind> kinds)
{
    // Only click hotspots are searched; hover rectangles never change the frame.
    for (const Hotspot& h : hotspots.clicks)
        if (std::find(kinds.begin(), kinds.end(), h.kind) != kinds.end())
            return true;
    return false;
}

// Card is the panel painted behind the body, area is where the body is laid out, and footer says
// whether the footer band is drawn.
struct Frame {
    QRect card;
    QRect area;
    bool footer;
};

Frame pageFrame(const PageContent& page, const PageHotspots& hotspots)
{
    // A Previous, Back or Next click means the page has a footer, so the card stops above it. A
    // tab click or the title-strip style lowers the card top to 128.
    const bool footer = hasKind(hotspots, {HotspotKind::Previous, HotspotKind::Back, HotspotKind::Next});
    const bool strip = hasKind(hotspots, {HotspotKind::Tab}) || page.buttons == ButtonStyle::TitleStrip;
    const int top = strip ? CardTopBelowTabs : CardTopPlain;
    const int bottom = footer ? CardBottomAboveFooter : CardBottomPlain;
    const QRect card(20, top, 1240, bottom - top);
    // Example with no tabs and a footer: card y 60 to 678; the default area is the card inset by
    // 20 px at the sides and 16 px at top and bottom. An area given in the sources replaces that
    // default as it is.
    return {card, page.area.isNull() ? card.adjusted(20, 16, -20, -16) : page.area, footer};
}

void drawHeader(QPainter& painter, const QString& header)
{
    // A gradient band 48 px high with a 3 px yellow line under it; the header text is fitted
    // between x 70 and 1210.
    QLinearGradient band(0, 0, 0, HeaderHeight);
    band.setColorAt(0, Style::NavyLight);
    band.setColorAt(1, Style::Navy);
    painter.fillRect(QRect(0, 0, PosterSize.width(), HeaderHeight), band);
    painter.fillRect(QRect(0, HeaderHeight, PosterSize.width(), 3), Style::Yellow);
    painter.setPen(Qt::white);
    drawFittedText(painter, QRect(70, 0, 1140, HeaderHeight), header, 26, 16, true);
}

void drawCard(QPainter& painter, const QRect& card)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Style::Line, 1));
    painter.setBrush(Style::Card);
    // The half-pixel inset puts the 1 px antialiased outline on pixel centres inside the card.
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.restore();
}

void drawFooter(QPainter& painter)
{
    // Runs from FooterTop to the bottom of the poster, with its gradient the reverse of the
    // header's.
    QLinearGradient band(0, FooterTop, 0, PosterSize.height());
    band.setColorAt(0, Style::Navy);
    band.setColorAt(1, Style::NavyLight);
    painter.fillRect(QRect(0, FooterTop, PosterSize.width(), PosterSize.height() - FooterTop), band);
    painter.fillRect(QRect(0, FooterTop, PosterSize.width(), 2), Style::Yellow);
}

// The panel behind the menu of the title page, around its buttons.
void drawMenuPanel(QPainter& painter, const PageHotspots& hotspots)
{
    // Union of all own-button rects; a null QRect united with the first rect gives that rect. With
    // no own buttons nothing is drawn.
    QRect around;
    for (const Hotspot& h : hotspots.clicks)
        if (h.kind == HotspotKind::Own)
            around |= toRect(h.rect);
    if (around.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Style::Yellow, 3));
    painter.setBrush(Style::Navy);
    painter.drawRoundedRect(QRectF(around.adjusted(-16, -18, 16, 18)), 16, 16);
    painter.restore();
}

FittedText drawTab(QPainter& painter, const QRect& rect, const QString& label, bool active)
{
    // The 3 px side inset leaves a gap between neighbouring tabs. The path rounds only the two top
    // corners, with radius 12, and leaves the bottom edge straight.
    const QRectF r = QRectF(rect).adjusted(3, 0.5, -3, 0);
    QPainterPath shape;
    shape.moveTo(r.bottomLeft());
    shape.lineTo(r.left(), r.top() + 12);
    shape.quadTo(r.topLeft(), QPointF(r.left() + 12, r.top()));
    shape.lineTo(r.right() - 12, r.top());
    shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + 12));
    shape.lineTo(r.bottomRight());
    shape.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(active ? Style::Navy : Style::Line, 1.5));
    // The tab of the current page is yellow with a navy outline; the others use the idle colours.
    painter.setBrush(active ? Style::Yellow : Style::TabIdle);
    painter.drawPath(shape);
    painter.setPen(Style::Navy);
    const FittedText text = drawFittedText(painter, rect.adjusted(10, 5, -10, -5), label, 21, 12, true);
    painter.restore();
    return text;
}

FittedText drawMenuButton(QPainter& painter, const QRect& rect, const QString& label, bool exit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(222, 231, 243));
    painter.setPen(QPen(Style::Line, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 10, 10);
    painter.setPen(Qt::NoPen);
    // The close-window button gets a red side stripe and the others a yellow one; the label starts
    // 28 px in, clear of the 14 px stripe.
    painter.setBrush(exit ? Style::Red : Style::Yellow);
    painter.drawRoundedRect(QRectF(rect.left() + 1, rect.top() + 1, 14, rect.height() - 2), 6, 6);
    painter.setPen(Style::Navy);
    const FittedText text = drawFittedText(painter, rect.adjusted(28, 4, -12, -4), label, 24, 15, true);
    painter.restore();
    return text;
}

FittedText drawTile(QPainter& painter, const QRect& rect, const QString& label, int number)
{
    // A positive number gives a white tile with a numbered yellow badge; 0 gives a navy tile with
    // white text and no badge.
    const bool section = number > 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(section ? Style::NavyLight : Style::Yellow, 2));
    painter.setBrush(section ? QColor(Qt::white) : Style::Navy);
    painter.drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
    QRect textBox = rect.adjusted(10, 8, -10, -8);
    if (section) {
        // A tile taller than half its width puts the badge at top centre and the text below it
        // from 52 px; otherwise the badge sits at the left and the text starts at 60 px.
        const bool tall = rect.height() > rect.width() / 2;
        const QRectF badge = tall ? QRectF(rect.center().x() - 19, rect.top() + 10, 38, 38)
                                  : QRectF(rect.left() + 12, rect.center().y() - 19, 38, 38);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Style::Yellow);
        painter.drawEllipse(badge);
        painter.setPen(Style::Navy);
        painter.setFont(posterFont(22, true));
        painter.drawText(badge, Qt::AlignCenter, QString::number(number));
        textBox = tall ? rect.adjusted(8, 52, -8, -6) : rect.adjusted(60, 6, -8, -6);
    }
    painter.setPen(section ? Style::Navy : QColor(Qt::white));
    const FittedText text = drawFittedText(painter, textBox, label, 21, 13, true);
    painter.restore();
    return text;
}

const Block* firstDiagram(const PageContent& page)
{
    // Columns are searched in order and blocks top-down, so the first diagram of the leftmost
    // column that has one is returned.
    for (const Column& column : page.columns)
        for (const Block& block : column.blocks)
            if (block.type == BlockType::Diagram)
                return &block;
    return nullptr;
}

// A miniature of the first drawing of the page the thumbnail leads to.
FittedText drawThumbnail(QPainter& painter, const QRect& rect, const QString& label, const PageContent& target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Style::NavyLight, 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
    // A 30 px caption bar along the bottom; the square rect over its top 10 px squares off the
    // upper corners, so only the lower ones stay rounded.
    const QRect caption(rect.left() + 3, rect.bottom() - 32, rect.width() - 6, 30);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Style::Navy);
    painter.drawRoundedRect(QRectF(caption), 8, 8);
    painter.drawRect(QRectF(caption.left(), caption.top(), caption.width(), 10));
    // The miniature fills the space above the caption; a target page without a diagram gets only
    // the frame and the caption.
    if (const Block* picture = firstDiagram(target))
        drawDiagram(painter, picture->diagram, rect.adjusted(10, 8, -10, -38));
    painter.setPen(Qt::white);
    const FittedText text = drawFittedText(painter, caption.adjusted(6, 1, -6, -1), label, 18, 12, true);
    painter.restore();
    return text;
}

FittedText drawTitleStrip(QPainter& painter, const QRect& rect, const QString& label)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Style::Navy, 1.5));
    painter.setBrush(Style::NavyLight);
    painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 12, 12);
    // A Previous chevron at the left edge, with the label left-aligned after it from 58 px.
    const QRectF chevron(rect.left() + 16, rect.center().y() - 14, 28, 28);
    drawNavIcon(painter, NavIcon::Previous, chevron);
    painter.setPen(Qt::white);
    const FittedText text = drawFittedText(painter, rect.adjusted(58, 5, -12, -5), label, 24, 14, true,
                                           Qt::AlignLeft | Qt::AlignVCenter);
    painter.restore();
    return text;
}

QString ownLabel(const PosterContent& content, const Hotspot& hotspot)
{
    // Close, testing and additional-info buttons use the labels shared by the whole poster; any
    // other action takes the target page's button text, and page() throws when that page is not in
    // the content.
    switch (hotspot.action) {
    case HotspotAction::CloseWindow:
        return content.closeLabel;
    case HotspotAction::OpenTesting:
        return content.testingLabel;
    case HotspotAction::ShowAddInfo:
        return content.addInfoLabel;
    default:
        return content.page(hotspot.target).button;
    }
}

void drawButtons(QPainter& painter, const PosterContent& content, const PageContent& page,
                 const PageHotspots& hotspots, std::vector<ButtonLabel>& labels)
{
    // Counts only go-to-page tiles, so in click order they are numbered 1, 2, 3 and the other
    // tiles get 0.
    int section = 0;
    for (const Hotspot& hotspot : hotspots.clicks) {
        const QRect rect = toRect(hotspot.rect);
        switch (hotspot.kind) {
        // Icon buttons get no text and no label entry; only tabs and own buttons add to labels, in
        // click order.
        case HotspotKind::CloseCross:
            drawNavIcon(painter, NavIcon::CloseCross, QRectF(rect).adjusted(1, 2, -1, -2));
            break;
        case HotspotKind::Home:
            drawNavIcon(painter, NavIcon::Home, QRectF(rect).adjusted(1, 2, -1, -2));
            break;
        case HotspotKind::Previous:
            drawNavIcon(painter, NavIcon::Previous, QRectF(rect).adjusted(4, 6, -4, -6));
            break;
        case HotspotKind::Next:
            drawNavIcon(painter, NavIcon::Next, QRectF(rect).adjusted(4, 6, -4, -6));
            break;
        case HotspotKind::Back:
            drawNavIcon(painter, NavIcon::Back, QRectF(rect).adjusted(4, 6, -4, -6));
            break;
        case HotspotKind::Tab:
            labels.push_back({hotspot, drawTab(painter, rect, content.page(hotspot.target).tab,
                                               hotspot.target == page.page)});
            break;
        case HotspotKind::Own: {
            const QString label = ownLabel(content, hotspot);
            FittedText text;
            switch (page.buttons) {
            case ButtonStyle::Menu:
                text = drawMenuButton(painter, rect, label, hotspot.action == HotspotAction::CloseWindow);
                break;
            case ButtonStyle::Tile:
                text = drawTile(painter, rect, label, hotspot.action == HotspotAction::GoToPage ? ++section : 0);
                break;
            case ButtonStyle::Thumbnail:
                text = drawThumbnail(painter, rect, label, content.page(hotspot.target));
                break;
            case ButtonStyle::TitleStrip:
                text = drawTitleStrip(painter, rect, label);
                break;
            }
            labels.push_back({hotspot, text});
            break;
        }
        }
    }
}

} // namespace

// The drawing order puts the card under the menu panel, the panel under the body and the buttons
// on top. A body that does not fit throws PosterError out of here.
PageRender renderPage(const PosterContent& content, int number)
{
    const PageContent& page = content.page(number);
    const PageHotspots& hotspots = pageHotspots(number);
    PageRender result;
    result.image = QImage(PosterSize, QImage::Format_RGB32);
    result.image.fill(Style::Page);
    QPainter painter(&result.image);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const Frame frame = pageFrame(page, hotspots);
    drawHeader(painter, page.header);
    if (frame.footer)
        drawFooter(painter);
    drawCard(painter, frame.card);
    if (page.buttons == ButtonStyle::Menu)
        drawMenuPanel(painter, hotspots);
    result.bodyPixelSize = drawBody(painter, page, frame.area, result.bodyBlocks);
    drawButtons(painter, content, page, hotspots, result.labels);
    return result;
}

QImage renderTestBackground()
{
    // Painted on its own, independent of the page content and hotspots.
    QImage image(PosterSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, PosterSize.width(), PosterSize.height());
    sky.setColorAt(0, QColor(28, 66, 112));
    sky.setColorAt(0.6, QColor(52, 104, 160));
    sky.setColorAt(1, QColor(86, 140, 190));
    painter.fillRect(image.rect(), sky);
    // Faint alternating-current waves across the background.
    painter.setBrush(Qt::NoBrush);
    // Nine sine waves 85 px apart, amplitude 18 px and period about 377 px, with each row shifted
    // in phase; their white alternates between alpha 14 and 22.
    for (int row = 0; row < 9; ++row) {
        QPainterPath wave;
        const double base = 40 + row * 85;
        wave.moveTo(0, base);
        for (int x = 0; x <= PosterSize.width(); x += 8)
            wave.lineTo(x, base + 18 * std::sin((x + row * 70) / 60.0));
        painter.setPen(QPen(QColor(255, 255, 255, row % 2 ? 14 : 22), 2));
        painter.drawPath(wave);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 194, 14, 26));
    for (int i = 0; i < 6; ++i) {
        // Six faint bolt shapes placed across the width, with their heights cycling through three
        // rows.
        const QPointF at(140 + i * 210, 120 + (i % 3) * 230);
        QPolygonF bolt;
        bolt << at + QPointF(10, 0) << at + QPointF(-14, 44) << at + QPointF(2, 44) << at + QPointF(-8, 84)
             << at + QPointF(22, 32) << at + QPointF(6, 32) << at + QPointF(18, 0);
        painter.drawPolygon(bolt);
    }
    return image;
}
