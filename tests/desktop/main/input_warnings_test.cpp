// Plausibility warnings: each one raised by an input that deserves it and
// silent on the same project without the fault.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "main/input_warnings.h"
#include "project/program_data.h"

namespace torvex {
namespace {

// A plausible English project: a 30 ft wall in 60 increments of 6 in, dug
// 12 ft, two sand layers, water at 10 ft behind and 14 ft in front, and every
// node-based table switched on with nodes on the wall.
class InputWarnings : public testing::Test {
protected:
    // Lengths are in inches: 60 increments of 6 in make a 360 in (30 ft) wall with nodes 0 to 60.
    // The 144 in excavation is node 24, the 120 in backfill water table node 20 and the 168 in
    // excavation-side water table node 28, so no level falls between nodes.
    void SetUp() override {
        p_.New();
        p_.Increments = 60;
        p_.IncrementLength = 6;
        p_.FreeHeight = 144;
        p_.WidthActive = 24;
        p_.WidthPy = 24;
        p_.WaterDepthBackfill = 120;
        p_.WaterDepthExcavation = 168;
        p_.EarthPressureOption = 2;
        p_.GeneratePyOption = true;
        // Cell takes the column first and the row second, as the rows and columns expected in
        // kFaults show: column 0 is the soil type, column 1 the layer bottom in feet and column 2
        // a sub-table of parameters at two points.
        TGridTable* soil = p_.Table(QStringLiteral("NewSoil"));
        soil->SetRowCount(2);
        for (int r = 0; r < 2; ++r) {
            soil->Cell(0, r).SetInteger(4);  // sand
            // Bottoms at 15 ft and 40 ft go down and lie below the top. 15 ft is 180 in, which is
            // node 30, so the boundary sits on a node.
            soil->Cell(1, r).SetReal(r == 0 ? 15.0 : 40.0);  // ft
            TGridTable* params = soil->Cell(2, r).SubTable();
            for (int point = 0; point < 2; ++point) {
                // 120 per cubic foot, written per cubic inch because a cubic foot holds 1728 cubic
                // inches.
                params->Cell(0, point).SetReal(120.0 / 1728);  // unit weight
                params->Cell(1, point).SetReal(32);            // friction angle
                params->Cell(2, point).SetReal(90);            // k
            }
        }
        p_.ApplyConcentratedLoads = true;
        TGridTable* loads = p_.Table(QStringLiteral("BoundCond"));
        // Node 0 is the top of the wall, at the low end of the 0 to 60 range that the node checks
        // accept.
        loads->Cell(1, 0).SetInteger(0);
        loads->Cell(2, 0).SetInteger(0);
        p_.ApplySprings = true;
        p_.Table(QStringLiteral("SoilStrength"))->Cell(1, 0).SetInteger(4);
        p_.Table(QStringLiteral("SoilStrength"))->Cell(2, 0).SetInteger(4);
        p_.ApplyRestraints = true;
        // Node 60 is the wall tip itself, the largest node that still passes.
        p_.Table(QStringLiteral("SoilLayer"))->Cell(1, 0).SetInteger(60);
        p_.ApplyTiebacks = true;
        // 5 ft lies within the wall's 0 to 30 ft.
        p_.Table(QStringLiteral("TiebackTable1"))->Cell(0, 0).SetReal(5.0);  // ft
        p_.ApplyMei = true;
        p_.Table(QStringLiteral("MEICurves2"))->Cell(0, 0).SetInteger(0);
        p_.Table(QStringLiteral("MEICurves2"))->Cell(1, 0).SetInteger(60);
        p_.ApplyExternalPy = true;
        // Each row already in the table gets its own node (30, 31 and so on) and the same
        // three-point curve, whose deflections rise and whose resistance runs from positive to
        // negative.
        TGridTable* sets = p_.Table(QStringLiteral("PYCurves2"));
        for (int r = 0; r < sets->RowCount(); ++r) {
            sets->Cell(0, r).SetInteger(30 + r);
            TGridTable* curve = sets->Cell(1, r).SubTable();
            curve->SetRowCount(3);
            const double y[] = {-1, 0, 1}, p[] = {50, 0, -50};
            for (int k = 0; k < 3; ++k) {
                curve->Cell(0, k).SetReal(y[k]);
                curve->Cell(1, k).SetReal(p[k]);
            }
        }
    }

