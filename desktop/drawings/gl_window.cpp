/*
 * Implements TglWindow, a QOpenGLWidget drawn with OpenGL 1.1 fixed-function calls, and
 * ProbeOpenGL, which tests beforehand whether such a window can work on this display. initializeGL
 * fetches the function table into gl_ and calls OnCreate. Each paintGL sets the viewport, runs
 * OnPaint with painting_ set, then paints the queued texts and any failure with QPainter over the
 * frame. The state setters store their value and, once gl_ exists, apply it through ChangeState.
 * An EOpenGLError while painting is kept in failure_; from then on OnPaint is skipped and each
 * frame shows only the failure text.
 */
#include "drawings/gl_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>

namespace torvex {

namespace {

bool PlatformCannotHostGl() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

OpenGLSupport ProbeOpenGL() {
    OpenGLSupport support;
    const QString lead = QStringLiteral("The 3-D view needs OpenGL, which is not available here: ");
    // These platforms are rejected before any context is made, so the probe returns at once
    // without trying GL.
    if (PlatformCannotHostGl()) {
        support.Message = lead + QStringLiteral("the display (platform \"%1\") cannot show OpenGL windows.")
                                     .arg(QGuiApplication::platformName());
        return support;
    }
    // A throwaway context with the window's format is made current on an offscreen surface, so the
    // test needs no visible window.
    QOpenGLContext context;
    context.setFormat(TglWindow::Format());
    if (!context.create()) {
        support.Message = lead + QString::fromLatin1(kChoosePixelFormatFailed) + QLatin1Char('.');
        return support;
    }
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) {
        support.Message = lead + QString::fromLatin1(kSetPixelFormatFailed) + QLatin1Char('.');
        return support;
    }
    // Fixed-function drawing needs desktop GL, a profile other than core, and a 1.1 function
    // table. A GLES or core context fails here.
    const bool fixedFunction = !context.isOpenGLES() && context.format().profile() != QSurfaceFormat::CoreProfile &&
                               QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&context) != nullptr;
    context.doneCurrent();
    if (!fixedFunction) {
        support.Message = lead + QStringLiteral("the OpenGL driver offers no compatibility profile.");
        return support;
    }
    support.Usable = true;
    return support;
}

TglWindow::TglWindow(QWidget* parent) : QOpenGLWidget(parent) {
    setFormat(Format());
    setMouseTracking(false);
}

TglWindow::~TglWindow() = default;

QSurfaceFormat TglWindow::Format() {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Version 2.1 in the compatibility profile asks for a context that still offers glBegin,
    // display lists and the matrix stack.
    f.setVersion(2, 1);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setDepthBufferSize(24);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    // No multisampling: on a software renderer it costs more than the whole scene.
    return f;
}

void TglWindow::SetBackgroundColor(const QColor& c) {
    background_ = c;
    update();
}

void TglWindow::SetBlending(bool on) {
    blending_ = on;
    SetCapability(GL_BLEND, on);
}
void TglWindow::SetPolygonFiltering(bool on) {
    polygonFiltering_ = on;
    SetCapability(GL_POLYGON_SMOOTH, on);
}
void TglWindow::SetDepthTesting(bool on) {
    depthTesting_ = on;
    SetCapability(GL_DEPTH_TEST, on);
}
void TglWindow::SetFog(bool on) {
    fog_ = on;
    SetCapability(GL_FOG, on);
}
void TglWindow::SetLighting(bool on) {
    lighting_ = on;
    SetCapability(GL_LIGHTING, on);
}

void TglWindow::SetShadeModel(::torvex::ShadeModel model) {
    shade_ = model;
    ChangeState([this] { gl_->glShadeModel(shade_ == ::torvex::ShadeModel::Smooth ? GL_SMOOTH : GL_FLAT); });
}

void TglWindow::SetCapability(unsigned capability, bool on) {
    ChangeState([this, capability, on] {
        if (on) gl_->glEnable(capability);
        else gl_->glDisable(capability);
    });
}

// Outside painting the context is made current for the change, released
// after it, and a repaint is asked for.
void TglWindow::ChangeState(const std::function<void()>& apply) {
    if (gl_ == nullptr) return;  // applied when the context is set up
    // Inside OnPaint the context is already current. It is then neither made current nor released
    // here, and no extra update is queued from within the frame.
    if (!painting_) makeCurrent();
    apply();
    CheckInvalidOperation();
    if (!painting_) {
        doneCurrent();
        update();
    }
}

