// Speed of the runner's machine-readable results: reading the report and
// the plot file back, building the JSON and writing it as the runner does
// (temporary file renamed into place), for the largest example and the
// three-stage test project.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/entry.h"
#include "output_files.h"
#include "results/results_text.h"
#include "results/run_results.h"

namespace {

namespace fs = std::filesystem;
using namespace torvex;

// Analyses a copy of `source` once in a private folder and returns the
// copy's path; the folder stays for the process's lifetime.
std::string Analysed(const std::string& source) {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "torvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return fs::path(pattern);
    }();
    const fs::path data = folder / fs::path(source).filename();
    fs::copy_file(source, data, fs::copy_options::overwrite_existing);
    const std::string stem = (folder / data.stem()).string();
    {
        std::ofstream names(folder / "NAMES.dat");
        names << "2015.5.5\n\n\n0\n" << data.string() << "\n" << stem << ".tx5o\n" << stem << ".tx5p\n" << stem << ".tx5r\n";
    }
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    RunEngine(5);
    fs::current_path(previous);
    return data.string();
}

void WriteJson(benchmark::State& state, const std::string& source) {
    const std::string data = Analysed(source);
    const std::string target = data + ".json";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const results::RunResults run = results::ReadRunResults(data);
        const std::string json = results::ResultsJson({run}, "2015.5.5");
        if (!cli::WriteWhole(target, json).empty()) state.SkipWithError("cannot write the JSON");
        bytes = json.size();
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

void BM_JsonOfLargestExample(benchmark::State& state) {
    WriteJson(state, std::string(TORVEX_SOURCE_DIR) + "/examples/mixed_profile.tx5d");
}
BENCHMARK(BM_JsonOfLargestExample)->Unit(benchmark::kMillisecond);

void BM_JsonOfThreeStages(benchmark::State& state) {
    WriteJson(state, std::string(TORVEX_SOURCE_DIR) + "/tests/data/plot/three_stages.tx5d");
}
BENCHMARK(BM_JsonOfThreeStages)->Unit(benchmark::kMillisecond);

}  // namespace
