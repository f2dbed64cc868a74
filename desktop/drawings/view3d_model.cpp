/*
 * Reads a project and an optional deflection graph into the SceneInput the 3-D view draws from,
 * scaling lengths to display units. From that it derives wall measures, scene extents, per-node
 * values of range tables, tieback counts and deformation-factor steps. ReadSceneInput looks tables
 * up by name; a table that is absent leaves its list empty. The other functions depend only on
 * their arguments.
 */
#include "drawings/view3d_model.h"

#include <algorithm>
#include <cmath>

#include "graphs/graph_plot.h"
#include "grid/grid_table.h"
#include "project/program_data.h"

namespace torvex::view3d {

namespace {

constexpr double kInchesPerFoot = 12.0;
constexpr double kMillimetresPerMetre = 1000.0;

// Choice items of the node-range tables: 2 = "Linear Interpolate to End Node of Next Line".
constexpr int kInterpolateItem = 2;
// Choice items of the restraint table: 2 = "Specify Slope".
constexpr int kSlopeItem = 2;

// Column 0 holds the choice, 1 the start node, 2 the end node, and the values start at column 3.
// At most three values are kept. A null table yields no rows.
std::vector<NodeRow> ReadNodeRows(TGridTable* table, int valueColumns) {
    std::vector<NodeRow> rows;
    if (table == nullptr) return rows;
    for (int r = 0; r < table->RowCount(); ++r) {
        NodeRow row;
        row.Interpolate = table->Cell(0, r).Integer() == kInterpolateItem;
        row.From = table->Cell(1, r).Integer();
        row.To = table->Cell(2, r).Integer();
        for (int v = 0; v < valueColumns && v < 3; ++v) row.Values[v] = table->Cell(3 + v, r).Real();
        rows.push_back(row);
    }
    return rows;
}

// Deflection of each node from a curve of (deflection, depth) points: the
// point whose depth lies nearest to the node's.
std::vector<double> NodeDeflections(const TLine& curve, int increments, double h, double scale) {
    std::vector<double> out;
    // An empty result reaches SceneInput::Deflection as "no results".
    if (curve.Count() < 2 || increments <= 0) return out;
    out.reserve(static_cast<std::size_t>(increments) + 1);
    std::size_t p = 0;
    const auto& pts = curve.Points;
    for (int k = 0; k <= increments; ++k) {
        // p only ever moves forward, and a tie also advances. For h = 1, node 2 and points at
        // depths 0, 1.5 and 3, p stops at 1.5.
        const double depth = k * h;
        // Points run down the wall; walk forward while the next one is nearer.
        while (p + 1 < pts.size() &&
               std::fabs(static_cast<double>(pts[p + 1].Y) - depth) <= std::fabs(static_cast<double>(pts[p].Y) - depth))
            ++p;
        out.push_back(static_cast<double>(pts[p].X) * scale);
    }
    return out;
}

}  // namespace

double DisplayPerProjectLength(int units) { return units == 1 ? 1.0 / kInchesPerFoot : 1.0; }

double DisplayPerSurchargeLength(int units) {
    if (units == 1) return 1.0 / kInchesPerFoot;
    if (units == 2) return 1.0 / kMillimetresPerMetre;
    return 1.0;
}

bool HasDeflection(const TGraphPlot* pltDef) {
    if (pltDef == nullptr) return false;
    for (int i = 0; i < pltDef->Curves.Count(); ++i)
        if (pltDef->Curves[i].Count() > 1) return true;
    return false;
}

SceneInput ReadSceneInput(const TProgramData& p, const TGraphPlot* pltDef) {
    SceneInput in;
    const double len = DisplayPerProjectLength(p.Units);
    in.Units = p.Units;
    in.Increments = p.Increments;
    in.IncrementLength = p.IncrementLength * len;
    in.FreeHeight = p.FreeHeight * len;
    in.WidthActive = p.WidthActive * len;
    in.WidthPy = p.WidthPy * len;
    in.WaterDepthBackfill = p.WaterDepthBackfill * len;
    in.WaterDepthExcavation = p.WaterDepthExcavation * len;
    in.GeneratePy = p.GeneratePyOption;
    in.ApplySprings = p.ApplySprings;
    in.ApplyTiebacks = p.ApplyTiebacks;
    in.ApplyConcentratedLoads = p.ApplyConcentratedLoads;
    in.ApplyRestraints = p.ApplyRestraints;
    in.ApplySurcharges = p.ApplySurcharges;
    in.Springs = ReadNodeRows(p.Table(QStringLiteral("SoilStrength")), 2);
    in.Loads = ReadNodeRows(p.Table(QStringLiteral("BoundCond")), 3);
    // Columns: 0 choice, 1 node, 2 deflection, 3 slope.
    if (TGridTable* t = p.Table(QStringLiteral("SoilLayer"))) {
        for (int r = 0; r < t->RowCount(); ++r)
            in.Restraints.push_back({t->Cell(0, r).Integer() == kSlopeItem, t->Cell(1, r).Integer(), t->Cell(2, r).Real(),
                                     t->Cell(3, r).Real()});
    }
    if (TGridTable* t = p.Table(QStringLiteral("TiebackTable1"))) {
        for (int r = 0; r < t->RowCount(); ++r) {
            Tieback tb;
            tb.Depth = t->Cell(0, r).Real();
            // The area is in in^2 (English) or m^2: its square root is a project length.
            tb.Section = std::sqrt(std::max(0.0, t->Cell(1, r).Real())) * len;
            // Column 2 is not read.
            tb.Length = t->Cell(3, r).Real();
            tb.AngleDeg = t->Cell(4, r).Real();
            tb.Spacing = t->Cell(5, r).Real();
            in.Tiebacks.push_back(tb);
        }
    }
    if (TGridTable* t = p.Table(QStringLiteral("SurchargeTable"))) {
        // Only distance and width are scaled; type and magnitude keep their stored values.
        const double s = DisplayPerSurchargeLength(p.Units);
        for (int r = 0; r < t->RowCount(); ++r)
            in.Surcharges.push_back({t->Cell(0, r).Integer(), t->Cell(1, r).Real(), t->Cell(2, r).Real() * s,
                                     t->Cell(3, r).Real() * s});
    }
    if (TGridTable* t = p.Table(QStringLiteral("NewSoil"))) {
        // Column 0 is read twice: its integer is the type and its text is the name.
        for (int r = 0; r < t->RowCount(); ++r) in.Layers.push_back({t->Cell(0, r).Integer(), t->Cell(1, r).Real(), t->Cell(0, r).Text()});
    }
    if (pltDef != nullptr) {
        // The loop stops at the first curve of more than one point, the same test HasDeflection
        // uses.
        for (int i = 0; i < pltDef->Curves.Count() && in.Deflection.empty(); ++i)
            if (pltDef->Curves[i].Count() > 1)
                in.Deflection = NodeDeflections(pltDef->Curves[i], in.Increments, in.IncrementLength, len);
    }
    return in;
}

WallMeasures Measures(const SceneInput& in) {
    WallMeasures m;
    m.h = in.IncrementLength;
    // For 40 increments of 0.5: L = 20. A zero WidthActive gives W = 2, and a zero WidthPy gives t
    // = 0.2.
    m.L = in.Increments * in.IncrementLength;
    m.W = in.WidthActive > 0 ? in.WidthActive : 0.1 * m.L;
    m.t = in.WidthPy > 0 ? 0.1 * in.WidthPy : 0.01 * m.L;
    return m;
}

Extents ComputeExtents(const SceneInput& in) {
    const WallMeasures m = Measures(in);
    Extents e;
    // For W = 2: b = 10 and d = 25. A strip at distance 30 and 10 wide reaches 35, so c = 31.5 and
    // d becomes 31.5.
    e.b = 5 * m.W;
    if (in.ApplySurcharges) {
        for (const Surcharge& s : in.Surcharges) {
            const double reach = s.Type == 3 ? s.Distance + 0.5 * s.Width : s.Distance;
            e.c = std::max(e.c, 0.9 * reach);
        }
    }
    e.d = std::max(2.5 * e.b, e.c);
    e.D = m.L;
    for (const SoilLayer& l : in.Layers) e.D = std::max(e.D, l.Bottom);
    e.XSize = 2 * e.d;
    e.YSize = 2 * e.b;
    // D is already at least L, so this is the largest of 2D, d and b.
    e.DepthSize = std::max({2 * e.D, e.d, e.b, m.L, e.D});
    return e;
}

std::vector<NodeValue> NodeRangeNodes(const std::vector<NodeRow>& rows, int increments) {
    std::vector<NodeValue> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const NodeRow& row = rows[i];
        // A last row has no following row, so it is treated as constant even when it is marked to
        // interpolate.
        const bool interpolate = row.Interpolate && i + 1 < rows.size();
        const NodeRow& end = interpolate ? rows[i + 1] : row;
        const int from = row.From;
        const int to = std::max(from, end.To);
        const int first = std::max(from, 0);
        const int last = std::min(to, increments);
        for (int n = first; n <= last; ++n) {
            NodeValue v;
            v.Node = n;
            v.Row = static_cast<int>(i);
            // f uses the full to − from span even when last is clipped, so the slope holds. Rows
            // (interpolate, 2–5, value 10) and (8, value 30) give node 4 a value of 10 + (2/6) x
            // 20 ≈ 16.7.
            const double f = (interpolate && to > from) ? double(n - from) / double(to - from) : 0.0;
            for (int k = 0; k < 3; ++k) v.Values[k] = row.Values[k] + f * (end.Values[k] - row.Values[k]);
            out.push_back(v);
        }
        if (interpolate) ++i;
    }
    return out;
}

