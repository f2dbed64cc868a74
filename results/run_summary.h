// A short account of an analysed data file: one line per problem (how its
// iteration ended and the largest deflection, moment, shear and soil
// reaction with their depths) and the verdict a script can act on.
#pragma once

#include <string>
#include <vector>

#include "run_results.h"

namespace torvex::results {

// The verdict on one data file, worst first.
enum class Verdict {
    Unreadable,    // no complete report or plot file to read back
    InputError,    // the engine reported an error in the data
    NotConverged,  // a problem stopped at the deflection or iteration limit
    Converged,     // every problem converged
};
Verdict Judge(const RunResults& run);
const char* VerdictName(Verdict verdict);  // "unreadable", "input error", "not converged", "converged"

// How a problem's iteration ended, in words ("converged", "stopped: …").
std::string EndingText(const ProblemResults& problem);

// One line per problem, in the project's units, then the error lines.
std::vector<std::string> FormatSummary(const RunResults& run);

}  // namespace torvex::results
