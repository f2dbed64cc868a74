/*
 * Checks a project for input that the engine accepts but that is probably wrong, and returns one
 * warning per finding without changing the project. PlausibilityWarnings builds a WarningList over
 * the project, runs only the checks that the enabled options make relevant, in a fixed order that
 * is also the order of the warnings, and then takes the list. Every check reads table cells or
 * project fields and appends a TInputWarning. A warning points either at a table cell (table name,
 * row, column) or at a dialog field (dialog, field name), and it carries a readable location and
 * the message text.
 */
#include "main/input_warnings.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "grid/number_format.h"
#include "grid/unit_codes.h"
#include "project/program_data.h"

namespace torvex {

namespace {

// Soil model codes of the layer tables.
enum SoilKind { kSoftClay = 1, kStiffClayWater, kStiffClayDry, kSand, kSilt, kStrongRock, kWeakRock };

// A depth lies on a node when depth / spacing is within this of an integer:
// the engine rounds to the nearest node, so only a visible offset matters.
constexpr double kOnNodeTolerance = 1e-6;

// Six significant digits are enough for values quoted in messages.
QString Number(double value) { return FormatGeneral(value, 6); }

// Holds the project by reference together with unit labels computed once. Each check method
// appends to list_, and Take moves the list out, so Take is called once, after all the checks.
class WarningList {
public:
    // The "L" label goes with wall lengths and the "L2" label with depths, both in the project's
    // units.
    explicit WarningList(const TProgramData& p) : p_(p) {
        lengthLabel_ = EditUnitLabel(QStringLiteral("L"), p.Units);
        depthLabel_ = EditUnitLabel(QStringLiteral("L2"), p.Units);
    }

    QList<TInputWarning> Take() { return std::move(list_); }

    // Depths of the tables and the depth fields of the dialogs are shown in
    // feet with English units, the wall's own lengths in inches.
    double DepthToLength(double depth) const { return p_.Units == kUnitsEnglish ? depth * 12.0 : depth; }
    // With English units a length in inches becomes feet: 240 in gives 20 ft. Metric values pass
    // unchanged.
    double LengthToDepth(double length) const { return p_.Units == kUnitsEnglish ? length / 12.0 : length; }
    QString Depth(double depth) const { return Number(depth) + QLatin1Char(' ') + depthLabel_; }
    QString Length(double length) const { return Number(length) + QLatin1Char(' ') + lengthLabel_; }
    // The distance to the tip node, in length units: 40 increments of 6 in give 240 in.
    double WallLength() const { return p_.Increments * p_.IncrementLength; }

    // The location reads as the table caption, the lowercased top-left header with the one-based
    // row number (row index 2 shows as 3), and the column header when it has one.
    void AddCell(TGridTable* table, const QString& name, int row, int column, const QString& text) {
        TInputWarning w;
        w.table = name;
        w.row = row;
        w.column = column;
        // Multi-line column captions are joined and their whitespace collapsed; a trailing comma
        // is dropped so the header reads cleanly in the sentence.
        QString header = table->Column(column)->Captions().join(QLatin1Char(' ')).simplified();
        if (header.endsWith(QLatin1Char(','))) header.chop(1);
        w.where = table->Caption + QStringLiteral(", ") + table->TopLeft.toLower() + QLatin1Char(' ') +
                  QString::number(row + 1) + (header.isEmpty() ? QString() : QStringLiteral(", ") + header);
        w.text = text;
        list_.append(w);
    }

    // A field warning carries no row or column; the dialog name and field name identify the edit,
    // and the location joins the dialog name with the field's caption.
    void AddField(const QString& dialog, const QString& field, const QString& caption, const QString& text) {
        TInputWarning w;
        w.dialog = dialog;
        w.field = field;
        w.where = dialog + QStringLiteral(", ") + caption;
        w.text = text;
        list_.append(w);
    }

