// The spreadsheet workbook of result graphs: a "Legend" sheet that lists
// them, then per graph a data sheet "Page_k" with its curves and a chart
// sheet "Plot_k" that draws them, linked both ways. The file is complete or
// absent: it is assembled beside its place and moved there at the end.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class TGraphPlot;

namespace torvex::graphs {

// A chart holds at most this many series; a graph with more curves gets
// further chart sheets "Plot_k_2", "Plot_k_3", ... for the rest.
inline constexpr int kMaxSeriesPerChart = 255;
// A worksheet's last column is XFD: two columns per curve.
inline constexpr int kMaxSheetColumns = 16384;
inline constexpr int kMaxSheetRows = 1048576;

// Told as each graph moves on: its number k (from 1) and the legend row's
// status text.
using ExportProgress = std::function<void(int k, const QString& status)>;

// Writes the workbook for the graphs in order. False with a message naming
// the file when it cannot be written or a graph does not fit a worksheet;
// then nothing is left at `path`.
bool WriteGraphWorkbook(const QString& path, const QList<const TGraphPlot*>& graphs, QString* error = nullptr,
                        const ExportProgress& progress = {});

// Gives the legend of every chart part in an xlsx file a black border and a
// white fill, copying the package from `in` to `out`.
bool FrameChartLegends(const QString& in, const QString& out, QString* error = nullptr);
// The chart part's XML with the legend's shape properties set.
QByteArray WithLegendFrame(const QByteArray& chartXml);

// A fresh file name for an exported workbook in a folder that lives until
// the program ends; `base` names the project.
QString TemporaryWorkbookPath(const QString& base);

}  // namespace torvex::graphs
