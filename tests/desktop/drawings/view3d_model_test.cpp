// The 3-D view's pure parts: extents, node ranges, tieback repetition,
// the deformation-factor stepping, the camera's mouse rules, and where the
// scene puts its glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/drawings/view3d_fixture.h"
#include "drawings/view3d_camera.h"
#include "drawings/view3d_model.h"
#include "drawings/view3d_scene.h"

namespace torvex::view3d {
namespace {

SceneInput Wall(int increments, double h, double widthActive, double widthPy) {
    SceneInput in;
    in.Increments = increments;
    in.IncrementLength = h;
    in.WidthActive = widthActive;
    in.WidthPy = widthPy;
    return in;
}

TEST(View3dExtents, FollowTheWallTheLayersAndTheSurcharges) {
    // No soil layers: the depth extent is the wall length.
    SceneInput in = Wall(40, 0.5, 2, 1);
    Extents e = ComputeExtents(in);
    EXPECT_DOUBLE_EQ(e.b, 10);
    EXPECT_DOUBLE_EQ(e.d, 25);
    EXPECT_DOUBLE_EQ(e.D, 20);
    EXPECT_DOUBLE_EQ(e.XSize, 50);
    EXPECT_DOUBLE_EQ(e.YSize, 20);
    EXPECT_DOUBLE_EQ(e.DepthSize, 40);

    // A layer below the tip sets the depth extent.
    in.Layers = {{1, 12, {}}, {4, 35, {}}};
    e = ComputeExtents(in);
    EXPECT_DOUBLE_EQ(e.D, 35);
    EXPECT_DOUBLE_EQ(e.DepthSize, 70);

    // A strip reaching far behind the wall widens the scene, only when surcharges apply.
    in.Surcharges = {{3, 1, 40, 10}, {1, 5, 20, 0}};
    EXPECT_DOUBLE_EQ(ComputeExtents(in).d, 25);
    in.ApplySurcharges = true;
    e = ComputeExtents(in);
    EXPECT_DOUBLE_EQ(e.c, 0.9 * 45);
    EXPECT_DOUBLE_EQ(e.d, 0.9 * 45);
}

TEST(View3dExtents, ZeroWidthsGiveTenthAndHundredthOfTheWallLength) {
    const SceneInput in = Wall(40, 0.5, 0, 0);
    const WallMeasures m = Measures(in);
    EXPECT_DOUBLE_EQ(m.L, 20);
    EXPECT_DOUBLE_EQ(m.W, 2);
    EXPECT_DOUBLE_EQ(m.t, 0.2);
    EXPECT_DOUBLE_EQ(ComputeExtents(in).b, 10);
    // The panels are drawn that wide and thick.
    const Mesh wall = BuildScene(in, {}).wall;
    float xmin = 1e9f, xmax = -1e9f, ymax = -1e9f;
    for (const Vertex& v : wall.opaque) {
        if (v.z < -0.01f) {  // below the cap
            xmin = std::min(xmin, v.x);
            xmax = std::max(xmax, v.x);
        }
        ymax = std::max(ymax, v.y);
    }
    EXPECT_NEAR(xmax - xmin, 0.2, 1e-6);
    EXPECT_NEAR(ymax, 20, 1e-5);  // 20 panels 2 wide, centred on Y = 0
}

TEST(View3dStepping, LeadingDigitStepsUpAndDown) {
    struct Case {
        double from;
        bool up;
        double to;
    } const cases[] = {{1, true, 2},     {9, true, 10},    {1, false, 0.9},   {0.5, true, 0.6},  {0.9, false, 0.8},
                       {10, false, 9},   {20, true, 30},   {2.5, true, 3},    {2.5, false, 1},   {0.01, false, 0.009},
                       {0, true, 1},     {-3, false, 1},   {1e-300, true, 2e-300}};
    for (const Case& c : cases)
        EXPECT_NEAR(StepLeadingDigit(c.from, c.up), c.to, std::fabs(c.to) * 1e-12) << c.from << (c.up ? " up" : " down");
}

TEST(View3dNodeRanges, ConstantRowsInterpolationAndBounds) {
    std::vector<NodeRow> rows(4);
    rows[0] = {false, 2, 3, {10, 0, 0}};
    rows[1] = {true, 6, 7, {0, 0, 0}};      // interpolates to the next row's end ...
    rows[2] = {false, 8, 10, {100, 0, 0}};  // ... and this row is then skipped
    rows[3] = {false, 12, 5, {-1, 0, 0}};   // end above the start: the start alone
    const std::vector<NodeValue> nodes = NodeRangeNodes(rows, 40);
    std::vector<int> at;
    for (const NodeValue& n : nodes) at.push_back(n.Node);
    EXPECT_EQ(at, (std::vector<int>{2, 3, 6, 7, 8, 9, 10, 12}));
    EXPECT_DOUBLE_EQ(nodes[0].Values[0], 10);
    EXPECT_DOUBLE_EQ(nodes[2].Values[0], 0);
    EXPECT_DOUBLE_EQ(nodes[3].Values[0], 25);
    EXPECT_DOUBLE_EQ(nodes[6].Values[0], 100);
    EXPECT_EQ(nodes[6].Row, 1);
    EXPECT_DOUBLE_EQ(nodes[7].Values[0], -1);

    // A last row that interpolates has no next row: it is constant. Nodes
    // beyond the wall are left out, so a huge end node costs nothing.
    const std::vector<NodeRow> open = {{true, 38, 2147483647, {5, 0, 0}}};
    const std::vector<NodeValue> tail = NodeRangeNodes(open, 40);
    ASSERT_EQ(tail.size(), 3u);
    EXPECT_EQ(tail.back().Node, 40);
    EXPECT_DOUBLE_EQ(tail.back().Values[0], 5);
}

TEST(View3dTiebacks, RepetitionCountInEnglishAndSI) {
    TProgramData project;
    test::MakeEveryGlyphProject(project);  // English: 36-in panels, tiebacks every 6 ft
    SceneInput in = ReadSceneInput(project, nullptr);
    ASSERT_EQ(in.Tiebacks.size(), 1u);
    EXPECT_DOUBLE_EQ(Measures(in).W, 3);                       // ft
    EXPECT_NEAR(in.Tiebacks[0].Section, 0.1, 1e-12);           // sqrt(1.44 in^2) = 1.2 in = 0.1 ft
    EXPECT_EQ(TiebackCountPerSide(Measures(in).W, in.Tiebacks[0].Spacing), 5);  // round(30 / 6)

    project.SwitchUnits(2);  // the same wall in SI: 0.9144-m panels, 1.8288-m spacing
    in = ReadSceneInput(project, nullptr);
    EXPECT_NEAR(Measures(in).W, 0.9144, 1e-9);
    EXPECT_EQ(TiebackCountPerSide(Measures(in).W, in.Tiebacks[0].Spacing), 5);
    project.Tables().TiebackTable1->Cell(5, 0).SetReal(2.5);
    EXPECT_EQ(TiebackCountPerSide(Measures(ReadSceneInput(project, nullptr)).W, 2.5), 4);  // round(3.66)

    // Rods in the scene: 4 on each side, each a rod and its anchor, two boxes of 36 vertices.
    const Scene scene = BuildScene(ReadSceneInput(project, nullptr), {});
    const auto tiebackVertices = std::count_if(scene.loads.opaque.begin(), scene.loads.opaque.end(), [](const Vertex& v) {
        return Rgba{v.r, v.g, v.b, v.a} == colours::kTieback;
    });
    EXPECT_EQ(tiebackVertices, 8 * 2 * 36);
    EXPECT_EQ(TiebackCountPerSide(3, 0), 0);         // no spacing: one tieback at Y = 0
    EXPECT_EQ(TiebackCountPerSide(3, 1e-9), kMaxTiebacksPerSide);
}

// X range of every vertex of a mesh.
std::pair<float, float> XRange(const Mesh& m) {
    float lo = 1e9f, hi = -1e9f;
    for (const auto* list : {&m.opaque, &m.translucent, &m.lines})
        for (const Vertex& v : *list) {
            lo = std::min(lo, v.x);
            hi = std::max(hi, v.x);
        }
    return {lo, hi};
}

TEST(View3dGlyphs, LateralLoadArrowsPushOnTheFaceTheyComeFrom) {
    SceneInput in = Wall(20, 1, 2, 1);  // t = 0.1
    in.ApplyConcentratedLoads = true;
    SceneOptions opt;
    in.Loads = {{false, 5, 5, {0, 0, 0}}};
    EXPECT_TRUE(BuildScene(in, opt).loads.empty());  // a zero load draws nothing

    in.Loads[0].Values[0] = 3;  // towards the excavation: the arrow lies on the backfill side
    auto [lo, hi] = XRange(BuildScene(in, opt).loads);
    EXPECT_NEAR(hi, -0.05, 1e-6);
    EXPECT_NEAR(lo, -0.05 - 4.0 / 3.0 * 2, 1e-5);  // shaft and head: the arrow's size

    in.Loads[0].Values[0] = -3;  // the other way
    std::tie(lo, hi) = XRange(BuildScene(in, opt).loads);
    EXPECT_NEAR(lo, 0.05, 1e-6);
    EXPECT_GT(hi, 2.5f);

    opt.ConcentratedLoads = false;  // switched off in the menu
    EXPECT_TRUE(BuildScene(in, opt).loads.empty());
}

TEST(View3dGlyphs, SoilAboveTheExcavationStaysOnTheBackfillSide) {
    SceneInput in = Wall(20, 1, 2, 1);
    in.FreeHeight = 8;
    in.Layers = {{4, 6, {}}};  // ends above the excavation level
    SceneOptions noWater;
    noWater.WaterLevel = false;
    auto [lo, hi] = XRange(BuildScene(in, noWater).SoilMesh());
    EXPECT_NEAR(hi, -0.05, 1e-6);
    in.Layers.push_back({1, 25, {}});  // reaches below it: both sides
    std::tie(lo, hi) = XRange(BuildScene(in, noWater).SoilMesh());
    EXPECT_NEAR(hi, 25, 1e-5);
    in.GeneratePy = false;  // soil and water are drawn only with generated p-y curves
    EXPECT_TRUE(BuildScene(in, {}).soil.empty());
}

TEST(View3dDeformed, BricksFollowTheDeflectionTimesTheFactor) {
    SceneInput in = Wall(4, 1, 2, 1);
    in.Deflection = {0.5, 0.25, 0, 0, 0};
    SceneOptions opt;
    opt.ShowDeformed = true;
    opt.DeformationFactor = 10;
    const Mesh wall = BuildScene(in, opt).wall;
    float top = -1e9f;
    for (const Vertex& v : wall.opaque) top = std::max(top, v.x);
    EXPECT_NEAR(top, 5 + 0.1, 1e-5);  // the cap on the deflected top, twice the wall thickness wide
    EXPECT_TRUE(std::none_of(wall.lines.begin(), wall.lines.end(), [](const Vertex& v) {
        return Rgba{v.r, v.g, v.b, v.a} == colours::kUndeformedOutline;
    }));
    opt.ShowUndeformed = true;
    const Mesh both = BuildScene(in, opt).wall;
    EXPECT_TRUE(std::any_of(both.lines.begin(), both.lines.end(), [](const Vertex& v) {
        return Rgba{v.r, v.g, v.b, v.a} == colours::kUndeformedOutline;
    }));
}

// The largest wall: 407 increments, springs and loads at every node, a
// tieback row repeated many times, the deformed wall.
SceneInput HeavyWall() {
    SceneInput in = Wall(407, 0.25, 4, 2);
    in.ApplySprings = in.ApplyConcentratedLoads = in.ApplyTiebacks = true;
    NodeRow every;
    every.From = 0;
    every.To = 407;
    every.Values[0] = every.Values[1] = every.Values[2] = 100;
    in.Springs = {every};
    in.Loads = {every};
    in.Tiebacks = {{10, 0.1, 30, 20, 0.5}};  // every 0.5 ft along 4-ft panels
    for (int k = 0; k <= 407; ++k) in.Deflection.push_back(0.01 * k);
    return in;
}

// Depths (as -z) of the spring boxes' centres on the middle pair of panels.
std::vector<double> SpringDepthsOnMiddlePanels(const Mesh& loads, double h) {
    std::vector<double> depths;
    for (std::size_t i = 0; i + 2 < loads.opaque.size(); i += 36) {  // a box is 12 triangles
        const Vertex& v = loads.opaque[i];
        if (!(Rgba{v.r, v.g, v.b, v.a} == colours::kSpring)) continue;
        float zLo = 1e9f, zHi = -1e9f, yMid = 0;
        for (std::size_t k = i; k < i + 36; ++k) {
            zLo = std::min(zLo, loads.opaque[k].z);
            zHi = std::max(zHi, loads.opaque[k].z);
            yMid += loads.opaque[k].y / 36;
        }
        if (std::fabs(yMid) < 4) depths.push_back(std::round(-(zLo + zHi) / 2 / h));
    }
    std::sort(depths.begin(), depths.end());
    depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
    return depths;
}

TEST(View3dDragScene, HeavySceneIsThinnedEvenlyWithinTheBudget) {
    SceneOptions opt;
    opt.ShowDeformed = opt.ShowUndeformed = true;
    opt.DeformationFactor = 2;
    const SceneInput in = HeavyWall();
    const Scene full = BuildScene(in, opt);
    ASSERT_TRUE(NeedsDragScene(full));
    const Scene quick = BuildDragScene(in, opt);
    EXPECT_LE(quick.PrimitiveCount(), kDragPrimitiveBudget);

    // The same wall: from its deflected top to its deflected tip, full depth.
    const auto span = [](const Mesh& m, float Vertex::*axis) {
        float lo = 1e9f, hi = -1e9f;
        for (const Vertex& v : m.opaque) lo = std::min(lo, v.*axis), hi = std::max(hi, v.*axis);
        return std::pair{lo, hi};
    };
    EXPECT_NEAR(span(quick.wall, &Vertex::z).first, span(full.wall, &Vertex::z).first, 1e-4);
    EXPECT_NEAR(span(quick.wall, &Vertex::x).second, span(full.wall, &Vertex::x).second, 1e-4);
    EXPECT_NEAR(span(quick.wall, &Vertex::x).first, span(full.wall, &Vertex::x).first, 1e-4);
    // The same soil and water.
    EXPECT_EQ(quick.SoilMesh().primitiveCount(), full.SoilMesh().primitiveCount());

    // Springs on the middle panels: evenly thinned, the range's first and
    // last node kept.
    const std::vector<double> all = SpringDepthsOnMiddlePanels(full.loads, 0.25);
    const std::vector<double> some = SpringDepthsOnMiddlePanels(quick.loads, 0.25);
    ASSERT_EQ(all.size(), 408u);
    ASSERT_GE(some.size(), 2u);
    EXPECT_LT(some.size(), all.size());
    EXPECT_EQ(some.front(), 0);
    EXPECT_EQ(some.back(), 407);

    const SceneOptions thinned = DragSceneOptions(in, opt);
    EXPECT_GT(thinned.GlyphNodeStride, 1);
    EXPECT_GT(thinned.WallNodeStride, 1);
}

// A wall of ordinary size keeps every glyph while dragged: only its circles
// are coarser (and a deformed wall bends at fewer nodes).
TEST(View3dDragScene, OrdinaryWallKeepsEveryGlyph) {
    TProgramData project;
    test::MakeEveryGlyphProject(project);
    SceneOptions opt;
    const SceneInput in = ReadSceneInput(project, nullptr);
    const Scene full = BuildScene(in, opt);
    const SceneOptions quick = DragSceneOptions(in, opt);
    EXPECT_TRUE(quick.Quick);
    EXPECT_EQ(quick.GlyphNodeStride, 1);
    EXPECT_EQ(quick.GlyphPanelStride, 1);
    const Scene drag = BuildScene(in, quick);
    EXPECT_LE(drag.PrimitiveCount(), kDragPrimitiveBudget);
    EXPECT_EQ(drag.wall.primitiveCount(), full.wall.primitiveCount());
    const auto springBoxes = [](const Mesh& m) {
        return std::count_if(m.opaque.begin(), m.opaque.end(), [](const Vertex& v) {
            return Rgba{v.r, v.g, v.b, v.a} == colours::kSpring;
        });
    };
    EXPECT_EQ(springBoxes(drag.loads), springBoxes(full.loads));
    EXPECT_GT(springBoxes(full.loads), 0);
}

Camera FittedCamera(const Extents& e) {
    Camera c;
    c.Fit(e, 800, 600);
    c.Restart();
    return c;
}

TEST(View3dCamera, ZoomInThenOutRestoresAndRestartReturnsToThePlanView) {
    const Extents e = ComputeExtents(Wall(40, 0.5, 2, 1));
    Camera c = FittedCamera(e);
    EXPECT_DOUBLE_EQ(c.FitScale, std::min(750 / 50.0, 550 / 40.0));
    c.ZoomBy(kZoomInFactor);
    c.ZoomBy(kZoomOutFactor);
    EXPECT_NEAR(c.Zoom, 1.0, 1e-7);

    c = Rotated({c, 120, -200, false, 800, 600});
    c = Panned({c, 30, 40, false, 800, 600});
    c.ZoomBy(3);
    c.Restart();
    // X to the right, Y up the screen, depth pointing away from the viewer.
    const Vec3 o = c.ToWindow(e, {0, 0, 0}, 800, 600);
    EXPECT_GT(c.ToWindow(e, {1, 0, 0}, 800, 600).x, o.x);
    EXPECT_LT(c.ToWindow(e, {0, 1, 0}, 800, 600).y, o.y);
    EXPECT_LT(c.ToWindow(e, {0, 0, -1}, 800, 600).z, o.z);
    EXPECT_DOUBLE_EQ(c.Zoom, 1);
}

TEST(View3dCamera, MouseRules) {
    const Extents e = ComputeExtents(Wall(40, 0.5, 2, 1));
    Camera start = FittedCamera(e);
    start = Rotated({start, 0, -300, false, 800, 600});  // turned 45 degrees about X first
    EXPECT_NEAR(start.AngleX, -45, 1e-9);

    // Panning moves the scene with the mouse, whatever the rotation.
    const Vec3 p{3, -2, -5};
    const Vec3 before = start.ToWindow(e, p, 800, 600);
    const Camera panned = Panned({start, 40, -25, false, 800, 600});
    const Vec3 after = panned.ToWindow(e, p, 800, 600);
    EXPECT_NEAR(after.x - before.x, 40, 1e-6);
    EXPECT_NEAR(after.y - before.y, -25, 1e-6);
    // With Shift only the larger component counts.
    const Vec3 shifted = Panned({start, 40, -25, true, 800, 600}).ToWindow(e, p, 800, 600);
    EXPECT_NEAR(shifted.x - before.x, 40, 1e-6);
    EXPECT_NEAR(shifted.y - before.y, 0, 1e-6);

    // A drag across the full height turns by 90 degrees.
    Camera plan = FittedCamera(e);
    EXPECT_NEAR(Rotated({plan, 0, 600, false, 800, 600}).AngleX, 90, 1e-9);
    EXPECT_NEAR(Rotated({plan, 400, 0, false, 800, 600}).AngleY, 45, 1e-9);
    EXPECT_NEAR(Rotated({plan, 400, 10, true, 800, 600}).AngleX, 0, 1e-12);

    // Zoom: dragging down by a quarter of the height takes a quarter off.
    EXPECT_NEAR(Zoomed({plan, 0, 150, false, 800, 600}).Zoom, 0.75, 1e-12);
    EXPECT_GT(Zoomed({plan, 0, 6000, false, 800, 600}).Zoom, 0);  // never turned inside out

    // Zoom window: the rectangle's centre comes to the middle, magnified to fill the window.
    const Vec3 q{-4, 3, 0};
    const Vec3 w = plan.ToWindow(e, q, 800, 600);
    const Camera zoomed = ZoomedToWindow({plan, 100, 75, false, 800, 600}, w.x - 50, w.y - 37.5);
    const Vec3 centred = zoomed.ToWindow(e, q, 800, 600);
    EXPECT_NEAR(centred.x, 400, 1e-6);
    EXPECT_NEAR(centred.y, 300, 1e-6);
    EXPECT_NEAR(zoomed.Zoom, 8, 1e-12);
    EXPECT_DOUBLE_EQ(ZoomedToWindow({plan, 100, 0, false, 800, 600}, 10, 10).Zoom, 1);  // zero height: no change
}

}  // namespace
}  // namespace torvex::view3d
