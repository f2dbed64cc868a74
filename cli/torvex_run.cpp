// torvex-run: analyses TORVEX project data files through the engine library
// without the desktop program, for scripts, CI and servers.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "batch.h"
#include "output_files.h"
#include "results/results_text.h"
#include "results/run_summary.h"
#include "run_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace torvex;

// Exit status, documented in the help text and the user guide.
enum ExitCode {
    kAllConverged = 0,
    kFileOrLibraryFailure = 1,
    kBadCommandLine = 2,
    kInputError = 3,
    kNotConverged = 4,
};

// Passed to the JSON writer; NAMES.dat's first line carries the same text.
const char* const kVersion = "2015.5.5";

const char* const kHelp =
    "Usage: torvex-run [OPTIONS] FILE.tx5d [FILE.tx5d ...]\n"
    "\n"
    "Analyses each TORVEX project data file with the engine library, as the\n"
    "desktop program's Run Analysis does, and writes next to it:\n"
    "  FILE.tx5o  the report\n"
    "  FILE.tx5p  the plot data file (graphs)\n"
    "  FILE.tx5r  the run notes (iteration monitor, warnings)\n"
    "Each run gets a private temporary folder for the engine's scratch files,\n"
    "so several runners may work at the same time.  After each file the\n"
    "runner prints the output paths and one line per problem: iterations,\n"
    "how the iteration ended, and the largest deflection, moment, shear and\n"
    "soil reaction with their depths.  Standard output carries nothing else;\n"
    "the engine's progress messages go to standard error.\n"
    "\n"
    "  --json FILE     write the results of every file to FILE as JSON\n"
    "  --csv DIR       write the results as CSV tables, five per data file:\n"
    "                  DIR/NAME_problems.csv, _stations.csv,\n"
    "                  _earth_pressure.csv, _py_curves.csv, _py_points.csv\n"
    "  -j N, --jobs N  analyse up to N files at the same time (each in its own\n"
    "                  process and run folder); results are still printed in\n"
    "                  the order of the command line\n"
    "  --library PATH  engine library to use (default: libTorvex2015_DLL.so\n"
    "                  beside the runner, else in its installed lib/torvex)\n"
    "  -h, --help      this text\n"
    "\n"
    "Exit status:\n"
    "  0  every problem of every file converged\n"
    "  1  a file is missing or unreadable, the library cannot be loaded, the\n"
    "     engine refused the call or wrote no readable results, or the JSON\n"
    "     or CSV output cannot be written\n"
    "  2  wrong command line (nothing is analysed)\n"
    "  3  the engine reported an error in the data of a file (see its report)\n"
    "  4  a problem stopped at the allowed deflection or at the iteration\n"
    "     limit without converging\n"
    "When several apply, the lowest of 1, 3 and 4 is returned.\n";

// Filled by ParseArguments; library starts as DefaultLibraryPath, and an empty json or csv means
// that output is not wanted.
struct Options {
    std::string library;
    std::string json, csv;
    int jobs = 1;
    std::vector<std::string> files;
};

// Prints the message to standard error and returns exit status 2, so callers can return its result
// directly.
int Usage(const std::string& message) {
    std::fprintf(stderr, "torvex-run: %s (see --help)\n", message.c_str());
    return kBadCommandLine;
}

// Returns -1 when the command line is fine, else the exit status.
int ParseArguments(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help is printed and exits with 0 at once, before any later argument is looked at and
        // even when no file is given.
        if (arg == "-h" || arg == "--help") {
            std::fputs(kHelp, stdout);
            return kAllConverged;
        }
        // Takes the next argument as the option's value; a missing or empty value is an error.
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return !into.empty();
        };
        if (arg == "--library") {
            if (!value(o.library)) return Usage("--library needs a path");
        } else if (arg == "--json") {
            if (!value(o.json)) return Usage("--json needs a file name");
        } else if (arg == "--csv") {
            if (!value(o.csv)) return Usage("--csv needs a folder");
        } else if (arg == "-j" || arg == "--jobs" || (arg.rfind("-j", 0) == 0 && arg.size() > 2)) {
            std::string count = arg.size() > 2 && arg[1] == 'j' ? arg.substr(2) : std::string();
            if (count.empty() && !value(count)) return Usage(arg + " needs a number of jobs");
            char* end = nullptr;
            const long n = std::strtol(count.c_str(), &end, 10);
            // Rejects text with no digits, trailing characters as in 4x, and counts outside 1 to
            // 256.
            if (end == count.c_str() || *end != '\0' || n < 1 || n > 256)
                return Usage("the number of jobs must be a whole number from 1 to 256, not \"" + count + "\"");
            o.jobs = static_cast<int>(n);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage("unknown option " + arg);
        } else {
            o.files.push_back(arg);
        }
    }
    if (o.files.empty()) return Usage("no data file given");
    return -1;
}

