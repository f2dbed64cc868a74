/*
 * Builds the 3-D scene's solids from coloured triangles and line segments collected in a Mesh.
 * Each solid helper works out corner or circle points in double precision and passes them to
 * Mesh::triangle, quad or line, which narrow them to float vertices; triangle files each one under
 * the opaque or translucent list by the colour's alpha. Round parts come from Frame, which gives
 * two unit vectors perpendicular to an axis, and Circle, which walks mesh.circleSegments points in
 * that plane. circleSegments must therefore be set before arrows are added.
 */
#include "drawings/view3d_mesh.h"

#include <algorithm>

namespace torvex::view3d {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each vertex carries its own colour, so one vertex list can hold triangles of many colours.
Vertex V(const Vec3& p, const Rgba& c) {
    return {float(p.x), float(p.y), float(p.z), c.r, c.g, c.b, c.a};
}

// Two unit vectors completing a unit axis to a right-handed frame.
void Frame(const Vec3& axis, Vec3& e1, Vec3& e2) {
    // The helper is z unless the axis lies within about 26 degrees of z; then it is x, so the
    // cross product never comes near zero. For axis (0,0,1): e1 = (0,-1,0) and e2 = (1,0,0), and
    // e1 x e2 gives the axis back. e2 is a unit vector only if the axis is one.
    const Vec3 helper = std::fabs(axis.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    e1 = helper.cross(axis).normalized();
    e2 = axis.cross(e1);
}

// A closed circle of points around a centre in the plane of e1, e2.
std::vector<Vec3> Circle(const Vec3& centre, const Vec3& e1, const Vec3& e2, double radius, int segments) {
    std::vector<Vec3> pts;
    pts.reserve(std::size_t(segments));
    for (int i = 0; i < segments; ++i) {
        // The first point sits at centre + radius e1. No point is repeated at the end; callers
        // close the ring with a modulo.
        const double a = 2 * kPi * i / segments;
        pts.push_back(centre + e1 * (radius * std::cos(a)) + e2 * (radius * std::sin(a)));
    }
    return pts;
}

void CircleOutline(Mesh& mesh, const std::vector<Vec3>& c, const Rgba& colour) {
    // The modulo joins the last point back to the first.
    for (std::size_t i = 0; i < c.size(); ++i) mesh.line(c[i], c[(i + 1) % c.size()], colour);
}

// Cone from a base circle to an apex, with its base disc; the axis points
// from the base to the apex.
void Cone(Mesh& mesh, const Vec3& base, const Vec3& axis, double length, double radius, const Rgba& body,
          const Rgba& outline) {
    Vec3 e1, e2;
    Frame(axis, e1, e2);
    const Vec3 apex = base + axis * length;
    const std::vector<Vec3> c = Circle(base, e1, e2, radius, mesh.circleSegments);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Vec3& p = c[i];
        const Vec3& q = c[(i + 1) % c.size()];
        // The disc triangle lists q and p in the opposite order to the side triangle, so the disc
        // faces away from the apex.
        mesh.triangle(p, q, apex, body);
        mesh.triangle(base, q, p, body);
    }
    CircleOutline(mesh, c, outline);
}

// Cylinder from a start point along a unit axis, closed at its start (its
// end is hidden under the arrow head).
void Cylinder(Mesh& mesh, const Vec3& start, const Vec3& axis, double length, double radius, const Rgba& body,
              const Rgba& outline) {
    Vec3 e1, e2;
    Frame(axis, e1, e2);
    const Vec3 end = start + axis * length;
    const std::vector<Vec3> a = Circle(start, e1, e2, radius, mesh.circleSegments);
    const std::vector<Vec3> b = Circle(end, e1, e2, radius, mesh.circleSegments);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t j = (i + 1) % a.size();
        // Side quads join matching points of the two rings. The start cap is wound like the cone's
        // disc, so it faces back along the axis.
        mesh.quad(a[i], a[j], b[j], b[i], body);
        mesh.triangle(start, a[j], a[i], body);
    }
    CircleOutline(mesh, a, outline);
}

}  // namespace

