/*
 * Turns one data file's RunResults into five CSV tables: problems, stations, earth pressure, p-y
 * curves and p-y points, each returned with its name and full text. The small Csv builder writes
 * its header row when it is built and then one CRLF-ended row per call, quoting each field through
 * Field. ResultsCsv fills all five tables in one pass over the problems, so every table keeps
 * problem order. Units appear only in the header names and are chosen once per file. Numbers go
 * through NumberText so they read back as the same doubles.
 */
#include "results_text.h"
#include "run_summary.h"

namespace torvex::results {

namespace {

// One CSV field: quoted when it holds a separator, a quote or a line end.
std::string Field(const std::string& s) {
    // Titles may carry Latin-1 bytes, so the text is made UTF-8 before it is checked or quoted.
    const std::string text = AsUtf8(s);
    // Fields without a comma, quote, CR or LF go out as they are; only those four characters force
    // quoting.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside a quoted field is doubled, so he said "hi" comes out as "he said ""hi"""
        // with the outer quotes added.
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// An absent value gives an empty field, so a spreadsheet shows a blank cell rather than zero.
std::string Optional(const std::optional<double>& v) { return v ? NumberText(*v) : std::string(); }
std::string Optional(const std::optional<int>& v) { return v ? std::to_string(*v) : std::string(); }

class Csv {
public:
    // The header is the first row and is written before any data row can be added.
    explicit Csv(std::initializer_list<std::string> header) { Row(header); }
    void Row(std::initializer_list<std::string> fields) {
        bool first = true;
        for (const std::string& f : fields) {
            if (!first) text += ',';
            text += Field(f);
            first = false;
        }
        // Every row, the last one included, ends with CRLF.
        text += "\r\n";
    }
    std::string text;
};

std::string With(const char* name, const std::string& unit) { return std::string(name) + " (" + unit + ")"; }

}  // namespace

std::vector<CsvTable> ResultsCsv(const RunResults& run) {
    // The data file's units code wins. When that code was unreadable (0), the first problem's
    // plot-file code is used; with no problems 0 stays, which gives the generic labels.
    int code = run.units;
    if (code == 0 && !run.problems.empty()) code = run.problems.front().units;
    const UnitLabels u = LabelsFor(code);
    const std::string& L = u.length;

    Csv problems({"problem", "kind", "stage", "title", "iterations", "ending", "deflection off curves",
                  "stations beyond allowed deflection", With("max deflection", L), With("depth of max deflection", L),
                  With("max moment", u.moment), With("depth of max moment", L), With("max shear", u.force),
                  With("depth of max shear", L), With("max soil reaction", u.force),
                  With("depth of max soil reaction", L)});
    Csv stations({"problem", "station", With("depth", L), With("deflection", L), With("moment", u.moment),
                  With("shear", u.force), With("soil reaction", u.force)});
    Csv pressure({"problem", With("depth", L), With("total", u.forcePerLength), With("from soils", u.forcePerLength),
                  With("from surcharges", u.forcePerLength)});
    Csv curves({"problem", "curve", With("depth", L), "station", With("final deflection", L),
                With("soil resistance", u.forcePerLength), "mobilised fraction", "beyond points"});
    Csv points({"problem", "curve", "point", With("y", L), With("p", u.forcePerLength)});

    for (const ProblemResults& p : run.problems) {
        const std::string n = std::to_string(p.number);
        // Problems without results get empty maxima cells instead of the zeroes their Extreme
        // fields hold.
        const auto max = [&](double v) { return p.hasResults ? NumberText(v) : std::string(); };
        problems.Row({n, KindName(p.kind), p.kind == ProblemKind::Stage ? std::to_string(p.stage) : std::string(),
                      p.title, std::to_string(p.iterations), EndingName(p.ending), p.offCurves ? "yes" : "no",
                      std::to_string(p.stationsExceeded), max(p.maxDeflection.value), max(p.maxDeflection.depth),
                      max(p.maxMoment.value), max(p.maxMoment.depth), max(p.maxShear.value), max(p.maxShear.depth),
                      max(p.maxReaction.value), max(p.maxReaction.depth)});
        for (const StationRow& r : p.stations)
            stations.Row({n, std::to_string(r.station), NumberText(r.depth), NumberText(r.deflection),
                          NumberText(r.moment), NumberText(r.shear), NumberText(r.reaction)});
        for (const EarthPressureRow& r : p.earthPressure)
            pressure.Row({n, NumberText(r.depth), NumberText(r.total), NumberText(r.soils), NumberText(r.surcharge)});
        for (const PyCurve& c : p.pyCurves) {
            const std::string cn = std::to_string(c.number);
            curves.Row({n, cn, Optional(c.depth), Optional(c.station), Optional(c.finalDeflection),
                        Optional(c.reaction), Optional(c.mobilised), c.beyondPoints ? "yes" : "no"});
            // Points are numbered from 1 within their curve, and each point row repeats the
            // problem and curve numbers as keys.
            for (std::size_t m = 0; m < c.points.size(); ++m)
                points.Row({n, cn, std::to_string(m + 1), NumberText(c.points[m].y), NumberText(c.points[m].p)});
        }
    }
    // The names match the list in the CsvTable comment; the caller decides the file names built
    // from them.
    return {{"problems", problems.text},
            {"stations", stations.text},
            {"earth_pressure", pressure.text},
            {"py_curves", curves.text},
            {"py_points", points.text}};
}

}  // namespace torvex::results
