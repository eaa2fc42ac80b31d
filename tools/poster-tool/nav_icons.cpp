/*
 * Paints each navigation button as a rounded key in a fill colour with a symbol on top, everything
 * scaled from the box it is given. drawNavIcon saves the painter, turns on antialiasing, draws the
 * key and then the symbol chosen by the icon, and restores the painter, so the caller's pen, brush
 * and hints come back unchanged. Each symbol helper centres itself on the box centre and sizes
 * itself from the box's width, height or smaller side.
 */
#include "nav_icons.h"

#include "poster_style.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void drawKey(QPainter& painter, const QRectF& box, const QColor& fill)
{
    // The outline is inset by half the 1.5 pen width so the stroke stays inside the box; the
    // corner radius of 6 does not scale with the box.
    painter.setPen(QPen(Style::Navy.darker(140), 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
}

// An arrow pointing left or right, centred in the box.
void drawArrow(QPainter& painter, const QRectF& box, bool right)
{
    const double w = box.width() * 0.52, h = box.height() * 0.56;
    const QPointF c = box.center();
    const double dir = right ? 1 : -1;
    QPolygonF arrow;
    // Seven points: the tip at +w/2, the head's base h/2 back from the tip, and a shaft 2h/4.5
    // thick reaching to -w/2. For a 100 × 100 box, w = 52 and h = 56, so the tip is at c+26, the
    // head's base at c−2, the shaft half-height is about 12.4 and the tail is at c−26. dir mirrors
    // the arrow to point left.
    arrow << QPointF(c.x() + dir * w / 2, c.y()) << QPointF(c.x() + dir * (w / 2 - h / 2), c.y() - h / 2)
          << QPointF(c.x() + dir * (w / 2 - h / 2), c.y() - h / 4.5) << QPointF(c.x() - dir * w / 2, c.y() - h / 4.5)
          << QPointF(c.x() - dir * w / 2, c.y() + h / 4.5) << QPointF(c.x() + dir * (w / 2 - h / 2), c.y() + h / 4.5)
          << QPointF(c.x() + dir * (w / 2 - h / 2), c.y() + h / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Style::Navy);
    painter.drawPolygon(arrow);
}

// A U-turn: up from the bottom right, over and down with the arrow head on the left.
void drawReturn(QPainter& painter, const QRectF& box)
{
    const double s = std::min(box.width(), box.height()) * 0.62;
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    QPainterPath path;
    path.moveTo(r.right(), r.bottom());
    path.lineTo(r.right(), r.top() + s * 0.45);
    // The arc's rectangle has its right edge at r.right and its vertical middle at r.top + 0.45s,
    // so the arc starts exactly where the line ends and sweeps 180° over to r.left + 0.2s.
    path.arcTo(QRectF(r.left() + s * 0.2, r.top(), s * 0.8, s * 0.9), 0, 180);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Style::Navy, s * 0.16, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(path);
    // The tip lies 0.3s below the arc's end, which is the head's height, so the head's base sits
    // level with the end of the stroke and is centred on it.
    const QPointF tip(r.left() + s * 0.2, r.top() + s * 0.75);
    QPolygonF head;
    head << tip << QPointF(tip.x() - s * 0.22, tip.y() - s * 0.3) << QPointF(tip.x() + s * 0.22, tip.y() - s * 0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Style::Navy);
    painter.drawPolygon(head);
}

void drawCross(QPainter& painter, const QRectF& box)
{
    // The pen is 0.55m wide with round caps, so the strokes reach a little past ±m.
    const double m = std::min(box.width(), box.height()) * 0.28;
    const QPointF c = box.center();
    painter.setPen(QPen(Qt::white, m * 0.55, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(c.x() - m, c.y() - m), QPointF(c.x() + m, c.y() + m));
    painter.drawLine(QPointF(c.x() - m, c.y() + m), QPointF(c.x() + m, c.y() - m));
}

void drawHouse(QPainter& painter, const QRectF& box)
{
    const double s = std::min(box.width(), box.height()) * 0.64;
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    QPolygonF roof;
    roof << QPointF(r.left() - s * 0.05, r.top() + s * 0.48) << QPointF(r.center().x(), r.top())
         << QPointF(r.right() + s * 0.05, r.top() + s * 0.48);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Style::Navy);
    painter.drawPolygon(roof);
    // The body starts at 0.45s, above the roof's base at 0.48s, so no gap shows between them; the
    // yellow door ends at r.top + s, level with the bottom of the body.
    painter.drawRect(QRectF(r.left() + s * 0.15, r.top() + s * 0.45, s * 0.7, s * 0.55));
    painter.setBrush(Style::Yellow);
    painter.drawRect(QRectF(r.center().x() - s * 0.1, r.top() + s * 0.68, s * 0.2, s * 0.32));
}

} // namespace

void drawNavIcon(QPainter& painter, NavIcon icon, const QRectF& box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case NavIcon::CloseCross:
        drawKey(painter, box, Style::Red);
        drawCross(painter, box);
        break;
    case NavIcon::Home:
        drawKey(painter, box, Style::Yellow);
        drawHouse(painter, box);
        break;
    case NavIcon::Previous:
    // Previous and Next share one arrow and differ only in direction; Back has its own U-turn.
    case NavIcon::Next:
        drawKey(painter, box, Style::Yellow);
        drawArrow(painter, box, icon == NavIcon::Next);
        break;
    case NavIcon::Back:
        drawKey(painter, box, Style::Yellow);
        drawReturn(painter, box);
        break;
    }
    painter.restore();
}
