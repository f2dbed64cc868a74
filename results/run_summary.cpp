/*
 * Reduces a RunResults to a Verdict and to printable lines. Judge checks in order of severity: a
 * missing, unfinished or partly unreadable result first, then error lines or no problems, then any
 * problem stopped by an input error, then any problem stopped by a limit. FormatSummary builds one
 * line per problem from EndingText and the maxima, then adds the error and read-problem lines.
 */
#include "run_summary.h"

#include <cstdio>

namespace torvex::results {

Verdict Judge(const RunResults& run) {
    if (!run.reportFound || !run.analysisEnded || !run.readProblems.empty()) {
        // A report that ends at an error line is the engine's own account of
        // bad data, not a damaged file.
        if (run.reportFound && run.analysisEnded && !run.errors.empty()) return Verdict::InputError;
        return Verdict::Unreadable;
    }
    // A finished report with no problems counts as an input error, not as converged.
    if (!run.errors.empty() || run.problems.empty()) return Verdict::InputError;
    // All problems are searched for input errors before any limit is checked, so one input error
    // outranks any number of unconverged problems.
    for (const ProblemResults& p : run.problems)
        if (p.ending == Ending::InputError) return Verdict::InputError;
    for (const ProblemResults& p : run.problems)
        if (p.ending != Ending::Converged) return Verdict::NotConverged;
    return Verdict::Converged;
}

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Unreadable: return "unreadable";
        case Verdict::InputError: return "input error";
        case Verdict::NotConverged: return "not converged";
        case Verdict::Converged: return "converged";
    }
    return "unreadable";
}

std::string EndingText(const ProblemResults& p) {
    switch (p.ending) {
        case Ending::Converged: return "converged";
        case Ending::DeflectionLimit:
            // The plural follows the count: 1 gives "1 station" and 19 gives "19 stations".
            return "stopped: allowed deflection exceeded at " + std::to_string(p.stationsExceeded) + " station" +
                   (p.stationsExceeded == 1 ? "" : "s");
        case Ending::IterationLimit: return "stopped: not converged within the iteration limit";
        case Ending::InputError: return "stopped by an input error, no results";
    }
    return {};
}

namespace {

std::string KindText(const ProblemResults& p) {
    if (p.kind == ProblemKind::Stage) return " (stage " + std::to_string(p.stage) + ")";
    // Single problems add nothing, giving "problem 1: "; other kinds give " (long-term)" or "
    // (stage 2)".
    if (p.kind == ProblemKind::Single) return {};
    return std::string(" (") + KindName(p.kind) + ")";
}

}  // namespace

std::vector<std::string> FormatSummary(const RunResults& run) {
    std::vector<std::string> lines;
    for (const ProblemResults& p : run.problems) {
        // A problem's own plot-file code wins over the data file's code.
        const UnitLabels u = LabelsFor(p.units != 0 ? p.units : run.units);
        const char* len = u.length.c_str();
        std::string line = "  problem " + std::to_string(p.number) + KindText(p) + ": ";
        // Iterations are shown only when results exist, since an input-error problem has none to
        // report.
        if (p.hasResults) line += std::to_string(p.iterations) + " iteration" + (p.iterations == 1 ? "" : "s") + ", ";
        line += EndingText(p);
        if (p.hasResults) {
            char buffer[512];
            // %.4g keeps four significant digits, so 12345.6 prints as 1.235e+04. snprintf
            // truncates a line longer than the buffer instead of writing past it.
            std::snprintf(buffer, sizeof buffer,
                          "; max deflection %.4g %s at %.4g %s; max moment %.4g %s at %.4g %s; "
                          "max shear %.4g %s at %.4g %s; max soil reaction %.4g %s at %.4g %s",
                          p.maxDeflection.value, len, p.maxDeflection.depth, len, p.maxMoment.value,
                          u.moment.c_str(), p.maxMoment.depth, len, p.maxShear.value, u.force.c_str(),
                          p.maxShear.depth, len, p.maxReaction.value, u.force.c_str(), p.maxReaction.depth, len);
            line += buffer;
        }
        lines.push_back(line);
    }
    for (const std::string& e : run.errors) lines.push_back("  report: " + e);
    for (const std::string& e : run.readProblems) lines.push_back("  cannot read the results: " + e);
    // A line is always printed for a file, even one that yielded nothing.
    if (run.problems.empty() && run.errors.empty() && run.readProblems.empty())
        lines.push_back("  no results were written");
    return lines;
}

}  // namespace torvex::results
