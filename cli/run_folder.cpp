/*
 * Makes one engine call. It derives the three output paths from the data path and writes NAMES.dat
 * listing them into a fresh temporary folder. It then loads the library with dlopen, makes that
 * folder the process's current folder and calls _ITORVEX(5) with standard output sent to standard
 * error. Afterwards it restores the folder and unloads the library. The outcome depends on the
 * entry's return value and on whether the report and plot files were rewritten. RunFolder removes
 * the temporary folder on every return.
 */
#include "run_folder.h"

#include "install_layout.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace torvex::cli {

namespace fs = std::filesystem;

std::string WithExtension(const std::string& path, const std::string& extension) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name: /a.b/pile gives /a.b/pile.tx5o, while
    // /a/pile.tx5d gives /a/pile.tx5o.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
    return path.substr(0, dot) + extension;
}

OutputPaths OutputsFor(const std::string& dataPath) {
    return {WithExtension(dataPath, ".tx5o"), WithExtension(dataPath, ".tx5p"), WithExtension(dataPath, ".tx5r")};
}

std::string NamesFileText(const std::string& dataPath) {
    const OutputPaths out = OutputsFor(dataPath);
    std::string text;
    // Each line ends with CR LF.
    const auto line = [&](const std::string& s) { text += s + "\r\n"; };
    line("2015.5.5");
    line("TORVEX file-name list");
    line("written by torvex-run");
    line("0");
    line(dataPath);
    line(out.report);
    line(out.plot);
    line(out.notes);
    return text;
}

std::string ProgramFolder() {
    std::error_code ec;
    // The program's folder is read from /proc/self/exe; when that cannot be read, "." is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

std::string DefaultLibraryPath() {
    const fs::path folder = ProgramFolder();
    const fs::path beside = folder / "libTorvex2015_DLL.so";
    const fs::path installed = (folder / TORVEX_ENGINE_DIR_FROM_PROGRAM / "libTorvex2015_DLL.so").lexically_normal();
    std::error_code ec;
    // The installed path is chosen only when nothing lies beside the program and the installed
    // library exists.
    if (!fs::exists(beside, ec) && fs::exists(installed, ec)) return installed.string();
    return beside.string();
}

namespace {

// A temporary folder that is removed with everything in it.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "torvex-run-XXXXXX").string();
        // mkdtemp fills in the X's and creates the folder; on failure path_ stays empty and the
        // destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~RunFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Console output of the engine goes to standard error for the time of the
// call: piped results on standard output stay clean.
class StdoutToStderr {
public:
    StdoutToStderr() {
        // Flushes first so text written before the call still reaches the real standard output.
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        // If dup fails, no redirection is made and the destructor only flushes.
        if (saved_ >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~StdoutToStderr() {
        std::fflush(stdout);
        if (saved_ < 0) return;
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    StdoutToStderr(const StdoutToStderr&) = delete;
    StdoutToStderr& operator=(const StdoutToStderr&) = delete;

private:
    int saved_ = -1;
};

// nullopt when the file is absent or its time cannot be read.
std::optional<fs::file_time_type> WriteTime(const std::string& path) {
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return time;
}

}  // namespace

RunOutcome RunEngineOn(const std::string& libraryPath, const std::string& dataPath) {
    RunOutcome outcome;
    RunFolder folder;
    if (folder.path().empty()) {
        outcome.message = std::string("cannot create a run folder: ") + std::strerror(errno);
        return outcome;
    }
    {
        // The stream is closed at the end of this block, before the engine is called.
        std::ofstream names(folder.path() + "/NAMES.dat", std::ios::binary);
        names << NamesFileText(dataPath);
        if (!names) {
            outcome.message = "cannot write NAMES.dat in " + folder.path();
            return outcome;
        }
    }

    // RTLD_NOW reports unresolved symbols here rather than during the call; RTLD_LOCAL keeps the
    // engine's symbols from resolving later loads.
    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        outcome.message = "cannot load the engine library " + libraryPath + (why ? std::string(": ") + why : "");
        return outcome;
    }
    using Entry = int (*)(int);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "_ITORVEX"));
    if (entry == nullptr) {
        dlclose(library);
        outcome.message = "the engine library " + libraryPath + " does not export _ITORVEX";
        return outcome;
    }

    std::error_code ec;
    const fs::path previous = fs::current_path(ec);
    // The current folder is process-wide, so parallel runs each do this in their own child
    // process, as RunAll arranges.
    fs::current_path(folder.path(), ec);
    if (ec) {
        dlclose(library);
        outcome.message = "cannot enter the run folder " + folder.path() + ": " + ec.message();
        return outcome;
    }
    const OutputPaths out = OutputsFor(dataPath);
    // Times taken before the call; an absent file gives nullopt.
    const auto reportBefore = WriteTime(out.report);
    const auto plotBefore = WriteTime(out.plot);
    {
        StdoutToStderr quiet;
        outcome.entryResult = entry(5);
    }
    fs::current_path(previous, ec);
    dlclose(library);

    if (outcome.entryResult == 1) {
        outcome.message = "the engine library does not support interface version 5 (it returned 1)";
        return outcome;
    }
    // A report or plot file the engine could not open keeps an earlier
    // run's results, which must not pass for this run's.
    for (const auto& [path, before] : {std::pair{out.report, reportBefore}, std::pair{out.plot, plotBefore}}) {
        const auto after = WriteTime(path);
        // Fails when the file is still absent after the call, or when it existed before and keeps
        // the same write time.
        if (!after || (before && *after == *before)) {
            outcome.message = "the engine could not write " + path;
            return outcome;
        }
    }
    outcome.ok = true;
    return outcome;
}

}  // namespace torvex::cli
