#include "drawings/profile_painter.h"

#include "grid/number_format.h"
#include "grid/unit_codes.h"
#include "project/program_data.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QPalette>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace torvex::drawings {

namespace {

// A parameter of the soil layer's bottom row, with its unit label.
QString Parameter(TGridTable* table, int column, int units) {
    if (table == nullptr || column >= table->ColumnCount() || table->RowCount() < 2) return QStringLiteral("?");
    const double value = table->Cell(column, 1).Real();
    // The 8 significant digits the tables show: a density converted from
    // the file reads 120, not 119.999999232.
    QString text = FormatGeneral(value, 8);
    const auto* real = dynamic_cast<const TFloatColumn*>(table->Column(column));
    if (real != nullptr && !real->UnitCode().isEmpty())
        text += QLatin1Char(' ') + ColumnUnitLabel(real->UnitCode(), units);
    return text;
}

QString Parameters(int type, TGridTable* t, int units) {
    const QString gamma = QStringLiteral("gamma= ") + Parameter(t, 0, units);
    const QString phi = QStringLiteral("ø= ") + Parameter(t, 1, units) + QStringLiteral("°");
    switch (type) {
        case 1: case 2: case 3: return QStringLiteral("c= ") + Parameter(t, 1, units) + QStringLiteral("; ") + gamma;
        case 4: return phi + QStringLiteral("; ") + gamma;
        case 5: return phi + QStringLiteral("; c= ") + Parameter(t, 2, units) + QStringLiteral("; ") + gamma;
        case 6: case 7: return QStringLiteral("compressive strength= ") + Parameter(t, 1, units) + QStringLiteral("; ") + gamma;
        default: return QString();
    }
}

std::vector<int> NodeColumn(TGridTable* table, int column, bool inUse) {
    std::vector<int> nodes;
    if (!inUse || table == nullptr || column >= table->ColumnCount()) return nodes;
    for (int r = 0; r < table->RowCount(); ++r) nodes.push_back(table->Cell(column, r).Integer());
    return nodes;
}

// Mapping of view coordinates into a frame.
// On the screen positions are whole pixels, so thin lines stay crisp.
struct Mapping {
    TProfileExtents e;
    QRectF f;
    bool whole;
    double Snap(double v) const { return whole ? std::round(v) : v; }
    double X(double x) const { return Snap(f.left() + f.width() * (x - e.xmin) / (e.xmax - e.xmin)); }
    double Y(double y) const { return Snap(f.top() + f.height() * (y - e.ymin) / (e.ymax - e.ymin)); }
};

}  // namespace

double WallHalfWidth(const TProfileData& d);

QString SoilName(int type) {
    static const char* const kNames[] = {"Soft clay", "Stiff clay w/free water", "Stiff clay w/o free water", "Sand",
                                         "Silt", "Rock", "Weak Rock"};
    return type >= 1 && type <= 7 ? QString::fromLatin1(kNames[type - 1]) : QStringLiteral("Unknown soil");
}

TProfileData ReadProfile(const TProgramData& p) {
    TProfileData d;
    d.increment = p.IncrementLength;
    d.wallLength = p.Increments * p.IncrementLength;
    d.freeHeight = p.FreeHeight;
    d.slope = p.BackfillSlope;
    d.widthActive = p.WidthActive;
    d.widthPy = p.WidthPy;
    const TProjectTables& t = p.Tables();
    d.hasWall = t.PileSect->RowCount() > 0;
    // Soil is drawn when the project, as it would be saved now, generates
    // earth pressure or p-y curves from it.
    const bool userPressure = p.UserEarthPressure || p.EarthPressureOption == 1;
    d.soilShown = p.GeneratePyOption || (!userPressure && p.EarthPressureOption >= 2 && p.GenerateEarthPressure);
    if (d.soilShown) {
        // Layer depths are kept in feet in an English project.
        const double toInternal = p.Units == kUnitsEnglish ? 12.0 : 1.0;
        double previous = 0;
        for (int r = 0; r < t.NewSoil->RowCount(); ++r) {
            TProfileLayer layer;
            layer.type = t.NewSoil->Cell(0, r).Integer();
            const double bottom = t.NewSoil->Cell(1, r).Real();
            layer.top = previous * toInternal + d.TopY();
            layer.bottom = bottom * toInternal + d.TopY();
            layer.name = SoilName(layer.type);
            layer.parameters = Parameters(layer.type, t.NewSoil->Cell(2, r).SubTable(), p.Units);
            d.layers.push_back(layer);
            previous = bottom;
        }
    }
    d.waterBackfill = p.WaterDepthBackfill;
    d.waterExcavation = p.WaterDepthExcavation;
    if (p.ApplyTiebacks) {
        // Depths and lengths are kept in feet in an English project.
        const double toInternal = p.Units == kUnitsEnglish ? 12.0 : 1.0;
        for (int r = 0; r < t.TiebackTable1->RowCount(); ++r)
            d.tiebacks.push_back({t.TiebackTable1->Cell(0, r).Real() * toInternal + d.TopY(),
                                  t.TiebackTable1->Cell(4, r).Real(), t.TiebackTable1->Cell(3, r).Real() * toInternal});
    }
    d.restraintNodes = NodeColumn(t.SoilLayer, 1, p.ApplyRestraints);
    d.pyCurveNodes = NodeColumn(t.PYCurves2, 0, p.ApplyExternalPy);
    d.springNodes = NodeColumn(t.SoilStrength, 1, p.ApplySprings);
    return d;
}

