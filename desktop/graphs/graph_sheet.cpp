/*
 * Builds the table form of a graph by copying its caption, axis titles, axis side and every
 * curve's name and points. It also turns 1-based column positions into spreadsheet column letters.
 */
#include "graphs/graph_sheet.h"

#include <algorithm>

namespace torvex::graphs {

int TGraphSheet::rows() const {
    int n = 0;
    for (const TSheetCurve& c : curves) n = std::max(n, static_cast<int>(c.points.size()));
    return n;
}

TGraphSheet GraphSheet(const TGraphPlot& plot) {
    TGraphSheet sheet;
    sheet.caption = plot.Caption;
    sheet.xTitle = plot.XAxisText(1);
    sheet.yTitle = plot.YAxisText(1);
    sheet.xOnTop = plot.XOnTop;
    sheet.curves.reserve(static_cast<std::size_t>(plot.Curves.Count()));
    for (int i = 0; i < plot.Curves.Count(); ++i) sheet.curves.push_back({plot.DisplayName(i), plot.Curves[i].Points});
    return sheet;
}

QString ColumnLetters(int position) {
    // Bijective base 26: 26 is Z, 27 is AA, 702 is ZZ, 703 is AAA.
    QString letters;
    // Taking 1 away before each step makes the digits run 1..26 with no zero. For 28, (27 % 26)
    // gives B and n becomes 1, which gives A, so the result is AB. A position of 0 or less gives
    // an empty string.
    for (int n = position; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

}  // namespace torvex::graphs
