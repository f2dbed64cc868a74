/*
 * Sets up the 3-D view's commands: toolbar buttons with painted icons, an options menu, and an
 * Open action that creates one view window and shows it in the MDI area. The constructor builds
 * every action once. Each action calls into `view_` only when a view exists, so the buttons do
 * nothing while no view is open. `Open` creates the view if needed, gives it the mouse mode
 * checked on the toolbar, then shows the commands and the window. When the view closes or is
 * destroyed, `ViewClosed` hides the toolbar and menu again.
 */
#include "drawings/view3d_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

#include "drawings/deformed_shape.h"
#include "drawings/gl_window.h"
#include "drawings/view3d_model.h"
#include "graphs/graph_plot.h"
#include "project/program_data.h"

namespace torvex {

namespace {

// One picture for each toolbar button drawn by `ToolIcon`.
enum class Glyph { Pan, ZoomWindow, Zoom, Rotate, ZoomIn, ZoomOut, Restart, Deformed };

// Toolbar pictures, drawn at twice the size for sharp high-DPI screens.
QIcon ToolIcon(Glyph g) {
    // The 48 x 48 pixmap is scaled by 2, so each glyph is drawn in a 24 x 24 box, the icon size
    // the toolbar is given.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    QPen pen(QColor(20, 40, 110), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const auto magnifier = [&p] {
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
    };
    switch (g) {
        case Glyph::Pan:
            p.drawLine(12, 3, 12, 21);
            p.drawLine(3, 12, 21, 12);
            // Each tuple is an arrow tip and the way its head opens. Tips with x == 12 end the
            // vertical arm and use dy; the others end the horizontal arm and use dx. For example,
            // the top tip (12, 3) with dy = 1 draws strokes to (9, 6) and (15, 6).
            for (auto [x, y, dx, dy] : {std::tuple{12, 3, 1, 1}, {12, 21, 1, -1}, {3, 12, 1, 1}, {21, 12, -1, 1}}) {
                if (x == 12) {
                    p.drawLine(x, y, x - 3, y + 3 * dy);
                    p.drawLine(x, y, x + 3, y + 3 * dy);
                } else {
                    p.drawLine(x, y, x + 3 * dx, y - 3);
                    p.drawLine(x, y, x + 3 * dx, y + 3);
                }
            }
            break;
        case Glyph::ZoomWindow:
            // A dashed green frame for the window, then the normal pen again for the handle.
            p.setPen(QPen(QColor(0, 150, 0), 1.5, Qt::DashLine));
            p.drawRect(QRectF(2.5, 2.5, 19, 15));
            p.setPen(pen);
            p.drawLine(QPointF(14, 14), QPointF(21, 21));
            break;
        case Glyph::Zoom:
            magnifier();
            p.drawLine(QPointF(10, 6), QPointF(10, 14));
            p.drawLine(QPointF(8, 8), QPointF(10, 6));
            p.drawLine(QPointF(12, 8), QPointF(10, 6));
            break;
        case Glyph::Rotate: {
            // Arc angles are in sixteenths of a degree. The arc starts at 30° and runs 280°, which
            // leaves a gap at the upper right where the arrowhead is drawn.
            p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
            p.drawLine(QPointF(19, 6), QPointF(19.5, 11));
            p.drawLine(QPointF(19.5, 11), QPointF(15, 10));
            break;
        }
        case Glyph::ZoomIn:
            magnifier();
            p.drawLine(QPointF(7, 10), QPointF(13, 10));
            p.drawLine(QPointF(10, 7), QPointF(10, 13));
            break;
        case Glyph::ZoomOut:
            magnifier();
            p.drawLine(QPointF(7, 10), QPointF(13, 10));
            break;
        case Glyph::Restart:
            p.drawPolyline(QPolygonF({QPointF(4, 12), QPointF(12, 4), QPointF(20, 12)}));
            p.drawPolyline(QPolygonF({QPointF(6.5, 10), QPointF(6.5, 20), QPointF(17.5, 20), QPointF(17.5, 10)}));
            break;
        case Glyph::Deformed: {
            p.setPen(QPen(QColor(150, 150, 150), 2));
            p.drawLine(QPointF(8, 3), QPointF(8, 21));
            p.setPen(QPen(QColor(200, 0, 0), 2));
            QPainterPath path(QPointF(8, 3));
            path.cubicTo(QPointF(20, 6), QPointF(14, 16), QPointF(9, 21));
            p.drawPath(path);
            break;
        }
    }
    return QIcon(pm);
}

// Links an option to its action's object name, used for lookup by `Action`, its menu text, and the
// option it toggles.
struct OptionItem {
    const char* name;
    const char* text;
    View3dOption option;
};

const OptionItem kOptionItems[] = {
    {"View3dWall", "Wall", View3dOption::Wall},
    {"View3dSoil", "Soil Layers", View3dOption::SoilLayers},
    {"View3dWater", "Water Level", View3dOption::WaterLevel},
    {"View3dSurcharge", "Additional Surcharge", View3dOption::Surcharge},
    {"View3dSprings", "Lateral Springs", View3dOption::Springs},
    {"View3dTiebacks", "Tie Backs", View3dOption::Tiebacks},
    {"View3dLoads", "Concentrated Loads", View3dOption::ConcentratedLoads},
    {"View3dBoundary", "Boundary Conditions", View3dOption::BoundaryConditions},
};

}  // namespace