// The wall bar is H/40 either side of the axis; a wall without free height
// still gets a bar of L/40, so the view is never flat.
double WallHalfWidth(const TProfileData& d) {
    const double half = std::abs(d.freeHeight) / 40;
    return half > 0 ? half : std::abs(d.wallLength) / 40;
}

TProfileExtents DataExtents(const TProfileData& d) {
    TProfileExtents e;
    if (!d.hasWall) return e;
    const double half = WallHalfWidth(d);
    TProfileExtents w{0, 0, 0, 0};
    w.xmin = std::min(0.0, -half) * 1.05;
    w.xmax = std::max(0.0, half) * 1.05;
    w.ymin = std::min(0.0, 0.1 * d.wallLength) * 1.05;
    w.ymax = std::max(0.0, 1.1 * d.wallLength) * 1.05;
    return w.Degenerate() ? e : w;
}

TProfileExtents FitExtents(const TProfileExtents& data, double width, double height) {
    TProfileExtents e = data;
    if (e.Degenerate() || !(width > 0) || !(height > 0)) return e;
    const double a = (width / height) / ((e.xmax - e.xmin) / (e.ymax - e.ymin));
    if (a >= 1) {
        e.xmin *= a;
        e.xmax *= a;
    } else {
        e.ymin /= a;
        e.ymax /= a;
    }
    return e;
}

double DepthAt(const TProfileData& d, const TProfileTarget& target, double deviceY) {
    const TProfileExtents e = FitExtents(DataExtents(d), target.frame.width(), target.frame.height());
    const double viewY = e.ymin + (deviceY - target.frame.top()) / target.frame.height() * (e.ymax - e.ymin);
    return viewY - d.TopY();
}

namespace {

void PaintText(QPainter& p, QPointF topLeft, const QString& text) {
    p.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(p.font()).ascent()), text);
}

void GroundSymbol(QPainter& p, double left, double y, double u, double rise, double firstX) {
    // Five short strokes under the ground surface (rise: its slope dy/dx).
    for (int k = 1; k <= 5; ++k) {
        const double x = firstX + 20 * k * u;
        const double ys = y + (x - left) * rise;
        p.drawLine(QPointF(x, ys), QPointF(x + 15 * u, ys + 5 * u));
    }
}

void PaintLayers(QPainter& p, const TProfileData& d, const Mapping& m, const TProfileTarget& t, double mid) {
    const double u = t.unit;
    const QFontMetricsF fm(p.font());
    const double excavation = d.ExcavationY();
    for (const TProfileLayer& layer : d.layers) {
        const double top = m.Y(layer.top), bottom = m.Y(layer.bottom);
        const double right = layer.bottom >= excavation ? t.frame.right() : mid;
        p.drawLine(QPointF(t.frame.left(), bottom), QPointF(right, bottom));
        const QPointF at(t.frame.left() + 4 * u, top + 6 * u);
        // The texts stay on the backfill half: parameters that do not fit on
        // one line go one per line.
        const double room = m.X(-WallHalfWidth(d)) - at.x() - 6 * u;
        QStringList lines{layer.name};
        if (fm.horizontalAdvance(layer.parameters) <= room) lines << layer.parameters;
        else lines << layer.parameters.split(QStringLiteral("; "));
        if (bottom - top < lines.size() * fm.lineSpacing() + 6 * u && lines.size() == 2 &&
            fm.horizontalAdvance(lines.join(QStringLiteral(":  "))) <= room)
            lines = QStringList{lines.join(QStringLiteral(":  "))};  // a thin layer: one line
        for (int i = 0; i < lines.size(); ++i) PaintText(p, at + QPointF(0, i * fm.lineSpacing()), lines[i]);
    }
}

