// Speed of the engine's numerical heart and of whole engine calls.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/entry.h"
#include "core/input.h"
#include "core/iterate.h"
#include "core/report_header.h"
#include "core/solve.h"
#include "io/text_out.h"

namespace {

using namespace torvex;

// A wall of `ninc` increments, fixed at the tip, loaded at the top, with
// `curves` user p-y curves (elastic-plastic) spread below the top.  A
// negative tolerance keeps the iteration running to its limit.
std::string WallData(int ninc, int curves, double tol) {
    std::ostringstream s;
    s << "Benchmark wall\r\n";
    s << "1 0\t1\t0\t0\t1 " << curves << " 1 0 0\r\n";
    s << ninc << " 6\t1000\t" << tol << "\t0\t12\r\n";
    s << "0\t" << ninc << "\t1\t8e9\r\n";
    s << "1\r\n1\t0\t0\t2000\t0\t0\r\n0\r\n";
    for (int c = 0; c < curves; ++c) {
        const int node = curves == 1 ? ninc : c * ninc / (curves - 1);
        s << node << "\t5\t1\t1\r\n";
        const double pu = 50.0 + 10.0 * c;
        s << "-10\t" << pu << "\r\n-0.05\t" << pu << "\r\n0\t0\r\n0.05\t" << -pu << "\r\n10\t" << -pu << "\r\n";
    }
    s << "0\r\n";
    return s.str();
}

std::unique_ptr<RunContext> ReadInMemory(const std::string& text) {
    auto run = std::make_unique<RunContext>();
    run->names.VERSTXT = "2015.5.5    ";
    run->data.openText(text, "bench.tx5d");
    run->report.openMemory();
    run->plot.openMemory();
    run->notes.openMemory();
    run->TITLE = FixedTitle(run->data.readLine("TITLE"));
    run->NPROB = 1;
    ResetProblem(run->problem);
    ReadControl(*run);
    ReadProblemInput(*run);
    return run;
}

void BM_Solve407(benchmark::State& state) {
    auto run = ReadInMemory(WallData(407, 63, 1e-6));
    SolveWork work;
    for (int J = 3; J <= 407 + 5; ++J) {
        work.S0.atJ(J) = run->problem.S.atJ(J) + 10.0;
        work.Q0.atJ(J) = run->problem.Q.atJ(J);
    }
    for (auto _ : state) {
        SolveCounts c = Solve(run->problem, work);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_Solve407)->Unit(benchmark::kMicrosecond);

void BM_OneIteration407With63Curves(benchmark::State& state) {
    auto run = ReadInMemory(WallData(407, 63, 1e-6));
    SolveWork work;
    for (auto _ : state) {
        for (int J = 3; J <= 407 + 5; ++J) {
            work.S0.atJ(J) = run->problem.S.atJ(J);
            work.Q0.atJ(J) = run->problem.Q.atJ(J);
        }
        const int off = LinearizeSoil(run->problem, work);
        SolveCounts c = Solve(run->problem, work);
        benchmark::DoNotOptimize(off);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_OneIteration407With63Curves)->Unit(benchmark::kMicrosecond);

// A whole engine call, files included, in a private folder.
class EngineCall {
public:
    explicit EngineCall(const std::string& data) {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        std::ofstream(dir_ / "wall.tx5d", std::ios::binary) << data;
        std::ofstream(dir_ / "NAMES.dat", std::ios::binary)
            << "2015.5.5\r\nx\r\nx\r\n0\r\n"
            << (dir_ / "wall.tx5d").string() << "\r\n"
            << (dir_ / "wall.tx5o").string() << "\r\n"
            << (dir_ / "wall.tx5p").string() << "\r\n"
            << (dir_ / "wall.tx5r").string() << "\r\n";
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    ~EngineCall() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_, previous_;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::abort();
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whole calls with every output file written; the report, plot file and
// run notes go where NAMES.dat says, the scratch files into the folder.
void WholeCall(benchmark::State& state, const std::string& data) {
    EngineCall call(data);
    for (auto _ : state) benchmark::DoNotOptimize(RunEngine(5));
}

void BM_EngineCall40With10Curves(benchmark::State& state) { WholeCall(state, WallData(40, 10, 1e-6)); }
BENCHMARK(BM_EngineCall40With10Curves)->Unit(benchmark::kMicrosecond);

void BM_EngineCall407With63CurvesAnd100Iterations(benchmark::State& state) {
    WholeCall(state, WallData(407, 63, -1.0));
}
BENCHMARK(BM_EngineCall407With63CurvesAnd100Iterations)->Unit(benchmark::kMillisecond);

// A free-head pile in soft clay, SI, 40 increments, ten layers: 50
// generated curves, no earth pressure.
void BM_EngineCallPileSoftClaySI(benchmark::State& state) {
    WholeCall(state, ReadText(std::string(TORVEX_TEST_DATA) + "/golden/pile_soft_clay_si.tx5d"));
}
BENCHMARK(BM_EngineCallPileSoftClaySI)->Unit(benchmark::kMicrosecond);

void BM_EngineCallExample(benchmark::State& state, const char* name) {
    WholeCall(state, ReadText(std::string(TORVEX_EXAMPLES) + "/" + name + ".tx5d"));
}
BENCHMARK_CAPTURE(BM_EngineCallExample, cantilever_user_curves, "cantilever_user_curves")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EngineCallExample, mixed_profile, "mixed_profile")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EngineCallExample, sand_cantilever, "sand_cantilever")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EngineCallExample, sand_over_clay_surcharges, "sand_over_clay_surcharges")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EngineCallExample, soft_clay_wall, "soft_clay_wall")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EngineCallExample, tieback_user_curves, "tieback_user_curves")
    ->Unit(benchmark::kMicrosecond);

// The edit-list writer on the report's commonest layout: a depth in F10.2
// and four E10.3 values per line, 1000 lines per pass into memory.
// Items per second are fields per second.
void BM_EditListWriterFields(benchmark::State& state) {
    const io::LayoutStore layouts;  // as within an engine call
    io::TextOut out;
    constexpr int kLines = 1000;
    for (auto _ : state) {
        out.openMemory();
        for (int i = 0; i < kLines; ++i) {
            const double x = 0.25 * i;
            out.edit("(1X, F10.2, 4(2X, E10.3))", {x, 1.5e-3 * i - 0.7, -123.456 * i, 9.87e5 / (i + 1), 3.3e-9 * i});
        }
        benchmark::DoNotOptimize(out.text().data());
    }
    state.SetItemsProcessed(state.iterations() * kLines * 5);
}
BENCHMARK(BM_EditListWriterFields)->Unit(benchmark::kMicrosecond);

}  // namespace
