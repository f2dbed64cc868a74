// The 3-D view's model of a project: the wall measures, the loads and
// supports node by node, and the scene extents, all in the display length
// unit (feet for English projects, metres for SI, the project's own length
// for "other" units). Pure data and functions: no window, no OpenGL.
#pragma once

#include <QString>
#include <vector>

class TGraphPlot;
class TProgramData;

namespace torvex::view3d {

// One row of a node-range table (springs, concentrated loads): a constant
// row, or one that interpolates to the end node of the next row.
struct NodeRow {
    bool Interpolate = false;
    int From = 0;
    int To = 0;
    double Values[3] = {0, 0, 0};  // springs: lateral, rotational; loads: lateral, moment, axial
};

// A node reached by a node-range table, with the row's values there.
struct NodeValue {
    int Node = 0;
    int Row = 0;  // the 0-based row that placed it
    double Values[3] = {0, 0, 0};
};

struct Restraint {
    bool Slope = false;  // "Specify Slope"; otherwise "Specify Deflection"
    int Node = 0;
    double Deflection = 0;
    double SlopeValue = 0;
};

struct Tieback {
    double Depth = 0;    // display length
    double Section = 0;  // side of the square rod section, display length
    double Length = 0;   // unbonded length, display length
    double AngleDeg = 0; // from horizontal, downwards into the backfill
    double Spacing = 0;  // along the wall, display length
};

struct Surcharge {
    int Type = 1;  // 1 point, 2 line, 3 strip
    double Magnitude = 0;
    double Distance = 0;  // from the wall to the load (strip: to its middle), display length
    double Width = 0;     // strip width, display length
};

struct SoilLayer {
    int Type = 1;
    double Bottom = 0;  // depth of the layer's bottom, display length
    QString Name;       // the soil type as the layer table shows it
};

// What the scene is built from.
struct SceneInput {
    int Units = 1;
    int Increments = 0;
    double IncrementLength = 0;  // display length
    double FreeHeight = 0;
    double WidthActive = 0;
    double WidthPy = 0;
    double WaterDepthBackfill = 0;
    double WaterDepthExcavation = 0;
    bool GeneratePy = true;
    bool ApplySprings = false;
    bool ApplyTiebacks = false;
    bool ApplyConcentratedLoads = false;
    bool ApplyRestraints = false;
    bool ApplySurcharges = false;
    std::vector<NodeRow> Springs;
    std::vector<NodeRow> Loads;
    std::vector<Restraint> Restraints;
    std::vector<Tieback> Tiebacks;
    std::vector<Surcharge> Surcharges;
    std::vector<SoilLayer> Layers;
    // Deflection of each node 0..Increments in display length, from the first
    // result curve; empty without results.
    std::vector<double> Deflection;
};

// Display length per project length: 1/12 for English (inches to feet), else 1.
double DisplayPerProjectLength(int units);
// Display length per surcharge distance unit: 1/12 (in to ft), 1/1000 (mm to m), else 1.
double DisplayPerSurchargeLength(int units);

// Reads the project (and the first deflection curve of pltDef, when given).
SceneInput ReadSceneInput(const TProgramData& project, const TGraphPlot* pltDef);
// True when the graph holds a curve of more than one point.
bool HasDeflection(const TGraphPlot* pltDef);

// Derived wall measures.
struct WallMeasures {
    double L = 0;  // wall length
    double h = 0;  // increment length
    double W = 0;  // panel width: WidthActive, else 0.1 L
    double t = 0;  // panel thickness: 0.1 WidthPy, else 0.01 L
};
WallMeasures Measures(const SceneInput& in);

inline constexpr int kPanels = 20;  // panels along Y, centred at +-W (i + 0.5)

// Scene extents: half-lengths and sizes in display length.
struct Extents {
    double b = 0;  // 5 W
    double c = 0;  // surcharge reach
    double d = 0;  // half-extent along X
    double D = 0;  // depth extent
    double XSize = 0, YSize = 0, DepthSize = 0;
};
Extents ComputeExtents(const SceneInput& in);

// The nodes a node-range table reaches, in table order. An interpolating row
// runs to the next row's end node (the next row is then skipped) and its
// values change linearly from its own to the next row's; an end below the
// start counts as the start. Nodes outside the wall (0..increments) are left
// out, so a range to a huge node number costs nothing.
std::vector<NodeValue> NodeRangeNodes(const std::vector<NodeRow>& rows, int increments);

// Tiebacks of one row on each side of Y = 0: round(10 W / spacing), with W
// the wall's panel width in display length; none for a spacing not above 0
// (then a single tieback is drawn at Y = 0), and at most kMaxTiebacksPerSide.
inline constexpr int kMaxTiebacksPerSide = 200;
int TiebackCountPerSide(double panelWidth, double spacing);

// The leading-digit step of the deformation factor: up from m x 10^e to
// (m + 1) x 10^e, down to (m - 1) x 10^e, from 1 x 10^e down to 0.9 x 10^e;
// a factor not above 0 becomes 1.
double StepLeadingDigit(double factor, bool up);

}  // namespace torvex::view3d
