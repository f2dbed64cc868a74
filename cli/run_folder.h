// One engine run of the headless runner: a private run folder with its
// NAMES.dat, the engine library bound from the runner's folder, the call.
#pragma once

#include <string>

namespace torvex::cli {

struct OutputPaths {
    std::string report, plot, notes;
};

// The data path with its extension changed (".tx5o" …); a path without an
// extension gets one appended.
std::string WithExtension(const std::string& path, const std::string& extension);
OutputPaths OutputsFor(const std::string& dataPath);

// The eight lines of NAMES.dat for a data file (absolute path).
std::string NamesFileText(const std::string& dataPath);

// Folder holding the running program.
std::string ProgramFolder();

// The engine library: beside the program (build tree), else in the
// installed tree's private library folder.  The path beside the program
// when neither exists, so a message names where it was expected.
std::string DefaultLibraryPath();

struct RunOutcome {
    bool ok = false;
    int entryResult = -1;
    std::string message;  // what went wrong when !ok
};

// Loads libraryPath, calls _ITORVEX(5) with a private temporary folder as
// the current folder, unloads the library and removes the folder. Whatever
// the engine prints goes to standard error, so the runner's standard output
// carries only its own results. The outcome is a failure too when the
// engine left the report or the plot file of an earlier run in place.
RunOutcome RunEngineOn(const std::string& libraryPath, const std::string& dataPath);

}  // namespace torvex::cli
