/*
 * Draws every picture of the demo question base and the fixed answer-screen pictures with
 * QPainter, so none is stored as a file. A Canvas wraps each image together with its painter;
 * every drawing function builds one, paints on it and returns what finish gives. Pictures pairs
 * each file name the base refers to with its drawing function, and both lookups walk that one
 * table. Sizes and coordinates are in pixels with y pointing down.
 */
#include "demo_question_pictures.h"

#include "ui/ui_fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <array>
#include <cmath>

namespace {

const QColor SignRed(200, 20, 30);
const QColor SignYellow(250, 205, 0);
const QColor Ink(25, 25, 25);

// A picture and a painter on it, antialiased, over a filled background.
struct Canvas {
    // Declared before the painter, so it is built first and destroyed last; the painter never
    // outlives the image it paints on.
    QImage image;
    QPainter painter;

    // Format_RGB32 has no alpha, so the fill gives every pixel an opaque colour and leaves no
    // transparent area for JPEG or BMP to lose.
    Canvas(int width, int height, const QColor& background) : image(width, height, QImage::Format_RGB32)
    {
        image.fill(background);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
    }

    // Ends painting and then returns the image; call it once, after the last drawing step.
    QImage finish()
    {
        painter.end();
        return image;
    }

    // Sets the font, pen and alignment each time, so an earlier call leaves nothing behind; flags
    // default to centring the line in box.
    void text(const QRectF& box, const QString& line, int pixelHeight, const QColor& color,
              int flags = Qt::AlignCenter)
    {
        painter.setFont(uiFont(FontFace::Arial, pixelHeight));
        painter.setPen(color);
        painter.drawText(box, flags, line);
    }
};

// The zigzag arrow of the electrical warning signs, pointing down inside box.
QPolygonF lightningArrow(const QRectF& box)
{
    // Corner points with x and y from 0 to 1 across box; the point with y 1.00 is the tip, the
    // lowest point.
    static const std::array<QPointF, 11> unit = {{{0.60, 0.00}, {0.30, 0.52}, {0.52, 0.52}, {0.37, 0.80},
                                                  {0.25, 0.74}, {0.30, 1.00}, {0.53, 0.84}, {0.43, 0.81},
                                                  {0.64, 0.43}, {0.43, 0.43}, {0.74, 0.00}}};
    QPolygonF arrow;
    // Scales each unit point into box. For example, in box (118, 82, 84, 160) the point (0.60,
    // 0.00) lands at (118 + 0.60 × 84, 82) = (168.4, 82).
    for (const QPointF& p : unit)
        arrow << QPointF(box.left() + p.x() * box.width(), box.top() + p.y() * box.height());
    return arrow;
}

// The poster "Стой! Напряжение": red border, red arrow, black letters on white.
QImage stopVoltagePoster()
{
    Canvas c(360, 270, Qt::white);
    // A pen straddles the edge of the rectangle it strokes, so a 24-pixel pen on a rectangle inset
    // by 12 fills the outer 24 pixels of the 360 × 270 picture exactly.
    c.painter.setPen(QPen(SignRed, 24));
    c.painter.drawRect(QRectF(12, 12, 336, 246));
    c.text(QRectF(24, 30, 312, 50), QStringLiteral("СТОЙ"), 44, Ink);
    c.text(QRectF(24, 196, 312, 44), QStringLiteral("НАПРЯЖЕНИЕ"), 34, Ink);
    // The arrow lies across the poster, pointing right.
    const QTransform across = QTransform().translate(180, 137).rotate(-90).translate(-180, -137);
    // QTransform applies its calls in reverse order, so a point moves to the origin, turns and
    // moves back: the arrow turns about (180, 137), the centre of its box. The 230-tall box then
    // spans x 65 to 295 and y 90 to 184, between the two lines of text.
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(SignRed);
    c.painter.drawPolygon(across.map(lightningArrow(QRectF(133, 22, 94, 230))));
    return c.finish();
}

// The prohibiting poster "Не включать! Работают люди": red border and red letters on white.
QImage dontSwitchPoster()
{
    Canvas c(360, 195, Qt::white);
    // Same rule as the red frame above: a 14-pixel pen on a rectangle inset by 7 reaches the
    // picture's edges (7 + 346 + 7 = 360, 7 + 181 + 7 = 195).
    c.painter.setPen(QPen(SignRed, 14));
    c.painter.drawRect(QRectF(7, 7, 346, 181));
    c.text(QRectF(20, 30, 320, 60), QStringLiteral("НЕ ВКЛЮЧАТЬ!"), 38, SignRed);
    c.text(QRectF(20, 105, 320, 60), QStringLiteral("РАБОТАЮТ ЛЮДИ"), 32, SignRed);
    return c.finish();
}

// The indicating poster "Заземлено": white letters on blue.
QImage groundedPoster()
{
    Canvas c(360, 195, QColor(20, 70, 160));
    // A thin white frame 12 pixels inside the edge; the text is centred in the same rectangle.
    c.painter.setPen(QPen(Qt::white, 3));
    c.painter.drawRect(QRectF(12, 12, 336, 171));
    c.text(QRectF(12, 12, 336, 171), QStringLiteral("ЗАЗЕМЛЕНО"), 48, Qt::white);
    return c.finish();
}

// The mandatory poster "Работать здесь": black letters in a white circle on green.
QImage workHerePoster()
{
    Canvas c(300, 300, QColor(0, 135, 70));
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(Qt::white);
    // A circle of radius 118 centred in the 300-pixel square leaves a 32-pixel green margin; the
    // text boxes run from x 32 to 268, inside the circle's width.
    c.painter.drawEllipse(QPointF(150, 150), 118, 118);
    c.text(QRectF(32, 100, 236, 46), QStringLiteral("РАБОТАТЬ"), 36, Ink);
    c.text(QRectF(32, 152, 236, 46), QStringLiteral("ЗДЕСЬ"), 36, Ink);
    return c.finish();
}

// The warning sign of electric voltage: black arrow in a yellow triangle with a black edge.
QImage triangleSign()
{
    Canvas c(320, 290, Qt::white);
    const QPolygonF outer({QPointF(160, 18), QPointF(302, 268), QPointF(18, 268)});
    QPen edge(Ink, 16);
    // A round join keeps the thick edge from ending in mitred spikes at the three corners; with
    // half of 16 outside, the edge stays between x 10 and 310 in the 320-wide picture.
    edge.setJoinStyle(Qt::RoundJoin);
    c.painter.setPen(edge);
    c.painter.setBrush(SignYellow);
    c.painter.drawPolygon(outer);
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(Ink);
    // The arrow's box is centred on x 160, under the apex of the triangle.
    c.painter.drawPolygon(lightningArrow(QRectF(118, 82, 84, 160)));
    return c.finish();
}

// The graphic symbol of an earth connection.
QImage earthSymbol()
{
    Canvas c(300, 260, Qt::white);
    QPen pen(Ink, 7);
    // Flat caps end each stroke exactly at its end points, so the vertical line stops at the top
    // bar; the bars are 140, 90 and 40 wide, spaced 30 apart.
    pen.setCapStyle(Qt::FlatCap);
    c.painter.setPen(pen);
    c.painter.drawLine(QPointF(150, 30), QPointF(150, 150));
    c.painter.drawLine(QPointF(80, 150), QPointF(220, 150));
    c.painter.drawLine(QPointF(105, 180), QPointF(195, 180));
    c.painter.drawLine(QPointF(130, 210), QPointF(170, 210));
    return c.finish();
}

// Three insulated conductors numbered 1 to 3: brown, blue, yellow-green striped.
QImage conductorColours()
{
    Canvas c(380, 240, QColor(245, 245, 240));
    const QColor copper(200, 120, 50);
    for (int i = 0; i < 3; ++i) {
        // Rows start at y 45, 115 and 185, each 30 tall; y + 15 is a row's centre line.
        const qreal y = 45 + i * 70;
        const QRectF insulation(60, y, 250, 30);
        c.text(QRectF(10, y - 5, 40, 40), QString::number(i + 1), 30, Ink);
        // The bare end is drawn before the insulation, so the round cap that reaches 5 pixels left
        // of x 310 is covered by the insulation drawn next.
        c.painter.setPen(QPen(copper, 10, Qt::SolidLine, Qt::RoundCap));
        c.painter.drawLine(QPointF(310, y + 15), QPointF(355, y + 15));
        QPainterPath wire;
        // A corner radius of 15, half the height, makes both ends of the insulation fully round.
        wire.addRoundedRect(insulation, 15, 15);
        c.painter.setPen(Qt::NoPen);
        if (i == 0) {
            c.painter.fillPath(wire, QColor(125, 70, 35));
        } else if (i == 1) {
            c.painter.fillPath(wire, QColor(70, 160, 230));
        } else {
            c.painter.fillPath(wire, SignYellow);
            // The stripes are clipped to the insulation, so only their parts inside the wire show.
            c.painter.setClipPath(wire);
            c.painter.setBrush(QColor(0, 150, 60));
            // Each stripe is a parallelogram 20 wide that leans 20 pixels over the 30-pixel
            // height; repeating every 40 pixels gives equal green and yellow, and starting 30 left
            // of the insulation covers its rounded left end too.
            for (qreal x = insulation.left() - 30; x < insulation.right(); x += 40)
                c.painter.drawPolygon(QPolygonF({QPointF(x, y + 30), QPointF(x + 20, y + 30),
                                                 QPointF(x + 40, y), QPointF(x + 20, y)}));
            // Clipping is switched off again before the outline and the following rows are drawn.
            c.painter.setClipping(false);
        }
        c.painter.setPen(QPen(QColor(60, 60, 60), 1.5));
        // The outline of each wire is drawn last, over the fill and the stripes.
        c.painter.setBrush(Qt::NoBrush);
        c.painter.drawPath(wire);
    }
    return c.finish();
}

// The earth symbol hanging from the point top, as drawn on a circuit.
void drawEarth(QPainter& painter, QPointF top)
{
    // Uses whatever pen the painter holds; the bars are 32, 20 and 8 wide at 22, 29 and 36 below
    // top.
    painter.drawLine(top, top + QPointF(0, 22));
    painter.drawLine(top + QPointF(-16, 22), top + QPointF(16, 22));
    painter.drawLine(top + QPointF(-10, 29), top + QPointF(10, 29));
    painter.drawLine(top + QPointF(-4, 36), top + QPointF(4, 36));
}

// A single-phase circuit: the RCD in L and N, a lamp in an earthed housing.
QImage rcdCircuit()
{
    Canvas c(390, 300, Qt::white);
    const qreal lineL = 80, lineN = 140, linePE = 230;
    c.text(QRectF(8, lineL - 14, 30, 28), QStringLiteral("L"), 18, Ink);
    c.text(QRectF(8, lineN - 14, 30, 28), QStringLiteral("N"), 18, Ink);
    c.text(QRectF(2, linePE - 14, 36, 28), QStringLiteral("PE"), 18, Ink);
    c.painter.setPen(QPen(Ink, 2.5));
    for (const qreal y : {lineL, lineN}) {
        // The wire, broken by the switching contact of the RCD at x 130..150.
        c.painter.drawLine(QPointF(40, y), QPointF(130, y));
        // The blade rises from x 130 to (148, y − 14) and stops short of the wire that resumes at
        // x 150, so the contact is drawn open.
        c.painter.drawLine(QPointF(130, y), QPointF(148, y - 14));
        c.painter.drawLine(QPointF(150, y), QPointF(325, y));
    }
    c.painter.drawLine(QPointF(40, linePE), QPointF(325, linePE));
    drawEarth(c.painter, QPointF(60, linePE));
    // The summing current transformer around both wires.
    c.painter.drawEllipse(QRectF(178, lineL - 18, 26, lineN - lineL + 36));
    // The lamp between L and N inside its housing, the housing joined to PE.
    c.painter.drawLine(QPointF(325, lineL), QPointF(325, 92));
    c.painter.drawLine(QPointF(325, 128), QPointF(325, lineN));
    // A circle of radius 18 at y 110 runs from 92 to 128, the ends of the two lamp leads; the two
    // diagonals inside it form the lamp's cross.
    c.painter.drawEllipse(QPointF(325, 110), 18, 18);
    c.painter.drawLine(QPointF(312, 97), QPointF(338, 123));
    c.painter.drawLine(QPointF(312, 123), QPointF(338, 97));
    // Joins the bottom edge of the dashed housing (y 55 + 141 = 196) to the PE wire.
    c.painter.drawLine(QPointF(325, 196), QPointF(325, linePE));
    c.painter.setPen(QPen(Ink, 2, Qt::DashLine));
    // The dashed rectangle around x 110 to 230 encloses both switching contacts and the
    // transformer, the parts labelled below it as the RCD.
    c.painter.drawRect(QRectF(110, 40, 120, 130));
    c.painter.drawRect(QRectF(290, 55, 70, 141));
    c.text(QRectF(110, 172, 120, 30), QStringLiteral("УЗО"), 20, Ink);
    return c.finish();
}

// A wire fallen to the ground, the potential around it and a person standing in the zone with feet apart.
QImage stepVoltageZones()
{
    Canvas c(400, 300, QColor(232, 242, 252));
    const qreal ground = 215, fault = 110;
    c.painter.fillRect(QRectF(0, ground, 400, 85), QColor(150, 120, 80));
    // The potential of the ground falls off with the distance from the point of fault.
    QPainterPath potential;
    for (qreal x = 0; x <= 400; x += 2) {
        // The curve is highest at the fault and falls off as one over the distance: at x 110 it
        // lies about 144 above the ground line, at x 0 about 20 and at x 400 about 8. The added 18
        // keeps the division finite at the fault.
        const qreal y = ground - 4 - 2600 / (std::abs(x - fault) + 18);
        // The first point starts the path, every later one extends it, stepping 2 pixels at a
        // time.
        x == 0 ? potential.moveTo(x, y) : potential.lineTo(x, y);
    }
    c.painter.setPen(QPen(SignRed, 2.5));
    c.painter.drawPath(potential);
    c.painter.setPen(QPen(QColor(90, 60, 30), 1.5, Qt::DashLine));
    for (const qreal r : {25.0, 55.0, 95.0, 150.0})
        c.painter.drawArc(QRectF(fault - r, ground - r * 0.5, 2 * r, r), 180 * 16, 180 * 16);
    // The pole and the wire broken off it, lying on the ground.
    c.painter.fillRect(QRectF(14, 20, 12, ground - 20), QColor(110, 90, 70));
    c.painter.fillRect(QRectF(4, 34, 34, 6), QColor(110, 90, 70));
    c.painter.setPen(QPen(Ink, 3));
    QPainterPath wire(QPointF(34, 34));
    // The curve runs from the end of the crossarm to the point of fault on the ground.
    wire.quadTo(QPointF(100, 90), QPointF(fault, ground));
    c.painter.drawPath(wire);
    // The person, feet apart.
    const qreal body = 290;
    c.painter.setPen(QPen(Ink, 4, Qt::SolidLine, Qt::RoundCap));
    c.painter.setBrush(Qt::NoBrush);
    c.painter.drawEllipse(QPointF(body, 128), 11, 11);
    c.painter.drawLine(QPointF(body, 139), QPointF(body, 178));
    c.painter.drawLine(QPointF(body, 150), QPointF(body - 18, 170));
    c.painter.drawLine(QPointF(body, 150), QPointF(body + 18, 170));
    c.painter.drawLine(QPointF(body, 178), QPointF(body - 22, ground));
    c.painter.drawLine(QPointF(body, 178), QPointF(body + 22, ground));
    c.painter.setPen(QPen(Qt::white, 2));
    c.painter.drawLine(QPointF(body - 22, ground + 12), QPointF(body + 22, ground + 12));
    c.text(QRectF(body - 40, ground + 16, 80, 26), QStringLiteral("Uш"), 20, Qt::white);
    c.text(QRectF(10, ground + 45, 380, 30), QStringLiteral("зона растекания тока"), 18, Qt::white);
    return c.finish();
}

// A dielectric glove with its test stamp on the cuff.
QImage dielectricGlove()
{
    Canvas c(300, 300, QColor(238, 238, 232));
    const QColor rubber(235, 190, 70);
    QPainterPath glove;
    // Winding fill joins the overlapping palm, fingers, cuff and thumb into one filled area.
    glove.setFillRule(Qt::WindingFill);
    glove.addRoundedRect(QRectF(92, 110, 116, 110), 30, 30);
    const std::array<QRectF, 4> fingers = {{{96, 52, 24, 90}, {124, 30, 25, 100}, {153, 34, 25, 96},
                                            {182, 58, 23, 80}}};
    for (const QRectF& finger : fingers)
        glove.addRoundedRect(finger, 12, 12);
    glove.addPolygon(QPolygonF({QPointF(98, 190), QPointF(202, 190), QPointF(214, 290), QPointF(86, 290)}));
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-14, -48, 28, 96), 14, 14);
    // The thumb is built around the origin, so the rotation turns it about its own centre before
    // it is moved to (80, 150).
    glove.addPath(QTransform().translate(80, 150).rotate(-35).map(thumb));
    c.painter.setPen(QPen(QColor(150, 110, 30), 2.5));
    c.painter.setBrush(rubber);
    // simplified merges the overlapping shapes into one outline, so the stroke follows only the
    // glove's outer edge and not the seams between its parts.
    c.painter.drawPath(glove.simplified());
    c.painter.setPen(QPen(QColor(30, 60, 140), 2));
    c.painter.setBrush(Qt::NoBrush);
    // The stamp sits on the cuff, which spans y 190 to 290.
    c.painter.drawRect(QRectF(112, 226, 76, 50));
    c.text(QRectF(112, 228, 76, 22), QStringLiteral("Эв"), 16, QColor(30, 60, 140));
    c.text(QRectF(112, 250, 76, 22), QStringLiteral("годно до"), 11, QColor(30, 60, 140));
    return c.finish();
}

