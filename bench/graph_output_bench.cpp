// Graph output speed: the spreadsheet export of every result graph of the
// largest example, and one graph printed to a PDF page.
#include "graphs/excel_export.h"
#include "graphs/graph_output.h"
#include "graphs/result_graphs.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace torvex::graphs;

namespace {

// The mixed-profile example: five soil layers, 61 result rows, p-y curves.
TResultGraphs& LargestExample() {
    // Built once on first use and never freed, so every benchmark in the process shares these
    // loaded graphs; a plot file that cannot be loaded aborts the whole run rather than timing
    // empty graphs.
    static TResultGraphs* graphs = [] {
        auto* g = new TResultGraphs;
        TPlotProject project;
        project.Units = 1;
        // The project facts given to Load describe the example: 60 increments of 12 make a 720
        // wall below a free height of 144, with five soil-layer pairs.
        project.Increments = 60;
        project.IncrementLength = 12;
        project.FreeHeight = 144;
        project.SoilLayers = {{4, 20}, {3, 27.5}, {2, 35}, {5, 41.6667}, {7, 75}};
        if (!g->Load(QStringLiteral(TORVEX_TEST_DATA "/plot/mixed_profile.tx5p"), false, project)) std::abort();
        return g;
    }();
    return *graphs;
}

void BM_ExportSevenGraphsToWorkbook(benchmark::State& state) {
    TResultGraphs& g = LargestExample();
    // The workbook is rewritten at the same path on each pass, so only one file ever exists in the
    // folder.
    const QList<const TGraphPlot*> seven{g.pltPY, g.pltDef, g.pltShear, g.pltMom, g.pltSoil, g.pltLD, g.PltCombine};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graphs.xlsx"));
    for (auto _ : state) {
        if (!WriteGraphWorkbook(path, seven)) state.SkipWithError("workbook not written");
    }
}
BENCHMARK(BM_ExportSevenGraphsToWorkbook)->Unit(benchmark::kMillisecond);

void PrintToPdf(benchmark::State& state, TGraphPlot* graph) {
    QTemporaryDir dir;
    for (auto _ : state) {
        // A new printer on each pass, so setting up the PDF writer is part of the timed work.
        QPrinter printer(QPrinter::HighResolution);  // 1200 dpi
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("graph.pdf")));
        if (!PrintGraph(printer, *graph, TPageMargins{}, nullptr)) state.SkipWithError("page not printed");
    }
}

void BM_PrintDeflectionGraphToPdf(benchmark::State& state) { PrintToPdf(state, LargestExample().pltDef); }
BENCHMARK(BM_PrintDeflectionGraphToPdf)->Unit(benchmark::kMillisecond);

// The heaviest page: three panels beside the soil column with the wall.
void BM_PrintThreePanelGraphWithSoilColumnToPdf(benchmark::State& state) {
    TGraphPlot* dms = LargestExample().pltDMS;
    // These switches change the shared graph object, so any benchmark run after this one sees
    // layers and wall on as well.
    dms->ShowLayers = true;
    dms->ShowWall = true;
    PrintToPdf(state, dms);
}
BENCHMARK(BM_PrintThreePanelGraphWithSoilColumnToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is already chosen, so no display is needed; the application
    // object must exist before any graph or printer is made.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
