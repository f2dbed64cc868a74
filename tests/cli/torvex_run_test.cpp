// torvex-run used as a script would use it: outputs, summary, exit codes,
// a clean standard output, and several runs at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <regex>
#include <string>

#include "cli/runner_support.h"

namespace torvex::test {
namespace {

// Copies under the example's own name, so the outputs are written next to the copy and the shipped
// example is never touched.
std::string CopyExample(const TempDir& dir, const std::string& name) { return CopyInto(dir, Example(name), name); }

TEST(HeadlessRunner, AnalysesAFileAndSummarisesEachProblem) {
    TempDir dir;
    const std::string data = CopyExample(dir, "cantilever_user_curves.tx5d");
    const RunnerResult r = RunRunner(data);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Each output path is the data path with .tx5d replaced by .tx5o, .tx5p or .tx5r, in the same
    // folder.
    EXPECT_NE(r.out.find("report:    " + dir.file("cantilever_user_curves.tx5o")), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("plot file: " + dir.file("cantilever_user_curves.tx5p")), std::string::npos);
    EXPECT_NE(r.out.find("run notes: " + dir.file("cantilever_user_curves.tx5r")), std::string::npos);
    EXPECT_NE(r.out.find("problem 1: 2 iterations, converged; max deflection 0.369 in at 0 in"), std::string::npos)
        << r.out;
    const std::string report = ReadFile(dir.file("cantilever_user_curves.tx5o"));
    EXPECT_NE(report.find("     END OF ANALYSIS"), std::string::npos);
    // Nothing of the run folder is left beside the data.
    EXPECT_FALSE(std::filesystem::exists(dir.file("NAMES.dat")));
}

TEST(HeadlessRunner, ExitStatusSaysHowTheWorstFileEnded) {
    TempDir dir;
    const std::string good = CopyExample(dir, "sand_cantilever.tx5d");
    const std::string pair = CopyInto(dir, DataPath("plot/long_term.tx5d"), "long_term.tx5d");
    const std::string bad = CopyInto(dir, DataPath("cli/input_error.tx5d"), "input_error.tx5d");
    const std::string limit = CopyInto(dir, DataPath("cli/deflection_limit.tx5d"), "deflection_limit.tx5d");
    const std::string loop = CopyInto(dir, DataPath("cli/iteration_limit.tx5d"), "iteration_limit.tx5d");
    const std::string libs = std::string(TORVEX_TEST_LIBS);
    struct Case {
        std::string args;
        int status;
        std::string message;  // on standard error, or in the summary when it starts with "  "
    };
    // The statuses seen here are 0 for all converged, 1 for a missing file or an unusable engine
    // library, 2 for a usage error, 3 for a data error and 4 for an unconverged problem. The rank
    // does not follow the number: limit (4) + bad (3) + good (0) gives 3, and bad (3) + missing
    // (1) gives 1.
    const Case cases[] = {
        {good + " " + pair, 0, "  problem 2 (long-term): 6 iterations, converged"},
        {bad, 3, "  report: TOO MUCH DATA FOR AVAILABLE STORAGE"},
        {limit, 4, "  problem 1: 1 iteration, stopped: allowed deflection exceeded at 19 stations"},
        {loop, 4, "  problem 1: 100 iterations, stopped: not converged within the iteration limit"},
        // The most serious ending wins: missing files, then data errors,
        // then unconverged problems.
        {limit + " " + bad + " " + good, 3, "  problem 1: stopped by an input error, no results"},
        {bad + " " + dir.file("missing.tx5d"), 1, "missing.tx5d: no such readable data file"},
        {"--library " + dir.file("none.so") + " " + good, 1, "cannot load the engine library"},
        {"--library " + libs + "/libtorvex_fake_engine_1.so " + good, 1, "does not support interface version 5"},
        {"--library " + libs + "/libtorvex_fake_engine_0.so " + good, 1, "the engine could not write"},
        {"", 2, "no data file given"},
        {"--frobnicate " + good, 2, "unknown option --frobnicate"},
        {"-j 0 " + good, 2, "number of jobs must be a whole number from 1 to 256"},
        {"--json " + good + " " + good, 2, "would overwrite a data file or an analysis output"},
        {"--json", 2, "--json needs a file name"},
    };
    // All cases share the copied files. The --json case names good as the JSON target, and the
    // check after the loop proves the refusal left it unchanged.
    for (const Case& c : cases) {
        const RunnerResult r = RunRunner(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out << r.err;
        // rfind with position 0 is a prefix test: a message starting with two spaces is looked for
        // in the summary on standard output, and any other message on standard error.
        const std::string& where = c.message.rfind("  ", 0) == 0 ? r.out : r.err;
        EXPECT_NE(where.find(c.message), std::string::npos) << c.args << "\n" << r.out << r.err;
    }
    // The refused --json left the data file as it was.
    EXPECT_EQ(ReadFile(good), ReadFile(Example("sand_cantilever.tx5d")));
}

TEST(HeadlessRunner, StandardOutputCarriesOnlyTheResults) {
    TempDir dir;
    const std::string data = CopyExample(dir, "sand_cantilever.tx5d");
    const RunnerResult r = RunRunner(data);
    ASSERT_EQ(r.status, 0) << r.err;
    // The engine's progress message goes to standard error.
    EXPECT_NE(r.err.find(" READ SOIL DATA...."), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("READ SOIL DATA"), std::string::npos) << r.out;
    // Only four kinds of line may appear: the data file's path, the three indented output paths,
    // and one line per problem. This single-problem file therefore gives exactly five.
    const std::regex line(R"((/.*\.tx5d|  (report:   |plot file:|run notes:) /.*|  problem \d+: .*))");
    std::size_t begin = 0, lines = 0;
    while (begin < r.out.size()) {
        // On a last line without a newline, end is npos, and substr then takes the rest of the
        // text. A trailing newline ends the loop without counting an empty line.
        const std::size_t end = r.out.find('\n', begin);
        const std::string text = r.out.substr(begin, end - begin);
        EXPECT_TRUE(std::regex_match(text, line)) << "unexpected line on standard output: " << text;
        ++lines;
        begin = end == std::string::npos ? r.out.size() : end + 1;
    }
    EXPECT_EQ(lines, 5u);

    // Also an engine that prints to standard output does not reach it.
    const RunnerResult chatty =
        RunRunner("--library " + std::string(TORVEX_TEST_LIBS) + "/libtorvex_fake_engine_0.so " + data);
    // The fake engine writes this text to its standard output; the runner must send it to standard
    // error instead.
    EXPECT_EQ(chatty.out.find("FAKE ENGINE CHATTER"), std::string::npos) << chatty.out;
    EXPECT_NE(chatty.err.find("FAKE ENGINE CHATTER"), std::string::npos) << chatty.err;
}

TEST(HeadlessRunner, HelpExplainsTheOutputsAndTheExitStatus) {
    const RunnerResult r = RunRunner("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("FILE.tx5o  the report"), std::string::npos);
    EXPECT_NE(r.out.find("  3  the engine reported an error in the data"), std::string::npos);
}

TEST(HeadlessRunner, ParallelRunnersDoNotDisturbEachOther) {
    TempDir a, b;
    const std::string first = CopyExample(a, "cantilever_user_curves.tx5d");
    const std::string second = CopyExample(b, "sand_cantilever.tx5d");
    // Each runner names its file twice and works in its own folder. Both run at the same time, so
    // any shared working state would mix one wall's data into the other's report.
    auto one = std::async(std::launch::async, [&] { return RunRunner(first + " " + first); });
    auto two = std::async(std::launch::async, [&] { return RunRunner(second + " " + second); });
    const RunnerResult r1 = one.get(), r2 = two.get();
    EXPECT_EQ(r1.status, 0) << r1.out << r1.err;
    EXPECT_EQ(r2.status, 0) << r2.out << r2.err;
    // Each report describes its own wall only.
    const std::string report1 = ReadFile(a.file("cantilever_user_curves.tx5o"));
    const std::string report2 = ReadFile(b.file("sand_cantilever.tx5o"));
    // Only sand_cantilever has a soil strength section. Its absence in report1 shows no data
    // leaked across from the other run.
    EXPECT_EQ(report1.find("SOIL LAYERS AND STRENGTH DATA"), std::string::npos);
    EXPECT_NE(report2.find("SOIL LAYERS AND STRENGTH DATA"), std::string::npos);
    EXPECT_EQ(report2.find("ERROR"), std::string::npos);
}

// The report's date and time line differs from run to run.
std::string WithoutClock(const std::string& report) {
    // The pattern runs from "Date:" across to the seconds of the time, so the whole clock line
    // collapses to one fixed string.
    return std::regex_replace(report, std::regex(R"(Date: .*Time: +\d\d:\d\d:\d\d)"), "Date and time");
}

TEST(HeadlessRunner, JobsInParallelGiveWhatASerialRunGives) {
    TempDir serial, parallel;
    std::string serialArgs, parallelArgs;
    // Twenty copies, and one file named twice, whose two runs must not overlap.
    for (int k = 1; k <= 20; ++k) {
        const std::string name = "wall_" + std::to_string(k) + ".tx5d";
        serialArgs.append(" ").append(CopyInto(serial, Example("mixed_profile.tx5d"), name));
        parallelArgs.append(" ").append(CopyInto(parallel, Example("mixed_profile.tx5d"), name));
    }
    serialArgs += " " + serial.file("wall_3.tx5d");
    parallelArgs += " " + parallel.file("wall_3.tx5d");
    // Twenty files plus wall_3 named again make 21 runs, both serially and with four jobs.
    const RunnerResult one = RunRunner("--json " + serial.file("all.json") + serialArgs);
    const RunnerResult four = RunRunner("-j 4 --json " + parallel.file("all.json") + parallelArgs);
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(four.status, 0) << four.err;
    // Each run prints paths under its own temporary folder. Replacing that folder with DIR lets
    // the serial and parallel texts be compared directly.
    const auto local = [](std::string text, const TempDir& dir) {
        return std::regex_replace(text, std::regex(dir.path().string()), "DIR");
    };
    // Equal standard output means the parallel runner keeps the summaries in argument order, not
    // in the order the jobs finish.
    EXPECT_EQ(local(four.out, parallel), local(one.out, serial));
    EXPECT_EQ(local(ReadFile(parallel.file("all.json")), parallel), local(ReadFile(serial.file("all.json")), serial));
    for (int k = 1; k <= 20; ++k) {
        const std::string stem = "wall_" + std::to_string(k);
        EXPECT_EQ(ReadFile(parallel.file(stem + ".tx5p")), ReadFile(serial.file(stem + ".tx5p"))) << stem;
        EXPECT_EQ(ReadFile(parallel.file(stem + ".tx5r")), ReadFile(serial.file(stem + ".tx5r"))) << stem;
        EXPECT_EQ(local(WithoutClock(ReadFile(parallel.file(stem + ".tx5o"))), parallel),
                  local(WithoutClock(ReadFile(serial.file(stem + ".tx5o"))), serial))
            << stem;
    }
    // The engine's messages still reach standard error, one per run.
    std::size_t messages = 0;
    // Searching again from at + 1 counts each occurrence once, even when runs write their messages
    // back to back.
    for (std::size_t at = four.err.find("READ SOIL DATA"); at != std::string::npos;
         at = four.err.find("READ SOIL DATA", at + 1))
        ++messages;
    // 21 is one message for each of the 21 runs, so the repeated wall_3 counts twice.
    EXPECT_EQ(messages, 21u);
}

}  // namespace
}  // namespace torvex::test
