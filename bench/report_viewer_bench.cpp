// Opening a large report in the built-in viewer: reading the file, finding
// its sections and error lines, and filling the text view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "main/report_viewer.h"

namespace {

// A report of about `bytes` bytes: the engine's banners, a results table
// and a few error lines, repeated.
QString WriteReport(const QTemporaryDir& dir, qint64 bytes) {
    QByteArray block;
    const QByteArray stars = "      **************************************************\r\n";
    block += stars + "      *           PROGRAM CONTROL PARAMETERS           *\r\n" + stars;
    block += "\r\n     RESULTS -- ITERATION  8\r\n\r\n";
    for (int i = 0; i < 400; ++i)
        block += QByteArray("   ") + QByteArray::number(i).rightJustified(4, ' ') +
                 "   0.600E+01   0.277E+00  -0.177E-02   0.000E+00   0.443E+01   0.886E+01   0.800E+10\r\n";
    block += "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END\r\n";
    QByteArray text;
    while (text.size() < bytes) text += block;
    const QString path = dir.filePath(QStringLiteral("large.tx5o"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    f.write(text);
    return path;
}

void BM_ReportViewerOpens10MegabyteReport(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteReport(dir, 10 * 1024 * 1024);
    for (auto _ : state) {
        torvex::TReportViewer viewer;
        if (!viewer.Load(path, QString())) state.SkipWithError("report not readable");
        benchmark::DoNotOptimize(viewer.Sections().size());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_ReportViewerOpens10MegabyteReport)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
