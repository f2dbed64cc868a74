// TglWindow: a control that owns one OpenGL rendering context (compatibility
// profile, fixed-function calls) and calls its owner back to draw a frame.
// It wraps the few calls the 3-D view needs: state switches, matrices,
// display lists, primitives, and text placed at 3-D points (drawn with the
// toolkit's painter over the frame).
#pragma once

#include <QColor>
#include <QOpenGLWidget>
#include <QString>
#include <QVector>
#include <functional>
#include <stdexcept>

#include "drawings/view3d_mesh.h"

class QOpenGLFunctions_1_1;

namespace torvex {

inline constexpr const char kChoosePixelFormatFailed[] = "ChoosePixelFormat failed";
inline constexpr const char kSetPixelFormatFailed[] = "SetPixelFormat failed";
inline constexpr const char kBetweenBeginAndEnd[] = "operation cannot be performed between glBegin and glEnd";

// An OpenGL failure with its message.
class EOpenGLError : public std::runtime_error {
public:
    explicit EOpenGLError(const char* message) : std::runtime_error(message) {}
};

// Whether a GL window can be made here: never on the offscreen or minimal
// platforms (they cannot host one), otherwise only when a compatibility
// context with the fixed-function calls can be created and made current.
struct OpenGLSupport {
    bool Usable = false;
    QString Message;  // why not, for the user
};
OpenGLSupport ProbeOpenGL();

struct Tgl3Vector {
    double X = 0, Y = 0, Z = 0;
};

enum class ShadeModel { Smooth, Flat };

class TglWindow : public QOpenGLWidget {
    Q_OBJECT

public:
    explicit TglWindow(QWidget* parent = nullptr);
    ~TglWindow() override;

    // The surface format asked for: compatibility profile, RGBA with 24 colour
    // and 24 depth bits, double-buffered.
    static QSurfaceFormat Format();

    // Published properties.
    QColor BackgroundColor() const { return background_; }
    void SetBackgroundColor(const QColor& c);
    bool Blending() const { return blending_; }
    void SetBlending(bool on);
    bool PolygonFiltering() const { return polygonFiltering_; }
    void SetPolygonFiltering(bool on);
    bool DepthTesting() const { return depthTesting_; }
    void SetDepthTesting(bool on);
    bool Fog() const { return fog_; }
    void SetFog(bool on);
    bool Lighting() const { return lighting_; }
    void SetLighting(bool on);
    Tgl3Vector EyePosition{0, 0, 1}, UpVector{0, 1, 0}, ViewPosition;  // stored, not applied
    double FOV = 45;                                                   // stored, not applied
    ::torvex::ShadeModel Shade() const { return shade_; }
    void SetShadeModel(::torvex::ShadeModel model);

    // Events. OnPaint draws a frame with the context current; OnCreate runs
    // once the context exists.
    std::function<void()> OnPaint;
    std::function<void()> OnCreate;
    std::function<void(QMouseEvent*)> OnMouseDown, OnMouseUp, OnMouseMove;
    std::function<void()> OnClick;

    // Setup handling: the owner sets its context up on the first paint and
    // whenever the flag was cleared.
    bool TestAndSetSetup();
    void ClearSetup() { setupDone_ = false; }
    void RequestRedraw();
    bool TestAndClearRedraw();
    bool Painting() const { return painting_; }
    // Frames drawn since the window was made: Qt may merge or skip update
    // requests, so a caller that must know a frame was drawn counts them.
    quint64 FramesPainted() const { return frames_; }

    // Thin operations (the context must be current, as it is in OnPaint).
    QOpenGLFunctions_1_1* Gl() const { return gl_; }
    void Clear();
    void ClearColor(const QColor& c);
    void MatrixMode(unsigned mode);
    void LoadIdentity();
    void PushMatrix();
    void PopMatrix();
    void Enable(unsigned capability);
    void Disable(unsigned capability);
    void Begin(unsigned primitive);
    void End();
    void Vertex(double x, double y, double z);
    void Color(double r, double g, double b, double a);
    void Translate(double x, double y, double z);
    void Rotate(double angle, double x, double y, double z);
    void Scale(double x, double y, double z);
    void Ortho(double left, double right, double bottom, double top, double nearZ, double farZ);
    void BlendFunc(unsigned source, unsigned destination);
    void NewList(unsigned list);
    void EndList();
    void CallList(unsigned list);
    void DeleteLists(unsigned list, int range);
    // Compiles a mesh into a display list: opaque triangles, translucent
    // triangles (depth not written), then the outlines.
    void CompileMesh(unsigned list, const view3d::Mesh& mesh);
    void GetMatrix(unsigned which, double out[16]);
    void GetViewport(int out[4]);
    void Flush();
    void Finish();
    unsigned Error();
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }

    // Text at a 3-D point, in the current matrices; drawn over the frame
    // when the frame is finished.
    void WriteText(double x, double y, double z, const QString& text, const QColor& colour = Qt::black);

    // The failure that stopped drawing, empty while all is well.
    QString FailureMessage() const { return failure_; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Applies a state change, then checks for an invalid operation.
    void ChangeState(const std::function<void()>& apply);
    void SetCapability(unsigned capability, bool on);
    void CheckInvalidOperation();
    void DrawTexts();

    struct PendingText {
        QPointF at;  // logical window pixels, y down
        QString text;
        QColor colour;
    };

    QOpenGLFunctions_1_1* gl_ = nullptr;
    QColor background_ = Qt::black;
    bool blending_ = true;
    bool polygonFiltering_ = false;
    bool depthTesting_ = true;
    bool fog_ = false;
    bool lighting_ = false;
    ::torvex::ShadeModel shade_ = ::torvex::ShadeModel::Smooth;
    bool setupDone_ = false;
    bool redrawRequested_ = false;
    bool painting_ = false;
    quint64 frames_ = 0;
    bool pressed_ = false;
    QVector<PendingText> texts_;
    QString failure_;
};

}  // namespace torvex
