// The 3-D view on a real X server with Mesa's software OpenGL: every example
// is run, its 3-D view opened and frames grabbed (initial, turned by a drag,
// restarted, deformed with and without the undeformed model). The frames are
// saved for review; a few robust pixel facts are asserted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <cmath>
#include <memory>

#include "desktop/drawings/view3d_fixture.h"
#include "drawings/deformed_shape.h"
#include "drawings/gl_window.h"
#include "drawings/view3d_commands.h"
#include "drawings/view3d_unit1.h"
#include "graphs/result_graphs.h"
#include "main/engine_call.h"
#include "main/main_form.h"
#include "main/ui_seam.h"

bool HaveDisplay();

namespace torvex {
namespace {

void Settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// Close to a colour, allowing for edge smoothing.
bool Near(QRgb p, int r, int g, int b, int tolerance = 24) {
    return std::abs(qRed(p) - r) <= tolerance && std::abs(qGreen(p) - g) <= tolerance &&
           std::abs(qBlue(p) - b) <= tolerance;
}

// Share of the frame's border pixels that are white.
double WhiteBorderShare(const QImage& image) {
    int white = 0, all = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y : {1, image.height() - 2}) {
            ++all;
            white += Near(image.pixel(x, y), 255, 255, 255, 3);
        }
    for (int y = 0; y < image.height(); ++y)
        for (int x : {1, image.width() - 2}) {
            ++all;
            white += Near(image.pixel(x, y), 255, 255, 255, 3);
        }
    return double(white) / all;
}

// Whether any pixel within the middle fifth of the frame shows one of the
// wall's colours: panel body or outline, cap plate or its outline.
bool WallColourNearCentre(const QImage& image) {
    const int x0 = image.width() * 2 / 5, x1 = image.width() * 3 / 5;
    const int y0 = image.height() * 2 / 5, y1 = image.height() * 3 / 5;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QRgb p = image.pixel(x, y);
            if (Near(p, 191, 191, 191, 6) || Near(p, 230, 230, 0, 12) || Near(p, 64, 64, 64, 6) ||
                Near(p, 255, 128, 0, 12))
                return true;
        }
    return false;
}

void SaveFrame(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(TORVEX_SHOT_DIR "/view3d_") + name + QStringLiteral(".png")));
}

// From the plan view to an oblique view from the excavation side, 20 degrees
// above the horizon: a full-height drag turns by 90 degrees, so up by 7/9 of
// the height (70 degrees about X), then 30 degrees about the vertical.
void TurnToElevation(TView3d* view) {
    const QSize size = view->GlWindow()->size();
    const int up = size.height() * 7 / 9;
    view->Drag(QPoint(size.width() / 2, size.height() - 1), QPoint(size.width() / 2, size.height() - 1 - up));
    view->Drag(QPoint(size.width() / 2, size.height() / 2), QPoint(size.width() / 2 - size.width() / 3, size.height() / 2));
}

class View3dOnX11 : public ::testing::TestWithParam<const char*> {};

