/*
 * Paints one result graph onto any QPainter target from a TGraphPlot and a TPlotView whose layout
 * is already computed. PaintPlot clears the client area, and only when it is at least an inch each
 * way goes on to draw the captions. It then computes each panel's tick steps and stores them in
 * the view, and draws grid and ticks, then the curves. A boxed legend follows for non-screen
 * output, then the soil column, and the panel frames last of all. Tick lengths, gaps and marker
 * sizes come from the view's dpi, so a page keeps the screen's proportions. Colours go by position
 * among the Active curves, so legend rows and lines share them.
 */
#include "graphs/plot_painter.h"

#include "graphs/soil_column.h"
#include "grid/number_format.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace torvex::graphs {

// A size that truncates to 0 or below, for instance from a small base times SizeFont / 10, is
// raised to one pixel.
QFont PlotFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// 14 pixels at 96 dpi, scaled linearly: at 300 dpi 14 * 300 / 96 = 43.75, rounded to 44.
int CanvasFontPixels(int dpiY) { return static_cast<int>(std::lround(14.0 * dpiY / 96.0)); }

int ViewTextUnit(const TGraphPlot& plot, const TPlotView& view) { return TextUnit(view.fontPixels, plot.SizeFont); }

// Width grows in steps with resolution: at 96 dpi lround(0.32) = 0, so the width is WidthLine. At
// 600 dpi lround(2) = 2, so WidthLine 4 gives (2 + 1) * 4 = 12. A WidthLine below 1 counts as 1.
int CurvePenWidth(const TGraphPlot& plot, int dpiX) {
    return (static_cast<int>(std::lround(dpiX / 300.0)) + 1) * std::max(1, plot.WidthLine);
}

// Any panel other than 1 or 2, including out-of-range values, gets the first list.
const TCurveList& PanelCurves(const TGraphPlot& plot, int panel) {
    if (panel == 1) return plot.Curves2;
    if (panel == 2) return plot.Curves3;
    return plot.Curves;
}

// With ShowThree the index is clamped to 0..2; otherwise every panel shares the single plot
// rectangle.
const PixelRect& PanelRect(const TGraphPlot& plot, const TPlotView& view, int panel) {
    return plot.ShowThree ? view.layout.panels[std::clamp(panel, 0, 2)] : view.layout.plot;
}

namespace {

// Built from two corners, so right and bottom lie inside the QRect.
QRect ToQRect(const PixelRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)); }

// Text whose top-left corner is at (x, y).
void DrawTextAt(QPainter& p, int x, int y, const QString& text) {
    // drawText takes the baseline as y, hence the ascent added to place the top at y.
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}

// Text turned by 90 degrees (reading upwards), its top edge facing left at x,
// centred vertically on cy.
void DrawRotatedText(QPainter& p, int x, int cy, const QString& text) {
    const int w = p.fontMetrics().horizontalAdvance(text);
    p.save();
    // The origin moves to the lower end of the text before the -90 degree turn, so the text runs
    // upwards centred on cy. A text 100 wide at cy 300 spans from y 350 up to 250.
    p.translate(x, cy + w / 2);
    p.rotate(-90);
    p.drawText(0, p.fontMetrics().ascent(), text);
    p.restore();
}

