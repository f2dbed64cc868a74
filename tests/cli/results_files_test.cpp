// The JSON and CSV results of torvex-run, read back with a parser of their
// own and compared number for number with the plot file and the report.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/runner_support.h"

#ifdef TORVEX_HAVE_QT_JSON
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#endif

namespace torvex::test {
namespace {

// The plot file read the plain way: every number in file order.
struct PlotBlock {
    // Holds one row per earth-pressure depth (depth, total, soils, surcharge) and one per station
    // (depth, deflection, moment, shear, reaction). These are in the same order as the JSON rows
    // after their station number.
    std::vector<std::vector<double>> pressure, stations;
    std::vector<std::vector<std::vector<double>>> curves;  // points (y, p)
    // The units code the plot file gives for the problem, compared with the JSON units_code.
    int units = 0;
};

// Reads the plot file as a plain stream of numbers, apart from ReadPlotText, so the JSON is
// checked against a second reader. The caller passes the number of blocks, taken from the JSON's
// problem count.
std::vector<PlotBlock> ReadPlotPlainly(const std::string& path, int problems) {
    std::istringstream in(ReadFile(path));
    const auto next = [&] {
        double v = 0;
        in >> v;
        return v;
    };
    std::vector<PlotBlock> blocks(static_cast<std::size_t>(problems));
    for (PlotBlock& b : blocks) {
        // Counts are stored as numbers and cast to int before being used as loop bounds.
        const int rows = static_cast<int>(next());
        for (int j = 0; j < rows; ++j) b.pressure.push_back({next(), next(), next(), next()});
        b.units = static_cast<int>(next());
        const int curves = static_cast<int>(next());
        for (int c = 0; c < curves; ++c) {
            // A value before each curve's point count is read and not compared.
            next();
            const int points = static_cast<int>(next());
            std::vector<std::vector<double>> pts;
            for (int m = 0; m < points; ++m) pts.push_back({next(), next()});
            b.curves.push_back(pts);
        }
        // Two values around the station count are read and ignored as well.
        next();
        const int stations = static_cast<int>(next());
        next();
        for (int k = 0; k < stations; ++k) b.stations.push_back({next(), next(), next(), next(), next()});
    }
    // good() is false once any read has failed or reached the end of the text, so a block layout
    // read wrongly shows up here.
    EXPECT_TRUE(in.good()) << path;
    return blocks;
}

// "RESULTS -- ITERATION n" of each problem, in report order.
std::vector<int> IterationsInReport(const std::string& path) {
    std::vector<int> iterations;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line))
        if (const auto at = line.find("RESULTS -- ITERATION"); at != std::string::npos)
            iterations.push_back(std::stoi(line.substr(at + 20)));
    return iterations;
}

std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        // The CSV ends its lines with CRLF, and getline leaves the CR on the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                // Inside quotes, a doubled quote is one literal quote, and a single quote ends the
                // quoting.
                if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') field += '"', ++i;
                else if (c == '"') quoted = false;
                else field += c;
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                fields.push_back(field), field.clear();
            } else {
                field += c;
            }
        }
        // The last field has no comma after it, so it is pushed when the line ends; an empty line
        // still gives one empty field.
        fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

struct FileCase {
    std::string source;
    // The expected kind of each problem in order; its size is also the expected problem count.
    std::vector<std::string> kinds;
    // The expected units.system and units.moment labels for the file.
    std::string unitsSystem, moment;
    bool curvesByDepth;
};

