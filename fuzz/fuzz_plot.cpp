// The plot-file loader on any file: it loads or refuses the file, never
// crashes, and its memory stays bounded by the file's size (run with
// -malloc_limit_mb, which tools/fuzz.sh sets).
#include <QApplication>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "graphs/plot_loader.h"
#include "graphs/result_graphs.h"

namespace {

// Made once and never destroyed: Qt's own globals may be gone at exit.
QApplication* app = nullptr;
TResultGraphs* graphs = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    torvex::fuzz::EnterPrivateFolder();
    app = new QApplication(*argc, *argv);
    graphs = new TResultGraphs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    torvex::fuzz::WriteFile("results.tx5p", data, size);
    torvex::graphs::TPlotProject project;
    // The first byte picks the project's facts the loader combines with the file.
    const std::uint8_t pick = size > 0 ? data[0] : 0;
    project.Units = 1 + pick % 3;
    project.NextCode = (pick & 8) != 0 ? 9 : 0;
    project.Increments = 60;
    project.IncrementLength = pick & 16 ? 0.15 : 6;
    project.FreeHeight = 144;
    for (int i = 0; i < (pick >> 5); ++i) project.SoilLayers.push_back({1 + i * 2, 10.0 * (i + 1)});
    graphs->Load(QStringLiteral("results.tx5p"), false, project);
    return 0;
}
