/*
 * Shows a wall problem in 3-D inside a widget: an OpenGL window when the probe finds OpenGL
 * usable, otherwise a label giving the reason. Scene input is read from the project, turned into a
 * full scene and, when that is too heavy, a thinned drag scene; BuildScenes only marks the display
 * lists dirty, and Paint compiles them lazily in the current context before drawing. Mouse
 * presses, moves and releases update a camera copied at the press, and the frame can be grabbed
 * and saved as a PNG. A new GL context resets the list bookkeeping through SetUpContext, so lists
 * are never called from a context that did not create them.
 */
#include "drawings/view3d_unit1.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QOpenGLFunctions_1_1>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "drawings/deformed_shape.h"
#include "drawings/gl_window.h"
#include "graphs/graph_plot.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

namespace torvex {

namespace {

// Display lists: the wall, the loads and supports, the same two of the
// thinned drag scene, then one per soil piece (the same in both scenes).
constexpr unsigned kFixedLists = 4;
// Offset of the drag scene's lists from the full scene's: wall at listBase_ + 2, loads at
// listBase_ + 3. Soil lists start at listBase_ + kFixedLists and are used for both scenes, since
// only scene_.soil is compiled.
constexpr unsigned kDragLists = 2;
// Axis length in screen pixels; DrawAxes divides it by the camera scale to get scene lengths.
constexpr int kAxisPixels = 80;

}  // namespace

TView3d::TView3d(TProgramData* project, TGraphPlot* pltDef, QWidget* parent)
    : QWidget(parent), project_(project), pltDef_(pltDef) {
    setWindowTitle(QString::fromLatin1(kView3dTitle));
    setObjectName(QStringLiteral("View3d"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without usable OpenGL gl_ stays null, and the probe's message is kept in unavailable_, which
    // SaveImage later reports as its error.
    const OpenGLSupport support = ProbeOpenGL();
    if (support.Usable) {
        gl_ = new TglWindow(this);
        gl_->SetBackgroundColor(Qt::white);
        gl_->OnPaint = [this] { Paint(); };
        // A freshly created GL window needs the lists compiled again on its next paint.
        gl_->OnCreate = [this] { listsDirty_ = true; };
        gl_->OnMouseDown = [this](QMouseEvent* e) { MouseDown(e->position().toPoint(), e->button()); };
        gl_->OnMouseMove = [this](QMouseEvent* e) { MouseMove(e->position().toPoint(), e->modifiers()); };
        gl_->OnMouseUp = [this](QMouseEvent* e) { MouseUp(e->position().toPoint(), e->modifiers()); };
        layout->addWidget(gl_);
    } else {
        unavailable_ = support.Message;
        message_ = new QLabel(unavailable_, this);
        message_->setAlignment(Qt::AlignCenter);
        message_->setWordWrap(true);
        message_->setMargin(20);
        layout->addWidget(message_);
    }
    resize(800, 600);
    // A project reload or a change of units also refits and restarts the camera; table edits only
    // rebuild the scene and keep the view.
    if (project_ != nullptr) {
        connect(project_, &TProgramData::projectReloaded, this, [this] { ReloadProject(); });
        connect(project_, &TProgramData::unitsChanged, this, [this] { ReloadProject(); });
        for (TGridTable* t : project_->Tables().All()) {
            connect(t, &TGridTable::cellChanged, this, [this] { Redraw(); });
            connect(t, &TGridTable::structureChanged, this, [this] { Redraw(); });
        }
    }
    ReloadProject();
}

TView3d::~TView3d() {
    // Display lists belong to the GL context, so it is made current to delete them; listBase_ 0
    // means no block was ever allocated.
    if (gl_ != nullptr && gl_->Gl() != nullptr && listBase_ != 0) {
        gl_->makeCurrent();
        gl_->DeleteLists(listBase_, int(listCount_));
        gl_->doneCurrent();
    }
    if (dialog_) delete dialog_;
}

void TView3d::ReloadProject() {
    if (project_ != nullptr) input_ = view3d::ReadSceneInput(*project_, pltDef_);
    extents_ = view3d::ComputeExtents(input_);
    // The scene centre is cleared before Refit so the fit starts from the origin, not from a
    // previous project's centre.
    camera_.SceneCentre = {};
    Refit();
    camera_.Restart();
    BuildScenes();
    if (gl_ != nullptr) gl_->update();
}

void TView3d::RebuildScene() {
    if (project_ != nullptr) input_ = view3d::ReadSceneInput(*project_, pltDef_);
    BuildScenes();
    if (gl_ != nullptr) gl_->update();
}

void TView3d::BuildScenes() {
    scene_ = view3d::BuildScene(input_, options_);
    hasDragScene_ = view3d::NeedsDragScene(scene_);
    // The drag scene is built only when the full scene exceeds the drag budget; otherwise it stays
    // empty and its two lists compile empty meshes.
    dragScene_ = hasDragScene_ ? view3d::BuildDragScene(input_, options_) : view3d::Scene{};
    listsDirty_ = true;
}

// A press without movement keeps showing the full scene; the thinned copy appears only once the
// mouse has left the press point.
bool TView3d::DrawingDragScene() const { return hasDragScene_ && dragging_ && dragTo_ != dragFrom_; }

// Table edits come in bursts; the scene is rebuilt once afterwards.
void TView3d::Redraw() {
    // Any number of Redraw calls before control returns to the event loop collapse into one
    // rebuild, queued with a zero-delay timer.
    if (rebuildPending_) return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPending_ = false;
        RebuildScene();
    });
}

bool TView3d::event(QEvent* e) {
    // Activation and showing also go through the coalesced rebuild; a resize only refits the
    // camera to the new client size.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Redraw();
    if (e->type() == QEvent::Resize) Refit();
    return QWidget::event(e);
}

void TView3d::Refit() {
    // The camera is fitted to the GL window's size when there is one, else to this widget's.
    const QWidget* client = gl_ != nullptr ? static_cast<QWidget*>(gl_) : this;
    camera_.Fit(extents_, client->width(), client->height());
}

void TView3d::SetMouseMode(view3d::MouseMode mode) { mode_ = mode; }

void TView3d::ZoomBy(double factor) {
    camera_.ZoomBy(factor);
    if (gl_ != nullptr) gl_->update();
}

void TView3d::RestartView() {
    camera_.Restart();
    if (gl_ != nullptr) gl_->update();
}

bool TView3d::Option(View3dOption option) const {
    switch (option) {
        case View3dOption::Wall: return options_.Wall;
        case View3dOption::SoilLayers: return options_.SoilLayers;
        case View3dOption::WaterLevel: return options_.WaterLevel;
        case View3dOption::Surcharge: return options_.Surcharge;
        case View3dOption::Springs: return options_.Springs;
        case View3dOption::Tiebacks: return options_.Tiebacks;
        case View3dOption::ConcentratedLoads: return options_.ConcentratedLoads;
        case View3dOption::BoundaryConditions: return options_.BoundaryConditions;
    }
    return false;
}

void TView3d::SetOption(View3dOption option, bool on) {
    switch (option) {
        case View3dOption::Wall: options_.Wall = on; break;
        case View3dOption::SoilLayers: options_.SoilLayers = on; break;
        case View3dOption::WaterLevel: options_.WaterLevel = on; break;
        case View3dOption::Surcharge: options_.Surcharge = on; break;
        case View3dOption::Springs: options_.Springs = on; break;
        case View3dOption::Tiebacks: options_.Tiebacks = on; break;
        case View3dOption::ConcentratedLoads: options_.ConcentratedLoads = on; break;
        case View3dOption::BoundaryConditions: options_.BoundaryConditions = on; break;
    }
    RebuildScene();
}

void TView3d::SetDeformation(bool showDeformed, bool showUndeformed, double factor) {
    options_.ShowDeformed = showDeformed;
    // The undeformed outline is kept only together with the deformed shape; a factor of zero or
    // below falls back to 1.
    options_.ShowUndeformed = showDeformed && showUndeformed;
    options_.DeformationFactor = factor > 0 ? factor : 1.0;
    // The dialog gets the raw showUndeformed so its checkbox keeps what was asked even while the
    // deformed shape is off.
    if (dialog_) dialog_->SetState(options_.ShowDeformed, showUndeformed, options_.DeformationFactor);
    RebuildScene();
}

void TView3d::OpenDeformedShapeDialog() {
    // The dialog is created once, as a tool window, and each change it reports writes the three
    // deformation options and rebuilds.
    if (!dialog_) {
        dialog_ = new TDeformedShapeDlg(this);
        dialog_->setWindowFlag(Qt::Tool);
        dialog_->SetState(options_.ShowDeformed, options_.ShowUndeformed, options_.DeformationFactor);
        connect(dialog_, &TDeformedShapeDlg::changed, this, [this] {
            options_.ShowDeformed = dialog_->ShowDeformed();
            options_.ShowUndeformed = dialog_->ShowDeformed() && dialog_->ShowUndeformed();
            options_.DeformationFactor = dialog_->Factor();
            RebuildScene();
        });
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

// ---- Rendering -------------------------------------------------------------

void TView3d::SetUpContext() {
    // Called on the first paint in a context: forgetting the old ids makes CompileLists allocate a
    // new block instead of deleting ids this context never made.
    listBase_ = 0;  // a new context has no lists
    listCount_ = 0;
    listsDirty_ = true;
}

void TView3d::CompileLists() {
    // Four fixed lists plus one per soil piece, e.g. 6 lists for 2 soil pieces. A different count
    // reallocates the block; if glGenLists returns 0, nothing is compiled and Paint skips all list
    // calls.
    const unsigned needed = kFixedLists + unsigned(scene_.soil.size());
    if (needed != listCount_) {
        if (listBase_ != 0) gl_->DeleteLists(listBase_, int(listCount_));
        listBase_ = gl_->Gl()->glGenLists(GLsizei(needed));
        listCount_ = listBase_ != 0 ? needed : 0;
    }
    if (listBase_ == 0) return;
    gl_->CompileMesh(listBase_, scene_.wall);
    gl_->CompileMesh(listBase_ + 1, scene_.loads);
    // Compiled even when the drag scene is empty, so the drag ids always hold valid (possibly
    // empty) lists.
    gl_->CompileMesh(listBase_ + kDragLists, dragScene_.wall);
    gl_->CompileMesh(listBase_ + kDragLists + 1, dragScene_.loads);
    for (std::size_t i = 0; i < scene_.soil.size(); ++i) gl_->CompileMesh(listBase_ + kFixedLists + unsigned(i), scene_.soil[i].mesh);
    listsDirty_ = false;
}

// Translucent soil pieces are drawn from the farthest to the nearest, so
// each one shows what lies behind it.
void TView3d::CallSoilLists() {
    // Each soil piece's centre is rotated by the camera and the pieces sorted by that Z, ties
    // broken by list id; this must run per frame because the order changes with rotation.
    std::vector<std::pair<double, unsigned>> order;
    order.reserve(scene_.soil.size());
    for (std::size_t i = 0; i < scene_.soil.size(); ++i)
        order.push_back({camera_.Rotate(scene_.soil[i].centre).z, listBase_ + kFixedLists + unsigned(i)});
    std::stable_sort(order.begin(), order.end());
    for (const auto& [depth, list] : order) gl_->CallList(list);
}

void TView3d::Paint() {
    QOpenGLFunctions_1_1* f = gl_->Gl();
    if (!gl_->TestAndSetSetup()) SetUpContext();
    if (listsDirty_) CompileLists();
    const int w = gl_->ClientWidth(), h = gl_->ClientHeight();
    const double dpr = gl_->devicePixelRatioF();

    // Blending writes no alpha, so a grabbed frame keeps its colours.
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_->Clear();
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    gl_->MatrixMode(GL_PROJECTION);
    gl_->LoadIdentity();
    // Orthographic projection in window pixels centred on the origin; the depth range comes from
    // the scene extents so the rotated scene is not clipped front or back.
    const double range = view3d::DepthRange(extents_, w, h);
    gl_->Ortho(-w / 2.0, w / 2.0, -h / 2.0, h / 2.0, -range, range);
    gl_->MatrixMode(GL_MODELVIEW);
    gl_->LoadIdentity();
    f->glShadeModel(GL_SMOOTH);
    gl_->Enable(GL_DEPTH_TEST);
    f->glDepthFunc(GL_LEQUAL);
    gl_->Enable(GL_CULL_FACE);
    gl_->Enable(GL_BLEND);
    gl_->BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    f->glLineWidth(float(std::max(1.0, dpr)));
    // Rotations are applied about X, then Y, then Z, then the scale turns display lengths into
    // pixels before the scene is shifted.
    gl_->Rotate(camera_.AngleX, 1, 0, 0);
    gl_->Rotate(camera_.AngleY, 0, 1, 0);
    gl_->Rotate(camera_.AngleZ, 0, 0, 1);
    const double s = camera_.Scale();
    gl_->Scale(s, s, s);
    // Lifts the scene by half of extents_.D, the scene depth, before the user's pan translation is
    // added.
    gl_->Translate(0, 0, extents_.D / 2);
    gl_->Translate(camera_.Translation.x, camera_.Translation.y, camera_.Translation.z);
    if (listBase_ != 0) {
        // While a heavy scene is dragged, its thinned copy keeps the view
        // following the mouse; the full scene comes back on release.
        const unsigned first = listBase_ + (DrawingDragScene() ? kDragLists : 0);
        gl_->CallList(first);
        gl_->CallList(first + 1);
        CallSoilLists();
    }
    // Labels are written every frame from the full scene, not from the lists, so they also show
    // while the drag scene is drawn.
    for (const view3d::SceneLabel& label : scene_.labels) gl_->WriteText(label.at.x, label.at.y, label.at.z, label.text);
    DrawAxes();
    DrawZoomRectangle();
}

// Axes of 80 pixels from the origin whatever the zoom, drawn over the scene.
void TView3d::DrawAxes() {
    if (!options_.Axes) return;
    // With a scale of 2 pixels per display unit, len is 40 units and the axis still spans 80
    // pixels.
    const double len = kAxisPixels / camera_.Scale();
    gl_->Disable(GL_DEPTH_TEST);
    gl_->Begin(GL_LINES);
    gl_->Color(0, 0, 1, 1);
    gl_->Vertex(0, 0, 0);
    gl_->Vertex(len, 0, 0);
    gl_->Color(0, 1, 0, 1);
    gl_->Vertex(0, 0, 0);
    gl_->Vertex(0, len, 0);
    gl_->Color(1, 0, 0, 1);
    gl_->Vertex(0, 0, 0);
    // The third axis is drawn downwards and labelled D, for depth, rather than along +Z.
    gl_->Vertex(0, 0, -len);
    gl_->End();
    gl_->WriteText(len, 0, 0, QStringLiteral("X"), QColor(0, 0, 255));
    gl_->WriteText(0, len, 0, QStringLiteral("Y"), QColor(0, 160, 0));
    gl_->WriteText(0, 0, -len, QStringLiteral("D"), QColor(255, 0, 0));
    gl_->Enable(GL_DEPTH_TEST);
}

void TView3d::DrawZoomRectangle() {
    // Drawn only while a zoom-window drag is in progress; the projection is reset to window pixels
    // with y down to match the mouse coordinates in dragFrom_ and dragTo_.
    if (!dragging_ || mode_ != view3d::MouseMode::ZoomWindow) return;
    const int w = gl_->ClientWidth(), h = gl_->ClientHeight();
    gl_->MatrixMode(GL_PROJECTION);
    gl_->LoadIdentity();
    gl_->Ortho(0, w, h, 0, -1, 1);  // window pixels, y down
    gl_->MatrixMode(GL_MODELVIEW);
    gl_->LoadIdentity();
    gl_->Disable(GL_DEPTH_TEST);
    gl_->Color(0, 0.8, 0, 1);
    gl_->Begin(GL_LINE_LOOP);
    gl_->Vertex(dragFrom_.x(), dragFrom_.y(), 0);
    gl_->Vertex(dragTo_.x(), dragFrom_.y(), 0);
    gl_->Vertex(dragTo_.x(), dragTo_.y(), 0);
    gl_->Vertex(dragFrom_.x(), dragTo_.y(), 0);
    gl_->End();
    gl_->Enable(GL_DEPTH_TEST);
}

// ---- Mouse -----------------------------------------------------------------

void TView3d::MouseDown(QPoint at, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    dragging_ = true;
    dragFrom_ = dragTo_ = at;
    // Each move computes the camera from this snapshot and the total offset from the press, so
    // small steps never accumulate error.
    dragStart_ = camera_;
}

void TView3d::MouseMove(QPoint at, Qt::KeyboardModifiers modifiers) {
    if (!dragging_) return;
    dragTo_ = at;
    view3d::Drag d{dragStart_, double(at.x() - dragFrom_.x()), double(at.y() - dragFrom_.y()),
                   modifiers.testFlag(Qt::ShiftModifier), gl_ != nullptr ? gl_->width() : width(),
                   gl_ != nullptr ? gl_->height() : height()};
    switch (mode_) {
        case view3d::MouseMode::Pan: camera_ = view3d::Panned(d); break;
        case view3d::MouseMode::Zoom: camera_ = view3d::Zoomed(d); break;
        case view3d::MouseMode::Rotate: camera_ = view3d::Rotated(d); break;
        // The camera stays unchanged while the zoom rectangle is drawn; the zoom happens on
        // release.
        case view3d::MouseMode::ZoomWindow: break;  // the rectangle follows the mouse
    }
    if (gl_ != nullptr) gl_->update();
}

void TView3d::MouseUp(QPoint at, Qt::KeyboardModifiers modifiers) {
    if (!dragging_) return;
    // The release point is applied as a last move first; a zoom window then zooms from the press
    // corner over the whole rectangle, ignoring Shift.
    MouseMove(at, modifiers);
    dragging_ = false;
    if (mode_ == view3d::MouseMode::ZoomWindow) {
        view3d::Drag d{dragStart_, double(at.x() - dragFrom_.x()), double(at.y() - dragFrom_.y()), false,
                       gl_ != nullptr ? gl_->width() : width(), gl_ != nullptr ? gl_->height() : height()};
        camera_ = view3d::ZoomedToWindow(d, dragFrom_.x(), dragFrom_.y());
    }
    if (gl_ != nullptr) gl_->update();
}

void TView3d::Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    MouseDown(from, Qt::LeftButton);
    // Replays a drag in eight moves: from (0,0) to (80,40), step 3 is at (240,120)/8 = (30,15).
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) MouseMove(from + (to - from) * i / steps, modifiers);
    MouseUp(to, modifiers);
}

// ---- Image and window ------------------------------------------------------

QImage TView3d::GrabFrame() {
    if (gl_ == nullptr) return {};
    // Grabbing renders a frame into an image; converting to RGB32 drops the alpha channel.
    QImage image = gl_->grabFramebuffer();
    return image.convertToFormat(QImage::Format_RGB32);
}

bool TView3d::SaveImage(const QString& path, QString* error) {
    const QImage image = GrabFrame();
    QString why;
    if (image.isNull()) {
        // A null image means no GL window; the reason shown is the probe's message when there is
        // one.
        why = unavailable_.isEmpty() ? QStringLiteral("no picture is shown") : unavailable_;
    } else {
        // Written to a temporary file and renamed, so an existing file is
        // replaced only by a complete image.
        QSaveFile file(path);
        QImageWriter writer(&file, "png");
        if (!file.open(QIODevice::WriteOnly)) why = file.errorString();
        else if (!writer.write(image)) why = writer.errorString();
        else if (!file.commit()) why = file.errorString();
        // On any failure the temporary file is discarded and an existing file at the path stays as
        // it was.
        if (!why.isEmpty()) file.cancelWriting();
    }
    if (error != nullptr) *error = why;
    return why.isEmpty();
}

void TView3d::SaveImageAs() {
    QString preset = QStringLiteral("3d-view.png");
    if (project_ != nullptr && !project_->FileName.isEmpty()) {
        preset = project_->FileName;
        // The extension is cut only when the last dot follows the last slash, so "/a/wall.dat"
        // gives "/a/wall-3d.png" while a dot in a folder name is kept.
        const int dot = preset.lastIndexOf(QLatin1Char('.'));
        if (dot > preset.lastIndexOf(QLatin1Char('/'))) preset.truncate(dot);
        preset += QStringLiteral("-3d.png");
    }
    QString path = Ui().saveFile(this, QStringLiteral("Save Image"), preset, QStringLiteral("PNG Image (*.png)"));
    if (path.isEmpty()) return;
    // The PNG extension is added when the chosen name lacks it in any letter case.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) path += QStringLiteral(".png");
    QString error;
    if (!SaveImage(path, &error))
        Ui().information(this, QStringLiteral("The image could not be saved to ") + path + QStringLiteral(":\r") + error);
}

void TView3d::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* save = menu.addAction(QString::fromLatin1(kSaveImage));
    // Saving is offered only with a GL window, since otherwise no frame can be grabbed.
    save->setEnabled(gl_ != nullptr);
    QAction* restart = menu.addAction(QString::fromLatin1(kRestartView));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == save) SaveImageAs();
    else if (chosen == restart) RestartView();
}

void TView3d::closeEvent(QCloseEvent* event) {
    // The tool dialog is closed together with the view before closed() is emitted.
    if (dialog_) dialog_->close();
    emit closed();
    QWidget::closeEvent(event);
}

}  // namespace torvex
