// Machine-readable forms of analysed data files: one JSON document for a
// whole run, and CSV tables per data file. The layouts are documented in
// docs/results-format.md.
#pragma once

#include <string>
#include <vector>

#include "run_results.h"

namespace torvex::results {

// Version of the JSON and CSV layouts; raised when a field changes meaning.
constexpr int kFormatVersion = 1;

std::string ResultsJson(const std::vector<RunResults>& runs, const std::string& programVersion);

struct CsvTable {
    std::string name;  // "problems", "stations", "earth_pressure", "py_curves", "py_points"
    std::string text;
};
std::vector<CsvTable> ResultsCsv(const RunResults& run);

// Shortest text that reads back as the same double.
std::string NumberText(double value);

// The text as valid UTF-8: bytes that are not (titles of older files) are
// taken as Latin-1.
std::string AsUtf8(const std::string& text);

}  // namespace torvex::results
