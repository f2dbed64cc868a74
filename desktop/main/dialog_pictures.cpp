/*
 * Draws the explanatory pictures that dialogs show beside their options: wall configuration,
 * springs, concentrated loads and surcharges, plus the tieback picture taken from the help
 * pictures. Each picture is a TPicture: a design size and a paint routine that draws in fixed
 * coordinates inside that size, using shared strokes such as SetUp, Wall, Arrow, Dimension and
 * GroundHatch. PaintPictureInto scales a picture uniformly and centres it in any rectangle.
 * TPictureBox uses it to paint one picture on white, filling whatever space its layout gives it.
 */
#include "main/dialog_pictures.h"

#include "project/help_pictures.h"
#include "project/picture_strokes.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace torvex {

using namespace pictures;

namespace {

void Label(QPainter& p, QPointF at, const QString& text) { p.drawText(at, text); }

// The save and restore keep the dashed pen from carrying into the caller's later strokes.
void DashedLine(QPainter& p, QPointF a, QPointF b, const QColor& colour = kInk) {
    p.save();
    p.setPen(QPen(colour, 1.0, Qt::DashLine));
    p.drawLine(a, b);
    p.restore();
}

// A node of the wall: a small filled dot.
void Node(QPainter& p, QPointF at) {
    p.save();
    p.setBrush(kInk);
    p.drawEllipse(at, 3.0, 3.0);
    p.restore();
}

// A curved arrow around centre, from angle a0 through span degrees.
void CurvedArrow(QPainter& p, QPointF centre, double radius, double a0, double span) {
    // Qt arcs take angles in sixteenths of a degree, counted counter-clockwise from three o'clock,
    // inside the circle's bounding square.
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.drawArc(box, int(a0 * 16), int(span * 16));
    const double end = qDegreesToRadians(a0 + span);
    // The sine is negated because screen y grows downward, so the tip lands where drawArc ended
    // the arc.
    const QPointF tip = centre + QPointF(std::cos(end) * radius, -std::sin(end) * radius);
    // Tangent direction at the end of the arc (counter-clockwise for span > 0).
    const double s = span > 0 ? 1.0 : -1.0;
    // The derivative of (cos, -sin) is (-sin, -cos), and s flips it for clockwise spans. For
    // example, a0 = 120 and span = 280 end at 400°, which is the same as 40°.
    const QPointF tangent(-std::sin(end) * s, -std::cos(end) * s);
    // The head is drawn from 8 units back along the tangent to the tip, so it points along the
    // arc's direction of travel.
    Arrow(p, tip - tangent * 8.0, tip, 6.0);
}

// A zigzag spring from a to b (horizontal).
void Zigzag(QPainter& p, QPointF a, QPointF b) {
    const int teeth = 8;
    const double lead = 14.0;
    // The straight leads take 2 × 14 of the width and the rest is split among the teeth. For the
    // lateral spring, (330 − 162 − 28) / 8 = 17.5.
    const double step = (b.x() - a.x() - 2 * lead) / teeth;
    QPainterPath path(a);
    path.lineTo(a.x() + lead, a.y());
    for (int i = 0; i < teeth; ++i)
        path.lineTo(a.x() + lead + step * (i + 0.5), a.y() + (i % 2 == 0 ? -8 : 8));
    path.lineTo(b.x() - lead, b.y());
    path.lineTo(b);
    p.drawPath(path);
}

// A fixed support: a vertical line hatched on its far side.
void FixedSupport(QPainter& p, double x, double y, double half) {
    p.drawLine(QPointF(x, y - half), QPointF(x, y + half));
    // Hatch ticks start every 6 units down the support, each running 6 right and 6 down.
    for (double t = y - half; t < y + half; t += 6) p.drawLine(QPointF(x, t), QPointF(x + 6, t + 6));
}

void PaintWallConfiguration(QPainter& p) {
    p.save();
    SetUp(p);
    const double wallX = 220, top = 90, excavation = 250, tip = 330;
    const double beta = qDegreesToRadians(14.0);
    const double slopeLeft = 24;
    // Y shrinks upward, so the surface climbs by tan β per unit left of the wall. At x = 24 it is
    // 90 − 196·tan 14° ≈ 41.1.
    const auto slopeY = [&](double x) { return top - (wallX - x) * std::tan(beta); };

    // Backfill surface rising at Beta, with hatching below it.
    p.drawLine(QPointF(slopeLeft, slopeY(slopeLeft)), QPointF(wallX, top));
    // Ticks every 14 units stop before their 8-unit stroke would reach the wall.
    for (double x = slopeLeft + 6; x + 8 < wallX; x += 14)
        p.drawLine(QPointF(x, slopeY(x)), QPointF(x + 8, slopeY(x) + 8));
    GroundHatch(p, wallX + 12, 396, excavation);
    Wall(p, wallX, top - 8, tip);
    Label(p, QPointF(24, 122), QStringLiteral("Backfill side"));
    Label(p, QPointF(300, excavation + 24), QStringLiteral("Excavation side"));

    // Beta: the angle between the horizontal and the backfill surface.
    DashedLine(p, QPointF(wallX, top), QPointF(wallX - 110, top));
    const double r = 90;
    // The arc starts at 180°, along the dashed horizontal, and sweeps −14°, which is clockwise and
    // therefore upward, to meet the backfill surface.
    p.drawArc(QRectF(wallX - r, top - r, 2 * r, 2 * r), 180 * 16, -14 * 16);
    Label(p, QPointF(wallX - r - 14, top - 6), QStringLiteral("β"));

    // Uniform load q on the backfill surface.
    p.save();
    p.setPen(QPen(kLoadColour, 1.2));
    // The arrows stand at x = 40, 66, … 196, each stopping 2 above the slope. The line drawn next
    // joins their tails at the same x range.
    for (double x = 40; x <= 200; x += 26) Arrow(p, QPointF(x, slopeY(x) - 26), QPointF(x, slopeY(x) - 2), 5.0);
    p.drawLine(QPointF(40, slopeY(40) - 26), QPointF(196, slopeY(196) - 26));
    p.setPen(QPen(kLoadColour, 1.0));
    Label(p, QPointF(60, slopeY(60) - 32), QStringLiteral("q, uniform load"));
    p.restore();

    // H: the free height, from the top of the wall to the excavation level.
    DashedLine(p, QPointF(wallX + 12, top), QPointF(392, top));
    Dimension(p, QPointF(262, top), QPointF(262, excavation));
    Label(p, QPointF(268, (top + excavation) / 2 + 4), QStringLiteral("H"));

    // Water tables, both measured from the top of the wall.
    const double waterBack = 170, waterExc = 290;
    DashedLine(p, QPointF(30, waterBack), QPointF(wallX - 1, waterBack), kWaterColour);
    WaterMark(p, QPointF(60, waterBack));
    Dimension(p, QPointF(190, top), QPointF(190, waterBack));
    Label(p, QPointF(150, (top + waterBack) / 2 + 4), QStringLiteral("DWb"));
    DashedLine(p, QPointF(wallX + 13, waterExc), QPointF(396, waterExc), kWaterColour);
    WaterMark(p, QPointF(300, waterExc));
    Dimension(p, QPointF(350, top), QPointF(350, waterExc));
    Label(p, QPointF(356, (top + excavation) / 2 + 4), QStringLiteral("DWe"));

    // Plan view: wall units of width Wp at spacing Wa.
    const double planY = 385;
    Label(p, QPointF(24, 352), QStringLiteral("Plan view:"));
    p.save();
    p.setBrush(kWallFill);
    // Three units at centres 90 apart: Wa spans the first two centres, and Wp spans the third
    // unit's 24-unit diameter (278 to 302).
    for (double x : {110.0, 200.0, 290.0}) p.drawEllipse(QPointF(x, planY), 12.0, 12.0);
    p.restore();
    DashedLine(p, QPointF(110, planY - 14), QPointF(110, planY - 30));
    DashedLine(p, QPointF(200, planY - 14), QPointF(200, planY - 30));
    Dimension(p, QPointF(110, planY - 24), QPointF(200, planY - 24));
    Label(p, QPointF(146, planY - 30), QStringLiteral("Wa"));
    Dimension(p, QPointF(278, planY + 20), QPointF(302, planY + 20));
    Label(p, QPointF(308, planY + 24), QStringLiteral("Wp"));
    p.restore();
}

void PaintSprings(QPainter& p) {
    p.save();
    SetUp(p);
    const double wallX = 150, top = 30, bottom = 280;
    Wall(p, wallX, top, bottom);
    Label(p, QPointF(wallX + 18, top + 4), QStringLiteral("Node 0 (top of wall)"));
    // Lateral spring on a node, anchored to a fixed support.
    const QPointF lateral(wallX + 12, 110);
    Node(p, lateral);
    Zigzag(p, lateral, QPointF(330, 110));
    FixedSupport(p, 330, 110, 18);
    Label(p, QPointF(wallX + 24, 86), QStringLiteral("Lateral spring stiffness"));
    Label(p, QPointF(wallX + 24, 146), QStringLiteral("(force per unit deflection)"));
    // Rotational spring: a coil about a node resisting its rotation.
    const QPointF rotation(wallX + 6, 215);
    Node(p, rotation);
    // The outer arrowed arc, radius 22 through 280°, and the inner arc, radius 14 through 300°,
    // together suggest a coil about the node.
    CurvedArrow(p, rotation, 22, 120, 280);
    p.drawArc(QRectF(rotation.x() - 14, rotation.y() - 14, 28, 28), 90 * 16, 300 * 16);
    Label(p, QPointF(wallX + 36, 206), QStringLiteral("Rotational spring stiffness"));
    Label(p, QPointF(wallX + 36, 222), QStringLiteral("(moment per radian of rotation)"));
    Label(p, QPointF(14, 296), QStringLiteral("Springs act at the nodes from the START to the END node."));
    p.restore();
}

void PaintConcentratedLoads(QPainter& p) {
    p.save();
    SetUp(p);
    const double wallX = 220, top = 50, bottom = 280;
    Wall(p, wallX, top, bottom);
    p.save();
    p.setPen(QPen(kLoadColour, 1.6));
    // Axial load along the wall at its top.
    Arrow(p, QPointF(wallX + 6, 6), QPointF(wallX + 6, top - 2), 7.0);
    // Lateral load on a node.
    const QPointF lateral(wallX, 130);
    Arrow(p, QPointF(90, 130), lateral - QPointF(1, 0), 7.0);
    // Moment about a node.
    const QPointF moment(wallX + 6, 210);
    // The arc runs from 200° through 250°, ending at 450°, which is the same as 90°, so the head
    // points near the top of the node.
    CurvedArrow(p, moment, 24, 200, 250);
    p.restore();
    // The nodes are drawn after the load pen is restored, so they keep the ink colour. The lateral
    // node sits 6 right of the arrow's end, on the wall.
    Node(p, lateral + QPointF(6, 0));
    Node(p, moment);
    Label(p, QPointF(wallX + 18, 22), QStringLiteral("Axial load"));
    Label(p, QPointF(60, 120), QStringLiteral("Lateral load"));
    Label(p, QPointF(wallX + 40, 214), QStringLiteral("Moment"));
    Label(p, QPointF(wallX + 18, top + 14), QStringLiteral("Node 0 (top of wall)"));
    Label(p, QPointF(14, 296), QStringLiteral("Loads act at the nodes from the START to the END node."));
    p.restore();
}

void PaintSurcharges(QPainter& p) {
    p.save();
    SetUp(p);
    const double wallX = 360;
    // Each kind gets its own band, with its ground surface at the given picture height.
    const struct {
        const char* name;
        const char* unit;
        double ground;
    } kinds[] = {{"Point load", "(force)", 60}, {"Line load, parallel to the wall", "(force per length)", 160},
                 {"Strip load of width W", "(force per area)", 270}};
    for (int i = 0; i < 3; ++i) {
        const double g = kinds[i].ground;
        GroundHatch(p, 20, wallX, g);
        Wall(p, wallX, g - 12, g + 30);
        const double loadX = 200;
        p.save();
        p.setPen(QPen(kLoadColour, 1.6));
        // Point and line loads look alike in section, so both get one arrow. The strip gets arrows
        // every 20 across its 100-unit width, from x = 150 to 250.
        if (i < 2) {
            Arrow(p, QPointF(loadX, g - 42), QPointF(loadX, g - 2), 7.0);
        } else {
            p.drawLine(QPointF(loadX - 50, g - 30), QPointF(loadX + 50, g - 30));
            for (double x = loadX - 50; x <= loadX + 50; x += 20) Arrow(p, QPointF(x, g - 30), QPointF(x, g - 2), 5.0);
        }
        p.restore();
        Label(p, QPointF(20, g - 40), QString::fromLatin1(kinds[i].name));
        Label(p, QPointF(20, g - 26), QString::fromLatin1(kinds[i].unit));
        // X: from the wall to the load (to the middle of a strip).
        DashedLine(p, QPointF(loadX, g + 2), QPointF(loadX, g + 24));
        Dimension(p, QPointF(loadX, g + 18), QPointF(wallX - 1, g + 18));
        Label(p, QPointF((loadX + wallX) / 2 - 4, g + 32), QStringLiteral("X"));
        // Only the strip has a width to dimension.
        if (i == 2) {
            Dimension(p, QPointF(loadX - 50, g - 44), QPointF(loadX + 50, g - 44));
            Label(p, QPointF(loadX - 4, g - 50), QStringLiteral("W"));
        }
    }
    p.restore();
}

}  // namespace

