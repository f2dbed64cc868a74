/*
 * Writes the results of one or more analysed data files as a single JSON document, and supplies
 * the number and UTF-8 helpers that the CSV writer also uses. JsonOut appends to one string and
 * tracks just two flags to place commas. Every writer calls Key before a value inside an object
 * and Open/Close around each object or array. ResultsJson opens the root, then File, Problem,
 * Maxima, Table and Curves nest in that order, each writing its own braces. The status of each
 * file, and of the whole run, comes from Judge.
 */
#include <charconv>
#include <cmath>

#include "results_text.h"
#include "run_summary.h"

namespace torvex::results {

std::string NumberText(double value) {
    // JSON has no literal for NaN or infinity, so they become null.
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // std::to_chars with no format gives the shortest text that parses back to the same double, so
    // 0.1 gives "0.1". The 32-byte buffer holds the longest such form.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "null";
    return std::string(buffer, end);
}

std::string AsUtf8(const std::string& text) {
    // A lead byte's top bits give its sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3
    // and 11110xxx is 4. Any other lead byte fails, as do the lead bytes 0xC0 and 0xC1, a sequence
    // cut off by the end, and a sequence whose following bytes are not 10xxxxxx.
    const auto valid = [&] {
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            if (length == 0 || (length > 1 && c < 0xC2) || i + length > text.size()) return false;
            for (std::size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
            i += length;
        }
        return true;
    };
    // Valid text is returned unchanged. Otherwise the whole string, not just the bad bytes, is
    // read again as Latin-1.
    if (valid()) return text;
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Each byte from 0x80 up becomes two bytes, so 0xE9 gives 0xC3 0xA9, the UTF-8 form of
            // the same code point.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

class JsonOut {
public:
    std::string text;

    void String(const std::string& s) {
        text += '"';
        for (const char ch : AsUtf8(s)) {
            const auto c = static_cast<unsigned char>(ch);
            if (ch == '"' || ch == '\\') {
                text += '\\';
                text += ch;
            } else if (c < 0x20) {
                static const char* const hex = "0123456789abcdef";
                text += "\\u00";
                text += hex[c >> 4];
                text += hex[c & 15];
            } else {
                text += ch;
            }
        }
        text += '"';
    }
    void Key(const char* key) {
        Comma();
        String(key);
        text += ':';
        // The next item is this key's value, so Comma must not put a comma before it.
        afterKey_ = true;
    }
    void Number(double v) { Value(NumberText(v)); }
    void Integer(long long v) { Value(std::to_string(v)); }
    void Bool(bool v) { Value(v ? "true" : "false"); }
    void Null() { Value("null"); }
    void Text(const std::string& s) {
        Comma();
        String(s);
    }
    template <typename T>
    void Optional(const std::optional<T>& v) {
        if (!v) {
            Null();
        } else if constexpr (std::is_integral_v<T>) {
            Integer(*v);
        } else {
            Number(*v);
        }
    }
    void Open(char bracket) {
        Comma();
        text += bracket;
        // The container was itself an item of its parent and has already been comma-separated; its
        // own first item takes no comma.
        first_ = true;
    }
    void Close(char bracket) {
        text += bracket;
        // After a close, the next item belongs to the parent, which now has at least one item
        // (this container), so it needs a comma. This is why two flags suffice without a stack.
        first_ = false;
    }
    void Newline() { text += '\n'; }

private:
    void Value(const std::string& v) {
        Comma();
        text += v;
    }
    // A comma before every item but the first of its object or array, and
    // none between a key and its value.
    void Comma() {
        // Consumes the flag that Key set, whether the value that follows is a scalar or an Open.
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_) text += ',';
        first_ = false;
    }
    bool first_ = true;
    bool afterKey_ = false;
};

void Units(JsonOut& j, int code) {
    const UnitLabels u = LabelsFor(code);
    j.Open('{');
    // The comma operator only puts the key and its value on one line; what matters is that Key is
    // called first.
    j.Key("system"), j.Text(u.system);
    j.Key("code"), j.Integer(code);
    j.Key("depth"), j.Text(u.length);
    j.Key("deflection"), j.Text(u.length);
    j.Key("moment"), j.Text(u.moment);
    j.Key("shear"), j.Text(u.force);
    j.Key("soil_reaction"), j.Text(u.force);
    j.Key("earth_pressure"), j.Text(u.forcePerLength);
    j.Key("py_deflection"), j.Text(u.length);
    j.Key("py_resistance"), j.Text(u.forcePerLength);
    j.Close('}');
}

void Columns(JsonOut& j, std::initializer_list<const char*> names) {
    j.Key("columns");
    j.Open('[');
    for (const char* n : names) j.Text(n);
    j.Close(']');
}

// {"columns": [...], "rows": [[...], ...]}: a table as compact as a script
// wants it for a data frame.
template <typename Row, typename Write>
void Table(JsonOut& j, const char* key, std::initializer_list<const char*> columns, const std::vector<Row>& rows,
           Write write) {
    j.Key(key);
    j.Open('{');
    Columns(j, columns);
    j.Key("rows");
    j.Open('[');
    // write must emit each cell through j, so that the row's commas come from the same flags.
    for (const Row& r : rows) {
        j.Open('[');
        write(r);
        j.Close(']');
    }
    j.Close(']');
    j.Close('}');
}

void Maxima(JsonOut& j, const ProblemResults& p) {
    j.Key("maxima");
    // A problem without results gets null maxima rather than an object of zeroes.
    if (!p.hasResults) {
        j.Null();
        return;
    }
    j.Open('{');
    const std::pair<const char*, const Extreme*> items[] = {
        {"deflection", &p.maxDeflection}, {"moment", &p.maxMoment},
        {"shear", &p.maxShear},           {"soil_reaction", &p.maxReaction}};
    for (const auto& [name, e] : items) {
        j.Key(name);
        j.Open('{');
        j.Key("value"), j.Number(e->value);
        j.Key("depth"), j.Number(e->depth);
        j.Close('}');
    }
    j.Close('}');
}

void Curves(JsonOut& j, const ProblemResults& p) {
    j.Key("py_curves");
    j.Open('[');
    for (const PyCurve& c : p.pyCurves) {
        j.Open('{');
        j.Key("number"), j.Integer(c.number);
        j.Key("depth"), j.Optional(c.depth);
        j.Key("station"), j.Optional(c.station);
        j.Key("final_deflection"), j.Optional(c.finalDeflection);
        j.Key("soil_resistance"), j.Optional(c.reaction);
        j.Key("mobilised_fraction"), j.Optional(c.mobilised);
        j.Key("beyond_points"), j.Bool(c.beyondPoints);
        j.Key("points");
        j.Open('[');
        // Each point is a two-element [y, p] array.
        for (const PyPoint& pt : c.points) {
            j.Open('[');
            j.Number(pt.y);
            j.Number(pt.p);
            j.Close(']');
        }
        j.Close(']');
        j.Close('}');
    }
    j.Close(']');
}

void Problem(JsonOut& j, const ProblemResults& p) {
    j.Open('{');
    j.Key("number"), j.Integer(p.number);
    j.Key("kind"), j.Text(KindName(p.kind));
    j.Key("stage");
    // Only stage problems carry a stage number; other kinds get null, so the key is always
    // present.
    if (p.kind == ProblemKind::Stage)
        j.Integer(p.stage);
    else
        j.Null();
    j.Key("title"), j.Text(p.title);
    j.Key("iterations"), j.Integer(p.iterations);
    j.Key("ending"), j.Text(EndingName(p.ending));
    j.Key("deflection_off_curves"), j.Bool(p.offCurves);
    j.Key("stations_beyond_allowed_deflection"), j.Integer(p.stationsExceeded);
    j.Key("units_code"), j.Integer(p.units);
    Maxima(j, p);

    Table(j, "stations", {"station", "depth", "deflection", "moment", "shear", "soil_reaction"}, p.stations,
          [&](const StationRow& r) {
              j.Integer(r.station);
              for (const double v : {r.depth, r.deflection, r.moment, r.shear, r.reaction}) j.Number(v);
          });
    Table(j, "earth_pressure", {"depth", "total", "from_soils", "from_surcharges"}, p.earthPressure,
          [&](const EarthPressureRow& r) {
              for (const double v : {r.depth, r.total, r.soils, r.surcharge}) j.Number(v);
          });
    Curves(j, p);
    j.Close('}');
}

void File(JsonOut& j, const RunResults& run) {
    j.Open('{');
    j.Key("data_file"), j.Text(run.dataPath);
    j.Key("report_file"), j.Text(run.reportPath);
    j.Key("plot_file"), j.Text(run.plotPath);
    j.Key("run_notes_file"), j.Text(run.notesPath);
    j.Key("status"), j.Text(VerdictName(Judge(run)));
    j.Key("engine_version"), j.Text(run.programVersion);
    int units = run.units;
    // This is the same fallback as the CSV: the first problem's units when the data file's code
    // was 0.
    if (units == 0 && !run.problems.empty()) units = run.problems.front().units;
    j.Key("units"), Units(j, units);
    j.Key("errors");
    j.Open('[');
    for (const std::string& e : run.errors) j.Text(e);
    j.Close(']');
    j.Key("read_problems");
    j.Open('[');
    for (const std::string& e : run.readProblems) j.Text(e);
    j.Close(']');
    j.Key("problems");
    j.Open('[');
    for (const ProblemResults& p : run.problems) Problem(j, p);
    j.Close(']');
    j.Close('}');
}

}  // namespace

std::string ResultsJson(const std::vector<RunResults>& runs, const std::string& programVersion) {
    Verdict overall = Verdict::Converged;
    // Verdict is ordered worst first, so the minimum over all files is the worst one. With no
    // files the loop leaves Converged, which the status line then overrides.
    for (const RunResults& run : runs) overall = std::min(overall, Judge(run));
    JsonOut j;
    j.Open('{');
    j.Key("format"), j.Text("torvex-results");
    j.Key("format_version"), j.Integer(kFormatVersion);
    j.Key("program"), j.Text("torvex-run");
    j.Key("version"), j.Text(programVersion);
    // An empty run list is reported as unreadable.
    j.Key("status"), j.Text(runs.empty() ? "unreadable" : VerdictName(overall));
    j.Key("files");
    j.Open('[');
    for (const RunResults& run : runs) File(j, run);
    j.Close(']');
    j.Close('}');
    // A trailing newline ends the document.
    j.Newline();
    return j.text;
}

}  // namespace torvex::results