    void SoilLayers(const QString& name);
    void NodesBeyondWall(const QString& name, std::initializer_list<int> columns);
    void TiebacksBeyondWall();
    void UserCurves();
    void PressureDepths(const QString& name);
    void DepthsBetweenNodes();
    void WallShorterThanExcavation();
    void Widths();

private:
    void BetweenNodes(double length, const QString& what, const std::function<void(const QString&)>& add);
    void SoilParameters(TGridTable* layers, const QString& name, int row);

    const TProgramData& p_;
    QString lengthLabel_;
    QString depthLabel_;
    QList<TInputWarning> list_;
};

// The layer tables matter only when earth pressure or p-y curves are generated, or when
// EarthPressureOption is 2 or more.
bool UsesSoilLayers(const TProgramData& p) { return p.GenerateEarthPressure || p.GeneratePyOption || p.EarthPressureOption >= 2; }

// Column 1 holds each layer's bottom depth. Bottoms must rise strictly, so equal bottoms, such as
// 10 followed by 10, are reported. The parameters of every row are checked whatever its depths
// are.
void WarningList::SoilLayers(const QString& name) {
    TGridTable* t = p_.Table(name);
    if (t == nullptr) return;
    for (int r = 0; r < t->RowCount(); ++r) {
        const double bottom = t->Cell(1, r).Real();
        if (r == 0 && bottom <= 0)
            AddCell(t, name, r, 1, QStringLiteral("The bottom of the first layer, ") + Depth(bottom) +
                                       QStringLiteral(", is not below the top of the wall."));
        if (r > 0) {
            const double above = t->Cell(1, r - 1).Real();
            if (bottom <= above)
                AddCell(t, name, r, 1, QStringLiteral("The bottom of this layer, ") + Depth(bottom) +
                                           QStringLiteral(", is not below the bottom of the layer above, ") + Depth(above) +
                                           QStringLiteral("; layer bottoms must increase downwards."));
        }
        SoilParameters(t, name, r);
    }
}

// Values that the p-y and earth-pressure formulas divide by or scale with:
// zero or negative ones give no resistance or an undefined curve.
void WarningList::SoilParameters(TGridTable* layers, const QString& name, int row) {
    // Column 2 of a layer row holds a sub-table whose first row describes the top of the layer;
    // every later row is named the bottom in messages.
    TGridTable* parameters = layers->Cell(2, row).SubTable();
    if (parameters == nullptr) return;
    const int kind = layers->Cell(0, row).Integer();
    // Column 0 is checked for every kind. Silt adds nothing here and has its own test below, and
    // an unknown kind checks only column 0.
    QList<int> mustBePositive = {0};  // total unit weight
    switch (kind) {
        case kSoftClay:
        case kStiffClayWater:
        case kStiffClayDry: mustBePositive += {1, 2}; break;  // cohesive strength, E50
        case kSand: mustBePositive += {1}; break;              // friction angle
        case kStrongRock: mustBePositive += {1}; break;        // compressive strength
        case kWeakRock: mustBePositive += {1, 2, 3}; break;    // strength, krm, modulus
        default: break;
    }
    for (int column : mustBePositive) {
        // A column that the sub-table lacks is skipped rather than read.
        if (column >= parameters->ColumnCount()) continue;
        for (int point = 0; point < parameters->RowCount(); ++point) {
            const double value = parameters->Cell(column, point).Real();
            if (value > 0) continue;
            QString header = parameters->Column(column)->Captions().join(QLatin1Char(' ')).simplified();
            if (header.endsWith(QLatin1Char(','))) header.chop(1);
            AddCell(layers, name, row, 2,
                    header + QStringLiteral(" at the ") + (point == 0 ? QStringLiteral("top") : QStringLiteral("bottom")) +
                        QStringLiteral(" of the layer is ") + Number(value) +
                        QStringLiteral("; the soil model needs a value above zero."));
            // At most one warning per column and layer: the first point that is zero or negative.
            break;
        }
    }
    // Silt passes a point when either the friction angle (column 1) or the cohesive strength
    // (column 2) is above zero; only both being at or below zero is reported. Column 2 must exist
    // for the test to run.
    if (kind == kSilt && parameters->ColumnCount() > 2) {
        for (int point = 0; point < parameters->RowCount(); ++point) {
            if (parameters->Cell(1, point).Real() > 0 || parameters->Cell(2, point).Real() > 0) continue;
            AddCell(layers, name, row, 2,
                    QStringLiteral("Both the friction angle and the cohesive strength are zero at the ") +
                        (point == 0 ? QStringLiteral("top") : QStringLiteral("bottom")) +
                        QStringLiteral(" of the layer; the soil then has no strength."));
            break;
        }
    }
}

// Node numbers in the given columns are compared with Increments, the number of the tip node. A
// node equal to it is on the wall, and with 40 increments node 41 is reported.
void WarningList::NodesBeyondWall(const QString& name, std::initializer_list<int> columns) {
    TGridTable* t = p_.Table(name);
    if (t == nullptr) return;
    const int last = p_.Increments;
    for (int r = 0; r < t->RowCount(); ++r)
        for (int c : columns) {
            const int node = t->Cell(c, r).Integer();
            if (node <= last) continue;
            AddCell(t, name, r, c, QStringLiteral("Node ") + QString::number(node) +
                                       QStringLiteral(" is beyond the tip of the wall, node ") + QString::number(last) +
                                       QLatin1Char('.'));
        }
}

void WarningList::TiebacksBeyondWall() {
    const QString name = QStringLiteral("TiebackTable1");
    TGridTable* t = p_.Table(name);
    if (t == nullptr) return;
    // The tip in depth units, the unit the tieback depth in column 0 is shown in. The range 0 to
    // tip is inclusive: with 240 in of wall, a depth of 21 ft is reported.
    const double tip = LengthToDepth(WallLength());
    for (int r = 0; r < t->RowCount(); ++r) {
        const double depth = t->Cell(0, r).Real();
        if (depth >= 0 && depth <= tip) continue;
        AddCell(t, name, r, 0, QStringLiteral("The tieback depth, ") + Depth(depth) +
                                   QStringLiteral(", is not on the wall, which runs from 0 to ") + Depth(tip) +
                                   QLatin1Char('.'));
    }
}

// An external p-y curve runs from deflections towards the backfill (y < 0,
// p > 0) to deflections towards the excavation (y > 0, p < 0): y increases
// and p changes sign once at most.
void WarningList::UserCurves() {
    // Column 1 of each row holds a curve sub-table with y in column 0 and p in column 1.
    const QString name = QStringLiteral("PYCurves2");
    TGridTable* sets = p_.Table(name);
    if (sets == nullptr) return;
    for (int r = 0; r < sets->RowCount(); ++r) {
        TGridTable* curve = sets->Cell(1, r).SubTable();
        if (curve == nullptr) continue;
        // Deflections must rise strictly from point to point; only the first break in each curve
        // is reported.
        for (int k = 1; k < curve->RowCount(); ++k) {
            const double y0 = curve->Cell(0, k - 1).Real();
            const double y1 = curve->Cell(0, k).Real();
            if (y1 > y0) continue;
            AddCell(sets, name, r, 1, QStringLiteral("The deflections of the p-y curve do not increase: point ") +
                                          QString::number(k + 1) + QStringLiteral(" has y = ") + Length(y1) +
                                          QStringLiteral(" after y = ") + Length(y0) + QLatin1Char('.'));
            break;
        }
        // Zero values of p are skipped, so a zero between two values of the same sign counts as no
        // change. For p = 5, 0, -3, 2 the signs run +, -, + and give 2 changes, which is reported;
        // one change or none passes.
        int changes = 0;
        int sign = 0;
        for (int k = 0; k < curve->RowCount(); ++k) {
            const double p = curve->Cell(1, k).Real();
            const int s = p > 0 ? 1 : (p < 0 ? -1 : 0);
            if (s == 0) continue;
            if (sign != 0 && s != sign) ++changes;
            sign = s;
        }
        if (changes > 1)
            AddCell(sets, name, r, 1, QStringLiteral("The soil resistance of the p-y curve changes sign ") + QString::number(changes) +
                                          QStringLiteral(" times; a curve changes sign once, where the deflection passes zero."));
    }
}

// Depths in column 0 must not decrease. Unlike layer bottoms, an equal depth is allowed, and each
// row that goes back up is reported separately.
void WarningList::PressureDepths(const QString& name) {
    TGridTable* t = p_.Table(name);
    if (t == nullptr) return;
    for (int r = 1; r < t->RowCount(); ++r) {
        const double above = t->Cell(0, r - 1).Real();
        const double depth = t->Cell(0, r).Real();
        if (depth >= above) continue;
        AddCell(t, name, r, 0, QStringLiteral("The depth, ") + Depth(depth) +
                                   QStringLiteral(", is above the depth of the row before, ") + Depth(above) +
                                   QStringLiteral("; the pressure diagram would go backwards."));
    }
}

// A level the engine rounds to the nearest node: the results then depend on
// the mesh.  The spacing that puts a node on it keeps about the same count.
void WarningList::BetweenNodes(double length, const QString& what, const std::function<void(const QString&)>& add) {
    // Nothing is reported when the spacing or the level is not positive (the negated tests also
    // reject NaN) or when the level is at or below the tip.
    const double h = p_.IncrementLength;
    if (!(h > 0) || !(length > 0) || length >= WallLength()) return;
    const double nodes = length / h;
    const double nearest = std::round(nodes);
    // The tolerance scales with the node count. Example: h = 6 in and a level of 100 in give
    // 16.667 nodes, which is off the nearest node, 17, so the level lies between nodes 16 and 17.
    if (std::fabs(nodes - nearest) <= kOnNodeTolerance * std::max(1.0, nodes)) return;
    // The suggested spacing puts the nearest node count on the level: 100 / 17 = 5.882 in. max(1,
    // …) covers a level nearer the top than half an increment, where the nearest count is 0 and
    // the spacing becomes the level itself.
    const double spacing = length / std::max(1.0, nearest);
    add(what + QStringLiteral(" at ") + Depth(LengthToDepth(length)) + QStringLiteral(" falls between nodes ") +
        QString::number(int(std::floor(nodes))) + QStringLiteral(" and ") + QString::number(int(std::floor(nodes)) + 1) +
        QStringLiteral(" (increment length ") + Length(h) + QStringLiteral("); the analysis moves it to the nearest node. ") +
        QStringLiteral("An increment length of ") + Length(spacing) + QStringLiteral(" puts a node on it."));
}

// The excavation level is always checked. The water tables and layer bottoms are checked only when
// the layer tables are in use, and LongSoil only for a long-term project.
void WarningList::DepthsBetweenNodes() {
    const QString config = QStringLiteral("Wall Configuration");
    BetweenNodes(p_.FreeHeight, QStringLiteral("The excavation level"), [&](const QString& text) {
        AddField(config, QStringLiteral("FreeHeight"), QStringLiteral("Free Height of Wall, H"), text);
    });
    if (!UsesSoilLayers(p_)) return;
    BetweenNodes(p_.WaterDepthBackfill, QStringLiteral("The water table in the backfill"), [&](const QString& text) {
        AddField(config, QStringLiteral("WaterDepthBackfill"), QStringLiteral("Depth to the Water Table in backfill side, DWb"), text);
    });
    BetweenNodes(p_.WaterDepthExcavation, QStringLiteral("The water table in the excavation"), [&](const QString& text) {
        AddField(config, QStringLiteral("WaterDepthExcavation"), QStringLiteral("Depth to the Water Table in excavation side, DWe"), text);
    });
    const QStringList layerTables = p_.LongTerm ? QStringList{"NewSoil", "LongSoil"} : QStringList{"NewSoil"};
    for (const QString& name : layerTables) {
        TGridTable* t = p_.Table(name);
        // The dialog levels are passed as they are held, in length units, while the table bottoms
        // are depths and are converted first; the null test stops the loop when a table is absent.
        for (int r = 0; t != nullptr && r < t->RowCount(); ++r)
            BetweenNodes(DepthToLength(t->Cell(1, r).Real()), QStringLiteral("The layer bottom"),
                         [&](const QString& text) { AddCell(t, name, r, 1, text); });
    }
}

// Reported when the tip is at or above the excavation level: 30 increments of 6 in give 180 in,
// which is no embedment under H = 200 in. It is skipped when the increment length is not positive.
void WarningList::WallShorterThanExcavation() {
    const double tip = WallLength();
    if (tip > p_.FreeHeight || !(p_.IncrementLength > 0)) return;
    AddField(QStringLiteral("Wall Properties"), QStringLiteral("Increments"), QStringLiteral("Increments (nodes)"),
             QStringLiteral("The wall, ") + QString::number(p_.Increments) + QStringLiteral(" increments of ") + Length(p_.IncrementLength) +
                 QStringLiteral(" = ") + Depth(LengthToDepth(tip)) + QStringLiteral(", ends at or above the excavation level, ") +
                 Depth(LengthToDepth(p_.FreeHeight)) + QStringLiteral("; it has no embedment."));
}

void WarningList::Widths() {
    const QString config = QStringLiteral("Wall Configuration");
    // Wa is needed whenever earth pressure is generated or EarthPressureOption is 2 or more, and
    // Wp only when p-y curves are generated; zero, negative and NaN widths are all reported.
    if ((p_.GenerateEarthPressure || p_.EarthPressureOption >= 2) && !(p_.WidthActive > 0))
        AddField(config, QStringLiteral("WidthActive"), QStringLiteral("Width for Active Earth Press. Calculation, Wa"),
                 QStringLiteral("The width for active earth pressure is ") + Length(p_.WidthActive) +
                     QStringLiteral("; the wall then carries no earth pressure."));
    if (p_.GeneratePyOption && !(p_.WidthPy > 0))
        AddField(config, QStringLiteral("WidthPy"), QStringLiteral("Width for Generating p-y Soil Resistance, Wp"),
                 QStringLiteral("The width for p-y soil resistance is ") + Length(p_.WidthPy) +
                     QStringLiteral("; the soil models divide by it."));
}

}  // namespace

// The call order fixes the order of the warnings. The node tables are checked only when their
// option is on, with the columns that hold node numbers in each table.
QList<TInputWarning> PlausibilityWarnings(const TProgramData& project) {
    WarningList list(project);
    list.WallShorterThanExcavation();
    list.Widths();
    list.DepthsBetweenNodes();
    if (UsesSoilLayers(project)) {
        list.SoilLayers(QStringLiteral("NewSoil"));
        if (project.LongTerm) list.SoilLayers(QStringLiteral("LongSoil"));
    }
    // Pressure-depth order matters only when EarthPressureOption is 1.
    if (project.EarthPressureOption == 1) {
        list.PressureDepths(QStringLiteral("DistLoad"));
        if (project.LongTerm) list.PressureDepths(QStringLiteral("LongDist"));
    }
    if (project.ApplyConcentratedLoads) list.NodesBeyondWall(QStringLiteral("BoundCond"), {1, 2});
    if (project.ApplyTiebacks) list.TiebacksBeyondWall();
    if (project.ApplyRestraints) list.NodesBeyondWall(QStringLiteral("SoilLayer"), {1});
    if (project.ApplyExternalPy) {
        list.NodesBeyondWall(QStringLiteral("PYCurves2"), {0});
        list.UserCurves();
    }
    if (project.ApplySprings) list.NodesBeyondWall(QStringLiteral("SoilStrength"), {1, 2});
    if (project.ApplyMei) list.NodesBeyondWall(QStringLiteral("MEICurves2"), {0, 1});
    return list.Take();
}

}  // namespace torvex
