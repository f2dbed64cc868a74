// Whole engine calls on every example and data fixture: the report, plot
// file, run notes and scratch files must stay byte for byte what they were
// when the manifest was recorded.  The manifest holds the size and a 64-bit
// FNV-1a hash of each file, so it stays small; the report's folder line
// depends on where the test runs and is left out, and the clock is fixed.
//
// After an intended change of output, rewrite the manifest with
// TORVEX_UPDATE_GOLDEN=1 and review the changed files by eye.  On a
// mismatch the files of the failing case are kept in the test's working
// folder under golden-actual/ for comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/entry.h"
#include "engine/core/engine_fixture.h"
#include "support/test_support.h"

namespace torvex::test {
namespace {

namespace fs = std::filesystem;

struct GoldenCase {
    const char* name;  // the case's name in the manifest
    std::string dataPath;
};

std::vector<GoldenCase> Cases() {
    const std::string examples = TORVEX_EXAMPLES;
    return {
        {"cantilever_user_curves", examples + "/cantilever_user_curves.tx5d"},
        {"mixed_profile", examples + "/mixed_profile.tx5d"},
        {"sand_cantilever", examples + "/sand_cantilever.tx5d"},
        {"sand_over_clay_surcharges", examples + "/sand_over_clay_surcharges.tx5d"},
        {"soft_clay_wall", examples + "/soft_clay_wall.tx5d"},
        {"tieback_user_curves", examples + "/tieback_user_curves.tx5d"},
        {"echo_all_records", DataPath("golden/echo_all_records.tx5d")},
        {"pile_soft_clay_si", DataPath("golden/pile_soft_clay_si.tx5d")},
        {"wall_40_10_curves", DataPath("golden/wall_40_10_curves.tx5d")},
        {"wall_407_63_curves_100_iterations", DataPath("golden/wall_407_63_curves_100_iterations.tx5d")},
        {"long_term", DataPath("plot/long_term.tx5d")},
        {"three_stages", DataPath("plot/three_stages.tx5d")},
        {"cli_deflection_limit", DataPath("cli/deflection_limit.tx5d")},
        {"cli_input_error", DataPath("cli/input_error.tx5d")},
        {"cli_iteration_limit", DataPath("cli/iteration_limit.tx5d")},
    };
}

std::string WithoutFolderLine(const std::string& report) {
    std::string out;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        end = end == std::string::npos ? report.size() : end + 1;
        const std::string_view line(report.data() + start, end - start);
        if (line.rfind("     Path to file locations", 0) != 0) out.append(line);
        start = end;
    }
    return out;
}

// One manifest line per output file: case, file name, size, hash.
std::string ManifestLine(const std::string& caseName, const std::string& file, const std::string& bytes) {
    return caseName + " " + file + " " + std::to_string(bytes.size()) + " " + HashHex(bytes);
}

// Runs the engine on one data file in a private folder and returns the
// manifest lines of everything it left there, in file-name order; keeps a
// copy of the files in `keep` when that is not empty.
std::vector<std::string> RunCase(const GoldenCase& c, const fs::path& keep) {
    TempDir dir;
    const std::string stem = fs::path(c.dataPath).stem().string();
    const std::string data = dir.file(stem + ".tx5d");
    WriteFile(data, ReadFile(c.dataPath));
    WriteFile(dir.file("NAMES.dat"), "2015.5.5\r\nreserved\r\nreserved\r\n0\r\n" + data + "\r\n" +
                                         dir.file(stem + ".tx5o") + "\r\n" + dir.file(stem + ".tx5p") + "\r\n" +
                                         dir.file(stem + ".tx5r") + "\r\n");
    {
        ScopedCurrentDir here(dir.path());
        EXPECT_EQ(RunEngine(5, FixedClock), 0) << c.name;
    }
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name == "NAMES.dat" || name == stem + ".tx5d") continue;
        files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> lines;
    for (const std::string& name : files) {
        std::string bytes = ReadFile(dir.file(name));
        if (fs::path(name).extension() == ".tx5o") bytes = WithoutFolderLine(bytes);
        lines.push_back(ManifestLine(c.name, name, bytes));
        if (!keep.empty()) {
            fs::create_directories(keep);
            WriteFile((keep / name).string(), bytes);
        }
    }
    return lines;
}

std::map<std::string, std::vector<std::string>> ReadManifest(const std::string& path) {
    std::map<std::string, std::vector<std::string>> byCase;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        byCase[line.substr(0, line.find(' '))].push_back(line);
    }
    return byCase;
}

TEST(GoldenOutputs, EveryExampleAndFixtureWritesTheRecordedFiles) {
    const std::string manifestPath = DataPath("golden/engine_outputs.txt");
    if (std::getenv("TORVEX_UPDATE_GOLDEN") != nullptr) {
        std::string text =
            "# case, file, size in bytes, FNV-1a 64 hash; written by GoldenOutputs with TORVEX_UPDATE_GOLDEN=1\n";
        for (const GoldenCase& c : Cases())
            for (const std::string& line : RunCase(c, {})) text += line + "\n";
        WriteFile(manifestPath, text);
        GTEST_SKIP() << "manifest rewritten: " << manifestPath;
    }
    const auto manifest = ReadManifest(manifestPath);
    ASSERT_FALSE(manifest.empty()) << "no manifest at " << manifestPath;
    for (const GoldenCase& c : Cases()) {
        const auto expected = manifest.find(c.name);
        ASSERT_NE(expected, manifest.end()) << "the manifest has no entry for " << c.name;
        std::vector<std::string> actual = RunCase(c, {});
        if (actual == expected->second) continue;
        const fs::path keep = fs::current_path() / "golden-actual" / c.name;
        actual = RunCase(c, keep);
        std::string want, got;
        for (const std::string& l : expected->second) want += l + "\n";
        for (const std::string& l : actual) got += l + "\n";
        ADD_FAILURE() << "outputs of " << c.name << " differ; this run's files are in " << keep.string()
                      << "\nexpected:\n" << want << "actual:\n" << got;
    }
}

}  // namespace
}  // namespace torvex::test