void PaintGround(QPainter& p, const TProfileData& d, const Mapping& m, const TProfileTarget& t, double mid) {
    const double u = t.unit;
    const double top = m.Y(d.TopY());
    if (d.slope == 0) {
        p.drawLine(QPointF(t.frame.left(), top), QPointF(mid, top));
        GroundSymbol(p, t.frame.left(), top, u, 0, t.frame.left() + 100 * u);
    } else {
        // The backfill surface rises from the wall top at the true angle
        // Beta, whatever the window's size (the view has one scale on both
        // axes), with the horizontal through the wall top as reference.
        const double tanBeta = std::tan(qDegreesToRadians(d.slope));
        const double left = t.frame.left();
        const double yLeft = top - (mid - left) * tanBeta;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.drawLine(QPointF(mid, top), QPointF(left, yLeft));
        // On a slope the strokes sit next to the wall, where the surface is in view.
        GroundSymbol(p, left, yLeft, u, tanBeta, mid - 140 * u);
        p.restore();
        p.save();
        QPen dashed = p.pen();
        dashed.setStyle(Qt::DashLine);
        dashed.setWidthF(std::max(1.0, dashed.widthF() / 2));
        p.setPen(dashed);
        const double r = 60 * u;
        p.setRenderHint(QPainter::Antialiasing);
        p.drawLine(QPointF(mid, top), QPointF(mid - r - 20 * u, top));
        p.drawArc(QRectF(mid - r, top - r, 2 * r, 2 * r), 180 * 16, int(-d.slope * 16));
        p.restore();
        const QString label = QStringLiteral("β = ") + FormatGeneral(d.slope, 6) + QStringLiteral("°");
        const QFontMetricsF fm(p.font());
        const double y = d.slope > 0 ? top - fm.height() - 2 * u : top + 4 * u;
        PaintText(p, QPointF(mid - r - 24 * u - fm.horizontalAdvance(label), y), label);
    }
    p.drawLine(QPointF(mid, m.Y(d.ExcavationY())), QPointF(t.frame.right(), m.Y(d.ExcavationY())));
}

void PaintMarks(QPainter& p, const TProfileData& d, const Mapping& m, const TProfileTarget& t, double mid) {
    const double fw = t.frame.width();
    const auto fx = [&](double fraction) { return t.frame.left() + fraction * fw; };
    QPen pen = p.pen();
    pen.setWidthF((t.printing ? 2.4 : 2.0) * t.unit);
    p.setPen(pen);
    // Specified deflections and slopes: an arrowhead pointing at the wall.
    for (int node : d.restraintNodes) {
        const double y = m.Y(d.NodeY(node));
        p.drawLine(QPointF(mid, y), QPointF(fx(0.52), y));
        p.drawLine(QPointF(mid, y), QPointF(fx(0.52), y - 0.01 * fw));
        p.drawLine(QPointF(mid, y), QPointF(fx(0.52), y + 0.01 * fw));
    }
    // User p-y curves: a broken arrow into the backfill.
    for (int node : d.pyCurveNodes) {
        const double y = m.Y(d.NodeY(node));
        p.drawLine(QPointF(mid, y), QPointF(fx(0.45), y));
        p.drawLine(QPointF(fx(0.43), y), QPointF(fx(0.38), y));
        p.drawLine(QPointF(fx(0.38), y), QPointF(fx(0.40), y - 0.01 * fw));
        p.drawLine(QPointF(fx(0.38), y), QPointF(fx(0.40), y + 0.01 * fw));
    }
    // Springs above the excavation level: a thick stroke into the excavation side.
    pen.setWidthF((t.printing ? 5.6 : 5.0) * t.unit);
    p.setPen(pen);
    for (int node : d.springNodes) {
        const double viewY = d.NodeY(node);
        if (viewY < d.ExcavationY()) p.drawLine(QPointF(mid, m.Y(viewY)), QPointF(fx(0.6), m.Y(viewY)));
    }
}

// The water tables as dashed blue lines with the usual triangle mark, when
// they lie along the wall.
void PaintWater(QPainter& p, const TProfileData& d, const Mapping& m, const TProfileTarget& t, double mid) {
    const double u = t.unit;
    p.save();
    QPen pen(QColor(20, 110, 200), std::max(1.0, 1.0 * u), Qt::DashLine);
    p.setPen(pen);
    const auto mark = [&](double x, double y) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(pen.color(), std::max(1.0, 1.0 * u)));
        p.drawPolygon(QPolygonF({QPointF(x - 6 * u, y - 9 * u), QPointF(x + 6 * u, y - 9 * u), QPointF(x, y)}));
        p.restore();
    };
    const double tip = 1.1 * d.wallLength;
    const double back = d.TopY() + d.waterBackfill, exc = d.TopY() + d.waterExcavation;
    if (d.waterBackfill >= 0 && back <= tip) {
        p.drawLine(QPointF(t.frame.left(), m.Y(back)), QPointF(mid, m.Y(back)));
        mark(mid - 40 * u, m.Y(back));
    }
    if (d.waterExcavation >= 0 && exc <= tip) {
        p.drawLine(QPointF(mid, m.Y(exc)), QPointF(t.frame.right(), m.Y(exc)));
        mark(mid + 40 * u, m.Y(exc));
    }
    p.restore();
}

