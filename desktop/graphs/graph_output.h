// A graph leaving the program: onto a printer page, into an image or vector
// file, onto the clipboard. Everything paints through the one paint routine
// with the target's own resolution; the window's layout is never touched, so
// nothing has to be put back afterwards.
#pragma once

#include "graphs/plot_painter.h"

#include <QImage>
#include <QRect>
#include <QString>

class QPrinter;

namespace torvex::graphs {

// Page margins in thousandths of an inch; a new graph window starts at one
// inch on every side.
struct TPageMargins {
    int left = 1000, top = 1000, right = 1000, bottom = 1000;
};

// Client area of a printed page in printable-area pixels (origin at the
// printable area's corner). pageWidth/pageHeight: the printable area;
// offX/offY: the unprintable strip at the paper's left and top. A margin is
// never narrower than the unprintable strip.
PixelRect PrinterClientArea(const TPageMargins& margins, int dpiX, int dpiY, int pageWidth, int pageHeight, int offX,
                            int offY);
// Plot area, soil column and panels inside a printed client area.
TPlotLayout PrinterLayout(const PixelRect& client, int dpiX, int dpiY, int u, const LayoutOptions& options);

// Layout options a graph asks for; soilColumnWidth is left to the caller.
LayoutOptions GraphLayoutOptions(const TGraphPlot& plot);

// The view of a target at its own resolution. The window's current zoom and
// the place of its floating legend carry over when a window view is given;
// without one the graph is drawn over its full range with the legend in the
// plot area's bottom-right corner.
TPlotView TargetView(const TGraphPlot& plot, const TPlotView* window, int dpiX, int dpiY, PlotOutput mode);

// Paints a graph as a printed page does into `area` (device pixels) of any
// painter: a printer page, a PDF page of a calculation package, an image.
// dpiX/dpiY: the device's resolution.
void PaintGraphOnPage(QPainter& painter, const TGraphPlot& plot, const QRect& area, int dpiX, int dpiY,
                      const TPlotView* window = nullptr);

// Prints the graph on one page of an already set-up printer: the job is
// named after the graph, the margins are taken from `margins`. Printing to a
// PDF file replaces the file only once the page is complete. False with a
// message naming the printer or the file when it fails.
bool PrintGraph(QPrinter& printer, const TGraphPlot& plot, const TPageMargins& margins, const TPlotView* window,
                QString* error = nullptr);

// Colours of a saved picture.
enum class TImageColors { BlackWhite = 0, Colors16 = 1, Colors256 = 2, HighColor = 3, TrueColor = 4 };
enum class TGraphFileFormat { Bmp, Png, Svg, Pdf };

struct TSaveAttributes {
    double heightInches = 4.0;
    double widthInches = 6.0;
    int pixelsPerInch = 72;
    TImageColors colors = TImageColors::Colors16;
};

// round(ppi x width) by round(ppi x height) pixels.
QSize ImageSize(const TSaveAttributes& attributes);
// The file format by the file's extension, else by the chosen filter's index.
TGraphFileFormat FormatForFile(const QString& path, int filterIndex);
// What a format makes of a colour choice it cannot hold; empty when it holds
// the choice as it stands.
QString ColorsNote(TGraphFileFormat format, TImageColors colors);

// The graph as a bitmap of the chosen size and colours. The bitmap is laid
// out as a window of that size with a half-inch soil column, drawn at the
// chosen pixels per inch. A null image when the memory for it runs out.
QImage RenderGraphImage(const TGraphPlot& plot, const TPlotView* window, const TSaveAttributes& attributes);
// Converts a true-colour picture to the chosen colours.
QImage ConvertColors(const QImage& image, TImageColors colors);
// The 16-colour palette: the curve colours and white.
QList<QRgb> SixteenColorTable();

enum class TSaveResult { Saved, NoMemory, Failed };
// Writes the graph to `path` in one go: a temporary file beside it is
// renamed over it only when complete, so a failure leaves any earlier file
// untouched. `error` names the file and the reason.
TSaveResult SaveGraphFile(const TGraphPlot& plot, const TPlotView* window, const QString& path,
                          TGraphFileFormat format, const TSaveAttributes& attributes, QString* error = nullptr);
// BMP bytes of 4-bit indexed and 16-bit (5-6-5) pictures, which the
// toolkit's writer would widen to 8 and 24 bits.
QByteArray EncodeBmp(const QImage& image, TImageColors colors);

// The graph's data as tab-separated text in the data sheet's layout:
// caption, axis titles, curve names, "X"/"Y" and the points.
QString GraphDataText(const TGraphPlot& plot);
// Puts the graph as a picture of the window's size and its data as text on
// the clipboard.
void CopyGraphToClipboard(const TGraphPlot& plot, const TPlotView& window);

}  // namespace torvex::graphs