void Mesh::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Rgba& colour) {
    // Only an alpha of exactly 1 or more counts as opaque; 0.99 already goes to the translucent
    // list.
    std::vector<Vertex>& target = colour.a < 1 ? translucent : opaque;
    target.push_back(V(a, colour));
    target.push_back(V(b, colour));
    target.push_back(V(c, colour));
}

void Mesh::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Rgba& colour) {
    // Both triangles share the a–c diagonal and keep a b c d's winding.
    triangle(a, b, c, colour);
    triangle(a, c, d, colour);
}

void Mesh::doubleQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Rgba& colour) {
    // The second quad runs the other way round, so each face is front-facing from one side. This
    // costs four triangles.
    quad(a, b, c, d, colour);
    quad(a, d, c, b, colour);
}

void Mesh::line(const Vec3& a, const Vec3& b, const Rgba& colour) {
    // Lines are stored as vertex pairs; primitiveCount halves the list for that reason.
    lines.push_back(V(a, colour));
    lines.push_back(V(b, colour));
}

void Mesh::append(const Mesh& other) {
    // Only the vertex lists are joined; other's circleSegments is not taken over.
    opaque.insert(opaque.end(), other.opaque.begin(), other.opaque.end());
    translucent.insert(translucent.end(), other.translucent.begin(), other.translucent.end());
    lines.insert(lines.end(), other.lines.begin(), other.lines.end());
}

void AddBox(Mesh& mesh, const Vec3& o, const Vec3& u, const Vec3& v, const Vec3& w, const Rgba& body,
            const Rgba& outline) {
    // Corners 0–3 go round the base face from o, and 4–7 are the same corners moved by w. For a
    // unit cube along x, y, z, p[2] = (1,1,0) and p[6] = (1,1,1).
    const Vec3 p[8] = {o, o + u, o + u + v, o + v, o + w, o + u + w, o + u + v + w, o + v + w};
    // Faces counter-clockwise seen from outside (u x v along w).
    mesh.quad(p[0], p[3], p[2], p[1], body);  // -w
    mesh.quad(p[4], p[5], p[6], p[7], body);  // +w
    mesh.quad(p[0], p[1], p[5], p[4], body);  // -v
    mesh.quad(p[3], p[7], p[6], p[2], body);  // +v
    mesh.quad(p[0], p[4], p[7], p[3], body);  // -u
    mesh.quad(p[1], p[2], p[6], p[5], body);  // +u
    // Four base edges, four top edges, then the four edges that join them.
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : edges) mesh.line(p[e[0]], p[e[1]], outline);
}

void AddAlignedBox(Mesh& mesh, const Vec3& lo, const Vec3& hi, const Rgba& body, const Rgba& outline) {
    // Sorting the corners axis by axis makes every edge vector point along +x, +y or +z, which
    // keeps the box right-handed. For lo (2,0,5) and hi (0,3,1): origin (0,0,1), edges 2, 3 and 4.
    const Vec3 a{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::min(lo.z, hi.z)};
    const Vec3 b{std::max(lo.x, hi.x), std::max(lo.y, hi.y), std::max(lo.z, hi.z)};
    AddBox(mesh, a, {b.x - a.x, 0, 0}, {0, b.y - a.y, 0}, {0, 0, b.z - a.z}, body, outline);
}

void AddArrow(Mesh& mesh, const Vec3& point, const Vec3& direction, double size, bool tailAtPoint, const Rgba& body,
              const Rgba& outline) {
    const Vec3 axis = direction.normalized();
    // A zero direction normalises to the zero vector. The !(size > 0) test also rejects NaN.
    if (axis.length() == 0 || !(size > 0)) return;
    // For size 4: shaft 3, radius 0.5, head 1, head radius 1.5. Shaft plus head is 3s/4 + s/4 = s,
    // so a tip-at-point arrow begins 4 back from the point.
    const double shaft = 3 * size / 4;
    const double radius = shaft / 6;
    const double head = shaft / 3;
    const Vec3 tail = tailAtPoint ? point : point - axis * (shaft + head);
    Cylinder(mesh, tail, axis, shaft, radius, body, outline);
    Cone(mesh, tail + axis * shaft, axis, head, 3 * radius, body, outline);
}

