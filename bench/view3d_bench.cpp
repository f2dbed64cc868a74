// Frame time of the 3-D view for the largest wall the program accepts: 407
// increments, 20 panels, springs at every node, ten soil layers with water,
// twenty tiebacks and twenty surcharges, the deformed wall with the
// undeformed model. Needs an X display with OpenGL (run under xvfb-run for
// Mesa's software renderer); without one the benchmarks are skipped.
// TORVEX_BENCH_OFF=soil,water,wall,springs,loads switches elements off in the
// frame benchmarks, to see what each costs; TORVEX_BENCH_SHOTS=folder saves
// the drag benchmarks' frames.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "drawings/gl_window.h"
#include "drawings/view3d_scene.h"
#include "drawings/view3d_unit1.h"
#include "graphs/graph_plot.h"
#include "project/program_data.h"

namespace {

using namespace torvex;

// Node-range rows covering the whole wall by interpolation.
void CoverWall(TGridTable* t, int rows, int increments, int firstValueColumn, double value) {
    t->SetRowCount(rows);
    const int per = (increments + 1) / rows;
    for (int r = 0; r < rows; ++r) {
        const int from = r * per;
        const int to = r == rows - 1 ? increments : from + per - 1;
        t->Cell(0, r).SetInteger(1);
        t->Cell(1, r).SetInteger(from);
        t->Cell(2, r).SetInteger(to);
        for (int c = firstValueColumn; c < t->ColumnCount(); ++c) t->Cell(c, r).SetReal(value);
    }
}

void MakeLargestWall(TProgramData& p, TGraphPlot& def, bool loadsEverywhere) {
    p.New();
    p.Increments = 407;
    p.IncrementLength = 3;  // in: a 101.75-ft wall
    p.FreeHeight = 360;
    p.WidthActive = 48;
    p.WidthPy = 24;
    p.WaterDepthBackfill = 120;
    p.WaterDepthExcavation = 400;
    p.ApplySprings = p.ApplyConcentratedLoads = p.ApplyRestraints = p.ApplyTiebacks = p.ApplySurcharges = true;
    TProjectTables& t = p.Tables();
    t.NewSoil->SetRowCount(10);
    for (int i = 0; i < 10; ++i) {
        t.NewSoil->Cell(0, i).SetInteger(1 + i % 7);
        t.NewSoil->Cell(1, i).SetReal(10.0 * (i + 1));
    }
    // Springs at every node: 20 rows, the table's largest.
    CoverWall(t.SoilStrength, 20, p.Increments, 3, 1000);
    if (loadsEverywhere) CoverWall(t.BoundCond, 20, p.Increments, 3, 500);
    else {
        t.BoundCond->SetRowCount(20);
        for (int r = 0; r < 20; ++r) {
            t.BoundCond->Cell(0, r).SetInteger(1);
            t.BoundCond->Cell(1, r).SetInteger(r * 20);
            t.BoundCond->Cell(2, r).SetInteger(r * 20);
            for (int c = 3; c < 6; ++c) t.BoundCond->Cell(c, r).SetReal(100);
        }
    }
    t.SoilLayer->SetRowCount(10);
    for (int r = 0; r < 10; ++r) {
        t.SoilLayer->Cell(0, r).SetInteger(1 + r % 2);
        t.SoilLayer->Cell(1, r).SetInteger(r * 40);
        t.SoilLayer->Cell(2, r).SetReal(0.1);
        t.SoilLayer->Cell(3, r).SetReal(0.001);
    }
    t.TiebackTable1->SetRowCount(20);
    for (int r = 0; r < 20; ++r) {
        const double row[] = {2.0 + 4 * r, 1.44, 29e6, 30, 15, 8};
        for (int c = 0; c < 6; ++c) t.TiebackTable1->Cell(c, r).SetReal(row[c]);
    }
    t.SurchargeTable->SetRowCount(20);
    for (int r = 0; r < 20; ++r) {
        t.SurchargeTable->Cell(0, r).SetInteger(1 + r % 3);
        t.SurchargeTable->Cell(1, r).SetReal(100);
        t.SurchargeTable->Cell(2, r).SetReal(60.0 + 30 * r);
        t.SurchargeTable->Cell(3, r).SetReal(24);
    }
    // A deflection curve, in inches against depth in feet.
    def.Curves.SetCount(1);
    for (int k = 0; k <= p.Increments; ++k) {
        const double depth = k * 3 / 12.0;
        def.Curves[0].Points.push_back({0.5L * std::cos(depth / 30), static_cast<long double>(depth)});
    }
}

// Shows the window and waits until the X server has mapped it: frames drawn
// before that are skipped by Qt and would time nothing.
bool ShowExposed(QWidget& w) {
    w.show();
    QElapsedTimer waited;
    waited.start();
    while (!(w.windowHandle() != nullptr && w.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    return w.windowHandle() != nullptr && w.windowHandle()->isExposed();
}

// One frame as the event loop draws it after a mouse move: asked for with
// update(), painted, finished by the renderer and put on the window. Waits
// until the window has really drawn a new frame (Qt merges requests).
void DrawFrame(TView3d& view) {
    TglWindow* gl = view.GlWindow();
    const quint64 before = gl->FramesPainted();
    gl->update();
    QElapsedTimer waited;
    waited.start();
    while (gl->FramesPainted() == before && waited.elapsed() < 10000) QApplication::processEvents();
    gl->makeCurrent();
    gl->Finish();
    gl->doneCurrent();
}

// Frames per second of wall-clock time. (A rate counter would divide by the
// measured CPU time, which here includes the renderer's worker threads.)
double FramesPerSecond(const benchmark::State& state, const QElapsedTimer& clock) {
    const qint64 ns = clock.nsecsElapsed();
    return ns > 0 ? double(state.iterations()) * 1e9 / double(ns) : 0;
}

struct Fixture {
    std::unique_ptr<TProgramData> project = std::make_unique<TProgramData>();
    std::unique_ptr<TGraphPlot> def = std::make_unique<TGraphPlot>();
    std::unique_ptr<TView3d> view;

    bool Open(benchmark::State& state, bool loadsEverywhere, int width = 1200, int height = 900) {
        if (qApp == nullptr) {
            state.SkipWithError("no X display: run under xvfb-run");
            return false;
        }
        MakeLargestWall(*project, *def, loadsEverywhere);
        view = std::make_unique<TView3d>(project.get(), def.get());
        view->resize(width, height);
        if (!ShowExposed(*view)) {
            state.SkipWithError("the window was never shown on the display");
            return false;
        }
        if (view->GlWindow() == nullptr) {
            state.SkipWithError(view->UnavailableMessage().toStdString().c_str());
            return false;
        }
    if (const char* off = std::getenv("TORVEX_BENCH_OFF")) {
        const std::string o = off;
        if (o.find("soil") != std::string::npos) view->SetOption(View3dOption::SoilLayers, false);
        if (o.find("water") != std::string::npos) view->SetOption(View3dOption::WaterLevel, false);
        if (o.find("wall") != std::string::npos) view->SetOption(View3dOption::Wall, false);
        if (o.find("springs") != std::string::npos) view->SetOption(View3dOption::Springs, false);
        if (o.find("loads") != std::string::npos) view->SetOption(View3dOption::ConcentratedLoads, false);
    }
        view->SetDeformation(true, true, 20);
        view->Drag({600, 800}, {600, 100});  // an oblique view
        Frame();
        return true;
    }

    // One frame, finished by the renderer and put on the window.
    void Frame() { DrawFrame(*view); }
};

void Frames(benchmark::State& state, bool loadsEverywhere) {
    Fixture f;
    if (!f.Open(state, loadsEverywhere)) return;
    int step = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        // Turn a little each frame, as a drag does.
        const int dx = (step++ % 2) ? 3 : -3;
        f.view->Drag({600, 450}, {600 + dx, 450});
        f.Frame();
    }
    const view3d::Scene& s = f.view->CurrentScene();
    std::size_t triangles = s.wall.triangleCount() + s.loads.triangleCount();
    for (const view3d::SoilPiece& p : s.soil) triangles += p.mesh.triangleCount();
    state.counters["triangles"] = double(triangles);
    state.counters["primitives"] = double(s.PrimitiveCount());
    state.counters["fps"] = FramesPerSecond(state, clock);
}

void BM_Frame407IncrementsSpringsEveryNode(benchmark::State& state) { Frames(state, false); }

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Frames while the left button turns the view, as the user sees them: the
// mouse moves, the view asks for a frame, the frame is drawn and shown.
// Heavy scenes are then drawn thinned. Arguments: loads at every node (0/1),
// window width and height in pixels.
void BM_DragFrame407Increments(benchmark::State& state) {
    Fixture f;
    if (!f.Open(state, state.range(0) != 0, int(state.range(1)), int(state.range(2)))) return;
    TglWindow* gl = f.view->GlWindow();
    const QPoint centre(gl->width() / 2, gl->height() / 2);
    SendMouse(gl, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    int step = 0;
    QPoint at = centre;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        at = centre + QPoint(3 * (++step % 40), 0);
        SendMouse(gl, QEvent::MouseMove, at, Qt::LeftButton);
        DrawFrame(*f.view);
    }
    state.counters["fps"] = FramesPerSecond(state, clock);
    if (!f.view->DrawingDragScene()) state.SkipWithError("the frames were not drawn as a drag");
    // TORVEX_BENCH_SHOTS=folder saves the last frame of the drag and the
    // frame after release, to look at.
    const char* shots = std::getenv("TORVEX_BENCH_SHOTS");
    const QString name = QStringLiteral("/drag_%1_%2x%3").arg(state.range(0)).arg(state.range(1)).arg(state.range(2));
    if (shots != nullptr) f.view->GrabFrame().save(QString::fromLocal8Bit(shots) + name + QStringLiteral("_dragging.png"));
    SendMouse(gl, QEvent::MouseButtonRelease, at, Qt::NoButton);
    if (shots != nullptr) f.view->GrabFrame().save(QString::fromLocal8Bit(shots) + name + QStringLiteral("_released.png"));
    const view3d::Scene* quick = f.view->DragScene();
    state.counters["primitives"] = double(quick != nullptr ? quick->PrimitiveCount() : f.view->CurrentScene().PrimitiveCount());
    state.counters["full_primitives"] = double(f.view->CurrentScene().PrimitiveCount());
}
BENCHMARK(BM_DragFrame407Increments)
    ->ArgNames({"loads_everywhere", "width", "height"})
    ->Args({0, 800, 600})
    ->Args({1, 800, 600})
    ->Args({0, 1200, 900})
    ->Args({1, 1200, 900})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->MeasureProcessCPUTime();

// The cost of a frame itself: the same window with every element switched off.
void BM_FrameEmptyScene(benchmark::State& state) {
    Fixture f;
    if (!f.Open(state, false, int(state.range(0)), int(state.range(1)))) return;
    for (View3dOption o : {View3dOption::Wall, View3dOption::SoilLayers, View3dOption::WaterLevel, View3dOption::Surcharge,
                           View3dOption::Springs, View3dOption::Tiebacks, View3dOption::ConcentratedLoads,
                           View3dOption::BoundaryConditions})
        f.view->SetOption(o, false);
    for (auto _ : state) {
        f.view->Drag({600, 450}, {603, 450});
        f.Frame();
    }
}
// An ordinary wall: the mixed-profile example (60 increments, five layers,
// water on both sides), seen obliquely.
void BM_FrameExampleMixedProfile(benchmark::State& state) {
    if (qApp == nullptr) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    TProgramData project;
    try {
        project.OpenByName(QStringLiteral(TORVEX_EXAMPLES "/mixed_profile.tx5d"));
    } catch (...) {
        state.SkipWithError("the example could not be read");
        return;
    }
    TView3d view(&project, nullptr);
    view.resize(1200, 900);
    if (!ShowExposed(view)) {
        state.SkipWithError("the window was never shown on the display");
        return;
    }
    if (view.GlWindow() == nullptr) {
        state.SkipWithError(view.UnavailableMessage().toStdString().c_str());
        return;
    }
    view.Drag({600, 800}, {600, 100});
    int step = 0;
    for (auto _ : state) {
        view.Drag({600, 450}, {600 + ((step++ % 2) ? 3 : -3), 450});
        DrawFrame(view);
    }
    const view3d::Scene& s = view.CurrentScene();
    std::size_t triangles = s.wall.triangleCount() + s.loads.triangleCount();
    for (const view3d::SoilPiece& p : s.soil) triangles += p.mesh.triangleCount();
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_FrameExampleMixedProfile)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime();
BENCHMARK(BM_FrameEmptyScene)->ArgNames({"width", "height"})->Args({800, 600})->Args({1200, 900})->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime();
void BM_Frame407IncrementsLoadsAndSpringsEveryNode(benchmark::State& state) { Frames(state, true); }

// Rebuilding the scene and its display lists, as a menu switch or a new
// deformation factor does.
void BM_RebuildLargestScene(benchmark::State& state) {
    Fixture f;
    if (!f.Open(state, false)) return;
    double factor = 20;
    for (auto _ : state) {
        factor = factor == 20 ? 30 : 20;
        f.view->SetDeformation(true, true, factor);
        f.Frame();
    }
}

BENCHMARK(BM_Frame407IncrementsSpringsEveryNode)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime();
BENCHMARK(BM_Frame407IncrementsLoadsAndSpringsEveryNode)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime();
BENCHMARK(BM_RebuildLargestScene)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QApplication> app;
    if (std::getenv("DISPLAY") != nullptr && std::strlen(std::getenv("DISPLAY")) > 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        app = std::make_unique<QApplication>(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
