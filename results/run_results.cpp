/*
 * Names a data file's output files, reads them from disk and hands their texts to the report and
 * plot parsers. It also turns unit codes and enum values into labels. ReadRunResults fills the
 * RunResults step by step: units from the data file, then the report, then the plot file. It stops
 * at the first output file it cannot read and records why.
 */
#include "run_results.h"

#include <fstream>
#include <sstream>

namespace torvex::results {

UnitLabels LabelsFor(int units) {
    switch (units) {
        // Codes other than 1 and 2, including 3 and the 0 of an unreadable data file, get generic
        // labels.
        case 1: return {1, "English", "in", "lb", "lb-in", "lb/in"};
        case 2: return {2, "SI", "m", "kN", "kN-m", "kN/m"};
        default: return {units, "other", "L", "F", "F-L", "F/L"};
    }
}

const char* KindName(ProblemKind kind) {
    switch (kind) {
        case ProblemKind::Single: return "single";
        case ProblemKind::ShortTerm: return "short-term";
        case ProblemKind::LongTerm: return "long-term";
        case ProblemKind::Stage: return "stage";
    }
    // Reached only for a value outside the enumerators.
    return "single";
}

const char* EndingName(Ending ending) {
    switch (ending) {
        case Ending::Converged: return "converged";
        case Ending::DeflectionLimit: return "deflection limit exceeded";
        case Ending::IterationLimit: return "iteration limit";
        case Ending::InputError: return "input error";
    }
    return "converged";
}

namespace {

std::string WithExtension(const std::string& path, const std::string& extension) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // The extension is replaced only after the last '/'. So "wall.tx5d" gives "wall.tx5o", while
    // "runs.v2/wall" has no extension and gets ".tx5o" appended.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
    return path.substr(0, dot) + extension;
}

// Whole file, or nothing when it cannot be read.
std::optional<std::string> Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

RunResults OutputNamesFor(const std::string& dataPath) {
    RunResults run;
    run.dataPath = dataPath;
    run.reportPath = WithExtension(dataPath, ".tx5o");
    run.plotPath = WithExtension(dataPath, ".tx5p");
    run.notesPath = WithExtension(dataPath, ".tx5r");
    return run;
}

int ReadDataUnits(const std::string& dataText) {
    // The title is the first line; the control record's first integer is
    // the units system.
    const auto eol = dataText.find_first_of("\r\n");
    if (eol == std::string::npos) return 0;
    // Starting at the line end skips the title; >> then skips the line break and any leading
    // blanks.
    std::istringstream control(dataText.substr(eol));
    std::string token;
    if (!(control >> token)) return 0;
    // Fields may be comma-separated, so "2,10" keeps only "2".
    if (const auto comma = token.find(','); comma != std::string::npos) token.resize(comma);
    try {
        std::size_t used = 0;
        const int units = std::stoi(token, &used);
        // A token with trailing characters such as "2x", or a value outside 1 to 3, counts as
        // unreadable. stoi throws on text that is not a number or is too large, which also gives
        // 0.
        return used == token.size() && units >= 1 && units <= 3 ? units : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

RunResults ReadRunResults(const std::string& dataPath) {
    RunResults run = OutputNamesFor(dataPath);
    // An unreadable data file leaves units at 0 without adding a read problem.
    if (const auto data = Slurp(dataPath)) run.units = ReadDataUnits(*data);
    const auto report = Slurp(run.reportPath);
    run.reportFound = report.has_value();
    if (!report) {
        run.readProblems.push_back("the report " + run.reportPath + " cannot be read");
        return run;
    }
    ReadReportText(*report, run);
    const auto plot = Slurp(run.plotPath);
    if (!plot) {
        // Only ReadReportText can have filled run.problems at this point, so a missing plot file
        // is noted only when the report listed problems.
        if (!run.problems.empty()) run.readProblems.push_back("the plot file " + run.plotPath + " cannot be read");
        return run;
    }
    ReadPlotText(*plot, run);
    return run;
}

}  // namespace torvex::results