// The absolute path of a readable data file, or empty.
std::string ReadableDataFile(const std::string& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    // Empty for anything that cannot be made absolute, is not a regular file or is not readable by
    // this process. The result is normalised lexically, without resolving links.
    if (ec || !fs::is_regular_file(absolute, ec) || access(absolute.c_str(), R_OK) != 0) return {};
    return absolute.lexically_normal().string();
}

// Every file a run reads or the engine writes: results must not go there.
std::set<std::string> RunFiles(const std::vector<cli::FileRun>& runs) {
    std::set<std::string> files;
    for (const cli::FileRun& run : runs) {
        if (run.dataPath.empty()) continue;
        const cli::OutputPaths out = cli::OutputsFor(run.dataPath);
        // The canonical form makes a link or a path with .. match the file it names.
        for (const std::string& f : {run.dataPath, out.report, out.plot, out.notes}) files.insert(cli::Canonical(f));
    }
    return files;
}

int StatusOf(results::Verdict verdict) {
    switch (verdict) {
        case results::Verdict::Unreadable: return kFileOrLibraryFailure;
        case results::Verdict::InputError: return kInputError;
        case results::Verdict::NotConverged: return kNotConverged;
        case results::Verdict::Converged: return kAllConverged;
    }
    // Reached only for a value outside the enumerators.
    return kFileOrLibraryFailure;
}

// The more serious of two statuses: 1, then 3, then 4, then 0.
int Worse(int a, int b) {
    // A lower rank is more serious, and on a tie the first argument wins: Worse(4, 3) gives 3 and
    // Worse(0, 4) gives 4.
    const auto rank = [](int s) { return s == kFileOrLibraryFailure ? 0 : s == kInputError ? 1 : s == kNotConverged ? 2 : 3; };
    return rank(a) <= rank(b) ? a : b;
}

struct CsvPlan {
    std::string folder;
    // Empty for a run without a data path.
    std::vector<std::string> stems;  // per run
};

// Runs before any analysis. It returns 2 when --json or a CSV table would land on a data file or
// engine output of the run, or a CSV table on the JSON file. Otherwise it returns -1, with the CSV
// stems planned in command-line order.
int CheckOutputs(const Options& o, const std::vector<cli::FileRun>& runs, CsvPlan& csv) {
    const std::set<std::string> taken = RunFiles(runs);
    if (!o.json.empty() && taken.count(cli::Canonical(o.json)) != 0)
        return Usage("--json " + o.json + " would overwrite a data file or an analysis output");
    if (o.csv.empty()) return -1;
    csv.folder = o.csv;
    std::set<std::string> stems;
    for (const cli::FileRun& run : runs) {
        // The stem is pushed before the skip, empty for unreadable files, so stems stays aligned
        // with runs by index.
        csv.stems.push_back(run.dataPath.empty() ? std::string() : cli::CsvStem(run.dataPath, stems));
        if (run.dataPath.empty()) continue;
        for (const char* table : {"problems", "stations", "earth_pressure", "py_curves", "py_points"}) {
            const std::string path = (fs::path(csv.folder) / (csv.stems.back() + "_" + table + ".csv")).string();
            if (taken.count(cli::Canonical(path)) != 0 || (!o.json.empty() && cli::Canonical(path) == cli::Canonical(o.json)))
                return Usage("--csv " + o.csv + " would overwrite " + path);
        }
    }
    return -1;
}

