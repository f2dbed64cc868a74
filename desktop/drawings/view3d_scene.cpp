#include "drawings/view3d_scene.h"

#include <algorithm>
#include <cmath>

namespace torvex::view3d {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Glyph colour numbers.
constexpr int kBlueGlyph = 1;
constexpr int kGreenGlyph = 2;
constexpr int kRedGlyph = 3;

const Vec3 kAlongX{1, 0, 0};
const Vec3 kAlongY{0, 1, 0};
const Vec3 kUp{0, 0, 1};

struct Builder {
    const SceneInput& in;
    const SceneOptions& opt;
    WallMeasures m;
    Extents e;
    std::vector<double> panels;
    std::vector<double> glyphPanels;  // the panels that carry glyphs
    double halfLength;  // of the scene along Y: 10 W
    Scene scene;

    Builder(const SceneInput& input, const SceneOptions& options)
        : in(input), opt(options), m(Measures(input)), e(ComputeExtents(input)), panels(PanelCentres(m.W)),
          halfLength(0.5 * kPanels * m.W) {
        const int pairStride = std::max(1, opt.GlyphPanelStride);
        for (std::size_t i = 0; i < panels.size(); ++i)
            if (int(i / 2) % pairStride == 0) glyphPanels.push_back(panels[i]);
    }

    // Every stride-th entry of a node list, the last one always kept so a
    // thinned range still shows where it ends.
    static std::vector<NodeValue> Thinned(std::vector<NodeValue> nodes, int stride) {
        if (stride <= 1 || nodes.size() < 2) return nodes;
        std::vector<NodeValue> kept;
        for (std::size_t i = 0; i < nodes.size(); i += std::size_t(stride)) kept.push_back(nodes[i]);
        if (kept.back().Node != nodes.back().Node) kept.push_back(nodes.back());
        return kept;
    }

    static Rgba Body(int colourNumber) { return GlyphColour(colourNumber).withAlpha(kGlyphSolidAlpha); }

    // A force arrow along an axis, turned round for a negative value; tip at
    // the point. Nothing for a zero value.
    void ForceArrow(Mesh& mesh, const Vec3& at, const Vec3& axis, double value, double size, int colour) {
        if (value == 0 || !std::isfinite(value)) return;
        AddArrow(mesh, at, value > 0 ? axis : axis * -1, size, false, Body(colour), GlyphColour(colour));
    }

    // A lateral force arrow ends on the wall face it pushes against.
    Vec3 FaceFacing(double value, double y, double z) const { return {value > 0 ? -m.t / 2 : m.t / 2, y, z}; }

    void Wall() {
        Mesh& w = scene.wall;
        const bool deformed = opt.ShowDeformed && in.Deflection.size() > std::size_t(std::max(in.Increments, 0));
        for (double y : panels) {
            const double y0 = y - m.W / 2;
            if (!deformed) {
                AddAlignedBox(w, {-m.t / 2, y0, -m.L}, {m.t / 2, y0 + m.W, 0}, colours::kPanel, colours::kPanelOutline);
                Cap(0, y0);
                continue;
            }
            if (opt.ShowUndeformed) {
                Mesh outline;
                AddAlignedBox(outline, {-m.t / 2, y0, -m.L}, {m.t / 2, y0 + m.W, 0}, colours::kPanel,
                              colours::kUndeformedOutline);
                w.lines.insert(w.lines.end(), outline.lines.begin(), outline.lines.end());
            }
            DeformedPanel(y0);
            Cap(in.Deflection[0] * opt.DeformationFactor, y0);
        }
    }

