/*
 * Keeps a registry of named vector drawings, each painted on its own fixed design canvas and
 * scaled into whatever box the caller passes. A name may carry an argument after the first colon,
 * as in "premises:2". hasDiagram and drawDiagram look up only the part before that colon, and
 * drawDiagram hands the rest to the drawing function. Every drawing is built from the small
 * helpers at the top, which set the pen and brush they need before each draw call. They therefore
 * depend on no painter state left by earlier calls, except the transform, which label reads to
 * drop lettering that would be too small.
 */
#include "diagrams.h"

#include "nav_icons.h"
#include "poster_style.h"

#include "core/poster_error.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <map>

namespace {

using Draw = std::function<void(QPainter&, const QString& argument)>;

// One table entry. drawDiagram uses size only to compute the uniform scale and the centring
// offset. It sets no clip, so anything a draw function paints outside its canvas still lands
// outside the caller's box.
struct Diagram {
    QSizeF size;   // the design canvas; the drawing is scaled from it into the box
    Draw draw;
};

// ---- drawing helpers -------------------------------------------------------------------------------------

// Lettering too small to read in a miniature is left out.
void label(QPainter& p, const QRectF& box, const QString& text, int px, bool bold = false,
           const QColor& color = Style::Ink, int align = Qt::AlignCenter)
{
    // m11 is the horizontal scale of the whole world transform, so the test is in device units.
    // Example: with drawDiagram scaling by 0.5, a 14 px label becomes 7 and is skipped. Under a
    // rotation, m11 also carries the cosine of the angle; for the -6° stamp that is about 0.995.
    if (px * p.worldTransform().m11() < 8)
        return;
    // drawText paints with the pen, so the colour goes on the pen and not the brush. Word wrap is
    // always added, so text longer than the box breaks onto further lines instead of running past
    // it.
    p.setPen(color);
    p.setFont(posterFont(px, bold));
    p.drawText(box, align | Qt::TextWordWrap, text);
}

// Round caps extend each end by half the width beyond a and b. Only the pen changes here, and the
// brush keeps whatever value it last had.
void line(QPainter& p, QPointF a, QPointF b, const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    p.setPen(QPen(color, width, style, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

void polyline(QPainter& p, const QPolygonF& points, const QColor& color, double width,
              Qt::PenStyle style = Qt::SolidLine)
{
    // The brush is reset to NoBrush, so later fills on the same painter start from no brush.
    p.setPen(QPen(color, width, style, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
}

// Draws a filled triangle whose tip sits at `to`. Its base lies `size` units back along the
// from→to direction and is `size` wide. u is the unit direction and n is u turned by 90°. Example:
// from (0,0) to (10,0) with size 8 gives the points (10,0), (2,4) and (2,-4). With from equal to
// to the direction is undefined, so nothing is drawn.
void arrowHead(QPainter& p, QPointF from, QPointF to, const QColor& color, double size)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0)
        return;
    const QPointF u = d / length, n(-u.y(), u.x());
    QPolygonF head;
    head << to << to - u * size + n * size * 0.5 << to - u * size - n * size * 0.5;
    // No pen, so the head has no outline and its tip stays sharp at `to`.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
}

// The shaft stops 2×width short of the tip so that its round cap does not poke through the point
// of the head. The head is 4×width long. Example: width 3 ends the shaft 6 units before the tip
// under a head 12 long and 12 wide.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double width)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    line(p, from, to - d / length * width * 2, color, width);
    arrowHead(p, from, to, color, width * 4);
}

void shape(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& outline = Style::Ink,
           double width = 2)
{
    p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// Passing Qt::transparent as the outline turns the pen off and fills only; the shadow in
// paperSheet and the plates use this. radius is in the same units as rect, not a percentage.
void box(QPainter& p, const QRectF& rect, const QBrush& fill, const QColor& outline = Style::Ink, double radius = 6,
         double width = 2)
{
    p.setPen(outline == Qt::transparent ? QPen(Qt::NoPen) : QPen(outline, width));
    p.setBrush(fill);
    p.drawRoundedRect(rect, radius, radius);
}

// A limb or a body part as a rounded bar with an outline.
void limb(QPainter& p, QPointF a, QPointF b, double width, const QColor& color = Style::Skin)
{
    // Draws the darker bar first and 4 units wider, so the lighter bar on top leaves a 2-unit rim
    // on each side. Swapping the two calls would hide the fill.
    line(p, a, b, color.darker(150), width + 4);
    line(p, a, b, color, width);
}

// A stem half of size long, then three bars at 0.5, 0.7 and 0.9 of size below top, with half
// widths 0.5, 0.34 and 0.18 of size. Example: size 30 gives bars at +15, +21 and +27, with half
// widths 15, 10.2 and 5.4.
void earthSymbol(QPainter& p, QPointF top, double size = 30, const QColor& color = Style::Ink)
{
    line(p, top, top + QPointF(0, size * 0.5), color, 3);
    for (int i = 0; i < 3; ++i) {
        const double half = size * (0.5 - i * 0.16), y = top.y() + size * (0.5 + i * 0.2);
        line(p, QPointF(top.x() - half, y), QPointF(top.x() + half, y), color, 3);
    }
}

// A seven-point zigzag in a unit square anchored at its top-left `at` and scaled by s. It spans x
// from 0.05s to 0.95s and y from 0 to s. Callers place it by that corner.
QPolygonF boltShape(QPointF at, double s)
{
    QPolygonF bolt;
    bolt << at + QPointF(0.55, 0) * s << at + QPointF(0.05, 0.55) * s << at + QPointF(0.4, 0.55) * s
         << at + QPointF(0.12, 1.0) * s << at + QPointF(0.9, 0.38) * s << at + QPointF(0.52, 0.38) * s
         << at + QPointF(0.95, 0) * s;
    return bolt;
}

void spark(QPainter& p, QPointF at, double s)
{
    p.setPen(QPen(Style::Red.darker(130), 1.5));
    p.setBrush(Style::Yellow);
    // Shifts the anchor by half of s, so the bolt is centred on `at` rather than hanging from it.
    p.drawPolygon(boltShape(at - QPointF(s / 2, s / 2), s));
}

// The apex is at the top centre and the base is r's bottom edge. The outline is 4.5% of the width.
// The black bolt is 0.36 of the width, centred horizontally, and starts 44% of the way down.
// Example: the 150×130 triangle in postersWarning gets a 6.75 outline and a 54-unit bolt whose top
// is 57.2 below r.top.
void warningTriangle(QPainter& p, const QRectF& r)
{
    QPolygonF outer;
    outer << QPointF(r.center().x(), r.top()) << r.bottomRight() << r.bottomLeft();
    p.setPen(QPen(Qt::black, r.width() * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Style::Yellow);
    p.drawPolygon(outer);
    const double s = r.width() * 0.36;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(boltShape(QPointF(r.center().x() - s * 0.5, r.top() + r.height() * 0.44), s));
}

// Two mirrored cubics run from the bottom tip at c + 0.35s up to the notch at c − 0.35s and back
// down. So c is the middle of the shape and s sets both its width and its height.
void heart(QPainter& p, QPointF c, double s)
{
    QPainterPath path;
    path.moveTo(c + QPointF(0, s * 0.35));
    path.cubicTo(c + QPointF(-s, -s * 0.3), c + QPointF(-s * 0.4, -s), c + QPointF(0, -s * 0.35));
    path.cubicTo(c + QPointF(s * 0.4, -s), c + QPointF(s, -s * 0.3), c + QPointF(0, s * 0.35));
    shape(p, path, QColor(220, 50, 60), QColor(140, 20, 30), 1.5);
}

// A person standing, feet at the bottom point; height is from the feet to the top of the head, stance the half
// distance between the feet in tenths of it.
void person(QPainter& p, QPointF feet, double height, const QColor& clothes = Style::NavyLight,
            QPointF rightHand = {}, QPointF leftHand = {}, double stance = 1.2)
{
    // All proportions are in u, a tenth of the height: hip 4.6u and neck 8.2u above the feet. The
    // head ellipse is centred 0.9u above the neck with a vertical radius of 0.95u, so its top sits
    // about 10u above the feet. Example: height 160 gives u = 16, the hip 73.6 up and the neck
    // 131.2 up.
    const double u = height / 10;
    const QPointF hip = feet - QPointF(0, 4.6 * u), neck = feet - QPointF(0, 8.2 * u);
    const QPointF shoulderL = neck + QPointF(-1.1 * u, 0.4 * u), shoulderR = neck + QPointF(1.1 * u, 0.4 * u);
    // A null QPointF (0,0) means "hang the arm down". A hand placed exactly at the origin
    // therefore cannot be requested and falls back to the default pose.
    const QPointF handL = leftHand.isNull() ? shoulderL + QPointF(-0.6 * u, 3.4 * u) : leftHand;
    const QPointF handR = rightHand.isNull() ? shoulderR + QPointF(0.6 * u, 3.4 * u) : rightHand;
    // Legs and arms come first, so the body box drawn after them hides the joints at hip and
    // shoulder. The hands are drawn last, on top of the arm ends.
    limb(p, hip, feet + QPointF(-stance * u, 0), 1.1 * u, clothes.darker(130));
    limb(p, hip, feet + QPointF(stance * u, 0), 1.1 * u, clothes.darker(130));
    limb(p, shoulderL, handL, 0.8 * u, clothes);
    limb(p, shoulderR, handR, 0.8 * u, clothes);
    box(p, QRectF(neck.x() - 1.35 * u, neck.y(), 2.7 * u, 3.9 * u), clothes, clothes.darker(150), 0.6 * u);
    p.setPen(QPen(Style::Skin.darker(150), 2));
    p.setBrush(Style::Skin);
    p.drawEllipse(neck - QPointF(0, 0.9 * u), 0.85 * u, 0.95 * u);
    p.setBrush(Style::Skin);
    p.drawEllipse(handL, 0.45 * u, 0.45 * u);
    p.drawEllipse(handR, 0.45 * u, 0.45 * u);
}

void ground(QPainter& p, double left, double right, double y)
{
    // The strip is a fixed 14 units tall below y, whatever the canvas scale. The hatch strokes
    // repeat every 16 units from left+6, and the loop stops while a whole 9-unit stroke still fits
    // before right.
    p.fillRect(QRectF(left, y, right - left, 14), QColor(170, 140, 100));
    line(p, QPointF(left, y), QPointF(right, y), QColor(110, 80, 50), 3);
    for (double x = left + 6; x + 9 < right; x += 16)
        line(p, QPointF(x, y + 13), QPointF(x + 9, y + 4), QColor(120, 95, 60), 1.5);
}

// ---- title and contents ----------------------------------------------------------------------------------

void emblem(QPainter& p, const QString&)
{
    // The triangle fills almost all of the 400×360 canvas, leaving a 10-unit margin.
    warningTriangle(p, QRectF(10, 10, 380, 335));
}

void navLegend(QPainter& p, const QString&)
{
    struct Row { NavIcon icon; const char* text; };
    const Row rows[] = {
        {NavIcon::Previous, "Предыдущая страница раздела"},
        {NavIcon::Next, "Следующая страница раздела"},
        {NavIcon::Back, "Возврат на уровень выше"},
        {NavIcon::Home, "Переход на титульную страницу"},
        {NavIcon::CloseCross, "Выход из программы"},
    };
    for (int i = 0; i < 5; ++i) {
        const double y = 10 + i * 62;
        // The comparison uses the declaration order of NavIcon. Icons up to and including Home get
        // a 40-wide box and the rest an 80-wide one. Rows are 62 apart, so the fifth starts at y
        // 258 and ends at 306, inside the 320 canvas.
        drawNavIcon(p, rows[i].icon, QRectF(10, y, rows[i].icon <= NavIcon::Home ? 40 : 80, 48));
        label(p, QRectF(104, y, 330, 48), QString::fromUtf8(rows[i].text), 19, false, Style::Ink,
              Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// ---- action of current -----------------------------------------------------------------------------------

void bodyPaths(QPainter& p, const QString&)
{
    const QPointF handL(88, 300), handR(332, 300), footL(172, 500), footR(248, 500);
    // Limbs are drawn before the torso box so that the torso covers where they join. The heart is
    // drawn after it, so it sits on top of the chest.
    limb(p, QPointF(150, 125), handL, 30);
    limb(p, QPointF(270, 125), handR, 30);
    limb(p, QPointF(185, 300), footL, 38);
    limb(p, QPointF(235, 300), footR, 38);
    box(p, QRectF(146, 100, 128, 210), Style::Skin, Style::Skin.darker(150), 30, 2);
    p.setPen(QPen(Style::Skin.darker(150), 2));
    p.setBrush(Style::Skin);
    p.drawEllipse(QPointF(210, 60), 36, 40);
    heart(p, QPointF(228, 168), 22);

    const QColor handHand(21, 101, 192), handFeet(198, 40, 40), footFoot(46, 125, 50);
    // The three current paths are drawn over the body. The hand-to-feet path is nudged a few units
    // off the hand-to-hand path so the two colours stay apart where they run side by side.
    polyline(p, QPolygonF() << handL << QPointF(150, 130) << QPointF(222, 160) << QPointF(270, 130) << handR,
             handHand, 5);
    polyline(p, QPolygonF() << handR + QPointF(4, 6) << QPointF(276, 140) << QPointF(232, 176) << QPointF(214, 300)
                            << footL + QPointF(4, -4),
             handFeet, 5);
    // Second branch of the same path, from the pelvis point (214,300) to the right foot, so this
    // path forks into both legs.
    polyline(p, QPolygonF() << QPointF(214, 300) << footR + QPointF(-4, -4), handFeet, 5);
    polyline(p, QPolygonF() << footL + QPointF(-6, -20) << QPointF(210, 340) << footR + QPointF(6, -20), footFoot, 5,
             Qt::DashLine);

    const struct { QColor color; const char* text; Qt::PenStyle style; } legend[] = {
        {handHand, "рука – рука", Qt::SolidLine},
        {handFeet, "левая рука – ноги", Qt::SolidLine},
        {footFoot, "нога – нога", Qt::DashLine},
    };
    // The legend rows start at y 540 and are 36 apart, so the last ends near 629, inside the
    // 640-tall canvas. Each sample line reuses its path's colour and pen style.
    for (int i = 0; i < 3; ++i) {
        const double y = 540 + i * 36;
        line(p, QPointF(40, y), QPointF(100, y), legend[i].color, 6, legend[i].style);
        label(p, QRectF(112, y - 17, 300, 34), QString::fromUtf8(legend[i].text), 25, false, Style::Ink,
              Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void currentScale(QPainter& p, const QString&)
{
    // Log scale: 0.1 mA maps to x 60 and 1000 mA to x 820, so each decade takes 190 units.
    // Example: 10 mA gives log10 = 1, and (1+1)/4×760 + 60 = 440.
    auto xOf = [](double milliamps) { return 60 + (std::log10(milliamps) + 1) / 4 * 760; };
    QLinearGradient bar(xOf(0.1), 0, xOf(1000), 0);
    bar.setColorAt(0, QColor(120, 190, 120));
    bar.setColorAt(0.45, QColor(250, 210, 60));
    bar.setColorAt(0.75, QColor(230, 90, 50));
    bar.setColorAt(1, QColor(160, 20, 30));
    box(p, QRectF(xOf(0.1), 92, xOf(1000) - xOf(0.1), 40), bar, Style::Ink, 5);
    for (double value : {0.1, 1.0, 10.0, 100.0, 1000.0}) {
        line(p, QPointF(xOf(value), 132), QPointF(xOf(value), 142), Style::Ink, 2);
        // QString::number gives "0.1" and "1000"; the replace turns the decimal point into a
        // comma, as in "0,1".
        label(p, QRectF(xOf(value) - 40, 144, 80, 28), QString::number(value).replace(QLatin1Char('.'), QLatin1Char(',')),
              22);
    }
    label(p, QRectF(840, 96, 60, 32), QStringLiteral("мА"), 24, true, Style::Ink, Qt::AlignLeft | Qt::AlignVCenter);
    // The `above` flag alternates between neighbouring ranges, so their 300-wide labels, centred
    // on each range, do not collide along the bar.
    const struct { double from, to; const char* text; bool above; } ranges[] = {
        {0.6, 1.5, "ощутимый 0,6–1,5", true},
        {10, 15, "неотпускающий 10–15", false},
        {50, 100, "фибрилляционный 50–100", true},
    };
    for (const auto& range : ranges) {
        const double x1 = xOf(range.from), x2 = xOf(range.to), middle = (x1 + x2) / 2;
        // A translucent grey fill over the gradient marks the span of each range, for example
        // xOf(50) ≈ 572.8 to xOf(100) = 630 for the third.
        box(p, QRectF(x1, 88, x2 - x1, 48), QColor(0, 0, 0, 40), Style::Navy, 3, 3);
        line(p, QPointF(middle, range.above ? 88 : 136), QPointF(middle, range.above ? 62 : 178), Style::Navy, 2);
        label(p, QRectF(middle - 150, range.above ? 6 : 176, 300, 56), QString::fromUtf8(range.text), 22, true,
              Style::Navy);
    }
}

void stepVoltage(QPainter& p, const QString&)
{
    const double groundY = 230, fault = 170;
    ground(p, 10, 630, groundY);
    box(p, QRectF(34, 20, 16, groundY - 20), QColor(150, 120, 90), QColor(100, 80, 60), 2);
    QPainterPath wire;
    wire.moveTo(42, 28);
    wire.cubicTo(100, 40, 135, 150, fault, groundY);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 60, 60), 4));
    p.drawPath(wire);
    spark(p, QPointF(fault, groundY - 8), 30);
    const double centre = 330, halfStep = 48;
    // halfStep/16 is the stance in tenths of the height, because u = 160/10 = 16. The feet
    // therefore land at centre ± 48, exactly on x1 and x2 below.
    person(p, QPointF(centre, groundY), 160, Style::NavyLight, {}, {}, halfStep / 16);
    // Potential over the ground falls off with the distance from the fault.
    const double plotTop = 262, plotBottom = 420;
    // Falls from 150 units above plotBottom at the fault to half of that 40 units away, following
    // 6000/(distance + 40). Example: x1 = 282 is 112 away, giving 39.5 above the axis. x2 = 378 is
    // 208 away, giving 24.2. The step voltage shown is the gap of about 15.3 units.
    auto potential = [&](double x) { return plotBottom - 150 * 40 / (std::abs(x - fault) + 40); };
    QPainterPath curve;
    curve.moveTo(10, potential(10));
    for (double x = 12; x <= 630; x += 2)
        curve.lineTo(x, potential(x));
    // A copy of the curve, closed down to the axis, gives the translucent area under it. The
    // stroked curve is then drawn on top.
    QPainterPath area = curve;
    area.lineTo(630, plotBottom);
    area.lineTo(10, plotBottom);
    area.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(198, 40, 40, 45));
    p.drawPath(area);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Style::Red, 3));
    p.drawPath(curve);
    line(p, QPointF(10, plotBottom), QPointF(630, plotBottom), Style::Ink, 2);
    label(p, QRectF(400, plotTop - 4, 226, 28), QStringLiteral("потенциал земли φ"), 20, false, Style::Red,
          Qt::AlignRight);
    const double x1 = centre - halfStep, x2 = centre + halfStep, y1 = potential(x1), y2 = potential(x2);
    for (double x : {x1, x2})
        line(p, QPointF(x, groundY + 16), QPointF(x, potential(x)), Style::Navy, 1.5, Qt::DashLine);
    line(p, QPointF(x1, y1), QPointF(x2 + 40, y1), Style::Navy, 1.5, Qt::DotLine);
    // Two arrows drawn in opposite directions along the same segment make one double-headed
    // dimension arrow between the two foot potentials.
    arrow(p, QPointF(x2 + 34, y2), QPointF(x2 + 34, y1), Style::Navy, 2);
    arrow(p, QPointF(x2 + 34, y1), QPointF(x2 + 34, y2), Style::Navy, 2);
    label(p, QRectF(x2 + 46, (y1 + y2) / 2 - 16, 70, 32), QStringLiteral("Uш"), 26, true, Style::Navy,
          Qt::AlignLeft | Qt::AlignVCenter);
    arrow(p, QPointF(fault, plotBottom + 22), QPointF(620, plotBottom + 22), Style::Muted, 2);
    label(p, QRectF(fault + 10, plotBottom + 26, 440, 28), QStringLiteral("зона растекания тока — до 20 м"), 20,
          false, Style::Muted, Qt::AlignLeft);
}

void gooseStep(QPainter& p, const QString&)
{
    // The footprints are 72 wide and spaced 70 apart, so neighbours overlap by 2. They alternate
    // between y 64 and y 30 and between two colours.
    for (int i = 0; i < 6; ++i) {
        const double x = 20 + i * 70, y = i % 2 ? 30 : 64;
        QPainterPath foot;
        foot.addEllipse(QRectF(x, y - 16, 72, 32));
        shape(p, foot, i % 2 ? QColor(90, 110, 140) : Style::NavyLight, Style::Navy, 1.5);
    }
    arrow(p, QPointF(20, 104), QPointF(470, 104), Style::Green, 5);
}

// ---- protective measures ---------------------------------------------------------------------------------

void phaseLines(QPainter& p, const QStringList& names, double left, double right, double top, double step)
{
    for (int i = 0; i < names.size(); ++i) {
        const double y = top + i * step;
        const bool protective = names[i].startsWith(QStringLiteral("PE"));
        line(p, QPointF(left, y), QPointF(right, y), protective ? Style::Green : Style::Ink, 3,
             protective ? Qt::DashLine : Qt::SolidLine);
        label(p, QRectF(left - 60, y - 12, 52, 24), names[i], 21, true, protective ? Style::Green : Style::Ink,
              Qt::AlignRight | Qt::AlignVCenter);
    }
}

void housing(QPainter& p, const QRectF& r)
{
    box(p, r, QColor(176, 190, 205), Style::Navy, 8, 2.5);
    p.setPen(QPen(Style::Navy, 2));
    p.setBrush(Qt::white);
    // A circle of radius 28% of the housing height, centred, with an "M" over it.
    p.drawEllipse(r.center(), r.height() * 0.28, r.height() * 0.28);
    label(p, QRectF(r.center().x() - 20, r.center().y() - 14, 40, 28), QStringLiteral("M"), 24, true, Style::Navy);
}

void earthing(QPainter& p, const QString&)
{
    phaseLines(p, {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}, 70, 590, 30, 24);
    const QRectF motor(300, 140, 130, 90);
    // Each tap drops from its own conductor (i×24 below the first line) to the top of the housing.
    // The dot marks the junction.
    for (int i = 0; i < 3; ++i) {
        const double x = 330 + i * 35;
        line(p, QPointF(x, 30 + i * 24), QPointF(x, motor.top()), Style::Ink, 2.5);
        p.setBrush(Style::Ink);
        p.drawEllipse(QPointF(x, 30 + i * 24), 4, 4);
    }
    // The housing is drawn after the taps so it covers their lower ends. The spark is drawn after
    // the housing so it shows on it.
    housing(p, motor);
    spark(p, QPointF(318, 160), 26);
    const double groundY = 300;
    ground(p, 20, 620, groundY);
    QPolygonF pe;
    // The protective conductor leaves the housing's right side at y 200 and goes down to 40 below
    // the ground surface. It is drawn after the ground strip so it stays visible over it.
    pe << QPointF(motor.right(), 200) << QPointF(510, 200) << QPointF(510, groundY + 40);
    polyline(p, pe, Style::Green, 4);
    for (double x : {490.0, 530.0})
        box(p, QRectF(x - 5, groundY, 10, 50), QColor(120, 120, 120), Style::Ink, 1, 1.5);
    line(p, QPointF(490, groundY + 30), QPointF(530, groundY + 30), QColor(120, 120, 120), 4);
    label(p, QRectF(540, groundY + 16, 90, 44), QStringLiteral("заземли-\nтель"), 19, false, Style::Ink, Qt::AlignLeft);
    // The person's right hand is at x 298, just left of the housing's edge at 300, so the figure
    // touches the faulty case.
    person(p, QPointF(200, groundY), 170, Style::NavyLight, QPointF(298, 190));
    arrow(p, QPointF(452, 188), QPointF(498, 188), Style::Red, 3);
    arrow(p, QPointF(522, 226), QPointF(522, 280), Style::Red, 3);
    label(p, QRectF(528, 220, 60, 30), QStringLiteral("Iз"), 25, true, Style::Red, Qt::AlignLeft);
    label(p, QRectF(90, 84, 210, 52), QStringLiteral("через человека —\nничтожный ток"), 19, false, Style::Muted);
}

void zeroing(QPainter& p, const QString&)
{
    // Source with the neutral earthed, three conductors to the load.
    p.setPen(QPen(Style::Ink, 2.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(70, 90), 34, 34);
    p.drawEllipse(QPointF(70, 140), 34, 34);
    earthSymbol(p, QPointF(70, 230), 34);
    // Both N and PE start at x 70, and the vertical from 200 to 215 joins them at the source. That
    // shared point is what distinguishes this drawing from the earthing one.
    line(p, QPointF(70, 174), QPointF(70, 230), Style::Ink, 3);
    line(p, QPointF(104, 60), QPointF(580, 60), Style::Ink, 3);
    label(p, QRectF(120, 34, 40, 24), QStringLiteral("L"), 22, true);
    line(p, QPointF(70, 200), QPointF(580, 200), Style::Blue, 3);
    label(p, QRectF(120, 202, 40, 24), QStringLiteral("N"), 22, true, Style::Blue);
    line(p, QPointF(70, 215), QPointF(580, 215), Style::Green, 3, Qt::DashLine);
    label(p, QRectF(120, 217, 40, 24), QStringLiteral("PE"), 22, true, Style::Green);
    line(p, QPointF(70, 200), QPointF(70, 215), Style::Ink, 3);
    // Circuit breaker on the phase.
    box(p, QRectF(220, 44, 70, 32), Qt::white, Style::Ink, 4);
    label(p, QRectF(220, 44, 70, 32), QStringLiteral("QF"), 22, true);
    const QRectF motor(380, 100, 130, 80);
    line(p, QPointF(420, 60), QPointF(420, motor.top()), Style::Ink, 2.5);
    line(p, QPointF(470, 200), QPointF(470, motor.bottom()), Style::Blue, 2.5);
    // PE rises at x 540 and turns into the housing's right edge at y 140. The loop arrows then
    // follow phase, breaker, housing, PE and back to the source.
    line(p, QPointF(540, 215), QPointF(540, 140), Style::Green, 3);
    line(p, QPointF(540, 140), QPointF(motor.right(), 140), Style::Green, 3);
    housing(p, motor);
    spark(p, QPointF(400, 118), 26);
    // The loop of the fault current.
    const QColor loop(198, 40, 40);
    arrow(p, QPointF(150, 74), QPointF(210, 74), loop, 3);
    arrow(p, QPointF(300, 74), QPointF(400, 74), loop, 3);
    arrow(p, QPointF(556, 150), QPointF(556, 222), loop, 3);
    arrow(p, QPointF(520, 230), QPointF(110, 230), loop, 3);
    label(p, QRectF(170, 240, 400, 60), QStringLiteral("ток короткого замыкания Iкз —\nQF отключает повреждённый участок"),
          16, true, loop);
}

void rcd(QPainter& p, const QString&)
{
    p.setPen(QPen(Style::Navy, 2, Qt::DashLine));
    p.setBrush(QColor(235, 241, 250));
    p.drawRoundedRect(QRectF(150, 30, 230, 200), 10, 10);
    label(p, QRectF(150, 204, 230, 24), QStringLiteral("УЗО"), 22, true, Style::Navy);
    // phaseLines must come before the contact loop below, because that loop erases part of these
    // lines.
    phaseLines(p, {QStringLiteral("L"), QStringLiteral("N")}, 70, 480, 80, 50);
    // Differential transformer around both conductors.
    p.setPen(QPen(Style::Plastic, 9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(210, 105), 22, 58);
    QPolygonF winding;
    winding << QPointF(232, 120) << QPointF(250, 150) << QPointF(250, 170);
    polyline(p, winding, Style::Ink, 2);
    box(p, QRectF(230, 166, 44, 30), Style::YellowPale, Style::Ink, 4, 2);
    label(p, QRectF(230, 166, 44, 30), QStringLiteral("РТ"), 18, true);
    line(p, QPointF(274, 180), QPointF(330, 180), Style::Ink, 2, Qt::DashLine);
    line(p, QPointF(330, 180), QPointF(330, 50), Style::Ink, 2, Qt::DashLine);
    // Contacts on both conductors.
    for (double y : {80.0, 130.0}) {
        // Fills a 36-unit gap in L and N with the background colour of the dashed box and then
        // draws a tilted blade, which reads as an open contact.
        p.fillRect(QRectF(312, y - 4, 36, 8), QColor(235, 241, 250));
        line(p, QPointF(312, y), QPointF(346, y - 18), Style::Ink, 3);
    }
    box(p, QRectF(480, 60, 90, 90), QColor(176, 190, 205), Style::Navy, 8, 2.5);
    label(p, QRectF(480, 60, 90, 90), QStringLiteral("нагрузка"), 18, true, Style::Navy);
    ground(p, 20, 640, 330);
    // The hand at (520,150) meets the bottom edge of the load box, which ends at y 150. The red
    // arrow then carries the leakage current through the figure to the ground.
    person(p, QPointF(540, 330), 150, Style::NavyLight, QPointF(520, 150));
    arrow(p, QPointF(560, 240), QPointF(560, 318), Style::Red, 3);
    label(p, QRectF(570, 250, 60, 30), QStringLiteral("IΔ"), 24, true, Style::Red, Qt::AlignLeft);
    label(p, QRectF(20, 250, 440, 60), QStringLiteral("IΔ = I(L) − I(N); при IΔ ≥ IΔn\nУЗО отключает L и N"), 20,
          true, Style::Navy, Qt::AlignLeft);
}

void insulation(QPainter& p, const QString&)
{
    const QPointF c(130, 135);
    const struct { double r; QColor color; const char* text; } layers[] = {
        {122, QColor(70, 70, 80), "защитная оболочка"},
        {95, QColor(90, 140, 210), "дополнительная изоляция"},
        {68, QColor(250, 240, 200), "основная изоляция"},
        {38, QColor(205, 120, 50), "токопроводящая жила"},
    };
    // Circles are drawn from largest to smallest, so each inner one covers the centre of the one
    // before it and leaves a ring visible.
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(Style::Ink, 1.5));
        p.setBrush(layers[i].color);
        p.drawEllipse(c, layers[i].r, layers[i].r);
    }
    for (int i = 0; i < 4; ++i) {
        const double y = 24 + i * 60;
        const double inner = i < 3 ? layers[i + 1].r : 0;
        // Each callout dot sits at the middle radius of its ring, (r_i + r_{i+1})/2. The direction
        // (0.8, −0.6) has length 1, so the point is exactly at that radius. Example: layer 0 gives
        // 108.5, an offset of (86.8, −65.1). The core uses an inner radius of 0 and gets 19.
        const QPointF at = c + QPointF((layers[i].r + inner) / 2 * 0.8, (layers[i].r + inner) / 2 * -0.6);
        p.setBrush(Qt::white);
        p.setPen(QPen(Style::Ink, 1.5));
        p.drawEllipse(at, 4, 4);
        polyline(p, QPolygonF() << at << QPointF(275, y + 16) << QPointF(290, y + 16), Style::Ink, 1.5);
        label(p, QRectF(296, y, 290, 32), QString::fromUtf8(layers[i].text), 23, false, Style::Ink,
              Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.setPen(QPen(Style::Navy, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(300, 280, 80, 80));
    p.drawRect(QRectF(318, 298, 44, 44));
    label(p, QRectF(396, 280, 200, 80), QStringLiteral("знак класса II:\nдвойная изоляция"), 22, true, Style::Navy,
          Qt::AlignLeft | Qt::AlignVCenter);
}

void lowVoltage(QPainter& p, const QString&)
{
    p.setPen(QPen(Style::Ink, 3));
    p.setBrush(QColor(235, 241, 250));
    p.drawEllipse(QPointF(250, 140), 60, 60);
    p.drawEllipse(QPointF(320, 140), 60, 60);
    // The left circle is stroked again with no brush, because the right circle's fill covered its
    // outline where they overlap.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(250, 140), 60, 60);
    line(p, QPointF(60, 110), QPointF(190, 110), Style::Ink, 3);
    line(p, QPointF(60, 170), QPointF(190, 170), Style::Ink, 3);
    label(p, QRectF(50, 60, 150, 40), QStringLiteral("~ 230 В"), 24, true);
    line(p, QPointF(380, 110), QPointF(500, 110), Style::Green, 3);
    line(p, QPointF(380, 170), QPointF(500, 170), Style::Green, 3);
    label(p, QRectF(380, 60, 150, 40), QStringLiteral("≤ 50 В"), 24, true, Style::Green);
    // A hand lamp on the low-voltage side.
    p.setPen(QPen(Style::Ink, 2));
    p.setBrush(QColor(255, 236, 150));
    p.drawEllipse(QPointF(560, 140), 38, 38);
    for (int i = -2; i <= 2; ++i)
        line(p, QPointF(560 + i * 15, 104), QPointF(560 + i * 15, 176), QColor(60, 60, 60), 2);
    box(p, QRectF(546, 178, 28, 80), QColor(40, 40, 40), Style::Ink, 6);
    line(p, QPointF(500, 110), QPointF(530, 125), Style::Green, 3);
    line(p, QPointF(500, 170), QPointF(530, 158), Style::Green, 3);
    label(p, QRectF(140, 220, 300, 70), QStringLiteral("безопасный\nразделительный трансформатор"), 20, false,
          Style::Muted);
}

// ---- protective equipment --------------------------------------------------------------------------------

QPainterPath glovePath(double dx)
{
    // One closed outline traced from the cuff up the thumb, over four fingertips and back to the
    // cuff. dx shifts it horizontally so gloves can place two copies, 150 apart.
    QPainterPath glove;
    glove.moveTo(dx + 60, 380);
    glove.lineTo(dx + 52, 250);
    glove.cubicTo(dx + 20, 220, dx + 10, 180, dx + 16, 150);   // thumb, outside
    glove.cubicTo(dx + 20, 130, dx + 40, 135, dx + 48, 160);
    glove.lineTo(dx + 58, 190);
    glove.lineTo(dx + 56, 70);
    glove.cubicTo(dx + 56, 52, dx + 80, 52, dx + 80, 70);
    glove.lineTo(dx + 84, 150);
    glove.lineTo(dx + 88, 50);
    glove.cubicTo(dx + 88, 32, dx + 112, 32, dx + 112, 50);
    glove.lineTo(dx + 114, 150);
    glove.lineTo(dx + 120, 60);
    glove.cubicTo(dx + 121, 42, dx + 145, 44, dx + 143, 62);
    glove.lineTo(dx + 142, 160);
    glove.lineTo(dx + 152, 95);
    glove.cubicTo(dx + 155, 80, dx + 176, 84, dx + 173, 100);
    glove.lineTo(dx + 166, 240);
    glove.lineTo(dx + 180, 380);
    glove.closeSubpath();
    return glove;
}

void gloves(QPainter& p, const QString&)
{
    for (double dx : {40.0, 190.0}) {
        shape(p, glovePath(dx), Style::Rubber, Style::Rubber.darker(170), 2.5);
        line(p, QPointF(dx + 60, 340), QPointF(dx + 178, 340), Style::Rubber.darker(140), 3);
        box(p, QRectF(dx + 82, 290, 70, 34), Qt::white, Style::Navy, 3, 1.5);
        label(p, QRectF(dx + 82, 290, 70, 34), QStringLiteral("Эв"), 18, true, Style::Navy);
    }
}

void boots(QPainter& p, const QString&)
{
    for (double dx : {30.0, 190.0}) {
        QPainterPath boot;
        boot.moveTo(dx + 20, 40);
        boot.lineTo(dx + 100, 40);
        boot.lineTo(dx + 104, 250);
        boot.cubicTo(dx + 150, 262, dx + 178, 280, dx + 180, 320);
        boot.lineTo(dx + 180, 345);
        boot.lineTo(dx + 10, 345);
        boot.lineTo(dx + 10, 300);
        boot.closeSubpath();
        shape(p, boot, QColor(75, 80, 90), QColor(30, 30, 35), 2.5);
        // The sole is a filled strip below the outline, 18 tall. The tread ticks are drawn over it
        // every 16 units.
        p.fillRect(QRectF(dx + 10, 345, 170, 18), QColor(30, 30, 35));
        for (double x = dx + 18; x < dx + 178; x += 16)
            line(p, QPointF(x, 350), QPointF(x, 360), QColor(110, 110, 120), 3);
        line(p, QPointF(dx + 20, 70), QPointF(dx + 100, 70), QColor(200, 60, 50), 6);
    }
}

void mat(QPainter& p, const QString&)
{
    QPolygonF top;
    top << QPointF(90, 120) << QPointF(370, 140) << QPointF(310, 300) << QPointF(20, 270);
    p.setPen(QPen(QColor(30, 30, 35), 2.5));
    p.setBrush(QColor(70, 74, 82));
    p.drawPolygon(top);
    // Eleven ribs, each joining the point at t = i/12 on edge 0→3 with the point at the same t on
    // edge 1→2, so they stay parallel to the mat's sides in perspective.
    for (int i = 1; i < 12; ++i) {
        const double t = i / 12.0;
        line(p, top[0] + (top[3] - top[0]) * t, top[1] + (top[2] - top[1]) * t, QColor(110, 114, 124), 3);
    }
    // A 14-unit strip hung under the near edge (points 3→2) gives the mat its thickness.
    QPolygonF side;
    side << top[3] << top[2] << top[2] + QPointF(0, 14) << top[3] + QPointF(0, 14);
    p.setBrush(QColor(40, 42, 48));
    p.drawPolygon(side);
    arrow(p, QPointF(165, 330), QPointF(40, 316), Style::Navy, 2);
    arrow(p, QPointF(165, 330), QPointF(300, 344), Style::Navy, 2);
    label(p, QRectF(90, 344, 200, 30), QStringLiteral("не менее 500 мм"), 21, true, Style::Navy);
}

void rod(QPainter& p, const QString&)
{
    // The rod is drawn along the x axis in a frame moved to (200,200) and turned −40°. Restoring
    // the frame before the labels keeps the lettering upright.
    p.save();
    p.translate(200, 200);
    p.rotate(-40);
    box(p, QRectF(-190, -11, 110, 22), QColor(40, 40, 40), Style::Ink, 8);          // handle
    box(p, QRectF(-80, -22, 12, 44), Style::Red, Style::Ink, 3);                     // limiting ring
    box(p, QRectF(-68, -9, 210, 18), Style::Plastic, Style::Ink, 6);                 // insulating part
    box(p, QRectF(142, -5, 30, 10), QColor(170, 175, 180), Style::Ink, 2);           // working head
    p.setPen(QPen(QColor(120, 125, 130), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree: the arc starts at −90° and sweeps 250°, forming
    // the hook at the working end.
    p.drawArc(QRectF(160, -30, 36, 36), -90 * 16, 250 * 16);
    p.restore();
    label(p, QRectF(230, 24, 170, 30), QStringLiteral("рабочая часть"), 20, true, Style::Navy, Qt::AlignLeft);
    label(p, QRectF(244, 196, 156, 56), QStringLiteral("изолирующая часть"), 20, true, Style::Navy, Qt::AlignLeft);
    label(p, QRectF(0, 140, 180, 56), QStringLiteral("ограничительное\nкольцо"), 20, true, Style::Red, Qt::AlignLeft);
    line(p, QPointF(90, 198), QPointF(136, 238), Style::Red, 2);
    label(p, QRectF(130, 318, 170, 30), QStringLiteral("рукоятка"), 20, true, Style::Navy, Qt::AlignLeft);
}

void indicator(QPainter& p, const QString&)
{
    QPainterPath cable;
    cable.moveTo(110, 250);
    cable.cubicTo(140, 380, 260, 380, 290, 250);
    p.setPen(QPen(QColor(40, 40, 40), 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    for (double x : {110.0, 290.0}) {
        // The probe left of x 200 is yellow and the other dark. Each probe has a red ring and a
        // metal tip above its body.
        box(p, QRectF(x - 28, 80, 56, 170), x < 200 ? Style::Yellow : QColor(60, 60, 66), Style::Ink, 12, 2.5);
        box(p, QRectF(x - 20, 60, 40, 22), Style::Red, Style::Ink, 4, 2);
        line(p, QPointF(x, 60), QPointF(x, 20), QColor(150, 155, 160), 6);
    }
    box(p, QRectF(92, 110, 36, 90), QColor(30, 40, 50), Style::Ink, 4, 1.5);
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i < 3 ? QColor(255, 80, 60) : QColor(90, 230, 110));
        p.drawEllipse(QPointF(110, 125 + i * 20), 7, 7);
    }
    label(p, QRectF(140, 115, 120, 50), QStringLiteral("до 1000 В"), 20, true, Style::Navy);
}

void pliers(QPainter& p, const QString&)
{
    const QPointF pivot(200, 150);
    // Handles with their insulating sleeves and the stops that keep the hand off the metal.
    for (int side : {-1, 1}) {
        QPainterPath handle;
        handle.moveTo(pivot + QPointF(side * 8, 22));
        handle.cubicTo(pivot + QPointF(side * 30, 110), pivot + QPointF(side * 56, 190), pivot + QPointF(side * 66, 236));
        handle.lineTo(pivot + QPointF(side * 42, 240));
        handle.cubicTo(pivot + QPointF(side * 34, 190), pivot + QPointF(side * 14, 110), pivot + QPointF(side * -4, 24));
        handle.closeSubpath();
        shape(p, handle, Style::Red, Style::Red.darker(160), 2);
        QPainterPath stop;
        // The rectangle's x is chosen per side rather than multiplied by side, so the width stays
        // positive for addRoundedRect.
        stop.addRoundedRect(QRectF(pivot.x() + (side < 0 ? -40 : 8), pivot.y() + 30, 32, 18), 6, 6);
        shape(p, stop, Style::Red.darker(120), Style::Ink, 1.5);
    }
    // Jaws: short, broad and serrated at the tip.
    QPainterPath jaws;
    jaws.moveTo(pivot + QPointF(-22, 20));
    jaws.lineTo(pivot + QPointF(-14, -80));
    jaws.quadTo(pivot + QPointF(0, -100), pivot + QPointF(14, -80));
    jaws.lineTo(pivot + QPointF(22, 20));
    jaws.closeSubpath();
    shape(p, jaws, QColor(165, 170, 176), QColor(80, 84, 90), 2);
    line(p, pivot + QPointF(0, -92), pivot + QPointF(0, 10), QColor(80, 84, 90), 2);
    for (int i = 0; i < 5; ++i)
        line(p, pivot + QPointF(-8, -80 + i * 9), pivot + QPointF(8, -80 + i * 9), QColor(110, 114, 120), 1.5);
    p.setPen(QPen(QColor(80, 84, 90), 2));
    p.setBrush(QColor(200, 204, 210));
    p.drawEllipse(pivot, 11, 11);
    label(p, QRectF(262, 170, 130, 34), QStringLiteral("упоры"), 22, true, Style::Navy, Qt::AlignLeft);
    line(p, QPointF(258, 188), QPointF(236, 190), Style::Navy, 2);
    label(p, QRectF(262, 290, 138, 60), QStringLiteral("изолирующие\nрукоятки"), 20, true, Style::Navy, Qt::AlignLeft);
}

void portableEarthing(QPainter& p, const QString&)
{
    for (int i = 0; i < 3; ++i) {
        const double x = 80 + i * 120;
        box(p, QRectF(x - 40, 40, 80, 14), QColor(180, 130, 60), Style::Ink, 3, 1.5);
        box(p, QRectF(x - 12, 50, 24, 34), QColor(150, 155, 160), Style::Ink, 4, 1.5);
        QPainterPath lead;
        lead.moveTo(x, 84);
        lead.cubicTo(x, 180, 200, 220, 200, 290);
        p.setBrush(Qt::NoBrush);
        // Each lead is stroked twice, wide white and then narrower copper, so a lead crossing
        // another shows a white gap around it.
        p.setPen(QPen(QColor(255, 255, 255), 11));
        p.drawPath(lead);
        p.setPen(QPen(QColor(200, 110, 50), 6));
        p.drawPath(lead);
    }
    box(p, QRectF(170, 280, 60, 30), QColor(150, 155, 160), Style::Ink, 4, 1.5);
    line(p, QPointF(200, 310), QPointF(200, 340), QColor(200, 110, 50), 6);
    earthSymbol(p, QPointF(200, 338), 50);
}

// Holds the drawings equipmentSet can reach by name, each with the same function as its entry in
// diagrams(). They are all drawn for a 400×400 canvas, which equipmentSet relies on when it scales
// them.
const std::map<QString, void (*)(QPainter&, const QString&)> EquipmentDrawings = {
    {QStringLiteral("gloves"), gloves},   {QStringLiteral("boots"), boots},
    {QStringLiteral("mat"), mat},         {QStringLiteral("rod"), rod},
    {QStringLiteral("indicator"), indicator}, {QStringLiteral("pliers"), pliers},
    {QStringLiteral("earthing_set"), portableEarthing},
};

void equipmentSet(QPainter& p, const QString&)
{
    const char* order[] = {"gloves", "boots", "mat", "rod", "indicator", "pliers", "earthing_set"};
    for (int i = 0; i < 7; ++i) {
        // Seven 100-wide cells, 110 apart, fill the 760×100 canvas exactly.
        const QRectF cell(i * 110, 0, 100, 100);
        box(p, cell, QColor(238, 243, 250), Style::Line, 8, 1);
        p.save();
        p.translate(cell.topLeft() + QPointF(6, 6));
        // 88/400 = 0.22 fits each 400×400 drawing inside its cell with a 6-unit margin. Their 20
        // px labels become 4.4 before the outer scale, so label drops them unless drawDiagram
        // scales by more than about 1.82.
        p.scale(88.0 / 400, 88.0 / 400);
        // at() throws std::out_of_range if a name in order is missing from EquipmentDrawings. Each
        // item receives an empty argument.
        EquipmentDrawings.at(QString::fromLatin1(order[i]))(p, QString());
        p.restore();
    }
}

void testStamp(QPainter& p, const QString&)
{
    // The stamp is drawn around the origin after moving it to (200,130), the centre of the 400×260
    // canvas, so the −6° tilt turns it about its own middle.
    p.save();
    p.translate(200, 130);
    p.rotate(-6);
    const QColor ink(30, 70, 170);
    p.setPen(QPen(ink, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-180, -110, 360, 220), 14, 14);
    p.setPen(QPen(ink, 2));
    p.drawRoundedRect(QRectF(-168, -98, 336, 196), 10, 10);
    label(p, QRectF(-160, -92, 320, 40), QStringLiteral("№ 27"), 30, true, ink);
    label(p, QRectF(-160, -46, 320, 40), QStringLiteral("Годно до 15.09.2026"), 24, true, ink);
    label(p, QRectF(-160, 0, 320, 40), QStringLiteral("до 1000 В"), 24, false, ink);
    label(p, QRectF(-160, 44, 320, 40), QStringLiteral("Электролаборатория"), 22, false, ink);
    p.restore();
}

// ---- organisational measures -----------------------------------------------------------------------------

void paperSheet(QPainter& p, const QRectF& r)
{
    // The shadow is the same rectangle offset by (6,6) with no outline. The sheet is drawn after
    // it so only the shadow's right and bottom edges show.
    box(p, r.translated(6, 6), QColor(0, 0, 0, 40), Qt::transparent, 4);
    box(p, r, Qt::white, Style::Line, 4, 1.5);
}

void permitForm(QPainter& p, const QString&)
{
    paperSheet(p, QRectF(10, 10, 400, 520));
    label(p, QRectF(20, 24, 380, 28), QStringLiteral("НАРЯД-ДОПУСК № ____"), 20, true, Style::Ink);
    label(p, QRectF(20, 52, 380, 22), QStringLiteral("для работы в электроустановках"), 14, false, Style::Muted);
    const char* fields[] = {"Руководителю работ", "Допускающему", "Производителю работ", "Наблюдающему",
                            "с членами бригады", "поручается", "Работу начать", "Работу закончить"};
    // Eight field rows, 34 apart from y 96. Each has a caption on the left and a rule from x 196
    // to 392 for writing in.
    for (int i = 0; i < 8; ++i) {
        const double y = 96 + i * 34;
        label(p, QRectF(28, y, 170, 22), QString::fromUtf8(fields[i]), 14, false, Style::Ink, Qt::AlignLeft);
        line(p, QPointF(196, y + 18), QPointF(392, y + 18), Style::Line, 1);
    }
    label(p, QRectF(28, 370, 360, 22), QStringLiteral("Меры по подготовке рабочих мест"), 14, true, Style::Ink,
          Qt::AlignLeft);
    // Five horizontal rules, 24 apart, and three verticals make a two-column table of four rows
    // from y 398 to 494.
    for (int r = 0; r <= 4; ++r)
        line(p, QPointF(28, 398 + r * 24), QPointF(392, 398 + r * 24), Style::Line, 1);
    for (double x : {28.0, 210.0, 392.0})
        line(p, QPointF(x, 398), QPointF(x, 494), Style::Line, 1);
}

void certificate(QPainter& p, const QString&)
{
    box(p, QRectF(10, 10, 580, 330), QColor(120, 30, 40), QColor(80, 20, 30), 10, 2);
    box(p, QRectF(24, 22, 272, 306), QColor(252, 250, 244), Style::Line, 4, 1);
    box(p, QRectF(304, 22, 272, 306), QColor(252, 250, 244), Style::Line, 4, 1);
    label(p, QRectF(34, 34, 252, 28), QStringLiteral("УДОСТОВЕРЕНИЕ № ___"), 17, true);
    label(p, QRectF(34, 64, 252, 60), QStringLiteral("о проверке знаний правил работы в электроустановках"), 13);
    box(p, QRectF(44, 140, 80, 100), QColor(225, 230, 238), Style::Line, 2, 1);
    label(p, QRectF(44, 140, 80, 100), QStringLiteral("фото"), 13, false, Style::Muted);
    for (int i = 0; i < 4; ++i)
        line(p, QPointF(136, 160 + i * 24), QPointF(284, 160 + i * 24), Style::Line, 1);
    label(p, QRectF(34, 270, 252, 40), QStringLiteral("М. П."), 13, false, Style::Muted, Qt::AlignLeft);
    const char* heads[] = {"Дата", "Группа", "Оценка", "Подпись"};
    for (int i = 0; i < 4; ++i)
        label(p, QRectF(310 + i * 66, 36, 66, 24), QString::fromUtf8(heads[i]), 12, true);
    // Rules from y 62 to 300, 34 apart, match the verticals drawn from 62 to 300. The first row at
    // y 70 is the only one filled in.
    for (int r = 0; r <= 7; ++r)
        line(p, QPointF(312, 62 + r * 34), QPointF(568, 62 + r * 34), Style::Line, 1);
    for (int c = 1; c < 4; ++c)
        line(p, QPointF(310 + c * 66, 62), QPointF(310 + c * 66, 300), Style::Line, 1);
    label(p, QRectF(310, 70, 66, 24), QStringLiteral("12.03"), 13, false, Style::Blue);
    label(p, QRectF(376, 70, 66, 24), QStringLiteral("III"), 13, true, Style::Blue);
    label(p, QRectF(442, 70, 66, 24), QStringLiteral("хор."), 13, false, Style::Blue);
}

void groupsLadder(QPainter& p, const QString&)
{
    const char* captions[] = {"неэлектро-\nтехнический\nперсонал", "электро-\nтехнологи-\nческий", "работы\nдо 1000 В",
                              "руководство\nдо 1000 В", "руководство\nвыше 1000 В"};
    const char* numerals[] = {"I", "II", "III", "IV", "V"};
    for (int i = 0; i < 5; ++i) {
        // Steps rise by 55 and share a bottom edge at y 380. Example: i = 4 has height 370 and its
        // top at 10. The fill darkens with i, reaching (0.26, 0.42, 0.69) for the last step. From
        // the third step on, the lettering turns white for contrast.
        const double height = 150 + i * 55;
        const QRectF step(6 + i * 124, 380 - height, 120, height);
        const QColor fill = QColor::fromRgbF(0.86 - i * 0.15, 0.9 - i * 0.12, 0.97 - i * 0.07);
        const QColor ink = i < 2 ? Style::Navy : QColor(Qt::white);
        box(p, step, fill, Style::Navy, 6, 2);
        label(p, QRectF(step.left(), step.top() + 4, step.width(), 44), QString::fromLatin1(numerals[i]), 34, true, ink);
        label(p, QRectF(step.left() + 2, step.top() + 50, step.width() - 4, 96), QString::fromUtf8(captions[i]), 19,
              false, ink, Qt::AlignHCenter | Qt::AlignTop);
    }
}

void groupBadge(QPainter& p, const QString& numeral)
{
    p.setPen(QPen(Style::Yellow, 12));
    p.setBrush(Style::Navy);
    p.drawEllipse(QPointF(150, 150), 130, 130);
    label(p, QRectF(50, 50, 200, 30), QStringLiteral("ГРУППА"), 22, true, Style::Yellow);
    // The argument is drawn at 90 px as the group numeral, so an empty argument leaves the centre
    // of the badge blank.
    label(p, QRectF(30, 80, 240, 120), numeral, 90, true, Qt::white);
    label(p, QRectF(50, 200, 200, 50), QStringLiteral("по электро-\nбезопасности"), 17, false, Qt::white);
}

// ---- posters and signs -----------------------------------------------------------------------------------

enum class Lettering { Red, Black };

void plate(QPainter& p, const QRectF& r, const QString& top, const QString& bottom, Lettering lettering, bool arrowMark)
{
    box(p, r, Qt::white, Qt::transparent, 3);
    // The stroke is 7% of the height and the rectangle is inset by half of that, 3.5%, so the
    // outer edge of the red border falls on r. Example: height 130 gives a 9.1 stroke inset by
    // 4.55.
    p.setPen(QPen(Style::Red, r.height() * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(r.height() * 0.035, r.height() * 0.035, -r.height() * 0.035, -r.height() * 0.035));
    const QColor ink = lettering == Lettering::Red ? Style::Red : QColor(Qt::black);
    // The text area is inset 14 by 12 and split into two halves. The lower half starts at the
    // centre line, so with an odd height the halves may differ by a unit.
    const QRect inner = r.adjusted(14, 12, -14, -12).toRect();
    const QRect upper(inner.left(), inner.top(), inner.width(), inner.height() / 2);
    const QRect lower(inner.left(), inner.center().y(), inner.width(), inner.height() / 2);
    p.setPen(ink);
    drawFittedText(p, upper, top, 26, 10, true);
    // The bottom line is bold only on plates without bolts.
    drawFittedText(p, lower, bottom, 20, 9, !arrowMark);
    if (arrowMark) {
        p.setPen(Qt::NoPen);
        p.setBrush(Style::Red);
        // Bolts are 0.3 of the plate height, vertically centred. One is anchored 1.25s left of the
        // right edge and the other 0.3s in from the left. Example: height 130 gives s = 39, with
        // the right bolt's anchor 48.75 from the right edge.
        const double s = r.height() * 0.3;
        p.drawPolygon(boltShape(QPointF(r.right() - s * 1.25, r.center().y() - s * 0.5), s));
        p.drawPolygon(boltShape(QPointF(r.left() + s * 0.3, r.center().y() - s * 0.5), s));
    }
}

void postersProhibiting(QPainter& p, const QString&)
{
    const QSizeF size(240, 130);
    // Four 240×130 plates fill a 2×2 grid with a 260 step across and a 160 step down, inside the
    // 520×300 canvas.
    plate(p, QRectF(QPointF(10, 10), size), QStringLiteral("НЕ ВКЛЮЧАТЬ!"), QStringLiteral("Работают люди"),
          Lettering::Red, false);
    plate(p, QRectF(QPointF(270, 10), size), QStringLiteral("НЕ ВКЛЮЧАТЬ!"), QStringLiteral("Работа на линии"),
          Lettering::Red, false);
    plate(p, QRectF(QPointF(10, 160), size), QStringLiteral("НЕ ОТКРЫВАТЬ!"), QStringLiteral("Работают люди"),
          Lettering::Red, false);
    plate(p, QRectF(QPointF(270, 160), size), QStringLiteral("Работа под напряжением"),
          QStringLiteral("ПОВТОРНО НЕ ВКЛЮЧАТЬ!"), Lettering::Red, false);
}

void postersWarning(QPainter& p, const QString&)
{
    // The triangle takes the place of the top-left plate in the same grid.
    warningTriangle(p, QRectF(55, 10, 150, 130));
    const QSizeF size(240, 130);
    plate(p, QRectF(QPointF(270, 10), size), QStringLiteral("СТОЙ!"), QStringLiteral("НАПРЯЖЕНИЕ"), Lettering::Black,
          true);
    plate(p, QRectF(QPointF(10, 160), size), QStringLiteral("ИСПЫТАНИЕ"), QStringLiteral("Опасно для жизни"),
          Lettering::Black, true);
    plate(p, QRectF(QPointF(270, 160), size), QStringLiteral("НЕ ВЛЕЗАЙ!"), QStringLiteral("УБЬЁТ"), Lettering::Black,
          true);
}

void postersPrescribing(QPainter& p, const QString&)
{
    for (int i = 0; i < 2; ++i) {
        // Two 170 squares, 190 apart. The text is fitted into a rectangle inset 34 by 40, which
        // stays inside the white circle of radius 68.
        const QRectF square(10 + i * 190, 10, 170, 170);
        box(p, square, QColor(0, 140, 70), Qt::transparent, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(square.center(), 68, 68);
        p.setPen(Qt::black);
        drawFittedText(p, square.adjusted(34, 40, -34, -40).toRect(),
                       i == 0 ? QStringLiteral("РАБОТАТЬ ЗДЕСЬ") : QStringLiteral("ВЛЕЗАТЬ ЗДЕСЬ"), 22, 10, true);
    }
    const QRectF grounded(390, 30, 230, 124);
    box(p, grounded, QColor(20, 80, 170), Qt::transparent, 3);
    p.setPen(Qt::white);
    drawFittedText(p, grounded.adjusted(12, 12, -12, -12).toRect(), QStringLiteral("ЗАЗЕМЛЕНО"), 34, 12, true);
}

// ---- premises, tools, first aid --------------------------------------------------------------------------

// The three classes of premises; an argument "1".."3" picks the class the page is about.
void premises(QPainter& p, const QString& chosen)
{
    const struct { QColor color; int signs; const char* text; } classes[] = {
        {QColor(120, 180, 110), 0, "без повышенной\nопасности"},
        {QColor(245, 180, 50), 1, "с повышенной\nопасностью"},
        {QColor(210, 60, 50), 2, "особо\nопасные"},
    };
    for (int i = 0; i < 3; ++i) {
        // An empty argument leaves every class at full strength. Any other argument fades each
        // class whose number it does not equal, so "2" fades the first and third, and "4" fades
        // all three.
        const bool faded = !chosen.isEmpty() && chosen != QString::number(i + 1);
        const double height = 110 + i * 70;
        const QRectF bar(20 + i * 200, 290 - height, 170, height);
        p.setOpacity(faded ? 0.3 : 1.0);
        box(p, bar, classes[i].color, classes[i].color.darker(150), 8, faded ? 2 : 4);
        // The triangles are centred over the bar: offset = (s − (n−1)/2) × 70 gives 0 for one sign
        // and −35, +35 for two.
        for (int s = 0; s < classes[i].signs; ++s)
            warningTriangle(p, QRectF(bar.center().x() - 30 + (s - (classes[i].signs - 1) / 2.0) * 70, bar.top() + 16, 60,
                                      54));
        label(p, QRectF(bar.left() - 14, 298, bar.width() + 28, 64), QString::fromUtf8(classes[i].text), 22, true,
              Style::Ink, Qt::AlignHCenter | Qt::AlignTop);
    }
    // Opacity stays set on the painter, so it is put back to full before anything else is drawn.
    p.setOpacity(1.0);
}

void toolClasses(QPainter& p, const QString&)
{
    const char* names[] = {"класс 0", "класс I", "класс II", "класс III"};
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, giving a 2×2 grid of 160×150 cells.
        const QRectF cell(10 + (i % 2) * 180, 10 + (i / 2) * 200, 160, 150);
        box(p, cell, QColor(238, 243, 250), Style::Line, 10, 1.5);
        const QPointF c = cell.center();
        p.setBrush(Qt::NoBrush);
        switch (i) {
        case 0:
            label(p, cell, QStringLiteral("—"), 48, true, Style::Muted);
            break;
        case 1:
            p.setPen(QPen(Style::Navy, 4));
            p.drawEllipse(c, 50, 50);
            earthSymbol(p, c - QPointF(0, 30), 48, Style::Navy);
            break;
        case 2:
            p.setPen(QPen(Style::Navy, 5));
            p.drawRect(QRectF(c.x() - 48, c.y() - 48, 96, 96));
            p.drawRect(QRectF(c.x() - 26, c.y() - 26, 52, 52));
            break;
        default: {
            QPolygonF diamond;
            diamond << c + QPointF(0, -60) << c + QPointF(60, 0) << c + QPointF(0, 60) << c + QPointF(-60, 0);
            p.setPen(QPen(Style::Navy, 4));
            p.drawPolygon(diamond);
            label(p, QRectF(c.x() - 40, c.y() - 20, 80, 40), QStringLiteral("III"), 30, true, Style::Navy);
            break;
        }
        }
        label(p, QRectF(cell.left(), cell.bottom() + 4, cell.width(), 32), QString::fromUtf8(names[i]), 24, true,
              Style::Navy);
    }
}

void release(QPainter& p, const QString&)
{
    const double groundY = 330;
    ground(p, 10, 450, groundY);
    box(p, QRectF(20, 20, 16, groundY - 20), QColor(150, 120, 90), QColor(100, 80, 60), 2);
    QPainterPath wire;
    wire.moveTo(28, 30);
    wire.cubicTo(160, 36, 280, 80, 330, 190);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 50, 50), 5));
    p.drawPath(wire);
    spark(p, QPointF(334, 194), 30);
    // The victim's hand at (334,198) sits on the spark at the wire's end, so the figure is shown
    // holding the live wire.
    person(p, QPointF(360, groundY), 200, QColor(150, 80, 60), QPointF(334, 198));
    box(p, QRectF(70, groundY - 14, 170, 14), QColor(190, 150, 90), QColor(120, 90, 50), 2, 1.5);
    // The rescuer's feet are at groundY − 14, the top of the dry board drawn just before.
    person(p, QPointF(150, groundY - 14), 190, Style::NavyLight, QPointF(200, 168), QPointF(186, 186));
    line(p, QPointF(172, 200), QPointF(290, 112), QColor(150, 100, 50), 10);
    label(p, QRectF(190, 236, 130, 56), QStringLiteral("сухая\nпалка"), 21, true, Style::Navy);
    label(p, QRectF(60, groundY + 16, 200, 30), QStringLiteral("сухая доска"), 21, true, Style::Navy);
}

void cpr(QPainter& p, const QString&)
{
    const double floor = 300;
    ground(p, 10, 610, floor);
    // The rescuer kneels on the far side, leaning over the chest.
    const QColor clothes = Style::NavyLight;
    // The kneeling rescuer is assembled from limbs and ellipses rather than person(), which only
    // draws upright figures.
    const QPointF hips(300, floor - 70), shoulders(236, floor - 182), hands(214, floor - 64);
    limb(p, hips, QPointF(340, floor - 16), 38, clothes.darker(130));
    limb(p, hips, shoulders, 50, clothes);
    p.setPen(QPen(Style::Skin.darker(150), 2));
    p.setBrush(Style::Skin);
    p.drawEllipse(QPointF(220, floor - 222), 26, 28);
    // The person lying on the back.
    p.drawEllipse(QPointF(70, floor - 32), 30, 26);
    box(p, QRectF(100, floor - 58, 210, 52), QColor(150, 80, 60), QColor(100, 50, 40), 20, 2);
    limb(p, QPointF(300, floor - 30), QPointF(520, floor - 20), 36, QColor(60, 70, 90));
    // Straight arms, one hand on the other at the centre of the chest.
    limb(p, shoulders, hands, 18, clothes);
    p.setPen(QPen(Style::Skin.darker(150), 2));
    p.setBrush(Style::Skin);
    p.drawEllipse(hands + QPointF(0, 2), 24, 11);
    arrow(p, QPointF(150, floor - 160), QPointF(150, floor - 84), Style::Red, 5);
    label(p, QRectF(20, floor - 210, 130, 40), QStringLiteral("5–6 см"), 26, true, Style::Red);
    label(p, QRectF(360, 10, 250, 80), QStringLiteral("30 : 2"), 64, true, Style::Navy);
    label(p, QRectF(340, 96, 280, 70), QStringLiteral("100–120\nнажатий в минуту"), 24, true, Style::Navy);
}

// Who is who among the staff; the argument lists the boxes (1..6) the page is about.
void personnel(QPainter& p, const QString& chosen)
{
    const struct { QRectF rect; const char* text; } boxes[] = {
        {{10, 130, 184, 90}, "административно-\nтехнический"},
        {{202, 130, 132, 90}, "оперативный"},
        {{342, 130, 132, 90}, "ремонтный"},
        {{482, 130, 158, 90}, "оперативно-\nремонтный"},
        {{660, 10, 220, 90}, "электро-\nтехнологический"},
        {{660, 130, 220, 90}, "неэлектро-\nтехнический"},
    };
    box(p, QRectF(10, 10, 630, 80), Style::Navy, Style::Navy, 10, 2);
    label(p, QRectF(10, 10, 630, 80), QStringLiteral("Электротехнический персонал"), 26, true, Qt::white);
    // Connectors run from the header only to the first four boxes, the ones under it. The last two
    // stand apart to the right of x 640.
    for (int i = 0; i < 4; ++i) {
        const double x = boxes[i].rect.center().x();
        line(p, QPointF(x, 90), QPointF(x, 130), Style::Navy, 3);
    }
    for (int i = 0; i < 6; ++i) {
        // contains is a substring test, so each digit in the argument selects a box and any
        // separators are ignored. Example: "135" highlights boxes 1, 3 and 5, and "16" highlights
        // 1 and 6.
        const bool on = chosen.contains(QString::number(i + 1));
        box(p, boxes[i].rect, on ? Style::Yellow : QColor(232, 238, 247), on ? Style::Navy : Style::Line, 10, on ? 3 : 1.5);
        label(p, boxes[i].rect.adjusted(2, 4, -2, -4), QString::fromUtf8(boxes[i].text), 17, on, Style::Ink);
    }
}

void firstAidKit(QPainter& p, const QString&)
{
    // A transparent fill with a 10-wide outline draws only the handle's ring, which the case drawn
    // next covers at its bottom.
    box(p, QRectF(110, 20, 80, 40), Qt::transparent, QColor(120, 120, 120), 12, 10);
    box(p, QRectF(30, 50, 240, 170), Qt::white, Style::Ink, 14, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Style::Red);
    p.drawRect(QRectF(130, 80, 40, 110));
    p.drawRect(QRectF(95, 115, 110, 40));
}

// Built once on first use and shared afterwards. Each size must enclose the coordinates its
// function paints, because drawDiagram fits that size, not the actual drawing, into the box.
const std::map<QString, Diagram>& diagrams()
{
    static const std::map<QString, Diagram> table = {
        {QStringLiteral("emblem"), {{400, 360}, emblem}},
        {QStringLiteral("nav_legend"), {{440, 320}, navLegend}},
        {QStringLiteral("body_paths"), {{420, 640}, bodyPaths}},
        {QStringLiteral("current_scale"), {{900, 236}, currentScale}},
        {QStringLiteral("step_voltage"), {{640, 460}, stepVoltage}},
        {QStringLiteral("goose_step"), {{480, 116}, gooseStep}},
        {QStringLiteral("earthing"), {{640, 360}, earthing}},
        {QStringLiteral("zeroing"), {{620, 300}, zeroing}},
        {QStringLiteral("rcd"), {{640, 350}, rcd}},
        {QStringLiteral("insulation"), {{600, 370}, insulation}},
        {QStringLiteral("low_voltage"), {{620, 290}, lowVoltage}},
        {QStringLiteral("gloves"), {{400, 400}, gloves}},
        {QStringLiteral("boots"), {{400, 400}, boots}},
        {QStringLiteral("mat"), {{400, 400}, mat}},
        {QStringLiteral("rod"), {{400, 400}, rod}},
        {QStringLiteral("indicator"), {{400, 400}, indicator}},
        {QStringLiteral("pliers"), {{400, 400}, pliers}},
        {QStringLiteral("earthing_set"), {{400, 400}, portableEarthing}},
        {QStringLiteral("equipment_set"), {{760, 100}, equipmentSet}},
        {QStringLiteral("test_stamp"), {{400, 260}, testStamp}},
        {QStringLiteral("permit_form"), {{420, 540}, permitForm}},
        {QStringLiteral("certificate"), {{600, 350}, certificate}},
        {QStringLiteral("groups_ladder"), {{630, 386}, groupsLadder}},
        {QStringLiteral("group_badge"), {{300, 300}, groupBadge}},
        {QStringLiteral("posters_prohibiting"), {{520, 300}, postersProhibiting}},
        {QStringLiteral("posters_warning"), {{520, 300}, postersWarning}},
        {QStringLiteral("posters_prescribing"), {{630, 190}, postersPrescribing}},
        {QStringLiteral("premises"), {{620, 366}, premises}},
        {QStringLiteral("tool_classes"), {{360, 400}, toolClasses}},
        {QStringLiteral("release"), {{460, 380}, release}},
        {QStringLiteral("cpr"), {{620, 320}, cpr}},
        {QStringLiteral("first_aid_kit"), {{300, 240}, firstAidKit}},
        {QStringLiteral("personnel"), {{890, 230}, personnel}},
    };
    return table;
}

} // namespace

bool hasDiagram(const QString& name)
{
    // section(':', 0, 0) returns the whole name when there is no colon. Example: "premises:2" is
    // looked up as "premises".
    return diagrams().count(name.section(QLatin1Char(':'), 0, 0)) > 0;
}

void drawDiagram(QPainter& painter, const QString& name, const QRectF& box)
{
    const auto found = diagrams().find(name.section(QLatin1Char(':'), 0, 0));
    // An unknown name throws PosterError with the full name, argument included.
    if (found == diagrams().end())
        throw PosterError(QStringLiteral("Нет рисунка «%1»").arg(name));
    const QSizeF size = found->second.size;
    // A uniform scale chosen by the tighter side keeps the drawing's proportions. Example: a
    // 620×366 canvas into a 310×300 box gives min(0.5, 0.82) = 0.5, a drawing of 310×183 centred
    // vertically in the box.
    const double scale = std::min(box.width() / size.width(), box.height() / size.height());
    // save and restore bracket everything, so the antialiasing hint, transform, pen, brush and
    // opacity the drawings change do not leak back to the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center() - QPointF(size.width() * scale / 2, size.height() * scale / 2));
    painter.scale(scale, scale);
    // section(':', 1) is everything after the first colon, further colons included, and empty when
    // the name has none.
    found->second.draw(painter, name.section(QLatin1Char(':'), 1));
    painter.restore();
}
