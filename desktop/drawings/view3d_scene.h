// The 3-D scene of a wall problem: the wall panels (or the deformed wall),
// supports, loads and surcharges, the soil layers on both sides, the water
// tables. Frame: X across the wall (backfill at negative X), Y along the
// wall, Z upwards with the wall top at Z = 0; display lengths.
#pragma once

#include <QString>
#include <vector>

#include "drawings/view3d_mesh.h"
#include "drawings/view3d_model.h"

namespace torvex::view3d {

// What the "Show 3DView" menu switches, and the deformed-shape settings.
struct SceneOptions {
    bool Wall = true;
    bool SoilLayers = true;
    bool WaterLevel = true;
    bool Surcharge = true;
    bool Springs = true;
    bool Tiebacks = true;
    bool ConcentratedLoads = true;
    bool BoundaryConditions = true;
    bool Axes = true;
    bool LayerNames = false;
    bool LayerDepths = false;
    bool ShowDeformed = false;
    bool ShowUndeformed = false;
    double DeformationFactor = 1.0;
    // The quick scene drawn while the view is dragged: circles of
    // kDragCircleSegments, glyphs at every GlyphNodeStride-th node of a node
    // range and tieback repetition, on every GlyphPanelStride-th pair of
    // panels, the deformed wall bent at every WallNodeStride-th node.
    bool Quick = false;
    int GlyphNodeStride = 1;
    int GlyphPanelStride = 1;
    int WallNodeStride = 1;
};

// A text placed at a 3-D point.
struct SceneLabel {
    Vec3 at;
    QString text;
};

// One translucent solid of the soil group (a layer box, a water table, a
// water symbol), drawn in order of distance from the viewer.
struct SoilPiece {
    Mesh mesh;
    Vec3 centre;
};

// A frame's content in drawing order: the wall; loads and supports; soil
// layers and water, each piece separately so they can be drawn back to front.
struct Scene {
    Mesh wall;
    Mesh loads;
    std::vector<SoilPiece> soil;
    std::vector<SceneLabel> labels;  // in black
    Mesh SoilMesh() const;           // every soil piece in one mesh
    std::size_t PrimitiveCount() const;  // triangles and lines of the whole scene
};

// Colours, RGBA from 0 to 1.
namespace colours {
inline constexpr Rgba kPanel{0.75f, 0.75f, 0.75f, 1};
inline constexpr Rgba kPanelOutline{0.9f, 0.9f, 0, 1};
inline constexpr Rgba kCap{0.25f, 0.25f, 0.25f, 1};
inline constexpr Rgba kSupportOutline{1, 0.5f, 0, 1};
inline constexpr Rgba kUndeformedOutline{0.75f, 0.75f, 0, 1};
inline constexpr Rgba kSpring{0.5f, 0.5f, 0.5f, 1};
inline constexpr Rgba kTieback{0.5f, 0.75f, 0.75f, 1};
inline constexpr Rgba kStripSlab{0, 0, 1, 0.25f};
inline constexpr Rgba kWater{0, 0, 1, 0.75f};
inline constexpr Rgba kWaterSymbol{0, 0, 1, 0.5f};
inline constexpr Rgba kBlue{0, 0, 1, 1};
}  // namespace colours

// Glyph colour by kind number 1..6 (blue, green, red, magenta, cyan, yellow), alpha 1.
Rgba GlyphColour(int kind);
// Layer colour by 0-based layer index, alpha 1.
Rgba LayerColour(int index);
inline constexpr float kGlyphSolidAlpha = 0.6f;
inline constexpr float kLayerSolidAlpha = 0.5f;

// Y of panel i (0..19): +-W (i/2 + 0.5) alternately, so panels 0 and 1 meet at Y = 0.
std::vector<double> PanelCentres(double W);

// Above this many arrows the glyph circles are coarse (kCoarseCircleSegments).
inline constexpr std::size_t kDetailedArrowLimit = 1000;

Scene BuildScene(const SceneInput& in, const SceneOptions& options);

// Triangles and lines a software renderer draws well within a sixtieth of a
// second; a scene above it is drawn thinned while the view is dragged.
inline constexpr std::size_t kDragPrimitiveBudget = 16000;
// Glyph rows at most along a node range, and bends at most along the
// deformed wall, in the quick scene.
inline constexpr int kDragGlyphNodes = 20;
inline constexpr int kDragWallBricks = 20;

// Whether a scene is too heavy to redraw at every mouse move.
bool NeedsDragScene(const Scene& full);
// The quick scene drawn while the view is dragged: the same wall, soil and
// water, with coarse circles and the deformed wall bent at most
// kDragWallBricks times; glyph rows beyond kDragGlyphNodes thinned evenly;
// then glyphs on fewer panels and fewer rows until it keeps within
// kDragPrimitiveBudget (or only the middle pair of panels carries glyphs, at
// the first and last row of each range). DragSceneOptions gives the options
// it is built with.
SceneOptions DragSceneOptions(const SceneInput& in, const SceneOptions& options);
Scene BuildDragScene(const SceneInput& in, const SceneOptions& options);

}  // namespace torvex::view3d