void AddCurvedArrow(Mesh& mesh, const Vec3& point, const Vec3& axis, double size, const Rgba& body,
                    const Rgba& outline) {
    const Vec3 n = axis.normalized();
    if (n.length() == 0 || !(size > 0)) return;
    Vec3 e1, e2;
    Frame(n, e1, e2);
    // For size 6: arc radius 1, tube radius 0.1, head 0.6 long with base radius 0.3.
    const double R = size / 6;     // arc radius
    const double tube = R / 10;    // tube radius
    // Over 270 degrees; never so few that the arc reads as a hook.
    const int arcSegments = std::max(12, mesh.circleSegments * 3 / 5);
    const int tubeSides = std::max(4, mesh.circleSegments / 5);
    const double sweep = 1.5 * kPi;
    const auto centreAt = [&](double a) { return point + e1 * (R * std::cos(a)) + e2 * (R * std::sin(a)); };
    std::vector<std::vector<Vec3>> rings;
    // The loop is inclusive, giving arcSegments + 1 rings. Each ring lies in the plane of the
    // radial direction and the axis.
    for (int i = 0; i <= arcSegments; ++i) {
        const double a = sweep * i / arcSegments;
        const Vec3 c = centreAt(a);
        const Vec3 radial = (c - point).normalized();
        std::vector<Vec3> ring;
        for (int k = 0; k < tubeSides; ++k) {
            const double b = 2 * kPi * k / tubeSides;
            ring.push_back(c + radial * (tube * std::cos(b)) + n * (tube * std::sin(b)));
        }
        rings.push_back(ring);
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        for (std::size_t k = 0; k < std::size_t(tubeSides); ++k) {
            const std::size_t j = (k + 1) % std::size_t(tubeSides);
            // Quads join neighbouring rings, and j wraps the last side back to side 0.
            mesh.quad(rings[i][k], rings[i + 1][k], rings[i + 1][j], rings[i][j], body);
        }
    // The outline follows the arc's centre line, not the tube surface.
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) mesh.line(centreAt(sweep * i / arcSegments), centreAt(sweep * (i + 1) / arcSegments), outline);
    // Head at the end of the arc, along the direction of turning.
    const Vec3 end = centreAt(sweep);
    // This is the derivative of centreAt at the end of the sweep. At 270 degrees it reduces to e1,
    // taken at the point − R e2.
    const Vec3 tangent = (e1 * -std::sin(sweep) + e2 * std::cos(sweep)).normalized();
    Cone(mesh, end, tangent, R * 0.6, tube * 3, body, outline);
}

void AddDownPyramid(Mesh& mesh, const Vec3& apex, double size, const Rgba& body, const Rgba& outline) {
    // For size 2: s = 1, and the base is a 2 x 2 square 2 above the apex.
    const double s = size / 2;
    const Vec3 top = apex + Vec3{0, 0, size};
    const Vec3 b[4] = {top + Vec3{-s, -s, 0}, top + Vec3{s, -s, 0}, top + Vec3{s, s, 0}, top + Vec3{-s, s, 0}};
    // The corners run (−,−), (+,−), (+,+), (−,+), counter-clockwise seen from +z.
    mesh.quad(b[0], b[1], b[2], b[3], body);  // top face, facing up
    for (int i = 0; i < 4; ++i) {
        // b[i+1] comes before b[i] so each side faces outward, away from the pyramid's axis.
        mesh.triangle(b[(i + 1) % 4], b[i], apex, body);
        mesh.line(b[i], b[(i + 1) % 4], outline);
        mesh.line(b[i], apex, outline);
    }
}

}  // namespace torvex::view3d