#ifdef TORVEX_HAVE_QT_JSON
QJsonObject ReadJson(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // EXPECT is used rather than ASSERT, so a failure is recorded and an empty object is returned,
    // and the later checks then fail by value.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// from skips leading cells, so 1 drops the station number of a stations row.
std::vector<double> Numbers(const QJsonArray& row, int from = 0) {
    std::vector<double> v;
    for (int i = from; i < row.size(); ++i) v.push_back(row[i].toDouble());
    return v;
}

TEST(ResultsFiles, JsonAndCsvHoldThePlotFileAndTheReportOfEveryProblem) {
    const FileCase cases[] = {
        {Example("sand_cantilever.tx5d"), {"single"}, "English", "lb-in", true},
        {Example("cantilever_user_curves.tx5d"), {"single"}, "English", "lb-in", false},
        {DataPath("plot/long_term.tx5d"), {"short-term", "long-term"}, "English", "lb-in", true},
        {DataPath("plot/three_stages.tx5d"), {"stage", "stage", "stage"}, "SI", "kN-m", true},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.source);
        TempDir dir;
        const std::string name = std::filesystem::path(c.source).filename().string();
        const std::string stem = std::filesystem::path(c.source).stem().string();
        const std::string data = CopyInto(dir, c.source, name);
        // The runner writes the JSON to r.json and the CSV tables under csv/, named
        // stem_table.csv, as the reads below expect.
        const RunnerResult r = RunRunner("--json " + dir.file("r.json") + " --csv " + dir.file("csv") + " " + data);
        ASSERT_EQ(r.status, 0) << r.err;

        const QJsonObject root = ReadJson(dir.file("r.json"));
        EXPECT_EQ(root["format"].toString(), "torvex-results");
        EXPECT_EQ(root["version"].toString(), "2015.5.5");
        EXPECT_EQ(root["status"].toString(), "converged");
        const QJsonObject file = root["files"].toArray()[0].toObject();
        EXPECT_EQ(file["data_file"].toString().toStdString(), data);
        EXPECT_EQ(file["plot_file"].toString().toStdString(), dir.file(stem + ".tx5p"));
        const QJsonObject units = file["units"].toObject();
        EXPECT_EQ(units["system"].toString().toStdString(), c.unitsSystem);
        EXPECT_EQ(units["moment"].toString().toStdString(), c.moment);

        const QJsonArray problems = file["problems"].toArray();
        ASSERT_EQ(problems.size(), static_cast<int>(c.kinds.size()));
        // The plot file and report sit next to the copied data file, named after its stem.
        const std::vector<PlotBlock> plot = ReadPlotPlainly(dir.file(stem + ".tx5p"), problems.size());
        const std::vector<int> iterations = IterationsInReport(dir.file(stem + ".tx5o"));
        ASSERT_EQ(iterations.size(), c.kinds.size());
        const auto stationsCsv = ReadCsv(dir.file("csv/" + stem + "_stations.csv"));
        const auto pointsCsv = ReadCsv(dir.file("csv/" + stem + "_py_points.csv"));
        const auto problemsCsv = ReadCsv(dir.file("csv/" + stem + "_problems.csv"));
        // One header row plus one row per problem.
        ASSERT_EQ(problemsCsv.size(), c.kinds.size() + 1);
        // Both counters start past the header and run on across problems, since each CSV table
        // holds every problem's rows.
        std::size_t stationLine = 1, pointLine = 1;

        for (int i = 0; i < problems.size(); ++i) {
            SCOPED_TRACE("problem " + std::to_string(i + 1));
            const QJsonObject p = problems[i].toObject();
            const PlotBlock& b = plot[static_cast<std::size_t>(i)];
            EXPECT_EQ(p["kind"].toString().toStdString(), c.kinds[static_cast<std::size_t>(i)]);
            if (c.kinds[static_cast<std::size_t>(i)] == "stage") {
                // The stage problems in this file are numbered 1, 2, 3 in order.
                EXPECT_EQ(p["stage"].toInt(), i + 1);
            }
            EXPECT_EQ(p["ending"].toString(), "converged");
            EXPECT_EQ(p["iterations"].toInt(), iterations[static_cast<std::size_t>(i)]);
            EXPECT_EQ(p["units_code"].toInt(), b.units);

            const QJsonArray rows = p["stations"].toObject()["rows"].toArray();
            ASSERT_EQ(rows.size(), static_cast<int>(b.stations.size()));
            double largestMoment = 0;
            for (int k = 0; k < rows.size(); ++k) {
                // Station numbers run 0, 1, 2 and so on, so row k is station k, which the
                // final-deflection check below relies on.
                EXPECT_EQ(rows[k].toArray()[0].toInt(), k);
                // Equality is exact: NumberText writes the shortest text that reads back as the
                // same double, so the plot file's values must survive the JSON unchanged.
                EXPECT_EQ(Numbers(rows[k].toArray(), 1), b.stations[static_cast<std::size_t>(k)]) << "station " << k;
                // The CSV row: problem, station, then the same five numbers.
                ASSERT_LT(stationLine, stationsCsv.size());
                const auto& csv = stationsCsv[stationLine++];
                ASSERT_EQ(csv.size(), 7u);
                EXPECT_EQ(csv[0], std::to_string(i + 1));
                // CSV columns 2 to 6 hold depth, deflection, moment, shear and reaction.
                for (std::size_t q = 0; q < 5; ++q)
                    EXPECT_EQ(std::stod(csv[q + 2]), b.stations[static_cast<std::size_t>(k)][q]);
                // Column 2 of a station row is the moment. The last row, below the tip, is left
                // out because the maxima are taken over the wall's own stations, and on a tie the
                // earlier value is kept.
                if (k + 1 < rows.size() && std::fabs(b.stations[k][2]) > std::fabs(largestMoment))
                    largestMoment = b.stations[k][2];
            }
            EXPECT_EQ(p["maxima"].toObject()["moment"].toObject()["value"].toDouble(), largestMoment);
            // Column 10 of problems.csv is max moment. Problem, kind, stage, title, iterations,
            // ending, the two counts, and max deflection with its depth come before it.
            EXPECT_EQ(std::stod(problemsCsv[static_cast<std::size_t>(i) + 1][10]), largestMoment);

            const QJsonArray pressure = p["earth_pressure"].toObject()["rows"].toArray();
            ASSERT_EQ(pressure.size(), static_cast<int>(b.pressure.size()));
            for (int k = 0; k < pressure.size(); ++k)
                EXPECT_EQ(Numbers(pressure[k].toArray()), b.pressure[static_cast<std::size_t>(k)]);

            const QJsonArray curves = p["py_curves"].toArray();
            ASSERT_EQ(curves.size(), static_cast<int>(b.curves.size()));
            for (int k = 0; k < curves.size(); ++k) {
                const QJsonObject curve = curves[k].toObject();
                // isDouble checks that the values are present rather than null.
                EXPECT_EQ(curve["depth"].isDouble(), true);
                EXPECT_EQ(curve["station"].isDouble(), true);
                const QJsonArray pts = curve["points"].toArray();
                ASSERT_EQ(pts.size(), static_cast<int>(b.curves[k].size()));
                for (int m = 0; m < pts.size(); ++m) {
                    EXPECT_EQ(Numbers(pts[m].toArray()), b.curves[k][static_cast<std::size_t>(m)]);
                    ASSERT_LT(pointLine, pointsCsv.size());
                    const auto& csv = pointsCsv[pointLine++];
                    // Columns 3 and 4 of the points CSV are y and p.
                    EXPECT_EQ(std::stod(csv[3]), b.curves[k][m][0]);
                    EXPECT_EQ(std::stod(csv[4]), b.curves[k][m][1]);
                }
                // The wall's final deflection at the curve's station.
                const int station = curve["station"].toInt();
                ASSERT_GE(station, 0);
                // The curve's station is compared with the number of result rows.
                if (station >= static_cast<int>(b.stations.size())) {
                    // Below the last result row: no deflection to read there.
                    EXPECT_TRUE(curve["final_deflection"].isNull());
                    EXPECT_TRUE(curve["mobilised_fraction"].isNull());
                    continue;
                }
                EXPECT_EQ(curve["final_deflection"].toDouble(), b.stations[static_cast<std::size_t>(station)][1]);
                const double fraction = curve["mobilised_fraction"].toDouble();
                EXPECT_GE(fraction, 0.0);
                // The 1e-12 tolerance allows for rounding when the reaction equals the curve's
                // largest point resistance.
                EXPECT_LE(fraction, 1.0 + 1e-12);
            }
        }
        EXPECT_EQ(stationLine, stationsCsv.size());
        EXPECT_EQ(pointLine, pointsCsv.size());
    }
}

