// The 3-D view in the main window, on a display without OpenGL: the view
// opens with a plain message instead of crashing, the 3-D toolbar and the
// "Show 3DView" menu come and go with it, "Deformed Shape" waits for
// results, and the Deformed Shape dialog steps its factor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

#include "drawings/deformed_shape.h"
#include "drawings/view3d_commands.h"
#include "drawings/view3d_unit1.h"
#include "graphs/result_graphs.h"
#include "main/main_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

namespace torvex {
namespace {

class View3dWindowTest : public testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        ResetUi();
        Ui().information = [this](QWidget*, const QString& t) { informations_ << t; };
        Ui().saveFile = [this](QWidget*, const QString&, const QString& preset, const QString&) {
            presets_ << preset;
            return saveAnswer_;
        };
    }
    void TearDown() override { ResetUi(); }

    QTemporaryDir settings_;
    QStringList informations_, presets_;
    QString saveAnswer_;
};

TEST_F(View3dWindowTest, OpensWithAMessageWithoutOpenGLAndShowsItsCommandsWhileOpen) {
    TMainForm form;
    form.show();
    TView3dCommands* commands = form.view3d();
    QMenu* menu = form.menu(QString::fromLatin1(kView3dMenuTitle));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->menuAction()->isVisible());
    EXPECT_FALSE(commands->ToolBar()->isVisible());
    ASSERT_TRUE(form.action(QStringLiteral("Comp3D"))->isEnabled());
    ASSERT_TRUE(form.action(QStringLiteral("Tb3D"))->isEnabled());

    form.action(QStringLiteral("Tb3D"))->trigger();
    TView3d* view = commands->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("3-D View"));
    // The offscreen platform cannot host an OpenGL window: a message in its place.
    EXPECT_EQ(view->GlWindow(), nullptr);
    EXPECT_TRUE(view->UnavailableMessage().contains(QStringLiteral("OpenGL")));
    EXPECT_TRUE(view->GrabFrame().isNull());
    EXPECT_TRUE(menu->menuAction()->isVisible());
    EXPECT_TRUE(commands->ToolBar()->isVisible());
    QStringList hints;
    for (QAction* a : commands->ToolBar()->actions()) hints << a->toolTip();
    EXPECT_EQ(hints, (QStringList{"Panning", "Zoom Window", "Zooming", "Rotating", "Zoom In", "Zoom Out",
                                  "Restart View", "Deformed Shape"}));
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Wall", "Soil Layers", "Water Level", "Additional Surcharge", "Lateral Springs",
                                  "Tie Backs", "Concentrated Loads", "Boundary Conditions", "Deformed Shape"}));

    // Opening it again shows the same window.
    form.action(QStringLiteral("Comp3D"))->trigger();
    EXPECT_EQ(commands->View(), view);
    EXPECT_EQ(form.mdiArea()->subWindowList().size(), 1);

    // The switches reach the view; the menu shows their state as it opens.
    commands->Action(QStringLiteral("View3dSoil"))->trigger();
    EXPECT_FALSE(view->Option(View3dOption::SoilLayers));
    emit menu->aboutToShow();
    EXPECT_FALSE(commands->Action(QStringLiteral("View3dSoil"))->isChecked());
    commands->Action(QStringLiteral("View3dZooming"))->trigger();
    EXPECT_EQ(view->MouseModeNow(), view3d::MouseMode::Zoom);
    commands->Action(QStringLiteral("View3dZoomIn"))->trigger();
    commands->Action(QStringLiteral("View3dZoomOut"))->trigger();
    EXPECT_NEAR(view->Camera().Zoom, 1, 1e-7);

    // "Deformed Shape" needs a deflection curve of more than one point.
    QAction* deformed = commands->Action(QStringLiteral("View3dDeformed"));
    EXPECT_FALSE(deformed->isEnabled());
    TGraphPlot* def = form.graphs()->pltDef;
    def->Curves.SetCount(1);
    def->Curves[0].Points = {{0, 0}, {0.1L, 1}};
    emit menu->aboutToShow();
    EXPECT_TRUE(deformed->isEnabled());
    def->Curves.SetCount(0);
    form.refreshCommands();
    EXPECT_FALSE(deformed->isEnabled());

    // Saving an image without a picture says why and leaves an existing file alone.
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("wall.png"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    saveAnswer_ = existing;
    view->SaveImageAs();
    ASSERT_EQ(informations_.size(), 1);
    EXPECT_TRUE(informations_[0].startsWith(QStringLiteral("The image could not be saved to ")));
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    EXPECT_TRUE(presets_.value(0).endsWith(QStringLiteral("-3d.png")));

    // Closing the view hides its commands again.
    form.mdiArea()->subWindowList().first()->close();
    QApplication::processEvents();
    EXPECT_EQ(commands->View(), nullptr);
    EXPECT_FALSE(menu->menuAction()->isVisible());
    EXPECT_FALSE(commands->ToolBar()->isVisible());
}

TEST_F(View3dWindowTest, DeformedShapeDialogStepsTheFactorAndRedrawsTheView) {
    TView3d view(TProgramData::Instance(), nullptr);
    view.OpenDeformedShapeDialog();
    TDeformedShapeDlg* dlg = view.DeformedShapeDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Deformed Shape"));
    EXPECT_FALSE(dlg->DeformedBox()->isChecked());
    EXPECT_FALSE(dlg->UndeformedBox()->isEnabled());  // only with the deformed shape
    EXPECT_DOUBLE_EQ(dlg->Factor(), 1);

    dlg->DeformedBox()->setChecked(true);
    EXPECT_TRUE(dlg->UndeformedBox()->isEnabled());
    EXPECT_TRUE(view.SceneOptionsNow().ShowDeformed);
    dlg->UndeformedBox()->setChecked(true);
    EXPECT_TRUE(view.SceneOptionsNow().ShowUndeformed);

    TFactorSpinBox* factor = dlg->FactorEdit();
    factor->stepBy(1);
    EXPECT_DOUBLE_EQ(view.SceneOptionsNow().DeformationFactor, 2);
    factor->stepBy(-2);
    EXPECT_DOUBLE_EQ(view.SceneOptionsNow().DeformationFactor, 0.9);
    // A typed number sets the factor; one not above 0 becomes 1.
    factor->findChild<QLineEdit*>()->setText(QStringLiteral("50"));
    emit factor->editingFinished();
    EXPECT_DOUBLE_EQ(view.SceneOptionsNow().DeformationFactor, 50);
    factor->stepBy(1);
    EXPECT_DOUBLE_EQ(view.SceneOptionsNow().DeformationFactor, 60);
    factor->findChild<QLineEdit*>()->setText(QStringLiteral("-3"));
    emit factor->editingFinished();
    EXPECT_DOUBLE_EQ(view.SceneOptionsNow().DeformationFactor, 1);

    dlg->DeformedBox()->setChecked(false);
    EXPECT_FALSE(view.SceneOptionsNow().ShowDeformed);
    EXPECT_FALSE(view.SceneOptionsNow().ShowUndeformed);  // goes with the deformed shape
}

}  // namespace
}  // namespace torvex
