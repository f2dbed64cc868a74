// Speed of the desktop program where a person waits: building and showing
// the main window, opening a project (with its results), loading a plot
// file, painting each result graph and running an analysis up to the
// completion message.  Runs on Qt's offscreen platform with private
// settings, on copies of the examples in a temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "graphs/graph_plot.h"
#include "graphs/plot_form.h"
#include "graphs/result_graphs.h"
#include "main/engine_call.h"
#include "main/main_form.h"
#include "main/ui_seam.h"

namespace {

using namespace torvex;

// The example with the largest outputs (90 KB report, 23 KB plot file).
constexpr const char* kLargest = "mixed_profile";

// Every message box is answered at once; the last information text is kept.
QString& LastInformation() {
    static QString text;
    return text;
}

void SilenceDialogs() {
    UiSeam& ui = Ui();
    ui.information = [](QWidget*, const QString& t) { LastInformation() = t; };
    ui.warning = [](QWidget*, const QString& t) { LastInformation() = t; };
    ui.question = [](QWidget*, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
}

// A copy of an example in a folder of its own, run once so that its plot
// file exists.
class ExampleCopy {
public:
    explicit ExampleCopy(const char* name) {
        data_ = dir_.filePath(QString::fromLatin1(name) + QStringLiteral(".tx5d"));
        QFile::copy(QStringLiteral(TORVEX_EXAMPLES "/") + QString::fromLatin1(name) + QStringLiteral(".tx5d"), data_);
        QFile::setPermissions(data_, QFile::ReadOwner | QFile::WriteOwner);
        if (CallEngine(data_, false).status != EngineCallResult::Status::Completed) {
            std::fprintf(stderr, "the engine did not run on %s\n", name);
            std::abort();
        }
    }
    const QString& data() const { return data_; }
    QString plot() const { return PlotPath(data_); }

private:
    QTemporaryDir dir_;
    QString data_;
};

// The first main window of the process pays for fonts, styles and icons:
// what a person waits for at start-up.  Meaningful when it runs first (it
// is registered first; do not filter it away from the others' front).
void BM_FirstMainWindowOfTheProcess(benchmark::State& state) {
    for (auto _ : state) {
        TMainForm form;
        form.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FirstMainWindowOfTheProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MainWindowConstructAndShow(benchmark::State& state) {
    for (auto _ : state) {
        TMainForm form;
        form.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MainWindowConstructAndShow)->Unit(benchmark::kMillisecond);

void BM_OpenLargestExampleWithResults(benchmark::State& state) {
    ExampleCopy example(kLargest);
    TMainForm form;
    form.show();
    for (auto _ : state) {
        form.openByName(example.data(), false);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenLargestExampleWithResults)->Unit(benchmark::kMillisecond);

void BM_LoadPlotFileOfLargestExample(benchmark::State& state) {
    ExampleCopy example(kLargest);
    TMainForm form;
    form.openByName(example.data(), false);
    for (auto _ : state) benchmark::DoNotOptimize(form.loadResults(example.plot(), false));
}
BENCHMARK(BM_LoadPlotFileOfLargestExample)->Unit(benchmark::kMillisecond);

// Each result graph of the largest example painted into a 1600 x 1000
// bitmap through the graph window's own paint routine; the last case
// loads the plot file and paints them all.
void PaintGraph(TGraphPlot* plot, QImage& image) {
    TPlotForm window(plot);
    window.resize(image.size());
    window.RecomputeLayout(true);
    QPainter painter(&image);
    window.Render(painter, image.size(), graphs::PlotOutput::Bitmap);
}

void BM_PaintResultGraph(benchmark::State& state) {
    ExampleCopy example(kLargest);
    TMainForm form;
    form.openByName(example.data(), false);
    TGraphPlot* plot = form.graphs()->All().at(static_cast<int>(state.range(0)));
    state.SetLabel(plot->Caption.toStdString());
    QImage image(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        PaintGraph(plot, image);
    }
}
BENCHMARK(BM_PaintResultGraph)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_LoadPlotFileAndPaintAllGraphs(benchmark::State& state) {
    ExampleCopy example(kLargest);
    TMainForm form;
    form.openByName(example.data(), false);
    QImage image(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        form.loadResults(example.plot(), false);
        for (TGraphPlot* plot : form.graphs()->All()) {
            image.fill(Qt::white);
            PaintGraph(plot, image);
        }
    }
}
BENCHMARK(BM_LoadPlotFileAndPaintAllGraphs)->Unit(benchmark::kMillisecond);

// From Run Analysis to the completion message: saving the project, the
// input check and the engine call with its run folder.
void BM_RunAnalysisToCompletionMessage(benchmark::State& state, const char* name) {
    ExampleCopy example(name);
    TMainForm form;
    form.show();
    form.openByName(example.data(), false);
    QElapsedTimer timer;
    UiSeam& ui = Ui();
    qint64 atMessage = 0;
    ui.information = [&](QWidget*, const QString& t) {
        atMessage = timer.nsecsElapsed();
        LastInformation() = t;
    };
    for (auto _ : state) {
        timer.start();
        form.runAnalysis();
        if (LastInformation() != QLatin1String(kMsgCompleted)) {
            state.SkipWithError("the run did not complete");
            break;
        }
        state.SetIterationTime(static_cast<double>(atMessage) * 1e-9);
    }
    SilenceDialogs();
}
BENCHMARK_CAPTURE(BM_RunAnalysisToCompletionMessage, cantilever_user_curves, "cantilever_user_curves")
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunAnalysisToCompletionMessage, mixed_profile, "mixed_profile")
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunAnalysisToCompletionMessage, sand_cantilever, "sand_cantilever")
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunAnalysisToCompletionMessage, sand_over_clay_surcharges, "sand_over_clay_surcharges")
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunAnalysisToCompletionMessage, soft_clay_wall, "soft_clay_wall")
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunAnalysisToCompletionMessage, tieback_user_curves, "tieback_user_curves")
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen, with settings and runtime files in a private folder: the
    // benchmark never touches a person's settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());

    QApplication app(argc, argv);
    SetEngineLibraryPath(QStringLiteral(TORVEX_BIN_DIR "/libTorvex2015_DLL.so"));
    SilenceDialogs();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