TEST(ResultsFiles, JsonSaysWhichProblemsFailedAndWhy) {
    TempDir dir;
    const std::string bad = CopyInto(dir, DataPath("cli/input_error.tx5d"), "input_error.tx5d");
    const std::string limit = CopyInto(dir, DataPath("cli/deflection_limit.tx5d"), "deflection_limit.tx5d");
    const std::string loop = CopyInto(dir, DataPath("cli/iteration_limit.tx5d"), "iteration_limit.tx5d");
    // Four files: three that are analysed and one that does not exist.
    const RunnerResult r =
        RunRunner("--json " + dir.file("r.json") + " " + bad + " " + limit + " " + loop + " " + dir.file("gone.tx5d"));
    // Not every file converged, so the runner exits with 1.
    EXPECT_EQ(r.status, 1) << r.err;
    const QJsonObject root = ReadJson(dir.file("r.json"));
    // The missing file is unreadable, the worst verdict, so it sets the whole run's status.
    EXPECT_EQ(root["status"].toString(), "unreadable");
    const QJsonArray files = root["files"].toArray();
    ASSERT_EQ(files.size(), 4);

    const QJsonObject error = files[0].toObject();
    EXPECT_EQ(error["status"].toString(), "input error");
    EXPECT_EQ(error["errors"].toArray()[0].toString(), "TOO MUCH DATA FOR AVAILABLE STORAGE");
    const QJsonObject stopped = error["problems"].toArray()[0].toObject();
    EXPECT_EQ(stopped["ending"].toString(), "input error");
    // An input-error problem has no results: maxima is null and the stations table has no rows,
    // though its key is present.
    EXPECT_TRUE(stopped["maxima"].isNull());
    EXPECT_TRUE(stopped["stations"].toObject()["rows"].toArray().isEmpty());

    const QJsonObject exceeded = files[1].toObject()["problems"].toArray()[0].toObject();
    EXPECT_EQ(files[1].toObject()["status"].toString(), "not converged");
    EXPECT_EQ(exceeded["ending"].toString(), "deflection limit exceeded");
    EXPECT_EQ(exceeded["stations_beyond_allowed_deflection"].toInt(), 19);
    EXPECT_EQ(exceeded["stations"].toObject()["rows"].toArray().size(), 62);

    const QJsonObject unsettled = files[2].toObject()["problems"].toArray()[0].toObject();
    EXPECT_EQ(unsettled["ending"].toString(), "iteration limit");
    EXPECT_EQ(unsettled["iterations"].toInt(), 100);

    const QJsonObject missing = files[3].toObject();
    EXPECT_EQ(missing["status"].toString(), "unreadable");
    EXPECT_EQ(missing["read_problems"].toArray()[0].toString(), "no such readable data file");
}
#else
TEST(ResultsFiles, JsonAndCsvHoldThePlotFileAndTheReportOfEveryProblem) {
    // Without Qt's JSON reader there is no independent parser, so the test reports itself as
    // skipped.
    GTEST_SKIP() << "Qt Core is not available to read the JSON back independently";
}
#endif

TEST(ResultsFiles, CsvTablesOfTwoFilesWithOneNameAreKeptApart) {
    TempDir dir, a, b;
    const std::string first = CopyInto(a, Example("sand_cantilever.tx5d"), "wall.tx5d");
    // Both copies are named wall.tx5d in different directories, so their tables would share one
    // output name.
    const std::string second = CopyInto(b, Example("soft_clay_wall.tx5d"), "wall.tx5d");
    const RunnerResult r = RunRunner("--csv " + dir.file("out") + " " + first + " " + second);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto english = ReadCsv(dir.file("out/wall_stations.csv"));
    // The second file's tables get _2 after the stem.
    const auto si = ReadCsv(dir.file("out/wall_2_stations.csv"));
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(si.empty());
    // Column 2 of the header is depth and column 4 is moment; their units show that each table
    // came from its own file.
    EXPECT_EQ(english[0][2], "depth (in)");
    EXPECT_EQ(si[0][2], "depth (m)");
    EXPECT_EQ(si[0][4], "moment (kN-m)");
}

}  // namespace
}  // namespace torvex::test
