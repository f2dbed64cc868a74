// The 3-D view's camera: rotation angles, zoom, fit scale and translation,
// the orthographic projection in pixels, and what each mouse mode does with
// a drag. Pure arithmetic, so the mouse rules can be tested without a window.
#pragma once

#include <array>

#include "drawings/view3d_mesh.h"
#include "drawings/view3d_model.h"

namespace torvex::view3d {

enum class MouseMode { Pan = 1, Zoom = 2, Rotate = 3, ZoomWindow = 4 };

inline constexpr double kZoomInFactor = 1.4142;
inline constexpr double kZoomOutFactor = 0.70711356;  // 1 / 1.4142
// A zoom factor never falls below this, so a long drag cannot turn the scene inside out.
inline constexpr double kMinimumZoom = 1e-3;

// Column-major 4 x 4 matrix, as OpenGL reads it.
using Matrix4 = std::array<double, 16>;

struct Camera {
    double AngleX = 0, AngleY = 0, AngleZ = 0;  // degrees
    double Zoom = 1;
    double FitScale = 1;  // pixels per display length at zoom 1
    Vec3 Translation;     // display length
    Vec3 SceneCentre;     // the translation starts at its negation

    void Restart();
    void ZoomBy(double factor);
    // Fit scale from the client size in logical pixels.
    void Fit(const Extents& e, int width, int height);
    double Scale() const { return FitScale * Zoom; }

    // The rotation R = Rx Ry Rz of the model-view, and its inverse applied to a vector.
    Vec3 Rotate(const Vec3& v) const;
    Vec3 RotateBack(const Vec3& v) const;
    // Model-view: rotation, scale, then translation by half the depth
    // extent upwards and by the view translation.
    Matrix4 ModelView(const Extents& e) const;
    // A scene point in window pixels (x right, y down) for a client of w x h.
    Vec3 ToWindow(const Extents& e, const Vec3& p, int w, int h) const;
};

// Orthographic depth half-range in pixels for a client of w x h.
double DepthRange(const Extents& e, int width, int height);

// A drag from the button-down state: dx right, dy down, in logical pixels.
struct Drag {
    Camera start;
    double dx = 0, dy = 0;
    bool shift = false;  // follow only the larger component (pan and rotate)
    int width = 1, height = 1;
};
Camera Panned(const Drag& d);
Camera Zoomed(const Drag& d);
Camera Rotated(const Drag& d);
// Zoom window from the button-down point to the release point; unchanged for a
// rectangle of zero width or height.
Camera ZoomedToWindow(const Drag& d, double x0, double y0);

}  // namespace torvex::view3d
