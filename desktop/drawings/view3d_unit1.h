// The "3-D View" window: the wall problem rendered in three dimensions in a
// TglWindow, turned, panned and zoomed with the mouse in the mode chosen on
// the main window's 3-D toolbar, with the elements switched from the
// "Show 3DView" menu and the deformed wall after an analysis. Without a
// usable OpenGL context it shows a plain message instead.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "drawings/deformed_shape.h"
#include "drawings/view3d_camera.h"
#include "drawings/view3d_scene.h"

class QLabel;
class TGraphPlot;
class TProgramData;

namespace torvex {

class TglWindow;

inline constexpr const char kView3dTitle[] = "3-D View";
inline constexpr const char kSaveImage[] = "Save Image...";
inline constexpr const char kRestartView[] = "Restart View";

// The options the "Show 3DView" menu switches, by menu item.
enum class View3dOption { Wall, SoilLayers, WaterLevel, Surcharge, Springs, Tiebacks, ConcentratedLoads, BoundaryConditions };

class TView3d : public QWidget {
    Q_OBJECT

public:
    // The project and the deflection graph are read at every rebuild; both
    // must outlive the window.
    TView3d(TProgramData* project, TGraphPlot* pltDef, QWidget* parent = nullptr);
    ~TView3d() override;

    // Operations of the main window.
    void SetMouseMode(view3d::MouseMode mode);
    view3d::MouseMode MouseModeNow() const { return mode_; }
    void ZoomBy(double factor);
    void RestartView();
    bool Option(View3dOption option) const;
    void SetOption(View3dOption option, bool on);
    void ToggleOption(View3dOption option) { SetOption(option, !Option(option)); }
    void OpenDeformedShapeDialog();
    TDeformedShapeDlg* DeformedShapeDialog() const { return dialog_; }
    // Deformed-shape settings (the dialog sets them too).
    void SetDeformation(bool showDeformed, bool showUndeformed, double factor);
    const view3d::SceneOptions& SceneOptionsNow() const { return options_; }

    // Re-reads the project: extents, fit and the view restarted.
    void ReloadProject();
    // Re-reads the scene content with the view kept (tables edited).
    void RebuildScene();

    // The rendering window, or nullptr when OpenGL is unavailable.
    TglWindow* GlWindow() const { return gl_; }
    QString UnavailableMessage() const { return unavailable_; }
    const view3d::Camera& Camera() const { return camera_; }
    const view3d::Extents& SceneExtents() const { return extents_; }
    const view3d::Scene& CurrentScene() const { return scene_; }
    // The thinned scene drawn while the view is dragged, when the full one
    // is too heavy to redraw at every mouse move; nullptr otherwise.
    const view3d::Scene* DragScene() const { return hasDragScene_ ? &dragScene_ : nullptr; }
    // Whether the frame now drawn is the thinned one of a drag.
    bool DrawingDragScene() const;

    // The current frame at device resolution; null without OpenGL.
    QImage GrabFrame();
    // "Save Image...": asks for a PNG path; SaveImage writes it whole or not at all.
    void SaveImageAs();
    bool SaveImage(const QString& path, QString* error = nullptr);

    // A left-button drag in the GL window, in logical pixels (for tests and
    // scripted use; the mouse goes the same way).
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Paint();
    void SetUpContext();
    void CompileLists();
    void CallSoilLists();
    void DrawAxes();
    void DrawZoomRectangle();
    void MouseDown(QPoint at, Qt::MouseButton button);
    void MouseMove(QPoint at, Qt::KeyboardModifiers modifiers);
    void MouseUp(QPoint at, Qt::KeyboardModifiers modifiers);
    void Refit();
    void Redraw();
    void BuildScenes();

    TProgramData* project_;
    QPointer<TGraphPlot> pltDef_;
    TglWindow* gl_ = nullptr;
    QLabel* message_ = nullptr;
    QString unavailable_;
    QPointer<TDeformedShapeDlg> dialog_;

    view3d::SceneInput input_;
    view3d::Scene scene_;
    view3d::Scene dragScene_;
    bool hasDragScene_ = false;
    view3d::Extents extents_;
    view3d::Camera camera_;
    view3d::SceneOptions options_;
    view3d::MouseMode mode_ = view3d::MouseMode::Rotate;
    bool listsDirty_ = true;
    bool rebuildPending_ = false;
    unsigned listBase_ = 0;
    unsigned listCount_ = 0;

    // The drag in progress.
    bool dragging_ = false;
    QPoint dragFrom_, dragTo_;
    view3d::Camera dragStart_;
};

}  // namespace torvex
