/*
 * Draws the poster's hotspot map over the page pictures so they can be compared with the painted
 * buttons. overlayPage outlines hover-only rectangles and click rectangles in two colours and
 * labels each click with its action. writeOverlays checks the page number, the content folder and
 * the output folder, opens the folder as a CurrentFolder, then loads each page picture, warns when
 * its size is not PosterSize, and saves the overlay as pageNN.png.
 */
#include "page_overlay.h"

#include "current_folder.h"

#include "core/content_path.h"
#include "core/poster_error.h"
#include "poster/page_map.h"
#include "poster/page_pictures.h"
#include "ui/ui_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int OutlineWidth = 2;
constexpr int LabelMargin = 3;

// Field-by-field equality, used by overlayPage to find hover rectangles that coincide with a click
// rectangle.
bool operator==(const HotspotRect& a, const HotspotRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Bounds are inclusive: the outline covers the rectangle's own edge pixels, inwards.
void outline(QPainter& painter, const HotspotRect& r, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const int width = r.right - r.left + 1;
    const int height = r.bottom - r.top + 1;
    // The thickness is capped by the rectangle's own size, so a rectangle one pixel wide (left =
    // right = 10) gets w = 1 and is filled rather than drawn past its edges.
    const int w = std::min({OutlineWidth, width, height});
    painter.drawRect(r.left, r.top, width, w);
    // Starting at r.bottom − w + 1 keeps the strip on the rectangle: with w = 2 and bottom = 50 it
    // covers rows 49 and 50.
    painter.drawRect(r.left, r.bottom - w + 1, width, w);
    painter.drawRect(r.left, r.top, w, height);
    painter.drawRect(r.right - w + 1, r.top, w, height);
}

// The label inside the rectangle's top-left corner; under it (or above it at the bottom of the picture) where it
// does not fit inside, so that it hides no outline; always within the picture.
void label(QPainter& painter, const HotspotRect& r, const QString& text, QSize pictureSize)
{
    const QFontMetrics metrics(painter.font());
    QRect box(0, 0, metrics.horizontalAdvance(text) + 2 * LabelMargin, metrics.height() + LabelMargin);
    // The rectangle shrunk by the outline width on every side, so a label placed inside covers no
    // outline.
    const QRect inside(r.left + OutlineWidth, r.top + OutlineWidth, r.right - r.left + 1 - 2 * OutlineWidth,
                       r.bottom - r.top + 1 - 2 * OutlineWidth);
    box.moveTopLeft(inside.topLeft());
    if (!inside.contains(box)) {
        // As a fallback, the label's right edge lines up with the rectangle's and its top sits one
        // outline width below it; if that runs off the picture, it moves above the rectangle
        // instead.
        box.moveTopRight(QPoint(r.right, r.bottom + 1 + OutlineWidth));
        if (box.bottom() >= pictureSize.height())
            box.moveBottom(r.top - 1 - OutlineWidth);
    }
    box.moveLeft(std::clamp(box.left(), 0, pictureSize.width() - box.width()));
    box.moveTop(std::clamp(box.top(), 0, pictureSize.height() - box.height()));
    // The label is filled in the click colour so the white text reads on any picture.
    painter.fillRect(box, ClickOutline);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QString hotspotLabel(const Hotspot& hotspot)
{
    switch (hotspot.action) {
    // Both labels that go to a page show the target page's number after an arrow.
    case HotspotAction::GoToPage: return QStringLiteral("→ %1").arg(hotspot.target);
    case HotspotAction::CloseWindow: return QStringLiteral("Закрыть");
    case HotspotAction::OpenTesting: return QStringLiteral("Тест");
    case HotspotAction::ShowAddInfo: return QStringLiteral("Доп. инф.");
    case HotspotAction::HideAddInfoGoTo: return QStringLiteral("Скрыть доп. инф. → %1").arg(hotspot.target);
    }
    // A value the switch does not cover gets an empty label.
    return {};
}

QImage overlayPage(const QImage& picture, int page)
{
    const PageHotspots& hotspots = pageHotspots(page);
    // The conversion gives the painter its own RGB32 copy to draw on; the caller's picture stays
    // as it was.
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    // A hover that shares its rectangle with a click is skipped, so only the click colour shows
    // there. Clicks are drawn after hovers and labels after all outlines, so nothing drawn later
    // covers a label.
    for (const HotspotRect& hover : hotspots.hovers) {
        const bool clickToo = std::any_of(hotspots.clicks.begin(), hotspots.clicks.end(),
                                          [&](const Hotspot& click) { return click.rect == hover; });
        if (!clickToo)
            outline(painter, hover, HoverOnlyOutline);
    }
    for (const Hotspot& click : hotspots.clicks)
        outline(painter, click.rect, ClickOutline);
    painter.setFont(uiFont(FontFace::Arial, 14));
    for (const Hotspot& click : hotspots.clicks)
        label(painter, click.rect, hotspotLabel(click), image.size());
    return image;
}

void writeOverlays(const QString& dir, const QString& outDir, std::optional<int> page, Report& report)
{
    // Each check reports one fault and returns before anything is written.
    if (page && (*page < 1 || *page > PageCount)) {
        report.fault(QStringLiteral("--page %1").arg(*page), QStringLiteral("страницы плаката с таким номером нет "
                                                                            "(их номера от 1 до %1)").arg(PageCount));
        return;
    }
    if (!QFileInfo(dir).isDir()) {
        report.fault(dir, QStringLiteral("папка содержимого не найдена"));
        return;
    }
    const QString out = QFileInfo(outDir).absoluteFilePath();
    if (!QDir().mkpath(out)) {
        report.fault(outDir, QStringLiteral("папку для рисунков не удаётся создать"));
        return;
    }
    CurrentFolder folder(dir);
    if (!folder.ok()) {
        report.fault(dir, QStringLiteral("папку не удаётся открыть"));
        return;
    }
    int written = 0;
    // With a page given, the loop runs once for that page; without one, it runs from 1 to
    // PageCount.
    for (int p = page.value_or(1); p <= page.value_or(PageCount); ++p) {
        // This path only names the file in messages; the picture itself is loaded by its base
        // name.
        const QString source = dir + QLatin1Char('/') + toContentPath(pictureFileName(pageBaseName(p)));
        QImage picture;
        try {
            picture = loadPicture(pageBaseName(p));
        } catch (const PosterError& error) {
            report.fault(source, error.text());
            continue;
        }
        // A size mismatch is only a warning: the overlay is still written.
        if (picture.size() != PosterSize)
            report.warning(source, QStringLiteral("рисунок %1 × %2, а нужен %3 × %4: области щелчков не совпадут с "
                                                  "нарисованными кнопками")
                                       .arg(picture.width()).arg(picture.height())
                                       .arg(PosterSize.width()).arg(PosterSize.height()));
        // Two-digit page numbers: page 3 becomes "page03.png" in the absolute output folder.
        const QString target = QStringLiteral("%1/page%2.png").arg(out).arg(p, 2, 10, QLatin1Char('0'));
        if (!overlayPage(picture, p).save(target, "PNG")) {
            report.fault(target, QStringLiteral("рисунок не удаётся записать"));
            continue;
        }
        ++written;
    }
    // The count is reported even when it is zero; the folder is named as the user gave it.
    report.note(QStringLiteral("Записано рисунков: %1, в папку «%2»").arg(written).arg(outDir));
}
