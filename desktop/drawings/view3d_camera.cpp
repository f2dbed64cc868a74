#include "drawings/view3d_camera.h"

#include <algorithm>
#include <cmath>

namespace torvex::view3d {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

Vec3 RotX(const Vec3& v, double deg) {
    const double c = std::cos(deg * kDegree), s = std::sin(deg * kDegree);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
Vec3 RotY(const Vec3& v, double deg) {
    const double c = std::cos(deg * kDegree), s = std::sin(deg * kDegree);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
Vec3 RotZ(const Vec3& v, double deg) {
    const double c = std::cos(deg * kDegree), s = std::sin(deg * kDegree);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

// The smaller of the two components of a drag is dropped with Shift.
void Constrain(const Drag& d, double& dx, double& dy) {
    dx = d.dx;
    dy = d.dy;
    if (!d.shift) return;
    if (std::fabs(dx) >= std::fabs(dy)) dy = 0;
    else dx = 0;
}

}  // namespace

void Camera::Restart() {
    AngleX = AngleY = AngleZ = 0;
    Zoom = 1;
    Translation = SceneCentre * -1;
}

void Camera::ZoomBy(double factor) { Zoom = std::max(kMinimumZoom, Zoom * factor); }

void Camera::Fit(const Extents& e, int width, int height) {
    const double sx = e.XSize > 0 ? (width - 50) / e.XSize : 1;
    const double sy = e.DepthSize > 0 ? (height - 50) / e.DepthSize : 1;
    FitScale = std::min(sx, sy);
    if (!(FitScale > 0)) FitScale = 1e-6;  // a window smaller than its margins
}

// OpenGL applies glRotate(x), glRotate(y), glRotate(z) as Rx Ry Rz v.
Vec3 Camera::Rotate(const Vec3& v) const { return RotX(RotY(RotZ(v, AngleZ), AngleY), AngleX); }
Vec3 Camera::RotateBack(const Vec3& v) const { return RotZ(RotY(RotX(v, -AngleX), -AngleY), -AngleZ); }

Matrix4 Camera::ModelView(const Extents& e) const {
    // Columns: the images of the unit vectors, then of the origin.
    const double s = Scale();
    const Vec3 shift = Vec3{0, 0, e.D / 2} + Translation;
    const Vec3 cx = Rotate({s, 0, 0}), cy = Rotate({0, s, 0}), cz = Rotate({0, 0, s});
    const Vec3 o = Rotate(shift * s);
    return {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, o.x, o.y, o.z, 1};
}

Vec3 Camera::ToWindow(const Extents& e, const Vec3& p, int w, int h) const {
    const Vec3 eye = Rotate((p + Vec3{0, 0, e.D / 2} + Translation) * Scale());
    return {w / 2.0 + eye.x, h / 2.0 - eye.y, eye.z};
}

double DepthRange(const Extents& e, int width, int height) {
    const double across = std::min(e.XSize, e.YSize);
    const double ratio = across > 0 ? e.DepthSize / across : 1;
    return ratio * (std::min(width, height) / 2.0) * 640;
}

Camera Panned(const Drag& d) {
    double dx, dy;
    Constrain(d, dx, dy);
    Camera c = d.start;
    // Right and up positive, turned back into the scene and scaled to scene
    // lengths, so the scene follows the mouse.
    c.Translation = d.start.Translation + d.start.RotateBack({dx, -dy, 0}) * (1 / d.start.Scale());
    return c;
}

Camera Zoomed(const Drag& d) {
    Camera c = d.start;
    c.Zoom = std::max(kMinimumZoom, d.start.Zoom * (1 - d.dy / std::max(1, d.height)));
    return c;
}

Camera Rotated(const Drag& d) {
    double dx, dy;
    Constrain(d, dx, dy);
    Camera c = d.start;
    // A drag across the full client height turns by 90 degrees.
    const Vec3 screen{dy * 180 / 2 / std::max(1, d.height), dx * 180 / 2 / std::max(1, d.width), 0};
    Vec3 turn = d.start.RotateBack(screen);
    const double len = turn.length();
    if (len > 0) turn = turn * (screen.length() / len);
    c.AngleX = d.start.AngleX + turn.x;
    c.AngleY = d.start.AngleY + turn.y;
    c.AngleZ = d.start.AngleZ + turn.z;
    return c;
}

Camera ZoomedToWindow(const Drag& d, double x0, double y0) {
    const double rw = std::fabs(d.dx), rh = std::fabs(d.dy);
    if (rw == 0 || rh == 0) return d.start;
    Camera c = d.start;
    // Bring the rectangle's centre to the middle of the window.
    const double cx = x0 + d.dx / 2 - d.width / 2.0;
    const double cy = y0 + d.dy / 2 - d.height / 2.0;
    c.Translation = d.start.Translation - d.start.RotateBack({cx, -cy, 0}) * (1 / d.start.Scale());
    c.Zoom = d.start.Zoom * std::min(d.height / rh, d.width / rw);
    return c;
}

}  // namespace torvex::view3d
