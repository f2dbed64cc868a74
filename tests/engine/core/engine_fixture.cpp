/*
 * Runs the engine for tests in two ways. RunData writes the data text and a NAMES.dat into a fresh
 * temporary folder, makes that folder current, calls RunEngine and reads back the report, plot and
 * notes files. MemoryRun builds a RunContext whose data comes from the text and whose outputs stay
 * in memory, so ReadProblemText and SolveProblemText can read or solve one problem without files.
 * DataFile::text composes the data text that both paths consume.
 */
#include "engine/core/engine_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/input.h"
#include "core/iterate.h"
#include "core/report_header.h"
#include "io/free_reader.h"
#include "support/test_support.h"

namespace torvex::test {

// A constant clock, so the date and time line of the report header is the same on every run.
ClockTime FixedClock() { return ClockTime{2016, 3, 5, 14, 7, 9}; }

std::vector<std::string> Lines(const std::string& text) { return io::SplitLines(text); }

std::vector<std::string> EngineOutput::reportLines() const { return Lines(report); }

namespace {

// With TORVEX_DUMP_OUTPUTS set to a folder, every whole call of the tests
// leaves a copy of all the files it wrote there, named by a hash of its
// input: two builds' dumps can then be compared file by file.
void DumpOutputs(const std::string& dataText, const TempDir& dir) {
    const char* target = std::getenv("TORVEX_DUMP_OUTPUTS");
    if (target == nullptr) return;
    // The hash of the input names the copies, so the same data run by two builds lands on the same
    // file names.
    const std::string key = HashHex(dataText);
    std::filesystem::create_directories(target);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // NAMES.dat holds the temporary paths and would differ on every run, so it is not copied.
        if (name == "NAMES.dat") continue;
        std::string bytes = ReadFile(e.path().string());
        if (name == "wall.tx5o") {  // the folder line names the temporary folder
            // Each occurrence is cut up to, but not including, its line end, which leaves an empty
            // line and keeps the line count. The search restarts at the same spot because the text
            // there has just been erased.
            for (std::size_t at = bytes.find("     Path to file locations"); at != std::string::npos;
                 at = bytes.find("     Path to file locations", at))
                bytes.erase(at, bytes.find('\n', at) - at);
        }
        WriteFile(std::string(target) + "/" + key + "." + name, bytes);
    }
}

}  // namespace

EngineOutput RunData(const std::string& dataText, const Clock& clock) {
    TempDir dir;
    // The engine looks for NAMES.dat in the current folder, so the folder must be current before
    // RunEngine. The scope restores the old folder when the function returns.
    ScopedCurrentDir here(dir.path());
    const std::string data = dir.file("wall.tx5d");
    WriteFile(data, dataText);
    // The line order is the version, two reserved lines, a 0, then the data, report, plot and
    // notes paths, all ending in CRLF.
    WriteFile(dir.file("NAMES.dat"), "2015.5.5\r\nreserved\r\nreserved\r\n0\r\n" + data + "\r\n" +
                                         dir.file("wall.tx5o") + "\r\n" + dir.file("wall.tx5p") + "\r\n" +
                                         dir.file("wall.tx5r") + "\r\n");
    EngineOutput out;
    // 5 is the only version the engine runs; entry_test shows that the others return 1 and write
    // nothing.
    out.result = RunEngine(5, clock);
    out.report = ReadFile(dir.file("wall.tx5o"));
    out.plot = ReadFile(dir.file("wall.tx5p"));
    out.notes = ReadFile(dir.file("wall.tx5r"));
    // The dump runs while the temporary folder still exists, before TempDir removes it.
    DumpOutputs(dataText, dir);
    return out;
}

namespace {

std::unique_ptr<RunContext> MemoryRun(const std::string& dataText) {
    auto run = std::make_unique<RunContext>();
    run->clock = FixedClock;
    run->names.VERSTXT = "2015.5.5    ";
    run->names.DATFILE = "/work/wall.tx5d";
    run->data.openText(dataText, "wall.tx5d");
    run->report.openMemory();
    run->plot.openMemory();
    run->notes.openMemory();
    // The title is the first line of the data, so it is read before ReadControl takes the control
    // line that follows.
    run->TITLE = FixedTitle(run->data.readLine("TITLE"));
    run->NPROB = 1;
    run->TITLE1 = run->TITLE;
    ResetProblem(run->problem);
    ReadControl(*run);
    return run;
}

}  // namespace

std::unique_ptr<RunContext> ReadProblemText(const std::string& dataText) {
    auto run = MemoryRun(dataText);
    ReadProblemInput(*run);
    return run;
}

std::unique_ptr<RunContext> SolveProblemText(const std::string& dataText) {
    auto run = ReadProblemText(dataText);
    AnalyseProblem(*run);
    return run;
}

std::vector<double> Deflections(const RunContext& run) {
    std::vector<double> w;
    // The loop includes NINC, so NINC = 10 gives 11 deflections, for stations 0 to 10.
    for (int s = 0; s <= run.problem.NINC; ++s) w.push_back(run.problem.W[s]);
    return w;
}

}  // namespace torvex::test

namespace torvex::test {

std::string DataFile::text() const {
    std::ostringstream s;
    // kDerive writes the record count from the vector's size; any other value is written as given,
    // so a test can set a count that disagrees with its records (NRESTR = -1, say).
    const auto count = [](int given, std::size_t n) { return given == kDerive ? static_cast<int>(n) : given; };
    const auto lines = [&](const std::vector<std::string>& v) {
        for (const std::string& l : v) s << l << "\r\n";
    };
    s << title << "\r\n";
    s << UNITS << ' ' << count(NRESTR, restraints.size()) << '\t' << count(NSTIFF, stiffness.size()) << '\t'
      << count(NPYMOD, pymod.size()) << '\t' << KOUTPT << '\t' << KPYOP << ' ' << NPYSET << ' ' << NSTAGE << ' '
      << NMEI << ' ' << count(NTIE, tiebacks.size()) << "\r\n";
    // Seventeen digits let every double read back as the same value.
    s.precision(17);
    s << NINC << ' ' << INCLEN << '\t' << XDEFMAX << '\t' << TOL << '\t' << HFREE << '\t' << WA << "\r\n";
    lines(restraints);
    lines(stiffness);
    // Without stiffness records nothing from loads to soil is written, so the next line after them
    // is the first curve.
    if (count(NSTIFF, stiffness.size()) > 0) {
        s << loads.size() << "\r\n";
        lines(loads);
        s << springs.size() << "\r\n";
        lines(springs);
        lines(tiebacks);
        lines(pymod);
        // The distributed-load table is only written when KOUTPT is 1.
        if (KOUTPT == 1) {
            s << distload.size() << "\r\n";
            lines(distload);
        }
        lines(soil);
    }
    lines(curves);
    lines(mei);
    if (withNext) s << NEXT << "\r\n";
    return s.str();
}

}  // namespace torvex::test