bool WriteCsv(const CsvPlan& plan, const std::vector<cli::FileRun>& runs, const std::vector<results::RunResults>& read,
              std::size_t runIndex, std::size_t readIndex) {
    std::error_code ec;
    // An error here is not checked; it shows up as failed writes of the tables below.
    fs::create_directories(plan.folder, ec);
    bool ok = true;
    for (const results::CsvTable& table : results::ResultsCsv(read[readIndex])) {
        const std::string path = (fs::path(plan.folder) / (plan.stems[runIndex] + "_" + table.name + ".csv")).string();
        const std::string error = cli::WriteWhole(path, table.text);
        // A failed table is reported and the remaining tables are still written.
        if (!error.empty()) {
            std::fprintf(stderr, "torvex-run: %s: %s\n", runs[runIndex].argument.c_str(), error.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // Set before parsing so --library can replace it.
    o.library = cli::DefaultLibraryPath();
    // ParseArguments returns -1 to go on; 0 after help and 2 on an error end the program here.
    if (const int status = ParseArguments(argc, argv, o); status >= 0) return status;

    std::vector<cli::FileRun> runs;
    // Unreadable files keep an empty dataPath and are reported, not analysed.
    for (const std::string& file : o.files) runs.push_back({file, ReadableDataFile(file), {}, {}});
    CsvPlan csv;
    if (const int status = CheckOutputs(o, runs, csv); status >= 0) return status;

    int status = kAllConverged;
    std::vector<results::RunResults> analysed;
    std::vector<std::size_t> analysedRun;  // index into runs; none for a file not analysed
    // Records a file that was not analysed. The reason goes to standard error, status becomes 1,
    // the most serious, and a results entry carrying the reason is added. runs.size() in
    // analysedRun marks that entry as having no CSV.
    const auto notAnalysed = [&](const cli::FileRun& run, const std::string& why) {
        std::fprintf(stderr, "torvex-run: %s: %s\n", run.argument.c_str(), why.c_str());
        status = Worse(status, kFileOrLibraryFailure);
        // The JSON still lists the file, with the reason.
        results::RunResults failed = results::OutputNamesFor(run.dataPath.empty() ? run.argument : run.dataPath);
        failed.readProblems.push_back(why);
        analysedRun.push_back(runs.size());
        analysed.push_back(std::move(failed));
    };
    // The callback runs in command-line order, so analysed and the JSON follow that order.
    cli::RunAll(o.library, runs, o.jobs, [&](cli::FileRun& run) {
        // Engine output captured in a child process goes to standard error before the run's
        // results.
        if (!run.console.empty()) std::fputs(run.console.c_str(), stderr);
        if (run.dataPath.empty()) return notAnalysed(run, "no such readable data file");
        if (!run.outcome.ok) return notAnalysed(run, run.outcome.message);
        // The results are read back from the files the engine wrote next to the data file.
        results::RunResults read = results::ReadRunResults(run.dataPath);
        std::printf("%s\n  report:    %s\n  plot file: %s\n  run notes: %s\n", run.dataPath.c_str(),
                    read.reportPath.c_str(), read.plotPath.c_str(), read.notesPath.c_str());
        for (const std::string& line : results::FormatSummary(read)) std::printf("%s\n", line.c_str());
        // Flushed for each file so a reader of piped standard output sees each file's lines as it
        // finishes.
        std::fflush(stdout);
        status = Worse(status, StatusOf(results::Judge(read)));
        // run is a reference into runs, so the pointer difference is its index.
        analysedRun.push_back(static_cast<std::size_t>(&run - runs.data()));
        analysed.push_back(std::move(read));
    });

    if (!o.json.empty()) {
        // The JSON is written once after all runs and includes the files not analysed, with their
        // reasons.
        const std::string error = cli::WriteWhole(o.json, results::ResultsJson(analysed, kVersion));
        if (!error.empty()) {
            std::fprintf(stderr, "torvex-run: %s\n", error.c_str());
            status = Worse(status, kFileOrLibraryFailure);
        }
    }
    if (!o.csv.empty())
        for (std::size_t k = 0; k < analysed.size(); ++k)
            if (analysedRun[k] < runs.size() && !WriteCsv(csv, runs, analysed, analysedRun[k], k)) status = Worse(status, kFileOrLibraryFailure);
    return status;
}
