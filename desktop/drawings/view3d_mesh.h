// Coloured triangles and lines of the 3-D view, and the solids the scene is
// made of (boxes, arrows, curved arrows, pyramids). Pure geometry: the GL
// window turns a mesh into a display list.
#pragma once

#include <cmath>
#include <vector>

namespace torvex::view3d {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
    double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double length() const { return std::sqrt(dot(*this)); }
    Vec3 normalized() const {
        const double l = length();
        return l > 0 ? *this * (1 / l) : Vec3{};
    }
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Rgba&) const = default;
};

struct Vertex {
    float x, y, z;
    float r, g, b, a;
};

// Triangles with counter-clockwise front faces, split into opaque and
// translucent ones (drawn without writing depth), and line segments.
struct Mesh {
    // Segments of the circles of arrows and curved arrows made in this mesh.
    int circleSegments = 40;
    std::vector<Vertex> opaque;
    std::vector<Vertex> translucent;
    std::vector<Vertex> lines;

    void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Rgba& colour);
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Rgba& colour);  // a b c d counter-clockwise
    void doubleQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Rgba& colour);  // seen from both sides
    void line(const Vec3& a, const Vec3& b, const Rgba& colour);
    void append(const Mesh& other);
    bool empty() const { return opaque.empty() && translucent.empty() && lines.empty(); }
    std::size_t triangleCount() const { return (opaque.size() + translucent.size()) / 3; }
    // Triangles and line segments: what a frame costs the renderer.
    std::size_t primitiveCount() const { return triangleCount() + lines.size() / 2; }
};

// A box from an origin corner along three edge vectors (right-handed:
// u x v points along w), body then its twelve edges as outline.
void AddBox(Mesh& mesh, const Vec3& origin, const Vec3& u, const Vec3& v, const Vec3& w, const Rgba& body,
            const Rgba& outline);
// An axis-aligned box between two corners.
void AddAlignedBox(Mesh& mesh, const Vec3& lo, const Vec3& hi, const Rgba& body, const Rgba& outline);

// Arrow of size s along a unit direction: shaft 3 s / 4 long of radius
// shaft / 6, cone head shaft / 3 long of base radius 3 x shaft radius,
// circles of the mesh's circleSegments. A force arrow ends with its tip at the point; a
// displacement arrow starts with its tail there.
void AddArrow(Mesh& mesh, const Vec3& point, const Vec3& direction, double size, bool tailAtPoint, const Rgba& body,
              const Rgba& outline);
// Curved arrow of size s around an axis through the point: a 270-degree arc
// of a torus in the plane normal to the axis, with a cone head; the arrow
// turns counter-clockwise about the axis (right-hand rule).
void AddCurvedArrow(Mesh& mesh, const Vec3& point, const Vec3& axis, double size, const Rgba& body,
                    const Rgba& outline);
// A square pyramid with its apex at the point, pointing down, base side and
// height = size.
void AddDownPyramid(Mesh& mesh, const Vec3& apex, double size, const Rgba& body, const Rgba& outline);

inline constexpr int kCircleSegments = 40;
// Circles of scenes crowded with arrows: at the few pixels an arrow then
// covers they look the same, and the frame stays quick.
inline constexpr int kCoarseCircleSegments = 12;
// Circles of the quick scene drawn while the view is dragged.
inline constexpr int kDragCircleSegments = 8;

}  // namespace torvex::view3d