void DrawCaptions(QPainter& p, const TGraphPlot& plot, const TPlotView& view, int u) {
    const PixelRect& client = view.layout.client;
    // Bold captions scale with SizeFont in tenths: base 14 pixels with SizeFont 20 gives 28
    // pixels.
    p.setFont(PlotFont(view.fontPixels * plot.SizeFont / 10, true));
    p.setPen(Qt::black);
    const QFontMetrics fm = p.fontMetrics();
    const int th = fm.height();
    const bool title = !plot.GraphTitle.isEmpty();
    const bool titleTop = title && plot.GraphTitleOnTop;
    const bool titleBottom = title && !plot.GraphTitleOnTop;

    if (title) {
        const int x = client.left + (client.width() - fm.horizontalAdvance(plot.GraphTitle)) / 2;
        DrawTextAt(p, x, titleTop ? client.top : client.bottom - th, plot.GraphTitle);
    }
    if (!plot.ShowThree) {
        const QString xText = plot.XAxisText(1);
        const int x = client.left + (client.width() - fm.horizontalAdvance(xText)) / 2;
        int y;
        // When the X caption shares the title's edge it is pushed u / 8 + u further in so the two
        // do not overlap.
        if (plot.XOnTop) y = client.top + (titleTop ? u / 8 + u : 0);
        else y = client.bottom - th - (titleBottom ? u / 8 + u : 0);
        DrawTextAt(p, x, y, xText);
        DrawRotatedText(p, client.left, client.top + client.height() / 2, plot.YAxisText(1));
        return;
    }
    for (int panel = 0; panel < 3; ++panel) {
        const PixelRect& r = view.layout.panels[panel];
        const QString xText = plot.XAxisText(panel + 1);
        const int x = r.left + (r.width() - fm.horizontalAdvance(xText)) / 2;
        int y;
        // The three-panel layout measures gaps in dpi instead: 1/16 inch from the edge, plus 1/4
        // inch past a title on the same edge. At 96 dpi that is 6 and 24 pixels.
        if (plot.XOnTop) y = client.top + view.dpiY / 16 + (titleTop ? view.dpiY / 4 : 0);
        else y = client.bottom - view.dpiY / 16 - th - (titleBottom ? view.dpiY / 4 : 0);
        DrawTextAt(p, x, y, xText);
        // Each panel's Y caption sits 1/8 inch plus two text units left of that panel, centred on
        // its height.
        DrawRotatedText(p, r.left - view.dpiX / 8 - 2 * u, r.top + r.height() / 2, plot.YAxisText(panel + 1));
    }
}

QString TickLabel(long double value) { return FormatGeneral(value, 4); }

void DrawTicksAndGrid(QPainter& p, const TGraphPlot& plot, const TPlotView& view, int panel) {
    const PixelRect& r = PanelRect(plot, view, panel);
    const TPlotRange& range = view.range[panel];
    const TickAxis& tx = view.ticksX[panel];
    const TickAxis& ty = view.ticksY[panel];
    // One screen pixel is a hairline on a printer, and a one-pixel dot
    // pattern prints as a solid line: fine lines keep their screen weight.
    const int fine = std::max(1, view.dpiX / 150);
    // dpiX / 150 gives 1 pixel below 300 dpi and 4 at 600 dpi.
    QPen solid(Qt::black, fine, Qt::SolidLine);
    QPen dotted(Qt::black, fine, Qt::DotLine);
    p.setFont(PlotFont(view.fontPixels * plot.SizeFont / 10, false));
    const QFontMetrics fm = p.fontMetrics();
    const int th = fm.height();

    if (tx.drawn()) {
        const int tick = view.dpiY / 16;
        // Tick i stands at i * minor, and indices divisible by 5 are major: with minor 0.5,
        // labelled dotted grid lines fall at 0, 2.5, 5 and so on.
        for (long long i = tx.first; i <= tx.last; ++i) {
            const long double value = static_cast<long double>(i) * tx.minor;
            const int px = DataToPixel(range, r, plot.XOnTop, value, range.Ymin).x();
            if (px < r.left || px > r.right) continue;
            if (i % 5 == 0) {
                p.setPen(dotted);
                p.drawLine(px, r.top, px, r.bottom);
                p.setPen(Qt::black);
                const QString label = TickLabel(value);
                const int w = fm.horizontalAdvance(label);
                const PixelRect& client = view.layout.client;
                // A label near an edge is shifted inside the client rather than cut; one wider
                // than the client starts at client.left.
                const int x = std::clamp(px - w / 2, client.left, std::max(client.left, client.right - w));
                DrawTextAt(p, x, plot.XOnTop ? r.top - th - view.dpiY / 32 : r.bottom + view.dpiY / 16, label);
            }
            p.setPen(solid);
            // Every X tick, major or minor, gets a solid mark 1/16 inch long, pointing inward from
            // the edge that carries the axis.
            if (plot.XOnTop) p.drawLine(px, r.top, px, r.top + tick);
            else p.drawLine(px, r.bottom, px, r.bottom - tick);
        }
    }
    if (ty.drawn()) {
        const int tick = view.dpiX / 16;
        for (long long i = ty.first; i <= ty.last; ++i) {
            const long double value = static_cast<long double>(i) * ty.minor;
            // Only the pixel y is used, taken at Xmin so the point lies on the panel.
            const int py = DataToPixel(range, r, plot.XOnTop, range.Xmin, value).y();
            if (py < r.top || py > r.bottom) continue;
            if (i % 5 == 0) {
                p.setPen(dotted);
                p.drawLine(r.left, py, r.right, py);
                p.setPen(Qt::black);
                // Labels at the ends stay beside the axis instead of running into
                // the X labels at the corner.
                const QString label = TickLabel(value);
                const int half = fm.horizontalAdvance(label) / 2;
                // Clamping needs the panel taller than the label; otherwise the label stays
                // centred on its tick.
                const int cy = r.height() > 2 * half ? std::clamp(py, r.top + half, r.bottom - half) : py;
                // Labels sit left of the panel, a text height plus 1/32 inch out, reading upwards
                // like the Y caption.
                DrawRotatedText(p, r.left - th - view.dpiX / 32, cy, label);
            }
            p.setPen(solid);
            // Y ticks always mark the left edge, pointing inward.
            p.drawLine(r.left, py, r.left + tick, py);
        }
    }
}