// A two-pole voltage indicator: the main probe with its lamps, the flexible lead and the second probe.
QImage voltageIndicator()
{
    Canvas c(390, 230, Qt::white);
    const QColor housing(60, 64, 72);
    const QColor stop(210, 40, 40);
    c.painter.setPen(QPen(Ink, 3.5));
    QPainterPath lead(QPointF(40, 95));
    // The lead runs from the left end of the main probe to the left end of the second, at its
    // centre height 175.
    lead.cubicTo(QPointF(0, 200), QPointF(230, 230), QPointF(250, 175));
    c.painter.setBrush(Qt::NoBrush);
    c.painter.drawPath(lead);
    for (const QRectF& body : {QRectF(40, 65, 150, 60), QRectF(250, 150, 90, 50)}) {
        const qreal tipY = body.center().y();
        // Each metal tip is drawn before its body, so the body covers the tip's rounded inner end;
        // it sticks 42 pixels out to the right.
        c.painter.setPen(QPen(QColor(150, 150, 150), 5, Qt::SolidLine, Qt::RoundCap));
        c.painter.drawLine(QPointF(body.right(), tipY), QPointF(body.right() + 42, tipY));
        c.painter.setPen(Qt::NoPen);
        c.painter.setBrush(housing);
        c.painter.drawRoundedRect(body, 14, 14);
        c.painter.setBrush(stop);
        // The red band sits at the right end of the body and reaches 2 pixels past it.
        c.painter.drawRoundedRect(QRectF(body.right() - 10, tipY - 22, 12, 44), 4, 4);
    }
    const std::array<const char*, 5> steps = {"12", "50", "120", "230", "400"};
    for (int i = 0; i < int(steps.size()); ++i) {
        // Lamps are 25 pixels apart from x 62; for example, i 3 puts the lamp at x 137.
        const QPointF lamp(62 + i * 25, 84);
        c.painter.setPen(Qt::NoPen);
        // The first four lamps are lit and the last is grey.
        c.painter.setBrush(i < 4 ? QColor(255, 200, 40) : QColor(110, 110, 110));
        c.painter.drawEllipse(lamp, 7, 7);
        c.text(QRectF(lamp.x() - 13, 98, 26, 16), QString::fromLatin1(steps[i]), 10, Qt::white);
    }
    c.text(QRectF(40, 20, 310, 30), QStringLiteral("до 1000 В"), 20, Ink);
    return c.finish();
}

