/*
 * Runs a list of data files through RunEngineOn, either in turn in this process or in parallel
 * with one forked child per file, up to the job count. Each child writes the engine's console
 * output and an outcome record to two temporary files of its own. The parent waits for children,
 * parses those files into the FileRun and hands runs to the done callback in list order. The Child
 * map, keyed by process id, is the parent's record of which children are still running.
 */
#include "batch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace torvex::cli {

namespace {

// Rewinds first: the child wrote through the same open file, so the shared offset sits at the end
// of what it wrote.
std::string ReadAll(FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    return text;
}

// A run in a child process: its console output and its outcome go to two
// unnamed temporary files that the parent reads once the child has ended.
struct Child {
    std::size_t index = 0;
    FILE* console = nullptr;
    FILE* outcome = nullptr;
};

// On success the child is stored in children under its process id and true is returned. False
// means no temporary file or no fork, with nothing left open, and the caller then runs the file
// itself.
bool Start(const std::string& libraryPath, const FileRun& run, std::size_t index, std::map<pid_t, Child>& children) {
    Child child;
    child.index = index;
    child.console = std::tmpfile();
    child.outcome = std::tmpfile();
    if (child.console == nullptr || child.outcome == nullptr) {
        if (child.console) std::fclose(child.console);
        if (child.outcome) std::fclose(child.outcome);
        return false;
    }
    // Flushing before fork keeps output still buffered in the parent from being written a second
    // time by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        std::fclose(child.console);
        std::fclose(child.outcome);
        return false;
    }
    if (pid == 0) {
        // The child's standard output and error both land in the console file; _exit below then
        // skips the parent's exit handlers.
        dup2(fileno(child.console), STDOUT_FILENO);
        dup2(fileno(child.console), STDERR_FILENO);
        const RunOutcome outcome = RunEngineOn(libraryPath, run.dataPath);
        // Outcome record: ok flag and entry result on the first line, then the message verbatim;
        // ok true, entry result 7 and message "x" are written as "1 7\nx".
        std::fprintf(child.outcome, "%d %d\n%s", outcome.ok ? 1 : 0, outcome.entryResult, outcome.message.c_str());
        std::fflush(child.outcome);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(0);
    }
    children[pid] = child;
    return true;
}

void Collect(const Child& child, int status, FileRun& run) {
    run.console = ReadAll(child.console);
    const std::string text = ReadAll(child.outcome);
    std::fclose(child.console);
    std::fclose(child.outcome);
    int ok = 0, entry = -1, used = 0;
    // %n records how many characters the two numbers and the newline took, so the rest of the text
    // is the message. A child that died on a signal or exited without writing both numbers counts
    // as failed.
    if (WIFEXITED(status) && std::sscanf(text.c_str(), "%d %d\n%n", &ok, &entry, &used) == 2) {
        run.outcome.ok = ok == 1;
        run.outcome.entryResult = entry;
        run.outcome.message = text.substr(static_cast<std::size_t>(used));
    } else {
        run.outcome.ok = false;
        run.outcome.message = WIFSIGNALED(status)
                                  ? std::string("the analysis ended abnormally (") + strsignal(WTERMSIG(status)) + ")"
                                  : "the analysis ended abnormally";
    }
}

}  // namespace

void RunAll(const std::string& libraryPath, std::vector<FileRun>& runs, int jobs,
            const std::function<void(FileRun&)>& done) {
    // A single job or a single file means everything runs in this process, without forking.
    if (jobs <= 1 || runs.size() <= 1) {
        for (FileRun& run : runs) {
            if (!run.dataPath.empty()) run.outcome = RunEngineOn(libraryPath, run.dataPath);
            done(run);
        }
        return;
    }

    std::map<pid_t, Child> children;
    std::vector<bool> finished(runs.size(), false);
    std::size_t next = 0, reported = 0;
    // True when a running child already works on the same data path; such a run must wait, since
    // both would write the same output files.
    const auto busyWith = [&](const std::string& path) {
        for (const auto& [pid, child] : children)
            if (runs[child.index].dataPath == path) return true;
        return false;
    };
    const auto reportFinished = [&] {
        while (reported < runs.size() && finished[reported]) done(runs[reported++]);
    };
    while (reported < runs.size()) {
        while (next < runs.size() && static_cast<int>(children.size()) < jobs) {
            FileRun& run = runs[next];
            if (run.dataPath.empty()) {
                finished[next++] = true;
                continue;
            }
            // Stops filling slots rather than skipping ahead, so later files wait too until that
            // child ends.
            if (busyWith(run.dataPath)) break;
            if (!Start(libraryPath, run, next, children)) {
                // No child process to be had: run it here.
                run.outcome = RunEngineOn(libraryPath, run.dataPath);
                finished[next] = true;
            }
            ++next;
        }
        // Reports runs finished without a child, such as files with no data path, as soon as every
        // run before them is done.
        reportFinished();
        if (children.empty()) continue;
        int status = 0;
        // Blocks until any child ends. An interrupted wait is retried; any other error ends the
        // loop, and unfinished runs get the loss message below.
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        const auto it = children.find(pid);
        // A process id not in the map is not one of these runs and is ignored.
        if (it == children.end()) continue;
        Collect(it->second, status, runs[it->second.index]);
        finished[it->second.index] = true;
        children.erase(it);
        reportFinished();
    }
    for (; reported < runs.size(); ++reported) {
        FileRun& run = runs[reported];
        if (!finished[reported]) run.outcome = {false, -1, "the analysis was lost: its process could not be waited for"};
        done(run);
    }
}

}  // namespace torvex::cli