    // A chain of bricks, brick k joining the deflected nodes k-1 and k, t
    // thick across the local wall direction. The faces between neighbouring
    // bricks are hidden, so only the chain's four sides and its two ends are made.
    void DeformedPanel(double y0) {
        Mesh& w = scene.wall;
        const Vec3 across = kAlongY * m.W;
        std::vector<Vec3> pts;
        const int stride = std::max(1, opt.WallNodeStride);
        for (int k = 0; k <= in.Increments; k = k < in.Increments && k + stride > in.Increments ? in.Increments : k + stride)
            pts.push_back({in.Deflection[std::size_t(k)] * opt.DeformationFactor, y0, -k * m.h});
        // Half-thickness offsets at each node: the mean of the neighbouring bricks' normals.
        std::vector<Vec3> off(pts.size());
        for (std::size_t k = 0; k < pts.size(); ++k) {
            Vec3 n;
            if (k > 0) n = n + (pts[k] - pts[k - 1]).cross(kAlongY).normalized();
            if (k + 1 < pts.size()) n = n + (pts[k + 1] - pts[k]).cross(kAlongY).normalized();
            off[k] = n.normalized() * (m.t / 2);
        }
        for (std::size_t k = 1; k < pts.size(); ++k) {
            const Vec3 a0 = pts[k - 1] - off[k - 1], a1 = pts[k - 1] + off[k - 1];  // back, front at the upper node
            const Vec3 b0 = pts[k] - off[k], b1 = pts[k] + off[k];
            w.quad(a0, a0 + across, b0 + across, b0, colours::kPanel);        // back face
            w.quad(a1, b1, b1 + across, a1 + across, colours::kPanel);        // front face
            // Sides only at the ends of the row of panels: between two
            // panels they are hidden inside the wall.
            if (y0 <= -halfLength + 1e-9 * halfLength) w.quad(a0, b0, b1, a1, colours::kPanel);  // side at y0
            if (y0 + m.W >= halfLength - 1e-9 * halfLength)
                w.quad(a0 + across, a1 + across, b1 + across, b0 + across, colours::kPanel);  // side at y0 + W
            // The panel's long edges only: edges at every node would cover
            // the bent panel in a mesh of lines.
            for (const Vec3& e : {a0, a1, a0 + across, a1 + across})
                w.line(e, e + (e == a0 || e == a0 + across ? b0 - a0 : b1 - a1), colours::kPanelOutline);
        }
        w.line(pts.back() - off.back(), pts.back() + off.back(), colours::kPanelOutline);
        w.line(pts.back() - off.back() + across, pts.back() + off.back() + across, colours::kPanelOutline);
        w.line(pts.back() - off.back(), pts.back() - off.back() + across, colours::kPanelOutline);
        w.line(pts.back() + off.back(), pts.back() + off.back() + across, colours::kPanelOutline);
        const Vec3 t0 = pts.front() - off.front(), t1 = pts.front() + off.front();
        const Vec3 e0 = pts.back() - off.back(), e1 = pts.back() + off.back();
        w.quad(t0, t1, t1 + across, t0 + across, colours::kPanel);  // top end
        w.quad(e0, e0 + across, e1 + across, e1, colours::kPanel);  // tip end
        w.line(t0, t1, colours::kPanelOutline);
        w.line(t0 + across, t1 + across, colours::kPanelOutline);
        w.line(t0, t0 + across, colours::kPanelOutline);
        w.line(t1, t1 + across, colours::kPanelOutline);
    }

    // The capping beam on top of a panel: twice the wall thickness wide, as
    // high as the wall is thick.
    void Cap(double x, double y0) {
        AddAlignedBox(scene.wall, {x - m.t, y0, 0}, {x + m.t, y0 + m.W, m.t}, colours::kCap, colours::kSupportOutline);
    }

    void Springs() {
        if (!opt.Springs || !in.ApplySprings) return;
        for (const NodeValue& nv : Thinned(NodeRangeNodes(in.Springs, in.Increments), opt.GlyphNodeStride)) {
            const double z = -nv.Node * m.h;
            for (double y : glyphPanels)
                AddAlignedBox(scene.loads, {-e.d / 2, y - m.t / 2, z - m.h / 4}, {0, y + m.t / 2, z + m.h / 4},
                              colours::kSpring, colours::kSupportOutline);
        }
    }

    void Loads() {
        if (!opt.ConcentratedLoads || !in.ApplyConcentratedLoads) return;
        const double s = 4.0 / 3.0 * m.W;
        for (const NodeValue& nv : Thinned(NodeRangeNodes(in.Loads, in.Increments), opt.GlyphNodeStride)) {
            const double z = -nv.Node * m.h;
            const double lateral = nv.Values[0], moment = nv.Values[1], axial = -nv.Values[2];
            for (double y : glyphPanels) {
                ForceArrow(scene.loads, FaceFacing(lateral, y, z), kAlongX, lateral, s, kRedGlyph);
                if (moment != 0 && std::isfinite(moment))
                    AddCurvedArrow(scene.loads, {0, y, z}, moment > 0 ? kAlongY : kAlongY * -1, 3 * s,
                                   Body(kGreenGlyph), GlyphColour(kGreenGlyph));
                ForceArrow(scene.loads, {0, y, z}, kUp, axial, s, kBlueGlyph);
            }
        }
    }

