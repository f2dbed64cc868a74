// Runs the built torvex-run as a script would, with its standard output and
// standard error kept apart.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace torvex::test {

// Holds one run's outcome: status is the exit code, or -1 when the process did not exit normally,
// for instance when a signal ended it; out and err are the two streams, captured apart.
struct RunnerResult {
    int status = -1;
    std::string out, err;
};

// Redirects standard output and standard error to two files in a fresh TempDir and reads them back
// after the process ends; standard input comes from /dev/null, so a runner that waits for input
// gets end of file instead of blocking.
inline RunnerResult RunRunner(const std::string& args) {
    TempDir capture;
    const std::string command = std::string(TORVEX_BIN_DIR) + "/torvex-run " + args + " >" +
                                capture.file("out") + " 2>" + capture.file("err") + " </dev/null";
    // std::system returns a wait status rather than the exit code, so WIFEXITED and WEXITSTATUS
    // are needed to get the runner's own status.
    const int raw = std::system(command.c_str());
    RunnerResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(capture.file("out"));
    r.err = ReadFile(capture.file("err"));
    return r;
}

// With overwrite_existing, copying to a name already present replaces that file instead of
// throwing.
inline std::string CopyInto(const TempDir& dir, const std::string& source, const std::string& name) {
    const std::string target = dir.file(name);
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

inline std::string Example(const std::string& name) { return std::string(TORVEX_EXAMPLES) + "/" + name; }

}  // namespace torvex::test
