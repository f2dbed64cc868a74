// The results of one analysed data file, read back from the files the engine
// wrote: the report (how each problem ended, error lines) and the plot data
// file (tables). Plain values only, so the runner, the desktop program and
// scripts' helpers can all use it without a GUI toolkit.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torvex::results {

// Unit labels of one units system (1 English, 2 SI, 3 other).
struct UnitLabels {
    int code = 0;
    std::string system;         // "English", "SI", "other"
    std::string length;         // depths, deflections, p-y deflections
    std::string force;          // shear, net soil reaction per station
    std::string moment;         // bending moment
    std::string forcePerLength; // earth pressure, p-y soil resistance
};
UnitLabels LabelsFor(int units);

enum class ProblemKind { Single, ShortTerm, LongTerm, Stage };
const char* KindName(ProblemKind kind);  // "single", "short-term", "long-term", "stage"

// How the iteration of a problem ended; an input error means the engine
// stopped reading the problem and wrote no results for it.
enum class Ending { Converged, DeflectionLimit, IterationLimit, InputError };
const char* EndingName(Ending ending);  // "converged", "deflection limit exceeded", …

struct EarthPressureRow {
    double depth = 0, total = 0, soils = 0, surcharge = 0;  // depth in L; pressures in F/L
};

struct StationRow {
    int station = 0;
    double depth = 0, deflection = 0, moment = 0, shear = 0, reaction = 0;
};

struct PyPoint {
    double y = 0, p = 0;  // deflection (L), soil resistance per unit length (F/L)
};

struct PyCurve {
    int number = 0;                  // 1-based, in the order of the plot file
    std::optional<double> depth;     // depth below the top of the wall (L)
    std::optional<int> station;      // wall station the curve acts at
    std::vector<PyPoint> points;
    // At the wall's final deflection at the curve's station (absent when the
    // station has no result row):
    std::optional<double> finalDeflection;  // L
    std::optional<double> reaction;         // soil resistance on the curve (F/L)
    // |reaction| over the largest |p| of the curve's points on the side of
    // y = 0 the wall moved to (the whole curve when that side has none).
    std::optional<double> mobilised;
    bool beyondPoints = false;  // the deflection lies outside the curve's points
};

struct Extreme {
    double value = 0;  // signed value of largest magnitude
    double depth = 0;
};

struct ProblemResults {
    int number = 0;  // 1-based
    ProblemKind kind = ProblemKind::Single;
    int stage = 0;  // stage number for ProblemKind::Stage
    std::string title;
    int iterations = 0;
    Ending ending = Ending::Converged;
    bool offCurves = false;    // a deflection lay outside some p-y curve's points
    int stationsExceeded = 0;  // stations beyond the allowed deflection
    bool hasResults = false;
    int units = 0;  // units system the plot file gives for this problem
    std::vector<EarthPressureRow> earthPressure;
    std::vector<PyCurve> pyCurves;
    std::vector<StationRow> stations;  // stations 0 … NINC+1 (the last one below the tip)
    // Over the wall's own stations 0 … NINC.
    Extreme maxDeflection, maxMoment, maxShear, maxReaction;
};

struct RunResults {
    std::string dataPath, reportPath, plotPath, notesPath;
    int units = 0;  // from the data file's control record; 0 when unreadable
    std::string programVersion;  // from the report header
    bool reportFound = false;
    bool analysisEnded = false;        // the report closes with END OF ANALYSIS
    std::vector<std::string> errors;   // the engine's error lines, trimmed
    std::vector<std::string> readProblems;  // what could not be read back, and why
    std::vector<ProblemResults> problems;
};

// The report, plot file and run notes named after the data file.
RunResults OutputNamesFor(const std::string& dataPath);

// Reads the report and the plot file of a data file that has been analysed.
RunResults ReadRunResults(const std::string& dataPath);

// The same from texts already in memory (tests and benchmarks).
void ReadReportText(const std::string& text, RunResults& run);
void ReadPlotText(const std::string& text, RunResults& run);
int ReadDataUnits(const std::string& dataText);

}  // namespace torvex::results
