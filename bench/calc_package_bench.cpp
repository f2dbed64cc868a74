// Speed of the calculation package: the whole PDF (cover, input tables,
// five graphs, maxima, the full report) of an analysed project, laid out
// twice as the writer does (once to count the pages, once to paint them).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/entry.h"
#include "graphs/result_graphs.h"
#include "main/calc_package.h"
#include "project/program_data.h"

namespace {

namespace fs = std::filesystem;

// Analyses a copy of `source` in a private folder and returns its path.
std::string Analysed(const std::string& source) {
    std::string pattern = (fs::temp_directory_path() / "torvex-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    const fs::path folder(pattern);
    const fs::path data = folder / fs::path(source).filename();
    fs::copy_file(source, data);
    const std::string stem = (folder / data.stem()).string();
    std::ofstream(folder / "NAMES.dat") << "2015.5.5\n\n\n0\n" << data.string() << "\n" << stem << ".tx5o\n"
                                        << stem << ".tx5p\n" << stem << ".tx5r\n";
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    torvex::RunEngine(5);
    fs::current_path(previous);
    return data.string();
}

void Package(benchmark::State& state, const std::string& source) {
    const QString data = QString::fromStdString(Analysed(source));
    TProgramData project;
    project.OpenByName(data);
    TResultGraphs graphs;
    if (!graphs.Load(torvex::graphs::PlotFileName(data), false, torvex::PlotFactsOf(project))) {
        state.SkipWithError("the plot file cannot be read");
        return;
    }
    const QString pdf = data + QStringLiteral(".pdf");
    for (auto _ : state)
        if (!torvex::WriteCalculationPackage(pdf, project, graphs).isEmpty()) state.SkipWithError("cannot write");
    state.counters["pdf_kB"] = static_cast<double>(QFile(pdf).size()) / 1024.0;
}

void BM_PackageOfLargestExample(benchmark::State& state) {
    Package(state, std::string(TORVEX_SOURCE_DIR) + "/examples/mixed_profile.tx5d");
}
BENCHMARK(BM_PackageOfLargestExample)->Unit(benchmark::kMillisecond);

void BM_PackageOfThreeStages(benchmark::State& state) {
    Package(state, std::string(TORVEX_SOURCE_DIR) + "/tests/data/plot/three_stages.tx5d");
}
BENCHMARK(BM_PackageOfThreeStages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