TView3dCommands::TView3dCommands(QMainWindow* main, QMdiArea* area, TGraphPlot* pltDef)
    : QObject(main), main_(main), area_(area), pltDef_(pltDef) {
    // `open_` is not stored in `actions_`, so `Action` checks it on its own.
    open_ = new QAction(QString::fromLatin1(kView3dCommand), this);
    open_->setObjectName(QStringLiteral("Comp3D"));
    connect(open_, &QAction::triggered, this, &TView3dCommands::Open);

    toolBar_ = new QToolBar(QStringLiteral("3-D View"), main);
    toolBar_->setObjectName(QStringLiteral("ToolBar3D"));
    toolBar_->setIconSize(QSize(24, 24));
    menu_ = new QMenu(QString::fromLatin1(kView3dMenuTitle), main);
    menu_->setObjectName(QStringLiteral("Menu3D"));

    // The group makes the four mode actions exclusive: checking one unchecks the rest.
    modes_ = new QActionGroup(this);
    const auto mode = [this](const char* name, const char* text, Glyph glyph, view3d::MouseMode m) {
        QAction* a = Add(QString::fromLatin1(name), QString::fromLatin1(text), [this, m] {
            if (view_) view_->SetMouseMode(m);
        }, true);
        a->setIcon(ToolIcon(glyph));
        // The mode's number is stored so `Open` can pass the checked mode to a new view.
        a->setData(int(m));
        modes_->addAction(a);
        toolBar_->addAction(a);
        return a;
    };
    mode("View3dPan", "Panning", Glyph::Pan, view3d::MouseMode::Pan);
    mode("View3dZoomWindow", "Zoom Window", Glyph::ZoomWindow, view3d::MouseMode::ZoomWindow);
    mode("View3dZooming", "Zooming", Glyph::Zoom, view3d::MouseMode::Zoom);
    // Rotating is the mode checked at start, so a first view opens in rotate mode.
    mode("View3dRotating", "Rotating", Glyph::Rotate, view3d::MouseMode::Rotate)->setChecked(true);
    const auto button = [this](const char* name, const char* text, Glyph glyph, std::function<void()> run) {
        QAction* a = Add(QString::fromLatin1(name), QString::fromLatin1(text), std::move(run));
        a->setIcon(ToolIcon(glyph));
        toolBar_->addAction(a);
        return a;
    };
    button("View3dZoomIn", "Zoom In", Glyph::ZoomIn, [this] { if (view_) view_->ZoomBy(view3d::kZoomInFactor); });
    button("View3dZoomOut", "Zoom Out", Glyph::ZoomOut, [this] { if (view_) view_->ZoomBy(view3d::kZoomOutFactor); });
    button("View3dRestart", kRestartView, Glyph::Restart, [this] { if (view_) view_->RestartView(); });
    // This action is kept so it can be added to the menu after the option entries.
    QAction* deformed = button("View3dDeformed", kDeformedShapeCommand, Glyph::Deformed, [this] {
        if (view_) view_->OpenDeformedShapeDialog();
    });

    for (const OptionItem& item : kOptionItems) {
        const View3dOption option = item.option;
        QAction* a = Add(QString::fromLatin1(item.name), QString::fromLatin1(item.text), [this, option] {
            if (view_) view_->ToggleOption(option);
        }, true);
        // The options start checked, and are synced to the view's real state each time the menu
        // opens.
        a->setChecked(true);
        menu_->addAction(a);
    }
    menu_->addSeparator();
    menu_->addAction(deformed);
    // `Refresh` runs first, so the deformed-shape entry is enabled to match the current plot
    // before the menu is shown.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        Refresh();
        if (!view_) return;
        for (const OptionItem& item : kOptionItems) Action(QString::fromLatin1(item.name))->setChecked(view_->Option(item.option));
    });
    // The toolbar and menu stay hidden until a view is opened.
    ShowCommands(false);
}

