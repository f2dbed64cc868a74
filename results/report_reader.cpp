// Reads the report for what the plot file does not say: where each problem
// begins, its title, how its iteration ended, and the engine's error lines.
#include "run_results.h"

#include <cstdlib>
#include <cstring>

namespace torvex::results {

namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Error lines of the engine open with one of these words; the lines that
// follow without a blank line between continue the message.
bool IsErrorLine(const std::string& trimmed) {
    return StartsWith(trimmed, "ERROR --") || StartsWith(trimmed, "ERROR STOP") ||
           StartsWith(trimmed, "INPUT ERROR") || StartsWith(trimmed, "TOO MUCH DATA");
}

// "Stage No : 2  title", "Long Term :  title" or the title alone.
void ReadTitleLine(const std::string& trimmed, ProblemResults& p) {
    if (StartsWith(trimmed, "Stage No :")) {
        p.kind = ProblemKind::Stage;
        p.stage = std::atoi(trimmed.c_str() + std::strlen("Stage No :"));
        const auto rest = trimmed.find_first_not_of(" 0123456789", std::strlen("Stage No :"));
        p.title = rest == std::string::npos ? std::string() : trimmed.substr(rest);
    } else if (StartsWith(trimmed, "Long Term :")) {
        p.kind = ProblemKind::LongTerm;
        p.title = Trim(trimmed.substr(std::strlen("Long Term :")));
    } else {
        p.title = trimmed;
    }
}

}  // namespace

void ReadReportText(const std::string& text, RunResults& run) {
    run.reportFound = true;
    enum class Expect { Nothing, Title, Warnings };
    Expect expect = Expect::Nothing;
    bool inError = false;
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = Trim(line);

        if (inError) {
            if (trimmed.empty()) {
                inError = false;
            } else {
                run.errors.back() += " " + trimmed;
                continue;
            }
        }
        if (const auto at = line.find("TORVEX for Windows, Version"); at != std::string::npos) {
            run.programVersion = Trim(line.substr(at + std::strlen("TORVEX for Windows, Version")));
            ProblemResults p;
            p.number = static_cast<int>(run.problems.size()) + 1;
            p.ending = Ending::InputError;  // until its results are found
            run.problems.push_back(p);
            expect = Expect::Nothing;
            continue;
        }
        if (StartsWith(trimmed, "Date:") && !run.problems.empty() && run.problems.back().title.empty()) {
            expect = Expect::Title;
            continue;
        }
        if (expect == Expect::Title && !trimmed.empty()) {
            ReadTitleLine(trimmed, run.problems.back());
            expect = Expect::Nothing;
            continue;
        }
        if (const auto at = line.find("RESULTS -- ITERATION"); at != std::string::npos && !run.problems.empty()) {
            ProblemResults& p = run.problems.back();
            p.iterations = std::atoi(line.c_str() + at + std::strlen("RESULTS -- ITERATION"));
            p.ending = Ending::Converged;
            p.hasResults = true;
            expect = Expect::Warnings;
            continue;
        }
        if (expect == Expect::Warnings) {
            ProblemResults& p = run.problems.back();
            if (line.find("DEFLECTION OFF Q - W CURVES") != std::string::npos) {
                p.offCurves = true;
            } else if (const auto at = line.find("MAX ALLOWABLE DEFLECTION EXCEEDED AT");
                       at != std::string::npos) {
                p.ending = Ending::DeflectionLimit;
                // "... EXCEEDED AT ***  19  *** STATIONS *****"
                const auto digits = line.find_first_of("0123456789", at);
                if (digits != std::string::npos) p.stationsExceeded = std::atoi(line.c_str() + digits);
            } else if (line.find("SOLUTION NOT CLOSED") != std::string::npos) {
                if (p.ending == Ending::Converged) p.ending = Ending::IterationLimit;
            } else if (line.find("STA I") != std::string::npos) {
                expect = Expect::Nothing;
            }
            continue;
        }
        if (IsErrorLine(trimmed)) {
            run.errors.push_back(trimmed);
            inError = true;
            continue;
        }
        if (trimmed == "END OF ANALYSIS") run.analysisEnded = true;
    }

    // The first problem of a pair whose second is the long-term analysis is
    // the short-term one.
    for (std::size_t i = 1; i < run.problems.size(); ++i)
        if (run.problems[i].kind == ProblemKind::LongTerm && run.problems[i - 1].kind == ProblemKind::Single)
            run.problems[i - 1].kind = ProblemKind::ShortTerm;
    // A problem without results had no values to report, whatever it set.
    for (ProblemResults& p : run.problems)
        if (!p.hasResults) p.iterations = 0;
}

}  // namespace torvex::results