void TglWindow::CheckInvalidOperation() {
    // glGetError returns and clears one error flag. Only GL_INVALID_OPERATION throws; any other
    // code read here is dropped.
    if (gl_ != nullptr && gl_->glGetError() == GL_INVALID_OPERATION) throw EOpenGLError(kBetweenBeginAndEnd);
}

// Returns the old flag and sets it. The first call after ClearSetup or a new context returns
// false, so the owner runs its setup once; later calls return true.
bool TglWindow::TestAndSetSetup() {
    const bool was = setupDone_;
    setupDone_ = true;
    return was;
}

void TglWindow::RequestRedraw() {
    redrawRequested_ = true;
    update();
}

bool TglWindow::TestAndClearRedraw() {
    const bool was = redrawRequested_;
    redrawRequested_ = false;
    return was;
}

void TglWindow::initializeGL() {
    // The result is null when the context lacks the 1.1 functions. Then failure_ is set and
    // OnCreate is skipped, so every frame shows the error text.
    gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context());
    if (gl_ == nullptr) {
        failure_ = QString::fromLatin1(kChoosePixelFormatFailed);
        return;
    }
    gl_->initializeOpenGLFunctions();
    // initializeGL runs again whenever the widget gets a new context, so the setup flag is cleared
    // for the owner to set up the new one.
    setupDone_ = false;
    if (OnCreate) OnCreate();
}

void TglWindow::resizeGL(int, int) {
    // The viewport is set for every frame from the device-pixel size.
}

void TglWindow::paintGL() {
    if (gl_ == nullptr) return;
    ++frames_;
    // Texts queued by WriteText belong to one frame, so they are dropped at its start.
    texts_.clear();
    const qreal dpr = devicePixelRatioF();
    // The viewport is in device pixels, rounded: an 800x600 widget at ratio 1.5 gives 1200x900.
    gl_->glViewport(0, 0, int(width() * dpr + 0.5), int(height() * dpr + 0.5));
    if (OnPaint && failure_.isEmpty()) {
        painting_ = true;
        try {
            OnPaint();
            // Checking after OnPaint catches an invalid operation left by the frame's last call,
            // which no setter checked.
            CheckInvalidOperation();
        } catch (const EOpenGLError& e) {
            failure_ = QString::fromLatin1(e.what());
        }
        painting_ = false;
        gl_->glFlush();
    } else {
        // With no OnPaint, or after a failure, the frame is cleared to plain white.
        gl_->glClearColor(1, 1, 1, 1);
        gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    DrawTexts();
}

void TglWindow::DrawTexts() {
    // With nothing to overlay, the painter is not opened and the GL state stays as OnPaint left
    // it.
    if (texts_.isEmpty() && failure_.isEmpty()) return;
    // Leave the fixed-function state as the painter expects to find it.
    gl_->glDisable(GL_DEPTH_TEST);
    gl_->glDisable(GL_CULL_FACE);
    gl_->glMatrixMode(GL_PROJECTION);
    gl_->glLoadIdentity();
    gl_->glMatrixMode(GL_MODELVIEW);
    gl_->glLoadIdentity();
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF metrics(painter.font());
    for (const PendingText& t : texts_) {
        painter.setPen(t.colour);
        // Text starts 3 pixels right of and above the projected point, so it does not cover the
        // point.
        painter.drawText(t.at + QPointF(3, -3), t.text);
    }
    if (!failure_.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("OpenGL error: ") + failure_);
    }
}

