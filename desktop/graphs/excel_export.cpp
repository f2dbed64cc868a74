/*
 * Exports graphs to an .xlsx workbook in three stages. First, each graph becomes a TGraphSheet and
 * is checked against worksheet limits. Next, libxlsxwriter writes a raw package with a legend
 * sheet, plus one data sheet and one or more chart sheets for each graph. Then minizip copies the
 * package entry by entry, giving each chart's legend a white fill and a black border. The result
 * is read back and written to the target through QSaveFile, so the target only changes on commit.
 * TemporaryWorkbookPath hands out free names in a temporary folder that lasts for the whole
 * process.
 */
#include "graphs/excel_export.h"

#include "graphs/graph_plot.h"
#include "graphs/graph_sheet.h"
#include "graphs/graph_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace torvex::graphs {

namespace {

QString Named(const QString& path) { return QDir::toNativeSeparators(path); }

void SetError(QString* error, const QString& text) {
    if (error != nullptr) *error = text;
}

// Strings handed to the C library must outlive the calls that keep their
// pointers until the workbook is closed.
class StringPool {
public:
    const char* operator()(const QString& text) {
        // Each string gets its own heap buffer. Growing the vector moves only the unique_ptrs, so
        // pointers handed out earlier stay valid until the Workbook that owns the pool is
        // destroyed.
        pool_.push_back(std::make_unique<QByteArray>(text.toUtf8()));
        return pool_.back()->constData();
    }

private:
    std::vector<std::unique_ptr<QByteArray>> pool_;
};

// "=Page_1!$A$6:$A$25": one column of a curve's points.
QString ColumnRange(const QString& sheet, int column, int points) {
    // The range covers `points` rows, from kFirstPointRow to kFirstPointRow + points - 1.
    // BuildChart passes 2c+1 for the X column that WriteDataSheet fills at zero-based column 2c.
    const QString letters = ColumnLetters(column);
    return QStringLiteral("=%1!$%2$%3:$%2$%4").arg(sheet, letters).arg(kFirstPointRow).arg(kFirstPointRow + points - 1);
}

// Quotes the sheet name and points the link at its cell A1.
QString InternalLink(const QString& sheet) { return QStringLiteral("internal:'%1'!A1").arg(sheet); }

struct Workbook {
    lxw_workbook* book = nullptr;
    lxw_worksheet* legend = nullptr;
    lxw_format* bold = nullptr;
    StringPool text;
};

// Zero-based row 1 gets five bold headings in columns 1 to 5, each column one character wider than
// its heading. Rows 2 to graphCount+1 get the graph number k in column 1. WriteRawWorkbook fills
// columns 2 to 5 of those same rows.
void WriteLegendHeader(Workbook& wb, int graphCount) {
    for (int c = 0; c < 5; ++c) {
        const QString heading = QString::fromUtf8(kLegendHeader[c]);
        worksheet_write_string(wb.legend, 1, static_cast<lxw_col_t>(c + 1), wb.text(heading), wb.bold);
        // Columns fitted to their headings.
        worksheet_set_column(wb.legend, static_cast<lxw_col_t>(c + 1), static_cast<lxw_col_t>(c + 1),
                             heading.size() + 1.0, nullptr);
    }
    for (int k = 1; k <= graphCount; ++k) worksheet_write_number(wb.legend, static_cast<lxw_row_t>(k + 1), 1, k, nullptr);
}

// Writes the caption in A1, the axis titles beside the X and Y labels in rows 2 and 3, and a link
// back to the legend in G1. Curve c takes columns 2c and 2c+1: its name goes in row kNameRow-1,
// the X and Y headings in kNameRow, and its points from zero-based row kFirstPointRow-1 down.
void WriteDataSheet(Workbook& wb, lxw_worksheet* ws, const TGraphSheet& sheet) {
    worksheet_write_string(ws, 0, 0, wb.text(sheet.caption), nullptr);
    worksheet_write_string(ws, 1, 0, "X", nullptr);
    worksheet_write_string(ws, 1, 1, wb.text(sheet.xTitle), nullptr);
    worksheet_write_string(ws, 2, 0, "Y", nullptr);
    worksheet_write_string(ws, 2, 1, wb.text(sheet.yTitle), nullptr);
    worksheet_write_url_opt(ws, 0, 6, wb.text(InternalLink(QString::fromUtf8(kLegendSheet))), nullptr,
                            wb.text(QString::fromUtf8(kGoToLegend)), nullptr);
    for (std::size_t c = 0; c < sheet.curves.size(); ++c) {
        const TSheetCurve& curve = sheet.curves[c];
        const auto xCol = static_cast<lxw_col_t>(2 * c);
        worksheet_write_string(ws, kNameRow - 1, xCol, wb.text(curve.name), nullptr);
        worksheet_write_string(ws, kNameRow, xCol, "X", nullptr);
        worksheet_write_string(ws, kNameRow, xCol + 1, "Y", nullptr);
        for (std::size_t j = 0; j < curve.points.size(); ++j) {
            const auto row = static_cast<lxw_row_t>(kFirstPointRow - 1 + j);
            worksheet_write_number(ws, row, xCol, static_cast<double>(curve.points[j].X), nullptr);
            worksheet_write_number(ws, row, xCol + 1, static_cast<double>(curve.points[j].Y), nullptr);
        }
    }
}

// Adds one scatter chart holding the curves in the half-open range [first, last) as series that
// reference the data sheet.
lxw_chart* BuildChart(Workbook& wb, const TGraphSheet& sheet, const QString& dataSheet, std::size_t first,
                      std::size_t last) {
    lxw_chart* chart = workbook_add_chart(wb.book, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
    for (std::size_t c = first; c < last; ++c) {
        const TSheetCurve& curve = sheet.curves[c];
        const int points = static_cast<int>(curve.points.size());
        // With zero points, ColumnRange would end one row above where it starts.
        if (points == 0) continue;  // nothing to draw
        const int xColumn = static_cast<int>(2 * c + 1);
        lxw_chart_series* series = chart_add_series(chart, wb.text(ColumnRange(dataSheet, xColumn, points)),
                                                    wb.text(ColumnRange(dataSheet, xColumn + 1, points)));
        // A leading "=" would make the name a formula.
        const QString name = curve.name.startsWith(QLatin1Char('=')) ? QLatin1Char(' ') + curve.name : curve.name;
        chart_series_set_name(series, wb.text(name));
    }
    chart_title_off(chart);
    chart_axis_set_name(chart->x_axis, wb.text(sheet.xTitle));
    chart_axis_set_name(chart->y_axis, wb.text(sheet.yTitle));
    chart_axis_major_gridlines_set_visible(chart->x_axis, LXW_TRUE);
    chart_axis_major_gridlines_set_visible(chart->y_axis, LXW_TRUE);
    // Tick labels at the chart's edges, not along the zero lines inside it;
    // with depth growing downwards the low edge of the depth axis is the top,
    // where the graph has its X axis.
    chart_axis_set_label_position(chart->x_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
    chart_axis_set_label_position(chart->y_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
    // When the graph has its X axis on top, the Y axis is reversed so that depth grows downwards,
    // as in the graph.
    if (sheet.xOnTop) chart_axis_set_reverse(chart->y_axis);
    return chart;
}

// For graph 3, part 1 gives the prefix followed by "3", and part 2 gives the prefix followed by
// "3_2".
QString ChartSheetName(int k, int part) {
    QString name = QString::fromUtf8(kChartSheetPrefix) + QString::number(k);
    if (part > 1) name += QLatin1Char('_') + QString::number(part);
    return name;
}

QString CheckFits(const TGraphSheet& sheet) {
    // Each curve needs two columns, so the limit reported to the user is half the column limit.
    if (2 * static_cast<long long>(sheet.curves.size()) > kMaxSheetColumns)
        return QStringLiteral("The graph \"%1\" has %2 curves; a worksheet holds at most %3.")
            .arg(sheet.caption)
            .arg(sheet.curves.size())
            .arg(kMaxSheetColumns / 2);
    // Points start at row kFirstPointRow, so kMaxSheetRows - kFirstPointRow + 1 rows remain for
    // them.
    if (sheet.rows() > kMaxSheetRows - kFirstPointRow + 1)
        return QStringLiteral("The graph \"%1\" has %2 points per curve; a worksheet holds at most %3.")
            .arg(sheet.caption)
            .arg(sheet.rows())
            .arg(kMaxSheetRows - kFirstPointRow + 1);
    return QString();
}

// Writes the package with the toolkit-free library; false with its reason.
bool WriteRawWorkbook(const QString& rawPath, const QString& scratch, const std::vector<TGraphSheet>& sheets,
                      QString* error, const ExportProgress& progress) {
    Workbook wb;
    const QByteArray rawName = QFile::encodeName(rawPath);
    // The library keeps its own temporary files in the scratch folder. tmpdir and rawName must
    // stay alive while the workbook is open.
    QByteArray tmpdir = QFile::encodeName(scratch);
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    wb.book = workbook_new_opt(rawName.constData(), &options);
    if (wb.book == nullptr) {
        SetError(error, QStringLiteral("could not start the workbook"));
        return false;
    }
    wb.bold = workbook_add_format(wb.book);
    format_set_bold(wb.bold);
    format_set_align(wb.bold, LXW_ALIGN_VERTICAL_CENTER);
    // The legend is added first, so it comes before every data and chart sheet.
    wb.legend = workbook_add_worksheet(wb.book, kLegendSheet);
    WriteLegendHeader(wb, static_cast<int>(sheets.size()));

    // Writes the stage text into column 5 of graph k's legend row and passes it to the progress
    // callback, if one was given.
    auto status = [&](int k, const char* text) {
        worksheet_write_string(wb.legend, static_cast<lxw_row_t>(k + 1), 5, text, nullptr);
        if (progress) progress(k, QString::fromUtf8(text));
    };
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const TGraphSheet& sheet = sheets[i];
        const QString dataName = QString::fromUtf8(kDataSheetPrefix) + QString::number(k);
        const auto row = static_cast<lxw_row_t>(k + 1);
        worksheet_write_string(wb.legend, row, 2, wb.text(sheet.caption), nullptr);
        worksheet_write_url_opt(wb.legend, row, 3, wb.text(InternalLink(dataName)), nullptr, wb.text(dataName), nullptr);
        // The legend names only the first chart sheet, even when a graph is split into parts.
        worksheet_write_string(wb.legend, row, 4, wb.text(ChartSheetName(k, 1)), nullptr);
        status(k, kStatusData);

        lxw_worksheet* ws = workbook_add_worksheet(wb.book, wb.text(dataName));
        WriteDataSheet(wb, ws, sheet);

        status(k, kStatusChart);
        const std::size_t curves = sheet.curves.size();
        // This is the ceiling of curves divided by the series limit, and at least 1. If the limit
        // were 10, 25 curves would give three charts, holding curves 0–9, 10–19 and 20–24. A graph
        // with no curves still gets one empty chart.
        const std::size_t parts = std::max<std::size_t>(1, (curves + kMaxSeriesPerChart - 1) / kMaxSeriesPerChart);
        for (std::size_t part = 0; part < parts; ++part) {
            const std::size_t first = part * kMaxSeriesPerChart;
            const std::size_t last = std::min(curves, first + kMaxSeriesPerChart);
            lxw_chart* chart = BuildChart(wb, sheet, dataName, first, last);
            lxw_chartsheet* cs = workbook_add_chartsheet(wb.book, wb.text(ChartSheetName(k, static_cast<int>(part) + 1)));
            chartsheet_set_chart(cs, chart);
        }
        status(k, kStatusComplete);
    }
    // Nothing is written to disk until the workbook is closed, and this close status is the only
    // library status checked here.
    const lxw_error closed = workbook_close(wb.book);
    if (closed != LXW_NO_ERROR) {
        SetError(error, QString::fromUtf8(lxw_strerror(closed)));
        return false;
    }
    return true;
}

// Reads the whole current entry into data, using the size recorded in the zip directory. It
// succeeds only if exactly that many bytes come back and the close, which reports a CRC mismatch,
// succeeds. A zero-size entry skips the read.
bool ReadCurrentEntry(unzFile zip, QByteArray& data, uLong size) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    data.resize(static_cast<qsizetype>(size));
    const int read = size == 0 ? 0 : unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(size));
    const bool ok = read == static_cast<int>(size) && unzCloseCurrentFile(zip) == UNZ_OK;
    return ok;
}

}  // namespace