// The only place a picture is tied to a file name: both demoQuestionPictures and
// findDemoQuestionPicture read this table in the order written here.
constexpr std::array<DemoQuestionPicture, 11> Pictures = {{
    {"stop_voltage.png", stopVoltagePoster},
    {"dont_switch.png", dontSwitchPoster},
    {"grounded_poster.png", groundedPoster},
    {"work_here.jpg", workHerePoster},
    {"triangle_sign.jpg", triangleSign},
    {"earth_symbol.png", earthSymbol},
    {"pe_colors.png", conductorColours},
    {"rcd_circuit.png", rcdCircuit},
    {"step_zones.jpg", stepVoltageZones},
    {"glove.jpg", dielectricGlove},
    {"voltage_indicator.png", voltageIndicator},
}};

// The white box of an answer mark on the silver answer panel.
void drawMarkBox(QPainter& painter)
{
    painter.setPen(QPen(QColor(96, 96, 96), 2));
    painter.setBrush(Qt::white);
    // The 30-pixel box sits 5 pixels in from each side of the 40 × 40 picture, leaving a silver
    // margin all round.
    painter.drawRoundedRect(QRectF(5, 5, 30, 30), 4, 4);
}

} // namespace

// The span covers the static table, so it stays valid for the whole run.
std::span<const DemoQuestionPicture> demoQuestionPictures() { return Pictures; }

