/*
 * Sends a graph outside its window: to a printer page or PDF print, BMP/PNG bitmaps, SVG and PDF
 * files, and the clipboard. Each target builds its own TPlotView with TargetView at the target's
 * resolution, copying zoom and legend place from a window view when one is given. It then lays the
 * view out with PrinterLayout for pages or ScreenLayout for pictures, and paints through
 * PaintPlot. Files are written through QSaveFile, which replaces the destination only on commit;
 * every failure cancels the write and builds its message with CannotWrite. Bitmaps are painted in
 * 32 bits and then reduced to the chosen colours, with a hand-made BMP encoder for 4 and 16 bits.
 */
#include "graphs/graph_output.h"

#include "graphs/graph_sheet.h"
#include "grid/number_format.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace torvex::graphs {

// Margins in thousandths of an inch become pixels, each at least the unprintable strip. Example at
// 600 dpi, one-inch margins, printable width 4950, offX 25: left becomes max(600, 25) = 600,
// giving 575 in printable coordinates; right is 4950 + 25 − 600 = 4375.
PixelRect PrinterClientArea(const TPageMargins& m, int dpiX, int dpiY, int pageWidth, int pageHeight, int offX,
                            int offY) {
    // The max keeps a margin from reaching into the unprintable strip.
    auto pixels = [](int thousandths, int dpi, int offset) {
        return std::max(static_cast<int>(std::lround(thousandths * static_cast<double>(dpi) / 1000.0)), offset);
    };
    const int left = pixels(m.left, dpiX, offX);
    const int right = pixels(m.right, dpiX, offX);
    const int top = pixels(m.top, dpiY, offY);
    const int bottom = pixels(m.bottom, dpiY, offY);
    return {left - offX, top - offY, pageWidth + offX - right, pageHeight + offY - bottom};
}

TPlotLayout PrinterLayout(const PixelRect& client, int dpiX, int dpiY, int u, const LayoutOptions& options) {
    TPlotLayout layout;
    layout.client = client;
    PixelRect& plot = layout.plot;
    // The axis captions and tick labels need room on the left and on the X
    // axis side; the other two sides run to the margins.
    const int axisRoom = 2 * u + dpiX / 8 + u / 8;
    plot = client;
    plot.left = client.left + axisRoom;
    if (options.xOnTop) plot.top = client.top + axisRoom;
    else plot.bottom = client.bottom - axisRoom;
    // A title on top takes a quarter inch; a title below takes half an inch.
    if (options.titleShown) {
        if (options.titleOnTop) plot.top += dpiY / 4;
        else plot.bottom -= dpiY / 2;
    }
    SplitPlotArea(layout, dpiX, u, options);
    return layout;
}

LayoutOptions GraphLayoutOptions(const TGraphPlot& plot) {
    LayoutOptions options;
    options.xOnTop = plot.XOnTop;
    options.titleShown = !plot.GraphTitle.isEmpty();
    options.titleOnTop = plot.GraphTitleOnTop;
    options.showLayers = plot.ShowLayers;
    options.showThree = plot.ShowThree;
    return options;
}

TPlotView TargetView(const TGraphPlot& plot, const TPlotView* window, int dpiX, int dpiY, PlotOutput mode) {
    TPlotView view;
    // With a window view, all three panels' shown and full ranges, the legend rectangle and the
    // window size carry over. Without one, each panel's ranges are the AutoRange of its own curve
    // list.
    if (window != nullptr) {
        for (int panel = 0; panel < 3; ++panel) {
            view.range[panel] = window->range[panel];
            view.full[panel] = window->full[panel];
        }
        view.legendRect = window->legendRect;
        view.windowSize = window->windowSize;
    } else {
        const TCurveList* lists[3] = {&plot.Curves, &plot.Curves2, &plot.Curves3};
        for (int panel = 0; panel < 3; ++panel) view.full[panel] = view.range[panel] = AutoRange(*lists[panel]);
    }
    view.dpiX = dpiX;
    view.dpiY = dpiY;
    view.fontPixels = CanvasFontPixels(dpiY);
    view.mode = mode;
    return view;
}