void DrawCurves(QPainter& p, const TGraphPlot& plot, const TPlotView& view, int panel) {
    const TCurveList& curves = PanelCurves(plot, panel);
    if (!curves.HasDrawableData()) return;
    const PixelRect& r = PanelRect(plot, view, panel);
    const TPlotRange& range = view.range[panel];
    const int penWidth = CurvePenWidth(plot, view.dpiX);
    // Marker half-sizes of 1/32 inch, by integer division: 96 / 32 = 3 pixels.
    const double rx = view.dpiX / 32;
    const double ry = view.dpiY / 32;
    // The moment and shear panels leave out the point below the tip when
    // several curves share the panel.
    const bool dropLast = panel > 0 && curves.Count() > 1;

    p.save();
    // Widened by one pixel because the panel's right and bottom edges are inclusive, so a curve
    // lying on the frame is not cut off.
    p.setClipRect(QRect(r.left, r.top, r.width() + 1, r.height() + 1));
    p.setRenderHint(QPainter::Antialiasing, true);
    int k = 0;  // position among the Active curves: the colour slot
    for (int i = 0; i < curves.Count(); ++i) {
        // Panels 2 and 3 follow the flags of the first panel's curve.
        const TLine& flags = (panel > 0 && i < plot.Curves.Count()) ? plot.Curves[i] : curves[i];
        if (!flags.Active) continue;
        // Hidden but Active curves still use up a slot, so colours do not shift when a curve is
        // hidden and shown again.
        const int slot = k++;
        if (!flags.Visible) continue;
        const TLine& line = curves[i];
        const int n = dropLast ? line.Count() - 1 : line.Count();
        // With dropLast a one-point curve draws nothing, and a ten-point curve draws nine.
        if (n <= 0) continue;
        const QColor colour = CurveColor(slot);
        p.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPolygonF polyline;
        polyline.reserve(n);
        for (int j = 0; j < n; ++j)
            polyline << DataToPixelF(range, r, plot.XOnTop, line.Points[static_cast<std::size_t>(j)].X,
                                     line.Points[static_cast<std::size_t>(j)].Y);
        p.drawPolyline(polyline);
        // Markers use the curve's pen with no fill, at the point indices HasMarker picks for the
        // Markers value.
        if (plot.Markers > 0) {
            const int shape = MarkerShape(i);
            for (int j = 0; j < n; ++j)
                if (HasMarker(j, plot.Markers)) p.drawPolygon(MarkerPolygon(shape, polyline[j], rx, ry));
        }
    }
    // Restores the clip and antialiasing for the drawing that follows.
    p.restore();
}