    // Checks p_ as it stands, so each test changes the project first and calls this afterwards.
    QList<TInputWarning> Warnings() const { return PlausibilityWarnings(p_); }

    TProgramData p_;
};

TEST_F(InputWarnings, APlausibleProjectHasNone) {
    const QList<TInputWarning> w = Warnings();
    // Any warning fails the test and prints its place and text, which shows which check disagrees
    // with the fixture.
    for (const TInputWarning& x : w) ADD_FAILURE() << x.where.toStdString() << ": " << x.text.toStdString();
}

// Each fault, applied to the plausible project, raises one warning at the
// table cell or dialog field that holds it.
struct Fault {
    // Becomes the name of the instantiated test.
    const char* name;
    std::function<void(TProgramData&)> apply;
    // Compared as written with the warning's table. An empty table means the fault is in a dialog
    // field.
    const char* table;  // "" for a dialog field
    // Row and column are compared only for a table fault; dialog faults carry -1.
    int row;
    int column;
    const char* field;  // dialog field when table is ""
    // Must appear inside the warning text, so it fixes both the wording and the numbers the check
    // reports.
    const char* textPart;
};

class InputWarningFaults : public InputWarnings, public testing::WithParamInterface<Fault> {};

TEST_P(InputWarningFaults, RaisesOneWarningWhereTheFaultIs) {
    // The fault goes on top of the plausible fixture, so a second warning would mean the fault
    // also tripped an unrelated check.
    GetParam().apply(p_);
    const QList<TInputWarning> w = Warnings();
    // When the count is wrong, the message shows the first warning's text, or "none".
    ASSERT_EQ(w.size(), 1) << (w.isEmpty() ? std::string("none") : w.first().text.toStdString());
    const Fault& f = GetParam();
    EXPECT_EQ(w[0].table, QString::fromLatin1(f.table));
    // A table warning is located by its row and column, a dialog warning by its field name.
    if (*f.table != '\0') {
        EXPECT_EQ(w[0].row, f.row);
        EXPECT_EQ(w[0].column, f.column);
    } else {
        EXPECT_EQ(w[0].field, QString::fromLatin1(f.field));
    }
    EXPECT_TRUE(w[0].text.contains(QString::fromUtf8(f.textPart))) << w[0].text.toStdString();
    // Every warning must also carry a readable place.
    EXPECT_FALSE(w[0].where.isEmpty());
}

// Shorthand used by the fault lambdas and by the later tests.
TGridTable* T(TProgramData& p, const char* name) { return p.Table(QString::fromLatin1(name)); }

const Fault kFaults[] = {
    {"LayerBottomGoesUp", [](TProgramData& p) { T(p, "NewSoil")->Cell(1, 1).SetReal(14.0); }, "NewSoil", 1, 1, "",
     "is not below the bottom of the layer above, 15 ft"},
    {"FirstLayerAtTheTop", [](TProgramData& p) { T(p, "NewSoil")->Cell(1, 0).SetReal(0.0); }, "NewSoil", 0, 1, "",
     "is not below the top of the wall"},
    {"LoadNodeBeyondWall", [](TProgramData& p) { T(p, "BoundCond")->Cell(2, 0).SetInteger(61); }, "BoundCond", 0, 2, "",
     "Node 61 is beyond the tip of the wall, node 60"},
    {"SpringNodeBeyondWall", [](TProgramData& p) { T(p, "SoilStrength")->Cell(1, 0).SetInteger(70); }, "SoilStrength", 0, 1, "",
     "Node 70"},
    {"RestraintBeyondWall", [](TProgramData& p) { T(p, "SoilLayer")->Cell(1, 0).SetInteger(61); }, "SoilLayer", 0, 1, "", "Node 61"},
    {"CurveNodeBeyondWall", [](TProgramData& p) { T(p, "PYCurves2")->Cell(0, 1).SetInteger(99); }, "PYCurves2", 1, 0, "", "Node 99"},
    {"MomentEiBeyondWall", [](TProgramData& p) { T(p, "MEICurves2")->Cell(1, 0).SetInteger(61); }, "MEICurves2", 0, 1, "", "Node 61"},
    {"TiebackBelowTip", [](TProgramData& p) { T(p, "TiebackTable1")->Cell(0, 0).SetReal(31.0); }, "TiebackTable1", 0, 0, "",
     "31 ft, is not on the wall, which runs from 0 to 30 ft"},
    {"CurveFoldsBack",
     [](TProgramData& p) { T(p, "PYCurves2")->Cell(1, 0).SubTable()->Cell(0, 2).SetReal(-0.5); }, "PYCurves2", 0, 1, "",
     "do not increase: point 3"},
    {"CurveResistanceChangesSignTwice",
     [](TProgramData& p) {
         // Resistances become 50, -10 and 10, flipping sign twice, while the deflections still
         // rise.
         TGridTable* curve = T(p, "PYCurves2")->Cell(1, 1).SubTable();
         curve->Cell(1, 1).SetReal(-10);
         curve->Cell(1, 2).SetReal(10);
     },
     "PYCurves2", 1, 1, "",
     "changes sign 2 times"},
    {"ExcavationBetweenNodes", [](TProgramData& p) { p.FreeHeight = 146; }, "", -1, -1, "FreeHeight",
     "An increment length of 6.08333 in puts a node on it"},
    {"WaterTableBetweenNodes", [](TProgramData& p) { p.WaterDepthBackfill = 121; }, "", -1, -1, "WaterDepthBackfill",
     "falls between nodes 20 and 21"},
    {"LayerBoundaryBetweenNodes", [](TProgramData& p) { T(p, "NewSoil")->Cell(1, 0).SetReal(15.2); }, "NewSoil", 0, 1, "",
     "The layer bottom at 15.2 ft"},
    // 60 increments of 2.4 in end exactly at the 12 ft excavation.
    {"WallTooShort", [](TProgramData& p) { p.IncrementLength = 2.4; }, "", -1, -1, "Increments",
     "60 increments of 2.4 in = 12 ft, ends at or above the excavation level, 12 ft"},
    {"ZeroPyWidth", [](TProgramData& p) { p.WidthPy = 0; }, "", -1, -1, "WidthPy", "the soil models divide by it"},
    {"NegativeActiveWidth", [](TProgramData& p) { p.WidthActive = -1; }, "", -1, -1, "WidthActive", "-1 in"},
    {"ZeroUnitWeight", [](TProgramData& p) { T(p, "NewSoil")->Cell(2, 1).SubTable()->Cell(0, 1).SetReal(0); }, "NewSoil", 1, 2, "",
     "Total Unit Weight at the bottom of the layer is 0"},
    {"ClayWithoutStrength",
     [](TProgramData& p) {
         TGridTable* soil = T(p, "NewSoil");
         soil->Cell(0, 0).SetInteger(1);  // soft clay: template columns differ
         TGridTable* params = soil->Cell(2, 0).SubTable();
         for (int point = 0; point < 2; ++point) {
             params->Cell(0, point).SetReal(0.06);
             // Only point 1, the bottom, gets zero, which matches "at the bottom of the layer".
             // The warning lands on the parameters cell in column 2.
             params->Cell(1, point).SetReal(point == 0 ? 5.0 : 0.0);
             params->Cell(2, point).SetReal(0.01);
         }
     },
     "NewSoil", 0, 2, "", "Cohesive Strength at the bottom of the layer is 0"},
};

// Each fault becomes its own test, named by its name field.
INSTANTIATE_TEST_SUITE_P(Each, InputWarningFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// Out-of-range values go into three tables, and then those tables are switched off, so none of
// them may yield a warning.
TEST_F(InputWarnings, TablesThatAreSwitchedOffAreNotChecked) {
    T(p_, "BoundCond")->Cell(2, 0).SetInteger(99);
    T(p_, "TiebackTable1")->Cell(0, 0).SetReal(99);
    T(p_, "PYCurves2")->Cell(0, 0).SetInteger(99);
    p_.ApplyConcentratedLoads = false;
    p_.ApplyTiebacks = false;
    p_.ApplyExternalPy = false;
    EXPECT_TRUE(Warnings().isEmpty());
}

TEST_F(InputWarnings, UserPressureDepthsGoingBackwards) {
    // With option 1 the DistLoad depths are checked, and they must not decrease down the rows.
    // Depths 0, 10 and 20 pass.
    p_.EarthPressureOption = 1;
    TGridTable* dist = T(p_, "DistLoad");
    dist->SetRowCount(3);
    const double depth[] = {0, 10, 20};
    for (int r = 0; r < 3; ++r) dist->Cell(0, r).SetReal(depth[r]);
    EXPECT_TRUE(Warnings().isEmpty());
    // Row 2 at 8 ft now lies above row 1's 10 ft, so exactly one warning is raised, at row 2.
    dist->Cell(0, 2).SetReal(8);
    const QList<TInputWarning> w = Warnings();
    ASSERT_EQ(w.size(), 1);
    EXPECT_EQ(w[0].table, QStringLiteral("DistLoad"));
    EXPECT_EQ(w[0].row, 2);
    EXPECT_TRUE(w[0].text.contains(QStringLiteral("8 ft, is above the depth of the row before, 10 ft")));
}

TEST_F(InputWarnings, SiDepthsAreInMetresAndOnNodes) {
    // After the switch, lengths are in metres: 6 in becomes 0.1524 m and 144 in becomes 3.6576 m,
    // still 24 increments, so the project stays free of warnings.
    p_.SwitchUnits(kUnitsSI);
    // 60 increments of 0.1524 m: the excavation at 3.6576 m is node 24.
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().value(0).text.toStdString();
    // 3.7 m is 24.28 increments of 0.1524 m, between two nodes, and the message gives the value in
    // metres.
    p_.FreeHeight = 3.7;
    const QList<TInputWarning> w = Warnings();
    ASSERT_EQ(w.size(), 1);
    EXPECT_TRUE(w[0].text.contains(QStringLiteral("3.7 m"))) << w[0].text.toStdString();
}

// The examples are plausible, except that the mixed profile's water tables
// and two of its layer bottoms lie between its 12 in nodes.
TEST_F(InputWarnings, ExamplesWarnOnlyWhereALevelMissesANode) {
    // Every .tx5d file in the folder named by TORVEX_EXAMPLES is checked, and at least one must
    // exist.
    const QStringList examples = QDir(QStringLiteral(TORVEX_EXAMPLES)).entryList({QStringLiteral("*.tx5d")});
    ASSERT_FALSE(examples.isEmpty());
    for (const QString& name : examples) {
        TProgramData p;
        p.Open(QStringLiteral(TORVEX_EXAMPLES "/") + name, kLayout2015);
        QStringList where;
        // Each warning becomes a short key: the field name for a dialog warning, otherwise the
        // table name plus the row, such as NewSoil1.
        for (const TInputWarning& w : PlausibilityWarnings(p)) where << (w.table.isEmpty() ? w.field : w.table + QString::number(w.row));
        const QStringList expected = name == QLatin1String("mixed_profile.tx5d")
                                         ? QStringList{"WaterDepthBackfill", "WaterDepthExcavation", "NewSoil1", "NewSoil3"}
                                         : QStringList{};
        // The lists are compared in order, so the water-table warnings must come before the layer
        // rows.
        EXPECT_EQ(where, expected) << name.toStdString();
    }
}

}  // namespace
}  // namespace torvex
