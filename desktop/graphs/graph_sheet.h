// A graph as a table: the layout of its data sheet in the workbook and of
// its data on the clipboard. Row 1 the caption, rows 2 and 3 the axis titles,
// row 4 the curve names over two columns each, row 5 "X" and "Y", then the
// points.
#pragma once

#include "graphs/graph_plot.h"

#include <QString>
#include <vector>

namespace torvex::graphs {

struct TSheetCurve {
    QString name;  // the curve's displayed name
    std::vector<TFloatPoint> points;
};

struct TGraphSheet {
    QString caption;
    QString xTitle;  // axis caption with its units, as the graph shows it
    QString yTitle;
    bool xOnTop = true;  // depth grows downwards
    std::vector<TSheetCurve> curves;  // every curve, whatever its Active and Visible flags
    int rows() const;                 // the longest curve's point count
};

// Every curve keeps all of its own points: a curve longer than the first is
// not cut, a shorter one is not padded.
TGraphSheet GraphSheet(const TGraphPlot& plot);

// Spreadsheet column letters of a 1-based column position: A..Z, AA..ZZ,
// then AAA.. up to the sheet's last column XFD (16384).
QString ColumnLetters(int position);

// First data row of the points (1-based) and the row of the curve names.
inline constexpr int kFirstPointRow = 6;
inline constexpr int kNameRow = 4;

}  // namespace torvex::graphs
