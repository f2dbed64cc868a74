// Reads the plot data file: per completed problem an earth-pressure block, a
// p-y block and a results block, as blank-separated numbers.
#include "run_results.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace torvex::results {

namespace {

class PlotTokens {
public:
    explicit PlotTokens(const std::string& text) : text_(text) {}

    // Next token as text; throws at the end of the file.
    std::string_view Word() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) throw std::runtime_error("the plot file ends early");
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
        return std::string_view(text_).substr(start, pos_ - start);
    }

    static double Number(std::string_view word) {
        double value = 0;
        const char* first = word.data();
        const char* last = first + word.size();
        if (first != last && *first == '+') ++first;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last || !std::isfinite(value))
            throw std::runtime_error("the plot file holds \"" + std::string(word) + "\" where a number belongs");
        return value;
    }

    double Real() { return Number(Word()); }

    int Count(const char* what, int largest) {
        const double value = Real();
        if (value != std::floor(value) || value < 0 || value > largest)
            throw std::runtime_error(std::string("the plot file gives an impossible ") + what);
        return static_cast<int>(value);
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    const std::string& text_;
    std::size_t pos_ = 0;
};

// Counts the file format allows; larger counts mean a damaged file.
constexpr int kMostPressureRows = 2000;
constexpr int kMostCurves = 63;
constexpr int kMostCurvePoints = 34;
constexpr int kMostRows = 2000;

// Nearest integer, halves away from zero, as the engine places a depth.
int Nearest(double x) { return static_cast<int>(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5)); }

// Derived values carry no more digits than the file's numbers justify
// (the plot file has four); this keeps 0.5935, not 0.5934999999999999.
double Significant(double x, int digits) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, x);
    return std::strtod(buffer, nullptr);
}

// The soil resistance on a curve at deflection y, as the iteration
// linearises it: the first segment whose end lies at or beyond y, the end
// segments extended outward.
void Evaluate(PyCurve& c, double y) {
    const auto& pts = c.points;
    const std::size_t n = pts.size();
    if (n < 2) return;
    std::size_t m = n - 1;
    for (std::size_t k = 1; k < n; ++k)
        if (y <= pts[k].y) {
            m = k;
            break;
        }
    const double dy = pts[m].y - pts[m - 1].y;
    const double p = dy == 0 ? 0.0 : pts[m - 1].p + (pts[m].p - pts[m - 1].p) * (y - pts[m - 1].y) / dy;
    // The resistance the soil can offer in the direction the wall moved:
    // generated curves carry both wall sides, the passive resistance on one
    // side of y = 0 and the active limit on the other.
    double largest = 0;
    for (const PyPoint& pt : pts)
        if (pt.y != 0 && (pt.y > 0) == (y > 0)) largest = std::max(largest, std::fabs(pt.p));
    if (largest == 0)
        for (const PyPoint& pt : pts) largest = std::max(largest, std::fabs(pt.p));
    c.finalDeflection = y;
    c.reaction = Significant(p, 6);
    if (largest > 0) c.mobilised = Significant(std::fabs(p) / largest, 6);
    c.beyondPoints = y < pts.front().y || y > pts.back().y;
}

void FindExtremes(ProblemResults& p) {
    // The last row is the fictitious point one increment below the tip.
    const std::size_t wall = p.stations.size() > 1 ? p.stations.size() - 1 : p.stations.size();
    const auto keep = [](Extreme& e, double value, double depth, bool first) {
        if (first || std::fabs(value) > std::fabs(e.value)) e = {value, depth};
    };
    for (std::size_t k = 0; k < wall; ++k) {
        const StationRow& r = p.stations[k];
        keep(p.maxDeflection, r.deflection, r.depth, k == 0);
        keep(p.maxMoment, r.moment, r.depth, k == 0);
        keep(p.maxShear, r.shear, r.depth, k == 0);
        keep(p.maxReaction, r.reaction, r.depth, k == 0);
    }
}

void ReadBlock(PlotTokens& in, ProblemResults& p) {
    const int pressureRows = in.Count("earth-pressure row count", kMostPressureRows);
    for (int j = 0; j < pressureRows; ++j) {
        EarthPressureRow r;
        r.depth = in.Real();
        r.total = in.Real();
        r.soils = in.Real();
        r.surcharge = in.Real();
        p.earthPressure.push_back(r);
    }
    p.units = in.Count("units system", 3);
    const int curves = in.Count("p-y curve count", kMostCurves);
    for (int c = 0; c < curves; ++c) {
        PyCurve curve;
        curve.number = c + 1;
        // Generated curves alone are placed by a depth written with a
        // decimal point; otherwise by a station number.
        const std::string_view where = in.Word();
        const double position = PlotTokens::Number(where);
        if (where.find_first_of(".eE") != std::string_view::npos)
            curve.depth = position;
        else
            curve.station = static_cast<int>(position);
        const int points = in.Count("p-y point count", kMostCurvePoints);
        for (int m = 0; m < points; ++m) {
            PyPoint pt;
            pt.y = in.Real();
            pt.p = in.Real();
            curve.points.push_back(pt);
        }
        p.pyCurves.push_back(std::move(curve));
    }
    in.Count("problem count", 1000);
    const int rows = in.Count("result row count", kMostRows);
    in.Count("units system", 3);
    for (int k = 0; k < rows; ++k) {
        StationRow r;
        r.station = k;
        r.depth = in.Real();
        r.deflection = in.Real();
        r.moment = in.Real();
        r.shear = in.Real();
        r.reaction = in.Real();
        p.stations.push_back(r);
    }
}

// Places each curve on the wall and reads the wall's final deflection there.
void PlaceCurves(ProblemResults& p) {
    const double increment = p.stations.size() > 1 ? p.stations[1].depth - p.stations[0].depth : 0;
    for (PyCurve& c : p.pyCurves) {
        if (c.depth && increment > 0) c.station = Nearest(*c.depth / increment);
        if (c.station && !c.depth && increment > 0) c.depth = Significant(*c.station * increment, 10);
        if (!c.station || *c.station < 0 || *c.station >= static_cast<int>(p.stations.size())) continue;
        Evaluate(c, p.stations[static_cast<std::size_t>(*c.station)].deflection);
    }
}

}  // namespace

void ReadPlotText(const std::string& text, RunResults& run) {
    PlotTokens in(text);
    // Only problems that reached their results have blocks of their own; a
    // problem stopped by an input error is left without tables.
    for (ProblemResults& p : run.problems) {
        if (!p.hasResults) break;
        try {
            ReadBlock(in, p);
        } catch (const std::exception& e) {
            run.readProblems.push_back("problem " + std::to_string(p.number) + ": " + e.what());
            p.earthPressure.clear();
            p.pyCurves.clear();
            p.stations.clear();
            p.hasResults = false;
            return;
        }
        PlaceCurves(p);
        FindExtremes(p);
    }
}

}  // namespace torvex::results
