// Files the runner writes on request (--json, --csv): written whole or not
// at all, and never over a data file or an engine output of the same run.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace torvex::cli {

// Writes through a temporary file in the same folder and renames it over
// the target, so a reader never sees half a file. Empty on success, else
// what went wrong.
std::string WriteWhole(const std::string& path, const std::string& text);

// The path in absolute, normal form, for comparing paths named differently.
std::string Canonical(const std::string& path);

// CSV file stem for a data file in `folder`: the data file's name without
// its extension, numbered when an earlier file of the run took the name.
std::string CsvStem(const std::string& dataPath, std::set<std::string>& taken);

}  // namespace torvex::cli
