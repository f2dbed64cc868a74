// Runs the data files of one command line, one after another or several at
// a time in child processes, and hands each finished run on in the order of
// the command line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "run_folder.h"

namespace torvex::cli {

struct FileRun {
    std::string argument;  // as given on the command line
    std::string dataPath;  // absolute; empty when the file cannot be read
    RunOutcome outcome;
    std::string console;  // what the engine printed, when run in a child process
};

// Runs every file with a data path. With jobs > 1 up to that many child
// processes work at once, each in its own run folder; two runs of the same
// data file never overlap, as they would write the same outputs. `done` is
// called for every run, also those without a data path, in command-line
// order, each as soon as it and all before it have finished.
void RunAll(const std::string& libraryPath, std::vector<FileRun>& runs, int jobs,
            const std::function<void(FileRun&)>& done);

}  // namespace torvex::cli