    void BoundaryConditions() {
        if (!opt.BoundaryConditions || !in.ApplyRestraints) return;
        for (const Restraint& r : in.Restraints) {
            if (r.Node < 0 || r.Node > in.Increments) continue;
            const double z = -r.Node * m.h;
            for (double y : glyphPanels) {
                if (!r.Slope) {
                    DeflectionMark(r.Deflection, y, z);
                } else if (r.SlopeValue != 0 && std::isfinite(r.SlopeValue)) {
                    AddCurvedArrow(scene.loads, {0, y, z}, r.SlopeValue > 0 ? kAlongY : kAlongY * -1, 2 * m.W,
                                   Body(kGreenGlyph), GlyphColour(kGreenGlyph));
                } else {
                    // A node held against turning: a flat green collar round the wall.
                    AddAlignedBox(scene.loads, {-1.5 * m.t, y - m.W / 2, z - m.h / 8},
                                  {1.5 * m.t, y + m.W / 2, z + m.h / 8}, Body(kGreenGlyph), GlyphColour(kGreenGlyph));
                }
            }
        }
    }

    // A displacement arrow starting at the wall face it moves; a node held
    // in place (deflection 0) gets a red prop on the excavation side.
    void DeflectionMark(double deflection, double y, double z) {
        const double size = 2.0 / 3.0 * m.W;
        if (deflection != 0 && std::isfinite(deflection)) {
            const Vec3 tail{deflection > 0 ? m.t / 2 : -m.t / 2, y, z};
            AddArrow(scene.loads, tail, deflection > 0 ? kAlongX : kAlongX * -1, size, true, Body(kRedGlyph),
                     GlyphColour(kRedGlyph));
            return;
        }
        const double half = size / 8;
        AddAlignedBox(scene.loads, {m.t / 2, y - half, z - half}, {m.t / 2 + size, y + half, z + half}, Body(kRedGlyph),
                      GlyphColour(kRedGlyph));
    }

    void Tiebacks() {
        if (!opt.Tiebacks || !in.ApplyTiebacks || in.Tiebacks.empty()) return;
        for (const Tieback& tb : in.Tiebacks) {
            const int perSide = TiebackCountPerSide(m.W, tb.Spacing);
            std::vector<double> ys;
            for (int k = 0; k < perSide; k += std::max(1, opt.GlyphNodeStride)) {
                ys.push_back(tb.Spacing * (k + 0.5));
                ys.push_back(-tb.Spacing * (k + 0.5));
            }
            if (ys.empty()) ys.push_back(0);
            for (double y : ys) Rod(tb, y);
        }
    }

    void Rod(const Tieback& tb, double y) {
        const double a = tb.Section > 0 ? tb.Section : 0.02 * m.W;
        const double angle = tb.AngleDeg * kPi / 180;
        const Vec3 dir{-std::cos(angle), 0, -std::sin(angle)};
        const Vec3 side = dir.cross(kAlongY).normalized();  // completes (dir, Y, side) right-handed
        const Vec3 start{-m.t / 2, y, -tb.Depth};
        if (!(tb.Length > 0)) return;
        const auto bar = [&](const Vec3& from, double length, double section) {
            AddBox(scene.loads, from - kAlongY * (section / 2) - side * (section / 2), dir * length, kAlongY * section,
                   side * section, colours::kTieback, colours::kSupportOutline);
        };
        bar(start, tb.Length, a);
        bar(start + dir * tb.Length, tb.Length / 8, 4 * a);  // the anchor at the far end
    }