int TiebackCountPerSide(double panelWidth, double spacing) {
    if (!(spacing > 0)) return 0;
    // For W = 2 and spacing 5: round(20/5) = 4. NaN spacing fails the test above.
    const double n = std::round(panelWidth * 10 / spacing);
    if (!(n > 0)) return 0;
    return static_cast<int>(std::min(n, double(kMaxTiebacksPerSide)));
}

double StepLeadingDigit(double factor, bool up) {
    // Zero, negative, NaN and infinite factors fall back to 1.
    if (!(factor > 0) || !std::isfinite(factor)) return 1.0;
    const int e = static_cast<int>(std::floor(std::log10(factor)));
    // Scale by dividing for negative exponents so 0.6 comes out as the double nearest 0.6.
    const double decade = std::pow(10.0, std::abs(e));
    const auto scaled = [&](double m) { return e >= 0 ? m * decade : m / decade; };
    // The tiny nudge lifts quotients such as 2.9999999 to 3. For 0.6: e = −1 and m = 6, so up
    // gives 0.7 and down gives 0.5.
    double m = std::floor((e >= 0 ? factor / decade : factor * decade) * (1 + 1e-12));
    if (m < 1) m = 1;
    if (m > 9) m = 9;
    if (up) return scaled(m + 1);
    // For 1: down gives 0.9. For 0.9: m = 9, so up gives 10/10 = 1.
    if (m <= 1) return scaled(0.9);
    return scaled(m - 1);
}

}  // namespace torvex::view3d
