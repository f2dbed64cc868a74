// The calculation package: one PDF that hands a project and its analysis to
// a checker - a cover, the input in tables, the result graphs, a table of
// maxima per problem and the full text report with page numbers. The same
// paint routines draw the graphs here as on the screen and the printer.
#pragma once

#include "graphs/plot_loader.h"

#include <QString>

class TProgramData;
class TResultGraphs;

namespace torvex {

inline constexpr const char kExportPackageText[] = "Export Calculation &Package...";
inline constexpr const char kExportPackageTitle[] = "Export Calculation Package";
inline constexpr const char kPackageNeedsResults[] =
    "There are no results of this project to export.\rRun the analysis first.";
inline constexpr const char kPackageNeedsSavedInput[] =
    "The project has changed since it was saved.\rSave it and run the analysis again, so that the package shows "
    "the input that was analysed.";
inline constexpr const char kPackageResultsOlder[] =
    "The results are older than the data file.\rRun the analysis again before exporting.";

// What the graphs need of the project: units, the long-term code, the wall
// and the soil layers as the layer table shows them.
graphs::TPlotProject PlotFactsOf(const TProgramData& project);

// Why the project's results cannot go into a package (empty when they can):
// no report or plot file, or one older than the data file.
QString PackageObstacle(const TProgramData& project);

// Writes the package for the project (its values and tables as they are
// now) and the results of its last analysis (the report beside its data
// file and the graphs, already loaded). The file is replaced only when it
// was written whole. Returns an empty string on success, else what failed.
QString WriteCalculationPackage(const QString& pdfPath, const TProgramData& project, const TResultGraphs& graphs);

}  // namespace torvex