void PaintGraphOnPage(QPainter& painter, const TGraphPlot& plot, const QRect& area, int dpiX, int dpiY,
                      const TPlotView* window) {
    TPlotView view = TargetView(plot, window, dpiX, dpiY, PlotOutput::Printer);
    LayoutOptions options = GraphLayoutOptions(plot);
    // A printed page gets a one-inch soil column; pictures get half an inch.
    options.soilColumnWidth = dpiX;
    // PixelRect holds right and bottom edges, hence left plus width rather than QRect's right().
    const PixelRect client{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    view.layout = PrinterLayout(client, dpiX, dpiY, ViewTextUnit(plot, view), options);
    PaintPlot(painter, plot, view);
}

namespace {

// The graph on a page whose paper starts at the painter's origin; the
// unprintable strip comes from the layout's smallest margins.
void PaintPrinterPage(QPainter& painter, const TGraphPlot& plot, const QPageLayout& paper, int dpi,
                      const TPageMargins& margins, const TPlotView* window) {
    // With minimum margins in standard mode, paintRectPixels yields the printable area in paper
    // pixels. Its left and top are the unprintable strip.
    QPageLayout smallest = paper;
    smallest.setMode(QPageLayout::StandardMode);
    smallest.setMargins(smallest.minimumMargins());
    const QRect printable = smallest.paintRectPixels(dpi);
    const PixelRect client = PrinterClientArea(margins, dpi, dpi, printable.width(), printable.height(),
                                               printable.left(), printable.top());
    // The client area is relative to the printable area; adding its corner moves it back to paper
    // coordinates, where the painter's origin lies.
    const QRect area(client.left + printable.left(), client.top + printable.top(), client.width(), client.height());
    PaintGraphOnPage(painter, plot, area, dpi, dpi, window);
}

QString CannotWrite(const QString& path, const QString& reason) {
    // Native separators, so the path reads as the platform writes it.
    return QStringLiteral("The file \"%1\" could not be written: %2").arg(QDir::toNativeSeparators(path), reason);
}

// Printing to a PDF file goes through a temporary file that replaces the
// named one only when the page is complete.
bool PrintToPdfFile(QPrinter& printer, const TGraphPlot& plot, const TPageMargins& margins, const TPlotView* window,
                    QString* error) {
    const QString path = printer.outputFileName();
    QSaveFile file(path);
    // The error text is read before cancelWriting, and cancelling ensures the named file is never
    // replaced by a partial page.
    auto fail = [&] {
        if (error != nullptr) *error = CannotWrite(path, file.errorString());
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    QPdfWriter pdf(&file);
    pdf.setTitle(plot.Caption);
    pdf.setCreator(QStringLiteral("TORVEX"));
    pdf.setResolution(printer.resolution());
    QPageLayout paper = printer.pageLayout();
    paper.setMode(QPageLayout::FullPageMode);  // the painter's origin at the paper's corner
    pdf.setPageLayout(paper);
    QPainter painter;
    if (!painter.begin(&pdf)) return fail();
    // The printer's own layout is passed, not the full-page copy, so the minimum margins come from
    // the printer's paper.
    PaintPrinterPage(painter, plot, printer.pageLayout(), printer.resolution(), margins, window);
    if (!painter.end()) return fail();
    // A failed commit needs no cancel: only the message is set.
    if (!file.commit()) {
        if (error != nullptr) *error = CannotWrite(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace

bool PrintGraph(QPrinter& printer, const TGraphPlot& plot, const TPageMargins& margins, const TPlotView* window,
                QString* error) {
    printer.setDocName(plot.Caption);
    // Only PDF output with a file name takes the QSaveFile route; everything else paints straight
    // onto the printer.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return PrintToPdfFile(printer, plot, margins, window, error);
    // The painter's origin at the paper's corner.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error != nullptr) {
            *error = printer.outputFileName().isEmpty()
                         ? QStringLiteral("The printer \"%1\" could not start the print job.").arg(printer.printerName())
                         : CannotWrite(printer.outputFileName(), QStringLiteral("the printer could not start"));
        }
        return false;
    }
    PaintPrinterPage(painter, plot, printer.pageLayout(), printer.resolution(), margins, window);
    // A failure at end() returns false without setting a message.
    return painter.end();
}

QSize ImageSize(const TSaveAttributes& a) {
    // Example: the defaults of 72 ppi, 6 by 4 inches give 432 by 288 pixels.
    return QSize(static_cast<int>(std::lround(a.pixelsPerInch * a.widthInches)),
                 static_cast<int>(std::lround(a.pixelsPerInch * a.heightInches)));
}

TGraphFileFormat FormatForFile(const QString& path, int filterIndex) {
    // The extension wins over the filter and is compared in lower case: "graph.PNG" with filter 3
    // is PNG. Filter 0 or any unknown index means BMP.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp")) return TGraphFileFormat::Bmp;
    if (suffix == QLatin1String("png")) return TGraphFileFormat::Png;
    if (suffix == QLatin1String("svg")) return TGraphFileFormat::Svg;
    if (suffix == QLatin1String("pdf")) return TGraphFileFormat::Pdf;
    switch (filterIndex) {
    case 1: return TGraphFileFormat::Png;
    case 2: return TGraphFileFormat::Svg;
    case 3: return TGraphFileFormat::Pdf;
    default: return TGraphFileFormat::Bmp;
    }
}

QString ColorsNote(TGraphFileFormat format, TImageColors colors) {
    switch (format) {
    case TGraphFileFormat::Svg:
    case TGraphFileFormat::Pdf:
        return QStringLiteral("SVG and PDF files are drawings in full colour; the Colors choice applies to BMP and PNG.");
    case TGraphFileFormat::Png:
        // PNG keeps every other choice, and BMP keeps all five, because 4-bit and 16-bit BMPs go
        // through EncodeBmp.
        if (colors == TImageColors::HighColor)
            return QStringLiteral("PNG has no 16-bit colour: the picture is saved as True Color (24 bit).");
        return QString();
    case TGraphFileFormat::Bmp: return QString();
    }
    return QString();
}

QList<QRgb> SixteenColorTable() {
    // White is entry 0. contains() drops repeated curve colours, so the table's length depends on
    // how many of the 17 coincide.
    QList<QRgb> table{qRgb(255, 255, 255)};
    for (int k = 0; k < 17; ++k) {
        const QRgb c = CurveColor(k).rgb();
        if (!table.contains(c)) table << c;
    }
    return table;  // white and the 15 distinct curve colours
}

QImage ConvertColors(const QImage& image, TImageColors colors) {
    switch (colors) {
    case TImageColors::BlackWhite: {
        // Dark and coloured pixels become ink, so light curve colours
        // (yellow, silver) stay visible while the pale edge pixels of
        // smoothed text stay paper and the text keeps its weight.
        QImage mono(image.size(), QImage::Format_Mono);
        // A null image signals that memory ran out, as RenderGraphImage does.
        if (mono.isNull()) return mono;
        // Index 1 is black, matching the 1 that setPixel writes for ink.
        mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        mono.setDotsPerMeterX(image.dotsPerMeterX());
        mono.setDotsPerMeterY(image.dotsPerMeterY());
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                const QRgb c = line[x];
                // Yellow (255,255,0) has a grey level of about 215 but a spread of 255, so it
                // becomes ink. Light grey (220,220,220) has spread 0 and grey 220, so it stays
                // paper. Silver (192,192,192) is below 200 and becomes ink.
                const int spread = std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
                mono.setPixel(x, y, qGray(c) < 200 || spread > 64 ? 1 : 0);
            }
        }
        return mono;
    }
    case TImageColors::Colors16:
        // Each pixel takes its nearest palette entry without dither patterns. The result stays
        // 8-bit indexed until EncodeBmp packs it into 4 bits.
        return image.convertToFormat(QImage::Format_Indexed8, SixteenColorTable(), Qt::ThresholdDither);
    case TImageColors::Colors256: return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    // RGB16 is the 5-6-5 layout that EncodeBmp copies row by row.
    case TImageColors::HighColor: return image.convertToFormat(QImage::Format_RGB16);
    case TImageColors::TrueColor: return image.convertToFormat(QImage::Format_RGB888);
    }
    // Reached only for a value outside the enum's five; the picture is returned unchanged.
    return image;
}

QImage RenderGraphImage(const TGraphPlot& plot, const TPlotView* window, const TSaveAttributes& attributes) {
    const QSize size = ImageSize(attributes);
    // A zero or negative size also gives a null image, which SaveGraphFile reports as NoMemory.
    if (size.width() <= 0 || size.height() <= 0) return QImage();
    // A working picture past 1 GiB is refused as out of memory rather than
    // attempted: the system may promise such memory and fail on first use.
    constexpr qint64 kMaxImageBytes = qint64(1) << 30;
    // The product is formed in 64 bits so it cannot overflow. Example: 20000 × 15000 × 4 = 1.2e9
    // bytes is refused, while 10000 × 10000 × 4 = 4e8 is drawn.
    if (qint64(size.width()) * size.height() * 4 > kMaxImageBytes) return QImage();
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return image;  // out of memory
    const int dpi = attributes.pixelsPerInch;
    // Example: 72 dpi gives 72 / 0.0254 ≈ 2834.6, stored as 2835 dots per metre.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        TPlotView view = TargetView(plot, window, dpi, dpi, PlotOutput::Bitmap);
        LayoutOptions options = GraphLayoutOptions(plot);
        options.soilColumnWidth = dpi / 2;  // a bitmap is narrow: half an inch of soil column
        view.layout = ScreenLayout(size.width(), size.height(), dpi, dpi, ViewTextUnit(plot, view), options);
        QPainter painter(&image);
        PaintPlot(painter, plot, view);
    }
    if (attributes.colors == TImageColors::TrueColor) return image.convertToFormat(QImage::Format_RGB888);
    return ConvertColors(image, attributes.colors);
}

namespace {

void PutLe16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void PutLe32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

}  // namespace

QByteArray EncodeBmp(const QImage& image, TImageColors colors) {
    const bool fourBit = colors == TImageColors::Colors16;
    const int bits = fourBit ? 4 : 16;
    const int w = image.width(), h = image.height();
    // Each row is padded to a multiple of 4 bytes. Example: 433 pixels at 4 bits is 1732 bits,
    // padded to 220 bytes; at 16 bits it is 6928 bits, padded to 868 bytes.
    const int stride = ((w * bits + 31) / 32) * 4;
    const int tableBytes = fourBit ? 16 * 4 : 3 * 4;  // palette, or the 5-6-5 channel masks
    // A 14-byte file header and a 40-byte info header, then the palette or the masks.
    const int offset = 14 + 40 + tableBytes;
    // Zero-filled, so row padding and unused palette slots are zero and the 4-bit packing below
    // can OR into each row.
    QByteArray b(offset + stride * h, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLe32(b, 2, static_cast<quint32>(b.size()));
    PutLe32(b, 10, static_cast<quint32>(offset));
    PutLe32(b, 14, 40);
    PutLe32(b, 18, static_cast<quint32>(w));
    PutLe32(b, 22, static_cast<quint32>(h));  // rows stored bottom-up
    PutLe16(b, 26, 1);
    PutLe16(b, 28, static_cast<quint16>(bits));
    PutLe32(b, 30, fourBit ? 0 : 3);  // BI_RGB or BI_BITFIELDS
    PutLe32(b, 34, static_cast<quint32>(stride * h));
    PutLe32(b, 38, static_cast<quint32>(std::lround(image.dotsPerMeterX())));
    PutLe32(b, 42, static_cast<quint32>(std::lround(image.dotsPerMeterY())));
    // The image must already be in the matching format: 8-bit indexed for 16 colours, RGB16
    // otherwise, as ConvertColors produces.
    if (fourBit) {
        const QList<QRgb> table = image.colorTable();
        // Sets the palette's used-colour count to 16.
        PutLe32(b, 46, 16);
        for (int i = 0; i < 16; ++i) {
            // Palette entries are written blue, green, red, and the fourth byte is left zero.
            const QRgb c = i < table.size() ? table[i] : 0;
            b[54 + 4 * i] = static_cast<char>(qBlue(c));
            b[55 + 4 * i] = static_cast<char>(qGreen(c));
            b[56 + 4 * i] = static_cast<char>(qRed(c));
        }
    } else {
        PutLe32(b, 54, 0xF800);
        PutLe32(b, 58, 0x07E0);
        PutLe32(b, 62, 0x001F);
    }
    for (int y = 0; y < h; ++y) {
        // Source row y goes to file row h−1−y, because the file stores rows bottom-up.
        char* row = b.data() + offset + (h - 1 - y) * stride;
        const uchar* src = image.constScanLine(y);
        if (fourBit) {
            for (int x = 0; x < w; ++x) {
                // Only the low 4 bits of each index are kept.
                const int index = src[x] & 0x0F;
                // The even (left) pixel goes into the high nibble.
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
            }
        } else {
            std::memcpy(row, src, static_cast<std::size_t>(w) * 2);  // RGB16 is 5-6-5 in host (little) order
        }
    }
    return b;
}

namespace {

bool WriteImage(const QImage& image, TGraphFileFormat format, TImageColors colors, QIODevice& device) {
    if (format == TGraphFileFormat::Bmp &&
        (colors == TImageColors::Colors16 || colors == TImageColors::HighColor)) {
        const QByteArray bytes = EncodeBmp(image, colors);
        // A short write counts as a failure.
        return device.write(bytes) == bytes.size();
    }
    // Every other colour choice for BMP, and every PNG, goes through the toolkit's writer. SVG and
    // PDF never reach here.
    QImageWriter writer(&device, format == TGraphFileFormat::Bmp ? "bmp" : "png");
    return writer.write(image);
}

// Vector files are laid out like a picture of that size, with a half-inch soil column.
void PaintVector(QPainter& painter, const TGraphPlot& plot, const TPlotView* window, int dpi, const QSize& size) {
    TPlotView view = TargetView(plot, window, dpi, dpi, PlotOutput::Bitmap);
    LayoutOptions options = GraphLayoutOptions(plot);
    options.soilColumnWidth = dpi / 2;
    view.layout = ScreenLayout(size.width(), size.height(), dpi, dpi, ViewTextUnit(plot, view), options);
    PaintPlot(painter, plot, view);
}

}  // namespace

TSaveResult SaveGraphFile(const TGraphPlot& plot, const TPlotView* window, const QString& path,
                          TGraphFileFormat format, const TSaveAttributes& attributes, QString* error) {
    // The file is opened before any rendering, so an unwritable path fails before the costly
    // drawing.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error != nullptr) *error = CannotWrite(path, file.errorString());
        return TSaveResult::Failed;
    }
    bool written = false;
    if (format == TGraphFileFormat::Bmp || format == TGraphFileFormat::Png) {
        const QImage image = RenderGraphImage(plot, window, attributes);
        // This path reports NoMemory without setting an error message.
        if (image.isNull()) {
            file.cancelWriting();
            return TSaveResult::NoMemory;
        }
        written = WriteImage(image, format, attributes.colors, file);
    } else if (format == TGraphFileFormat::Svg) {
        const QSize size = ImageSize(attributes);
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        // The view box equals the size, so one SVG unit is one pixel at the chosen pixels per
        // inch.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(attributes.pixelsPerInch);
        svg.setTitle(plot.Caption);
        QPainter painter;
        written = painter.begin(&svg);
        if (written) {
            PaintVector(painter, plot, window, attributes.pixelsPerInch, size);
            written = painter.end();
        }
    } else {
        // A vector page of the chosen size in inches, finely addressed.
        constexpr int kPdfDpi = 600;
        QPdfWriter pdf(&file);
        pdf.setTitle(plot.Caption);
        pdf.setResolution(kPdfDpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(attributes.widthInches, attributes.heightInches), QPageSize::Inch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // Example: 6 by 4 inches at 600 dpi lays the graph out over 3600 by 2400 units.
        const QSize size(static_cast<int>(std::lround(attributes.widthInches * kPdfDpi)),
                         static_cast<int>(std::lround(attributes.heightInches * kPdfDpi)));
        QPainter painter;
        written = painter.begin(&pdf);
        if (written) {
            PaintVector(painter, plot, window, kPdfDpi, size);
            written = painter.end();
        }
    }
    if (!written) {
        if (error != nullptr) *error = CannotWrite(path, file.errorString());
        file.cancelWriting();
        return TSaveResult::Failed;
    }
    // After a commit failure no cancel is needed; any earlier file stays as it was.
    if (!file.commit()) {
        if (error != nullptr) *error = CannotWrite(path, file.errorString());
        return TSaveResult::Failed;
    }
    return TSaveResult::Saved;
}

QString GraphDataText(const TGraphPlot& plot) {
    const TGraphSheet sheet = GraphSheet(plot);
    const QChar tab(u'\t');
    QStringList lines;
    lines << sheet.caption;
    lines << QStringLiteral("X") + tab + sheet.xTitle;
    lines << QStringLiteral("Y") + tab + sheet.yTitle;
    QStringList names, xy;
    for (const TSheetCurve& c : sheet.curves) {
        // Two columns per curve: the name sits above X, with an empty cell above Y.
        names << c.name << QString();
        xy << QStringLiteral("X") << QStringLiteral("Y");
    }
    lines << names.join(tab) << xy.join(tab);
    // Curves shorter than the longest get empty cells, so the columns stay aligned. Example: with
    // curves of 3 and 5 points, rows 3 and 4 begin with two empty cells.
    for (int row = 0; row < sheet.rows(); ++row) {
        QStringList cells;
        for (const TSheetCurve& c : sheet.curves) {
            if (row < static_cast<int>(c.points.size())) {
                const TFloatPoint& p = c.points[static_cast<std::size_t>(row)];
                cells << FormatGeneral(p.X, 15) << FormatGeneral(p.Y, 15);
            } else {
                cells << QString() << QString();
            }
        }
        lines << cells.join(tab);
    }
    // Every line, the last included, ends with a newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void CopyGraphToClipboard(const TGraphPlot& plot, const TPlotView& window) {
    // Falls back to 800 by 600 when the window size is not valid.
    QImage image(window.windowSize.isValid() ? window.windowSize : QSize(800, 600), QImage::Format_RGB32);
    if (!image.isNull()) {
        image.fill(Qt::white);
        TPlotView view = window;
        view.mode = PlotOutput::Bitmap;  // the legend drawn onto the picture
        QPainter painter(&image);
        PaintPlot(painter, plot, view);
    }
    // The clipboard takes ownership of the mime data. The text goes on even when the picture could
    // not be allocated.
    auto* data = new QMimeData;
    if (!image.isNull()) data->setImageData(image);
    data->setText(GraphDataText(plot));
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace torvex::graphs