// Adds a shape-properties block with a white fill and a black line to the first <c:legend>
// element. It returns the XML unchanged when there is no legend, no closing tag, or the legend
// already has a <c:spPr>.
QByteArray WithLegendFrame(const QByteArray& xml) {
    const QByteArray open = "<c:legend>", close = "</c:legend>";
    const qsizetype start = xml.indexOf(open);
    if (start < 0) return xml;
    const qsizetype end = xml.indexOf(close, start);
    if (end < 0) return xml;
    const QByteArray legend = xml.mid(start, end - start);
    if (legend.contains("<c:spPr>")) return xml;
    const QByteArray frame = "<c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill>"
                             "<a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></c:spPr>";
    // Shape properties come before the legend's text properties.
    qsizetype at = xml.indexOf("<c:txPr>", start);
    // A <c:txPr> found after the legend's closing tag belongs to a later element. In that case the
    // frame goes just before </c:legend>.
    if (at < 0 || at > end) at = end;
    QByteArray out = xml;
    out.insert(at, frame);
    return out;
}

// Copies every entry from in to out, deflating each one again and keeping its DOS timestamp. Only
// chart XML entries pass through WithLegendFrame. The copy stops at the first entry that fails.
bool FrameChartLegends(const QString& in, const QString& out, QString* error) {
    unzFile source = unzOpen64(QFile::encodeName(in).constData());
    if (source == nullptr) {
        SetError(error, QStringLiteral("could not read the workbook package"));
        return false;
    }
    zipFile target = zipOpen64(QFile::encodeName(out).constData(), APPEND_STATUS_CREATE);
    if (target == nullptr) {
        unzClose(source);
        SetError(error, QStringLiteral("could not create the file"));
        return false;
    }
    bool ok = true;
    for (int r = unzGoToFirstFile(source); ok && r == UNZ_OK; r = unzGoToNextFile(source)) {
        unz_file_info info{};
        char name[512] = {};
        // Passing one byte less than the buffer size leaves a terminating zero for
        // QByteArray(name).
        if (unzGetCurrentFileInfo(source, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        QByteArray data;
        if (!ReadCurrentEntry(source, data, info.uncompressed_size)) {
            ok = false;
            break;
        }
        const QByteArray entry(name);
        if (entry.startsWith("xl/charts/chart") && entry.endsWith(".xml")) data = WithLegendFrame(data);
        zip_fileinfo zi{};
        zi.dosDate = info.dosDate;
        ok = zipOpenNewFileInZip(target, name, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION) ==
                 ZIP_OK &&
             zipWriteInFileInZip(target, data.constData(), static_cast<unsigned>(data.size())) == ZIP_OK &&
             zipCloseFileInZip(target) == ZIP_OK;
    }
    unzClose(source);
    // The target is closed even after a failure, and a failed close also counts as a failure.
    if (zipClose(target, nullptr) != ZIP_OK) ok = false;
    if (!ok) SetError(error, QStringLiteral("could not copy the workbook package"));
    return ok;
}

bool WriteGraphWorkbook(const QString& path, const QList<const TGraphPlot*>& graphs, QString* error,
                        const ExportProgress& progress) {
    // Every later failure is reported with the target path in native separators in front of its
    // reason.
    auto fail = [&](const QString& reason) {
        SetError(error, QStringLiteral("The workbook \"%1\" could not be written: %2").arg(Named(path), reason));
        return false;
    };
    std::vector<TGraphSheet> sheets;
    for (const TGraphPlot* graph : graphs) {
        sheets.push_back(GraphSheet(*graph));
        const QString tooLarge = CheckFits(sheets.back());
        // A graph too large for a worksheet stops the export before anything is written, and its
        // message is reported without the path.
        if (!tooLarge.isEmpty()) {
            SetError(error, tooLarge);
            return false;
        }
    }
    // Assembled in a private folder beside the target, so the final move
    // stays on one file system.
    QTemporaryDir scratch(QFileInfo(path).absolutePath() + QStringLiteral("/.torvex-export-XXXXXX"));
    if (!scratch.isValid()) return fail(scratch.errorString());
    const QString raw = scratch.filePath(QStringLiteral("raw.xlsx"));
    const QString framed = scratch.filePath(QStringLiteral("framed.xlsx"));
    QString reason;
    if (!WriteRawWorkbook(raw, scratch.path(), sheets, &reason, progress)) return fail(reason);
    if (!FrameChartLegends(raw, framed, &reason)) return fail(reason);

    QFile result(framed);
    if (!result.open(QIODevice::ReadOnly)) return fail(result.errorString());
    const QByteArray bytes = result.readAll();
    QSaveFile file(path);
    // On a failed or short write, cancelWriting discards the partial data and leaves any existing
    // file at path untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

namespace {

// The folder of exported workbooks: they stay open in the spreadsheet
// application while the program runs and go when it ends.
QTemporaryDir& WorkbookFolder() {
    // The folder is created on the first call and removed with its contents when the static is
    // destroyed at program exit.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/torvex-workbooks-XXXXXX"));
    return folder;
}

}  // namespace

QString TemporaryWorkbookPath(const QString& base) {
    QTemporaryDir& folder = WorkbookFolder();
    // If base is "Wall", the first free name among "Wall graphs.xlsx", "Wall graphs 2.xlsx", "Wall
    // graphs 3.xlsx" and so on is returned. An empty base uses "TORVEX" instead. The file itself
    // is not created here.
    const QString stem = (base.isEmpty() ? QStringLiteral("TORVEX") : base) + QStringLiteral(" graphs");
    QString path = folder.filePath(stem + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = folder.filePath(QStringLiteral("%1 %2.xlsx").arg(stem).arg(n));
    return path;
}

}  // namespace torvex::graphs
