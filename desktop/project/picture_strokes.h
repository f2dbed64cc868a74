// Strokes shared by the explanatory line drawings of the tables and the
// input dialogs: arrows, dimension lines, ground hatching and the wall.
// Drawn in the picture's own logical coordinates; the caller scales.
#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace pictures {

inline const QColor kInk(20, 20, 20);
inline const QColor kWallFill(190, 190, 190);
inline const QColor kLoadColour(30, 70, 170);
inline const QColor kWaterColour(20, 110, 200);

// Sets antialiasing, the 11-pixel font and the ink pen.
void SetUp(QPainter& p);
// A line from `from` with a filled head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to, double head = 7.0);
// A dimension line with arrow heads at both ends.
void Dimension(QPainter& p, QPointF a, QPointF b);
// A ground surface from x0 to x1 at y, hatched below.
void GroundHatch(QPainter& p, double x0, double x1, double y);
// A wall 12 units wide with its left face at x.
void Wall(QPainter& p, double x, double top, double bottom);
// The water-table mark: a small downward triangle over two short lines.
void WaterMark(QPainter& p, QPointF at);

}  // namespace pictures