// The legend as a box on the page or bitmap, placed where the floating
// legend sits in the window.
void DrawCanvasLegend(QPainter& p, const TGraphPlot& plot, const TPlotView& view) {
    if (!plot.ShowLegend) return;
    p.setFont(PlotFont(view.fontPixels * plot.SizeFont / 10, false));
    const QFontMetrics fm = p.fontMetrics();
    const int th = fm.height();
    struct Row {
        int slot;
        QString name;
    };
    std::vector<Row> rows;
    int slot = 0, widest = 0;
    // Slots count Active curves, hidden ones included, as DrawCurves does, so each row's colour
    // matches its line; only visible curves get a row.
    for (int i = 0; i < plot.Curves.Count(); ++i) {
        if (!plot.Curves[i].Active) continue;
        if (plot.Curves[i].Visible) {
            rows.push_back({slot, plot.DisplayName(i)});
            widest = std::max(widest, fm.horizontalAdvance(rows.back().name));
        }
        ++slot;
    }
    if (rows.empty()) return;
    const PixelRect& plotArea = view.layout.plot;
    // Each row is a text height plus 1/32 inch, with 1/32 inch of padding below. At 96 dpi with
    // text height 16, three rows make 3 * 19 + 3 = 60. The width adds 3/16 inch for the marker and
    // gaps.
    const int rowStep = th + view.dpiY / 32;
    const int width = widest + 3 * view.dpiX / 16;
    const int height = static_cast<int>(rows.size()) * rowStep + view.dpiY / 32;
    // Where the floating legend sits in the window, in proportion; without a
    // window, the plot area's bottom-right corner. The box is kept inside the
    // plot area, as the page's box is sized by its own font, not the window's.
    int left = plotArea.right - width;
    int top = plotArea.bottom - height;
    if (view.windowSize.width() > 0 && view.windowSize.height() > 0) {
        // The floating legend's window position maps proportionally onto the plot area. A legend
        // at x 300 in a 600-wide window, over a plot area starting at 50 and 400 wide, gives 50 +
        // 400 * 300 / 600 = 250.
        left = plotArea.left + plotArea.width() * view.legendRect.left() / view.windowSize.width();
        top = plotArea.top + plotArea.height() * view.legendRect.top() / view.windowSize.height();
    }
    // A box wider than the plot area ends up at its left edge, since max is applied after min.
    left = std::max(plotArea.left, std::min(left, plotArea.right - width));
    top = std::max(plotArea.top, std::min(top, plotArea.bottom - height));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(left, top, width, height);
    const double rx = view.dpiX / 32, ry = view.dpiY / 32;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const int y = top + view.dpiY / 32 + static_cast<int>(n) * rowStep;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // The marker sits 1/16 inch in from the box's left, centred on its row; the name starts
        // 1/8 inch in, drawn in the curve's colour.
        p.drawPolygon(MarkerPolygon(MarkerShape(rows[n].slot), QPointF(left + view.dpiX / 16, y + th / 2.0), rx, ry));
        p.setPen(CurveColor(rows[n].slot));
        DrawTextAt(p, left + view.dpiX / 16 + view.dpiX / 16, y, rows[n].name);
    }
}

}  // namespace

// The tick steps of each panel are written into view, which therefore must not be const; after a
// paint it holds this paint's steps.
void PaintPlot(QPainter& p, const TGraphPlot& plot, TPlotView& view) {
    const PixelRect& client = view.layout.client;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(ToQRect(client), Qt::white);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    if (client.width() < view.dpiX || client.height() < view.dpiY) {  // less than an inch: nothing fits
        p.restore();
        return;
    }
    const int u = ViewTextUnit(plot, view);
    DrawCaptions(p, plot, view, u);
    const int panels = PanelCount(plot);
    for (int panel = 0; panel < panels; ++panel) {
        const PixelRect& r = PanelRect(plot, view, panel);
        const TPlotRange& range = view.range[panel];
        view.ticksX[panel] = TickSteps(range.Xmin, range.Xmax, r.width(), u);
        view.ticksY[panel] = TickSteps(range.Ymin, range.Ymax, r.height(), u);
        // Grid and ticks are drawn only when both axes have a positive minor step.
        if (view.ticksX[panel].minor > 0 && view.ticksY[panel].minor > 0) DrawTicksAndGrid(p, plot, view, panel);
    }
    // Curves come after every panel's grid, so the dotted lines stay beneath them.
    for (int panel = 0; panel < panels; ++panel) DrawCurves(p, plot, view, panel);
    // On screen the floating legend window shows the legend, so only other outputs draw it as a
    // box.
    if (view.mode != PlotOutput::Screen) DrawCanvasLegend(p, plot, view);
    if (plot.ShowLayers) PaintSoilColumn(p, plot, view);
    // Frames go last, one pixel wide and without antialiasing, so curves and the soil column never
    // cover the panel edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    for (int panel = 0; panel < panels; ++panel) {
        const PixelRect& r = PanelRect(plot, view, panel);
        p.drawRect(QRect(r.left, r.top, r.width(), r.height()));  // edges on left..right, top..bottom
    }
    p.restore();
}

}  // namespace torvex::graphs
