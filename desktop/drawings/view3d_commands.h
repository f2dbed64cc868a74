// The main window's commands for the 3-D view: "3D View" itself, the 3-D
// toolbar (mouse modes, zoom steps, Restart View, Deformed Shape) and the
// "Show 3DView" menu of element switches. The toolbar and the menu are shown
// only while the view is open.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "drawings/view3d_unit1.h"

class QAction;
class QActionGroup;
class QMainWindow;
class QMdiArea;
class QMenu;
class QToolBar;
class TGraphPlot;
class TProgramData;

namespace torvex {

inline constexpr const char kView3dMenuTitle[] = "Show 3DView";
inline constexpr const char kView3dCommand[] = "3D View";
inline constexpr const char kDeformedShapeCommand[] = "Deformed Shape";

class TView3dCommands : public QObject {
    Q_OBJECT

public:
    // The menu and the toolbar are created here; the host puts the menu into
    // its menu bar (hidden until the view opens).
    TView3dCommands(QMainWindow* main, QMdiArea* area, TGraphPlot* pltDef);

    QAction* OpenAction() const { return open_; }  // "3D View"
    QMenu* Menu() const { return menu_; }          // "Show 3DView"
    QToolBar* ToolBar() const { return toolBar_; }
    TView3d* View() const { return view_; }
    QAction* Action(const QString& name) const;   // by object name, for tests

    // Creates the view once and shows it.
    void Open();
    // Enables "Deformed Shape" only when results are loaded.
    void Refresh();

private:
    QAction* Add(const QString& name, const QString& text, std::function<void()> run, bool checkable = false);
    void ViewClosed();
    void ShowCommands(bool shown);

    QMainWindow* main_;
    QPointer<QMdiArea> area_;
    QPointer<TGraphPlot> pltDef_;
    QPointer<TView3d> view_;
    QAction* open_ = nullptr;
    QMenu* menu_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QActionGroup* modes_ = nullptr;
    QList<QAction*> actions_;
};

}  // namespace torvex
