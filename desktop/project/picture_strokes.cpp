/*
 * Draws the small strokes shared by the help pictures: setup, arrows, dimension lines, ground
 * hatching, the wall and the water mark. Functions that change the brush or pen save and restore
 * the painter around it.
 */
#include "project/picture_strokes.h"

#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>
#include <cmath>

namespace pictures {

void SetUp(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QPen(kInk, 1.2));
}

void Arrow(QPainter& p, QPointF from, QPointF to, double head) {
    p.drawLine(from, to);
    const QLineF line(to, from);
    // QLineF::angle points from the tip back toward the tail and counts counterclockwise with y
    // upward. That is why the sine is negated for screen coordinates. The two head corners lie 0.4
    // radians to either side.
    const double angle = qDegreesToRadians(line.angle());
    const QPointF a = to + QPointF(std::cos(angle + 0.4) * head, -std::sin(angle + 0.4) * head);
    const QPointF b = to + QPointF(std::cos(angle - 0.4) * head, -std::sin(angle - 0.4) * head);
    p.save();
    // The head is filled in the pen's colour, so load arrows get blue heads and ink arrows get
    // black ones.
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF({to, a, b}));
    p.restore();
}

void Dimension(QPainter& p, QPointF a, QPointF b) {
    const QPointF middle = (a + b) / 2.0;
    Arrow(p, middle, a, 6.0);
    Arrow(p, middle, b, 6.0);
}

void GroundHatch(QPainter& p, double x0, double x1, double y) {
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    // Diagonal ticks start 4 units in and repeat every 14. A tick is drawn only where it fits
    // before x1. From 20 to 300, the last tick starts at 290.
    for (double x = x0 + 4; x + 8 <= x1; x += 14) p.drawLine(QPointF(x, y), QPointF(x + 8, y + 8));
}

void Wall(QPainter& p, double x, double top, double bottom) {
    p.save();
    p.setBrush(kWallFill);
    p.drawRect(QRectF(x, top, 12, bottom - top));
    p.restore();
}

void WaterMark(QPainter& p, QPointF at) {
    p.save();
    p.setPen(QPen(kWaterColour, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({at + QPointF(-6, -9), at + QPointF(6, -9), at}));
    p.drawLine(at + QPointF(-8, 4), at + QPointF(8, 4));
    p.drawLine(at + QPointF(-5, 8), at + QPointF(5, 8));
    p.restore();
}

}  // namespace pictures