const DemoQuestionPicture* findDemoQuestionPicture(const QString& fileName)
{
    // Compares file names exactly, including case, and returns the first match.
    for (const DemoQuestionPicture& picture : Pictures)
        if (fileName == QLatin1String(picture.fileName))
            return &picture;
    return nullptr;
}

QImage emptyQuestionPicture()
{
    Canvas c(400, 310, QColor(226, 226, 226));
    c.painter.setPen(QPen(QColor(205, 205, 205), 2));
    c.painter.drawRect(QRectF(12, 12, 376, 286));
    c.painter.setFont(uiFont(FontFace::Arial, 18, false));
    c.painter.setPen(QColor(165, 165, 165));
    // The text is centred in the whole picture, inside the frame that is inset by 12.
    c.painter.drawText(c.image.rect(), Qt::AlignCenter, QStringLiteral("Без иллюстрации"));
    return c.finish();
}

QImage markedAnswerPicture()
{
    Canvas c(40, 40, QColor(192, 192, 192));
    drawMarkBox(c.painter);
    QPen tick(QColor(0, 150, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    c.painter.setPen(tick);
    // The tick goes down to (18, 28) and up to (30, 12), inside the white box.
    c.painter.drawPolyline(QPolygonF({QPointF(11, 21), QPointF(18, 28), QPointF(30, 12)}));
    return c.finish();
}

QImage unmarkedAnswerPicture()
{
    Canvas c(40, 40, QColor(192, 192, 192));
    drawMarkBox(c.painter);
    // The same box with no tick.
    return c.finish();
}