void TglWindow::Clear() {
    // Alpha is forced to 1 here, whatever the background colour holds; ClearColor passes the
    // colour's own alpha.
    gl_->glClearColor(float(background_.redF()), float(background_.greenF()), float(background_.blueF()), 1);
    gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
void TglWindow::ClearColor(const QColor& c) {
    gl_->glClearColor(float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
}
void TglWindow::MatrixMode(unsigned mode) { gl_->glMatrixMode(mode); }
void TglWindow::LoadIdentity() { gl_->glLoadIdentity(); }
void TglWindow::PushMatrix() { gl_->glPushMatrix(); }
void TglWindow::PopMatrix() { gl_->glPopMatrix(); }
void TglWindow::Enable(unsigned capability) { gl_->glEnable(capability); }
void TglWindow::Disable(unsigned capability) { gl_->glDisable(capability); }
void TglWindow::Begin(unsigned primitive) { gl_->glBegin(primitive); }
void TglWindow::End() { gl_->glEnd(); }
void TglWindow::Vertex(double x, double y, double z) { gl_->glVertex3d(x, y, z); }
void TglWindow::Color(double r, double g, double b, double a) { gl_->glColor4d(r, g, b, a); }
void TglWindow::Translate(double x, double y, double z) { gl_->glTranslated(x, y, z); }
void TglWindow::Rotate(double angle, double x, double y, double z) { gl_->glRotated(angle, x, y, z); }
void TglWindow::Scale(double x, double y, double z) { gl_->glScaled(x, y, z); }
void TglWindow::Ortho(double l, double r, double b, double t, double n, double f) { gl_->glOrtho(l, r, b, t, n, f); }
void TglWindow::BlendFunc(unsigned s, unsigned d) { gl_->glBlendFunc(s, d); }
void TglWindow::NewList(unsigned list) { gl_->glNewList(list, GL_COMPILE); }
void TglWindow::EndList() { gl_->glEndList(); }
void TglWindow::CallList(unsigned list) { gl_->glCallList(list); }
void TglWindow::DeleteLists(unsigned list, int range) { gl_->glDeleteLists(list, range); }
void TglWindow::GetMatrix(unsigned which, double out[16]) { gl_->glGetDoublev(which, out); }
void TglWindow::GetViewport(int out[4]) { gl_->glGetIntegerv(GL_VIEWPORT, out); }
void TglWindow::Flush() { gl_->glFlush(); }
void TglWindow::Finish() { gl_->glFinish(); }
unsigned TglWindow::Error() { return gl_->glGetError(); }

void TglWindow::CompileMesh(unsigned list, const view3d::Mesh& mesh) {
    const auto draw = [this](const std::vector<view3d::Vertex>& v, GLenum mode) {
        if (v.empty()) return;
        // Position and colour are read interleaved from view3d::Vertex with its size as stride.
        // Arrays are read when glDrawArrays is compiled, so the list holds its own copy of the
        // mesh data.
        gl_->glVertexPointer(3, GL_FLOAT, sizeof(view3d::Vertex), &v[0].x);
        gl_->glColorPointer(4, GL_FLOAT, sizeof(view3d::Vertex), &v[0].r);
        gl_->glDrawArrays(mode, 0, GLsizei(v.size()));
    };
    // Client-state switches are not recorded in display lists, so they are set around the list
    // rather than inside it.
    gl_->glEnableClientState(GL_VERTEX_ARRAY);
    gl_->glEnableClientState(GL_COLOR_ARRAY);
    gl_->glNewList(list, GL_COMPILE);
    // Solids sit a little behind their outlines so the edges stay visible.
    gl_->glEnable(GL_POLYGON_OFFSET_FILL);
    gl_->glPolygonOffset(1, 1);
    draw(mesh.opaque, GL_TRIANGLES);
    // Translucent triangles are depth-tested but write no depth, so they do not hide anything
    // drawn after them.
    gl_->glDepthMask(GL_FALSE);
    draw(mesh.translucent, GL_TRIANGLES);
    gl_->glDepthMask(GL_TRUE);
    gl_->glDisable(GL_POLYGON_OFFSET_FILL);
    draw(mesh.lines, GL_LINES);
    gl_->glEndList();
    gl_->glDisableClientState(GL_COLOR_ARRAY);
    gl_->glDisableClientState(GL_VERTEX_ARRAY);
}

void TglWindow::WriteText(double x, double y, double z, const QString& text, const QColor& colour) {
    double mv[16], pr[16];
    gl_->glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    gl_->glGetDoublev(GL_PROJECTION_MATRIX, pr);
    // GL returns matrices column-major: element (row r, column c) is m[4*c + r].
    const auto apply = [](const double m[16], const double v[4], double out[4]) {
        for (int r = 0; r < 4; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
    };
    const double p[4] = {x, y, z, 1};
    double eye[4], clip[4];
    apply(mv, p, eye);
    apply(pr, eye, clip);
    // A point with w = 0 cannot be projected, so no text is queued for it.
    if (clip[3] == 0) return;
    // Normalised coordinates from -1 to 1 map to logical pixels with y flipped. In a 400x300
    // widget, (0,0) maps to (200,150) and ny = 1 maps to y = 0.
    const double nx = clip[0] / clip[3], ny = clip[1] / clip[3];
    texts_.push_back({QPointF((nx + 1) / 2 * width(), (1 - ny) / 2 * height()), text, colour});
}

void TglWindow::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    if (OnMouseDown) OnMouseDown(event);
}

void TglWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) OnMouseUp(event);
    // OnClick fires only when the press began in this widget and the release falls inside its
    // rectangle.
    if (pressed_ && OnClick && rect().contains(event->position().toPoint())) OnClick();
    pressed_ = false;
}

void TglWindow::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(event);
}

}  // namespace torvex