// Tiebacks: the unbonded length to scale at its angle into the backfill,
// with a short thick stroke for the anchor beyond it.
void PaintTiebacks(QPainter& p, const TProfileData& d, const Mapping& m, const TProfileTarget& t) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen = p.pen();
    pen.setWidthF((t.printing ? 2.4 : 2.0) * t.unit);
    pen.setCapStyle(Qt::FlatCap);
    for (const TProfileTieback& tb : d.tiebacks) {
        const double a = qDegreesToRadians(tb.angle);
        const QPointF head(m.X(0), m.Y(tb.y));
        const QPointF end(m.X(-tb.length * std::cos(a)), m.Y(tb.y + tb.length * std::sin(a)));
        p.setPen(pen);
        p.drawLine(head, end);
        const QPointF direction = QLineF(head, end).length() > 0 ? (end - head) / QLineF(head, end).length() : QPointF(-1, 0);
        QPen anchor = pen;
        anchor.setWidthF(pen.widthF() * 3);
        p.setPen(anchor);
        p.drawLine(end, end + direction * 30.0 * t.unit);
    }
    p.restore();
}

// Five wall units seen from above, at twice the side view's scale (shrunk
// when they would not fit the upper part of the frame), in the excavation half.
void PaintTopView(QPainter& p, const TProfileData& d, const Mapping& m, const TProfileTarget& t) {
    if (!(d.widthActive > 0) || !(d.widthPy > 0)) return;
    const double u = t.unit;
    const QFontMetricsF fm(p.font());
    const double top = t.frame.top() + 5 * u + fm.height() + 4 * u;
    double scale = 2 * t.frame.width() / (m.e.xmax - m.e.xmin);  // device units per view unit
    const double column = 8 * d.widthActive + 2 * d.widthPy;     // centre spacing 2 Wa, radius Wp
    const double room = 0.45 * t.frame.height();
    if (column * scale > room) scale = room / column;
    const double radius = std::max(d.widthPy * scale, 2 * u);
    const double cx = t.frame.left() + 0.8 * t.frame.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    for (int k = 0; k < 5; ++k) {
        const double cy = top + radius + 2 * d.widthActive * k * scale;
        p.drawEllipse(QPointF(cx, cy), radius, radius);
    }
    p.restore();
    const QString label = QStringLiteral("top view");
    PaintText(p, QPointF(cx - fm.horizontalAdvance(label) / 2, t.frame.top() + 5 * u), label);
}

}  // namespace

void PaintProfile(QPainter& p, const TProfileData& d, const TProfileTarget& t) {
    if (t.frame.width() <= 0 || t.frame.height() <= 0) return;
    p.save();
    // Straight lines are drawn without smoothing on the screen (crisp at
    // whole pixels); curves and printed pages are smoothed.
    p.setRenderHint(QPainter::Antialiasing, t.printing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(t.font);
    const QPalette palette;
    if (!t.printing) p.fillRect(t.frame, palette.color(QPalette::Base));
    p.setClipRect(t.frame);
    const QColor ink = t.printing ? QColor(Qt::black) : palette.color(QPalette::Text);
    QPen pen(ink, (t.printing ? 1.92 : 1.0) * t.unit);
    p.setPen(pen);

    const Mapping m{FitExtents(DataExtents(d), t.frame.width(), t.frame.height()), t.frame, !t.printing};
    const double mid = m.X(0);
    if (d.soilShown) PaintLayers(p, d, m, t, mid);

    // The wall bar.
    if (d.hasWall) {
        const double half = WallHalfWidth(d);
        const QRectF bar(QPointF(m.X(-half), m.Y(0.1 * d.wallLength)), QPointF(m.X(half), m.Y(1.1 * d.wallLength)));
        p.fillRect(bar.normalized(), ink);
    }
    PaintGround(p, d, m, t, mid);
    if (d.soilShown) PaintWater(p, d, m, t, mid);
    PaintTiebacks(p, d, m, t);
    PaintMarks(p, d, m, t, mid);

    pen.setWidthF((t.printing ? 2.4 : 2.0) * t.unit);
    p.setPen(pen);
    PaintTopView(p, d, m, t);
    const QString side = QStringLiteral("side view");
    if (d.widthActive > 0 && d.widthPy > 0)
        PaintText(p, QPointF(mid - QFontMetricsF(p.font()).horizontalAdvance(side) / 2, t.frame.top() + 5 * t.unit), side);
    p.restore();
}

}  // namespace torvex::drawings