    void Surcharges() {
        if (!opt.Surcharge || !in.ApplySurcharges) return;
        for (const Surcharge& s : in.Surcharges) {
            const double value = -s.Magnitude;  // a load on the ground points down
            if (s.Type == 1) {
                for (double y : glyphPanels) ForceArrow(scene.loads, {-s.Distance, y, 0}, kUp, value, 4.0 / 3.0 * m.W, kRedGlyph);
            } else if (s.Type == 2) {
                for (double y : glyphPanels) ForceArrow(scene.loads, {-s.Distance, y, 0}, kUp, value, m.W, kGreenGlyph);
                if (value != 0) {
                    const double tailZ = value < 0 ? m.W : -m.W;
                    scene.loads.line({-s.Distance, -halfLength, tailZ}, {-s.Distance, halfLength, tailZ},
                                     GlyphColour(kGreenGlyph));
                }
            } else if (s.Type == 3) {
                const double x1 = -(s.Distance - s.Width / 2), x2 = -(s.Distance + s.Width / 2);
                for (double y : glyphPanels)
                    for (double x : {x1, x2}) ForceArrow(scene.loads, {x, y, 0}, kUp, value, m.W, kBlueGlyph);
                if (value != 0 && s.Width > 0)
                    AddAlignedBox(scene.loads, {x2, -halfLength, 0}, {x1, halfLength, value < 0 ? m.W : -m.W},
                                  colours::kStripSlab, colours::kBlue);
            }
        }
    }

    void SoilLayers() {
        if (!opt.SoilLayers || !in.GeneratePy) return;
        double top = 0;
        for (std::size_t i = 0; i < in.Layers.size(); ++i) {
            const double bottom = in.Layers[i].Bottom;
            if (bottom > top) {
                const Rgba c = LayerColour(int(i));
                Box(-e.d, -m.t / 2, -bottom, -top, c);
                if (bottom > in.FreeHeight) Box(m.t / 2, e.d, -bottom, -std::max(top, in.FreeHeight), c);
                if (opt.LayerDepths)
                    scene.labels.push_back({{-e.d, -halfLength, -bottom}, QString::number(bottom, 'g', 6)});
                if (opt.LayerNames)
                    scene.labels.push_back({{-e.d, -halfLength, -(top + bottom) / 2}, in.Layers[i].Name});
            }
            top = std::max(top, bottom);
        }
    }

    void Water() {
        if (!opt.WaterLevel || !in.GeneratePy) return;
        WaterTable(-m.t / 2, -e.d, in.WaterDepthBackfill);
        WaterTable(m.t / 2, e.d, in.WaterDepthExcavation);
    }

    // A layer box over the scene length, from x1 to x2 and z1 to z2.
    void Box(double x1, double x2, double z1, double z2, const Rgba& c) {
        SoilPiece piece;
        AddAlignedBox(piece.mesh, {x1, -halfLength, z1}, {x2, halfLength, z2}, c.withAlpha(kLayerSolidAlpha), c);
        piece.centre = {(x1 + x2) / 2, 0, (z1 + z2) / 2};
        scene.soil.push_back(std::move(piece));
    }

    // A water table below the wall and every layer (a depth given only to
    // say "no water") would float under the model: it is left out.
    void WaterTable(double x1, double x2, double depth) {
        if (!std::isfinite(depth) || depth > e.D) return;
        const double z = -depth;
        const Vec3 a{x1, -halfLength, z}, b{x2, -halfLength, z}, c{x2, halfLength, z}, d{x1, halfLength, z};
        SoilPiece plane;
        plane.mesh.doubleQuad(a, b, c, d, colours::kWater);
        plane.mesh.line(a, b, colours::kBlue);
        plane.mesh.line(b, c, colours::kBlue);
        plane.mesh.line(c, d, colours::kBlue);
        plane.mesh.line(d, a, colours::kBlue);
        plane.centre = {(x1 + x2) / 2, 0, z};
        scene.soil.push_back(std::move(plane));
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                const Vec3 apex{x1 + (x2 - x1) * (i + 0.5) / 5, -halfLength + 2 * halfLength * (j + 0.5) / 5, z};
                SoilPiece symbol;
                AddDownPyramid(symbol.mesh, apex, 4 * m.h, colours::kWaterSymbol, colours::kBlue);
                symbol.centre = apex + Vec3{0, 0, 2 * m.h};
                scene.soil.push_back(std::move(symbol));
            }
    }
};

}  // namespace

Rgba GlyphColour(int kind) {
    static const Rgba kinds[6] = {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}};
    return kinds[std::clamp(kind, 1, 6) - 1];
}