// Each size is the coordinate space its paint routine draws within, and the scaling below relies
// on it.
TPicture WallConfigurationPicture() { return {QSize(400, 410), &PaintWallConfiguration}; }
TPicture SpringPicture() { return {QSize(420, 305), &PaintSprings}; }
TPicture ConcentratedLoadPicture() { return {QSize(420, 305), &PaintConcentratedLoads}; }
TPicture TiebackDialogPicture() { return {QSize(kHelpPictureWidth, kHelpPictureHeight), &PaintTiebackPicture}; }
TPicture SurchargePicture() { return {QSize(420, 310), &PaintSurcharges}; }

void PaintPictureInto(QPainter& painter, const TPicture& picture, const QRectF& rect) {
    // The smaller ratio keeps the whole picture visible. A 420×305 picture in a 400×300 rectangle
    // scales by min(0.952, 0.984) = 0.952 and is drawn 400 × 290.4.
    const double scale = std::min(rect.width() / picture.size.width(), rect.height() / picture.size.height());
    // An empty or inverted rectangle gives a scale of zero or less, and nothing is painted.
    if (scale <= 0) return;
    painter.save();
    // The offset centres the scaled picture, so the spare space in the looser direction is split
    // equally on both sides.
    painter.translate(rect.center().x() - picture.size.width() * scale / 2,
                      rect.center().y() - picture.size.height() * scale / 2);
    painter.scale(scale, scale);
    picture.paint(painter);
    painter.restore();
}

TPictureBox::TPictureBox(TPicture picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    // Expanding lets layouts give the box spare room, which the picture then scales to fill.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The 4-pixel inset keeps the drawing off the box's edges.
    PaintPictureInto(painter, picture_, QRectF(rect()).adjusted(4, 4, -4, -4));
}

}  // namespace torvex