QAction* TView3dCommands::Add(const QString& name, const QString& text, std::function<void()> run, bool checkable) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setToolTip(text);
    a->setCheckable(checkable);
    // The triggered signal's checked flag is ignored. Checkable actions hand their toggling to the
    // view, which tracks its own state.
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    actions_.append(a);
    return a;
}

QAction* TView3dCommands::Action(const QString& name) const {
    if (open_->objectName() == name) return open_;
    for (QAction* a : actions_)
        if (a->objectName() == name) return a;
    return nullptr;
}

void TView3dCommands::Open() {
    if (!view_) {
        // The view is created with no parent, and deletes itself when closed.
        view_ = new TView3d(TProgramData::Instance(), pltDef_, nullptr);
        view_->setAttribute(Qt::WA_DeleteOnClose);
        connect(view_, &TView3d::closed, this, &TView3dCommands::ViewClosed);
        // Both signals lead to `ViewClosed`, so the commands are hidden whichever signal comes.
        // Hiding twice does no harm.
        connect(view_, &QObject::destroyed, this, &TView3dCommands::ViewClosed);
        // The view starts in the mode the toolbar shows.
        if (QAction* a = modes_->checkedAction()) view_->SetMouseMode(view3d::MouseMode(a->data().toInt()));
        if (area_) {
            QMdiSubWindow* sub = area_->addSubWindow(view_);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->resize(900, 650);
        }
    }
    ShowCommands(true);
    Refresh();
    // Inside the MDI area, the sub-window holding the view must be shown. Without an area, the
    // view is shown as its own window.
    QWidget* frame = view_->parentWidget() != nullptr ? view_->parentWidget() : view_.data();
    frame->show();
    view_->show();
    if (area_) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) area_->setActiveSubWindow(sub);
    }
    // The scene is rebuilt last, after the view is shown and the commands are refreshed.
    view_->RebuildScene();
}

void TView3dCommands::Refresh() {
    if (QAction* a = Action(QStringLiteral("View3dDeformed"))) a->setEnabled(view3d::HasDeflection(pltDef_));
}

void TView3dCommands::ViewClosed() { ShowCommands(false); }

void TView3dCommands::ShowCommands(bool shown) {
    // Docked after the main toolbar the first time it is shown.
    if (shown && main_->toolBarArea(toolBar_) == Qt::NoToolBarArea) main_->addToolBar(toolBar_);
    toolBar_->setVisible(shown);
    // Hides or shows the menu's entry wherever the menu has been added.
    menu_->menuAction()->setVisible(shown);
}

}  // namespace torvex