Rgba LayerColour(int index) {
    static const Rgba layers[10] = {{0.8f, 0.55f, 0, 1},  {0.55f, 0.4f, 0.2f, 1},   {0.4f, 0.4f, 0.2f, 1},
                                    {0.4f, 0.4f, 0.55f, 1}, {0, 0.5f, 0.5f, 1},     {0.2f, 0.2f, 0.55f, 1},
                                    {0.8f, 0, 0.8f, 1},   {0.4f, 0.4f, 0.55f, 1},   {0.15f, 0.15f, 0.45f, 1},
                                    {0.65f, 0.4f, 0.2f, 1}};
    return layers[((index % 10) + 10) % 10];
}

std::vector<double> PanelCentres(double W) {
    std::vector<double> ys;
    for (int i = 0; i < kPanels / 2; ++i) {
        ys.push_back(W * (i + 0.5));
        ys.push_back(-W * (i + 0.5));
    }
    return ys;
}

Mesh Scene::SoilMesh() const {
    Mesh all;
    for (const SoilPiece& p : soil) all.append(p.mesh);
    return all;
}

// Arrow-like glyphs the scene will hold, all panels counted.
std::size_t ArrowCount(const SceneInput& in, const SceneOptions& opt) {
    std::size_t perPanel = 0;
    if (opt.ConcentratedLoads && in.ApplyConcentratedLoads) perPanel += 3 * NodeRangeNodes(in.Loads, in.Increments).size();
    if (opt.BoundaryConditions && in.ApplyRestraints) perPanel += in.Restraints.size();
    if (opt.Surcharge && in.ApplySurcharges) perPanel += 2 * in.Surcharges.size();
    return perPanel * kPanels;
}

std::size_t Scene::PrimitiveCount() const {
    std::size_t n = wall.primitiveCount() + loads.primitiveCount();
    for (const SoilPiece& p : soil) n += p.mesh.primitiveCount();
    return n;
}

Scene BuildScene(const SceneInput& in, const SceneOptions& options) {
    Builder b(in, options);
    if (in.Increments <= 0 || !(in.IncrementLength > 0)) return {};
    if (ArrowCount(in, options) > kDetailedArrowLimit) b.scene.loads.circleSegments = kCoarseCircleSegments;
    if (options.Quick) b.scene.loads.circleSegments = kDragCircleSegments;
    if (options.Wall) b.Wall();
    b.Springs();
    b.Loads();
    b.BoundaryConditions();
    b.Tiebacks();
    b.Surcharges();
    b.SoilLayers();
    b.Water();
    return std::move(b.scene);
}

bool NeedsDragScene(const Scene& full) { return full.PrimitiveCount() > kDragPrimitiveBudget; }

SceneOptions DragSceneOptions(const SceneInput& in, const SceneOptions& options) {
    const auto strideFor = [](std::size_t count, int most) { return std::max(1, int((count + most - 1) / most)); };
    SceneOptions quick = options;
    quick.Quick = true;
    std::size_t glyphRows = std::max(NodeRangeNodes(in.Springs, in.Increments).size(),
                                     NodeRangeNodes(in.Loads, in.Increments).size());
    const double W = Measures(in).W;
    for (const Tieback& tb : in.Tiebacks)
        glyphRows = std::max(glyphRows, std::size_t(std::max(0, TiebackCountPerSide(W, tb.Spacing))));
    quick.GlyphNodeStride = strideFor(glyphRows, kDragGlyphNodes);
    quick.WallNodeStride = strideFor(std::size_t(std::max(in.Increments, 0)), kDragWallBricks);
    quick.GlyphPanelStride = 1;
    // Fewer panels with glyphs, then fewer glyph rows, until the frame is
    // light enough; the middle pair of panels and the first and last row of
    // each range always keep theirs.
    while (BuildScene(in, quick).PrimitiveCount() > kDragPrimitiveBudget) {
        if (quick.GlyphPanelStride < kPanels / 2) quick.GlyphPanelStride = std::min(2 * quick.GlyphPanelStride, kPanels / 2);
        else if (std::size_t(quick.GlyphNodeStride) < glyphRows) quick.GlyphNodeStride *= 2;
        else break;
    }
    return quick;
}

Scene BuildDragScene(const SceneInput& in, const SceneOptions& options) {
    return BuildScene(in, DragSceneOptions(in, options));
}

}  // namespace torvex::view3d