TEST_P(View3dOnX11, ShowsTheExampleTurnsRestartsAndDeforms) {
    if (!HaveDisplay() || qApp == nullptr) GTEST_SKIP() << "no X display: run under xvfb-run";
    QTemporaryDir settings, work;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString example = QString::fromLatin1(GetParam());
    const QString data = work.filePath(example + QStringLiteral(".tx5d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORVEX_EXAMPLES "/") + example + QStringLiteral(".tx5d"), data));
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
    ResetUi();
    QStringList messages;
    Ui().information = [&](QWidget*, const QString& t) { messages << t; };
    Ui().runAnyway = [](QWidget*, const QString&, bool*) { return true; };
    SetEngineLibraryPath(QStringLiteral(TORVEX_BIN_DIR "/libTorvex2015_DLL.so"));
    {
        TMainForm form;
        form.startUp(data);
        form.resize(1200, 900);
        form.show();
        Settle();
        form.action(QStringLiteral("CompRun"))->trigger();
        ASSERT_EQ(messages.value(messages.size() - 1), QString::fromLatin1(kMsgCompleted));

        TView3dCommands* commands = form.view3d();
        EXPECT_FALSE(commands->ToolBar()->isVisible());
        form.action(QStringLiteral("Comp3D"))->trigger();
        Settle();
        TView3d* view = commands->View();
        ASSERT_NE(view, nullptr);
        if (view->GlWindow() == nullptr) GTEST_SKIP() << "no OpenGL context: " << view->UnavailableMessage().toStdString();
        EXPECT_TRUE(commands->ToolBar()->isVisible());
        EXPECT_TRUE(commands->Menu()->menuAction()->isVisible());
        view->parentWidget()->showMaximized();
        Settle();

        const QImage initial = view->GrabFrame();
        ASSERT_FALSE(initial.isNull());
        EXPECT_TRUE(view->GlWindow()->FailureMessage().isEmpty()) << view->GlWindow()->FailureMessage().toStdString();
        SaveFrame(initial, example + QStringLiteral("_1_initial"));
        EXPECT_GT(WhiteBorderShare(initial), 0.6);
        EXPECT_TRUE(WallColourNearCentre(initial));

        // Turned by a drag: up by a third of the height, right by a tenth of the width.
        const QSize size = view->GlWindow()->size();
        const QPoint from(size.width() / 2, size.height() * 2 / 3);
        view->Drag(from, from + QPoint(size.width() / 10, -size.height() / 3));
        const QImage rotated = view->GrabFrame();
        SaveFrame(rotated, example + QStringLiteral("_2_rotated"));
        EXPECT_NE(view->Camera().AngleX, 0.0);
        EXPECT_GT(WhiteBorderShare(rotated), 0.3);
        EXPECT_NE(rotated, initial);

        commands->Action(QStringLiteral("View3dRestart"))->trigger();
        const QImage restarted = view->GrabFrame();
        SaveFrame(restarted, example + QStringLiteral("_3_restarted"));
        EXPECT_EQ(view->Camera().AngleX, 0.0);
        EXPECT_EQ(view->Camera().Zoom, 1.0);
        EXPECT_EQ(restarted, initial);

        // Seen obliquely from the side of the excavation, whole, then one step closer.
        TurnToElevation(view);
        SaveFrame(view->GrabFrame(), example + QStringLiteral("_6_oblique"));
        view->ZoomBy(view3d::kZoomInFactor);
        SaveFrame(view->GrabFrame(), example + QStringLiteral("_7_oblique_closer"));

        // The deformed wall.
        ASSERT_TRUE(commands->Action(QStringLiteral("View3dDeformed"))->isEnabled());
        view->SetDeformation(true, false, 20);
        const QImage deformed = view->GrabFrame();
        SaveFrame(deformed, example + QStringLiteral("_4_deformed"));
        view->SetDeformation(true, true, 20);
        view->OpenDeformedShapeDialog();
        Settle();
        SaveFrame(view->DeformedShapeDialog()->grab().toImage(), example + QStringLiteral("_dialog"));
        SaveFrame(form.grab().toImage(), example + QStringLiteral("_main_window"));
        const QImage both = view->GrabFrame();
        SaveFrame(both, example + QStringLiteral("_5_deformed_and_undeformed"));
        EXPECT_NE(both, deformed);
        EXPECT_GT(WhiteBorderShare(both), 0.1);

        view->parentWidget()->close();
        Settle();
        EXPECT_FALSE(commands->ToolBar()->isVisible());
        EXPECT_FALSE(commands->Menu()->menuAction()->isVisible());
    }
    SetEngineLibraryPath(QString());
    ResetUi();
}

INSTANTIATE_TEST_SUITE_P(Examples, View3dOnX11,
                         ::testing::Values("cantilever_user_curves", "mixed_profile", "sand_cantilever",
                                           "sand_over_clay_surcharges", "soft_clay_wall", "tieback_user_curves"));

}  // namespace
}  // namespace torvex

namespace torvex {
namespace {

// The every-glyph project in a 3-D view of 1000 x 750 pixels.
class View3dGlyphsOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay() || qApp == nullptr) GTEST_SKIP() << "no X display: run under xvfb-run";
        test::MakeEveryGlyphProject(project);
        view = std::make_unique<TView3d>(&project, nullptr);
        view->resize(1000, 750);
        view->show();
        Settle();
        if (view->GlWindow() == nullptr) GTEST_SKIP() << "no OpenGL context: " << view->UnavailableMessage().toStdString();
    }
    TProgramData project;
    std::unique_ptr<TView3d> view;
};

// Every kind of glyph in one project, seen from the excavation side: for
// looking at the placements (and for the user guide).
TEST_F(View3dGlyphsOnX11, EveryElementSeenFromTheExcavationSide) {
    SaveFrame(view->GrabFrame(), QStringLiteral("every_glyph_plan"));
    TurnToElevation(view.get());
    const QImage side = view->GrabFrame();
    SaveFrame(side, QStringLiteral("every_glyph_side"));
    EXPECT_GT(WhiteBorderShare(side), 0.3);
    view->SetOption(View3dOption::SoilLayers, false);
    view->SetOption(View3dOption::WaterLevel, false);
    view->ZoomBy(view3d::kZoomInFactor);
    SaveFrame(view->GrabFrame(), QStringLiteral("every_glyph_side_without_soil"));
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// While the mouse button turns a scene too heavy to redraw at every move,
// the quick scene is drawn (coarser glyph circles here); on release the full
// scene comes back at the turned view->
TEST_F(View3dGlyphsOnX11, DragDrawsTheQuickSceneAndReleaseTheFullOne) {
    ASSERT_NE(view->DragScene(), nullptr);
    TurnToElevation(view.get());
    TglWindow* gl = view->GlWindow();
    const QPoint from(gl->width() / 2, gl->height() / 2), to = from + QPoint(12, 0);
    SendMouse(gl, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(gl, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(view->DrawingDragScene());
    const QImage dragging = view->GrabFrame();
    SaveFrame(dragging, QStringLiteral("every_glyph_dragging"));
    SendMouse(gl, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view->DrawingDragScene());
    const QImage released = view->GrabFrame();
    SaveFrame(released, QStringLiteral("every_glyph_released"));
    for (const QImage* frame : {&dragging, &released}) {
        EXPECT_GT(WhiteBorderShare(*frame), 0.3);
        EXPECT_TRUE(WallColourNearCentre(*frame));
    }
    EXPECT_NE(dragging, released);
}

}  // namespace
}  // namespace torvex
