// The spreadsheet export: the dialog's enabling rules, and the workbook
// checked by reading its XML parts back out of the package.
#include "graphs/excel_export.h"
#include "graphs/export_dialog.h"
#include "graphs/graph_sheet.h"
#include "graphs/graph_texts.h"
#include "graphs/result_graphs.h"
#include "recorded_messages.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QImage>
#include <minizip/unzip.h>
#include <gtest/gtest.h>
#include <map>

using namespace torvex::graphs;

namespace {

// One part of a zip package, or empty when it is missing.
QByteArray Part(const QString& package, const char* name) {
    // Opens the package with minizip and returns an empty array when it cannot be opened. The
    // caller cannot tell a missing package from a missing part.
    unzFile zip = unzOpen64(QFile::encodeName(package).constData());
    if (zip == nullptr) return {};
    QByteArray data;
    // The part name is matched case-sensitively (the third argument is 1). Both the lookup and the
    // open must succeed before anything is read.
    if (unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[65536];
        int n;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) data.append(buffer, n);
        // Only the entry that was opened is closed here; the package itself is closed below on
        // every path after a successful open.
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

// `&amp;` is replaced last, so `&amp;lt;` becomes the literal text `&lt;` rather than `<`.
QString Unescape(QString s) {
    return s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
}

// The cells of a worksheet part as text: shared strings resolved, numbers as written.
std::map<QString, QString> Cells(const QString& package, const char* sheetPart) {
    // The shared strings are collected in document order, because a shared cell stores its
    // position in this list.
    QStringList shared;
    const QString strings = QString::fromUtf8(Part(package, "xl/sharedStrings.xml"));
    // Matches only `<si>` entries holding a single `<t>` element, with or without attributes such
    // as `xml:space`.
    static const QRegularExpression si(R"(<si><t(?: [^>]*)?>(.*?)</t></si>)");
    for (auto it = si.globalMatch(strings); it.hasNext();) shared << Unescape(it.next().captured(1));
    std::map<QString, QString> cells;
    const QString sheet = QString::fromUtf8(Part(package, sheetPart));
    // Captures the reference, the attributes and the value, skipping an optional formula. Cells
    // without a `<v>` element never enter the map, so `at()` on them throws and `count()` gives 0.
    static const QRegularExpression cell(R"re(<c r="([A-Z]+[0-9]+)"([^>]*)>(?:<f>[^<]*</f>)?<v>([^<]*)</v></c>)re");
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        // `t="s"` marks a shared string. For example, `<c r="B3" t="s"><v>4</v></c>` maps B3 to
        // `shared[4]`, and an index out of range gives an empty string through `value()`.
        const bool isShared = m.captured(2).contains(R"(t="s")");
        cells[m.captured(1)] = isShared ? shared.value(m.captured(3).toInt()) : m.captured(3);
    }
    return cells;
}

// `QByteArray::count` counts non-overlapping occurrences; the cast lets the result be compared
// with int constants.
int Count(const QByteArray& text, const char* what) { return static_cast<int>(text.count(what)); }

// Fills three curves of 20 points each, with x = (k+1)·1.5·j − 7 and y = j. Curve 3's last point
// is 4.5·19 − 7 = 78.5, which the workbook test expects in E25. Only curve 2 gets its own name;
// the others are expected as "Load #1" and "Load #3".
void FillThreeCurves(TGraphPlot& plot) {
    plot.Caption = "Shear vs Depth";
    plot.CurveName = "Load #";
    plot.XCaption = "Shear";
    plot.XUnits = "F1";
    plot.YCaption = "Depth";
    plot.YUnits = "L2";
    plot.XOnTop = true;
    plot.Curves.SetCount(3);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 20; ++j) plot.Curves[k].Points.push_back({(k + 1) * 1.5L * j - 7, static_cast<long double>(j)});
    plot.Curves[1].Name = "Long-Term";
}

// The expected letters follow base 26 with no zero digit. For 703: (703−1)%26 = 0 gives A, and
// 702/26 = 27; (27−1)%26 = 0 gives A, and 26/26 = 1; (1−1)%26 = 0 gives A, so the result is AAA.
// 16384 is the last worksheet column, XFD.
TEST(ColumnLetters, RunFromAThroughZZToThreeLetters) {
    const std::pair<int, const char*> cases[] = {{1, "A"},    {2, "B"},     {26, "Z"},    {27, "AA"},
                                                 {52, "AZ"},  {53, "BA"},   {702, "ZZ"},  {703, "AAA"},
                                                 {16384, "XFD"}};
    for (const auto& [position, letters] : cases) EXPECT_EQ(ColumnLetters(position), letters) << position;
}

// Each test writes into its own temporary directory, and `Path` names a file inside it.
class Workbook : public ::testing::Test {
protected:
    QString Path(const char* name) const { return QString::fromStdString(dir.file(name)); }
    torvex::test::TempDir dir;
};

TEST_F(Workbook, ThreeCurvesOfTwentyPointsGiveTheStatedSheetsCellsChartAndLinks) {
    TGraphPlot plot;
    FillThreeCurves(plot);
    const QString path = Path("graphs.xlsx");
    std::vector<QString> progress;
    QString error;
    // The callback receives the graph's position and a status text. One graph must report data,
    // then chart, then completion, in that order.
    ASSERT_TRUE(WriteGraphWorkbook(path, {&plot}, &error, [&](int k, const QString& s) {
        progress.push_back(QString::number(k) + ' ' + s);
    })) << error.toStdString();
    EXPECT_EQ(progress, std::vector<QString>({"1 In Progress, Data", "1 In Progress, Chart", "1 Complete"}));

    const QByteArray book = Part(path, "xl/workbook.xml");
    // Sheet order: the legend first, then a data page and a chart sheet for each graph.
    const QRegularExpression sheetNames(R"re(<sheet name="([^"]+)")re");
    QStringList names;
    for (auto it = sheetNames.globalMatch(QString::fromUtf8(book)); it.hasNext();) names << it.next().captured(1);
    EXPECT_EQ(names, QStringList({"Legend", "Page_1", "Plot_1"}));

    // Sheet 1 is the legend: headers in row 2 from B to F, then one row per graph from row 3, with
    // D3 linked to the graph's data page.
    const auto legend = Cells(path, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(legend.at("B2"), QString::fromUtf8(kLegendHeader[0]));
    EXPECT_EQ(legend.at("F2"), QString::fromUtf8(kLegendHeader[4]));
    EXPECT_EQ(legend.at("B3"), "1");
    EXPECT_EQ(legend.at("C3"), "Shear vs Depth");
    EXPECT_EQ(legend.at("D3"), "Page_1");
    EXPECT_EQ(legend.at("E3"), "Plot_1");
    EXPECT_EQ(legend.at("F3"), "Complete");
    const QByteArray legendXml = Part(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(legendXml.contains(R"(<hyperlink ref="D3" location="'Page_1'!A1")")) << legendXml.toStdString();

    // The data page has the title in A1, axis captions in rows 2 and 3 and the link back in G1.
    // Row 4 holds the curve names at the first column of each column pair, row 5 holds X/Y, and
    // rows 6 to 25 hold the 20 points, so row 26 is empty.
    const auto data = Cells(path, "xl/worksheets/sheet2.xml");
    EXPECT_EQ(data.at("A1"), "Shear vs Depth");
    EXPECT_EQ(data.at("A2"), "X");
    EXPECT_EQ(data.at("B2"), "Shear (kips)");
    EXPECT_EQ(data.at("B3"), "Depth (ft)");
    EXPECT_EQ(data.at("G1"), QString::fromUtf8(kGoToLegend));
    EXPECT_EQ(data.at("A4"), "Load #1");
    EXPECT_EQ(data.at("C4"), "Long-Term");
    EXPECT_EQ(data.at("E4"), "Load #3");
    EXPECT_EQ(data.at("E5"), "X");
    EXPECT_EQ(data.at("F5"), "Y");
    // A6 is curve 1 at j = 0: 1.5·0 − 7 = −7. F6 is curve 3's y at j = 0.
    EXPECT_EQ(data.at("A6"), "-7");
    EXPECT_EQ(data.at("F6"), "0");
    EXPECT_EQ(data.at("E25"), "78.5");  // 4.5 x 19 - 7
    EXPECT_EQ(data.at("F25"), "19");
    EXPECT_EQ(data.count("A26"), 0u);
    const QByteArray dataXml = Part(path, "xl/worksheets/sheet2.xml");
    EXPECT_TRUE(dataXml.contains(R"(<hyperlink ref="G1" location="'Legend'!A1")")) << dataXml.toStdString();

    // One series per curve, each taking its X and Y ranges from its own pair of data columns over
    // rows 6 to 25.
    const QByteArray chart = Part(path, "xl/charts/chart1.xml");
    ASSERT_FALSE(chart.isEmpty());
    EXPECT_EQ(Count(chart, "<c:ser>"), 3);
    EXPECT_TRUE(chart.contains("<c:scatterStyle val=\"lineMarker\"/>"));
    for (const char* range : {"Page_1!$A$6:$A$25", "Page_1!$B$6:$B$25", "Page_1!$C$6:$C$25", "Page_1!$D$6:$D$25",
                              "Page_1!$E$6:$E$25", "Page_1!$F$6:$F$25"})
        EXPECT_TRUE(chart.contains(QByteArray("<c:f>") + range + "</c:f>")) << range;
    EXPECT_TRUE(chart.contains("<c:v>Long-Term</c:v>"));
    EXPECT_TRUE(chart.contains("<c:autoTitleDeleted val=\"1\"/>"));
    EXPECT_EQ(Count(chart, "<c:majorGridlines/>"), 2);
    EXPECT_EQ(Count(chart, "<c:orientation val=\"maxMin\"/>"), 1);  // depth grows downwards
    EXPECT_TRUE(chart.contains("Shear (kips)"));
    // The legend framed black on white.
    const QRegularExpression legendFrame(
        R"(<c:legend>.*<c:spPr><a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill><a:ln><a:solidFill><a:srgbClr val="000000"/>.*</c:legend>)");
    EXPECT_TRUE(legendFrame.match(QString::fromUtf8(chart)).hasMatch()) << chart.toStdString();
}

TEST_F(Workbook, GraphsBeyondOneChartsSeriesContinueOnFurtherChartSheets) {
    TGraphPlot plot;
    plot.Caption = "p-y Curves";
    plot.XOnTop = false;
    plot.Curves.SetCount(300);
    for (int k = 0; k < 300; ++k) plot.Curves[k].Points = {{0, 0}, {1, k * 1.0L}};
    const QString path = Path("many.xlsx");
    ASSERT_TRUE(WriteGraphWorkbook(path, {&plot}));
    // The 300 curves exceed one chart's series limit, so the first chart holds the maximum and the
    // rest go to a second chart sheet named Plot_1_2.
    EXPECT_EQ(Count(Part(path, "xl/charts/chart1.xml"), "<c:ser>"), kMaxSeriesPerChart);
    const QByteArray second = Part(path, "xl/charts/chart2.xml");
    EXPECT_EQ(Count(second, "<c:ser>"), 300 - kMaxSeriesPerChart);
    // Curve 300's X column is 599. (599−1)%26 = 0 gives A, and 598/26 = 23; (23−1)%26 = 22 gives
    // W, so the column is WA. Two points give rows 6 to 7. With XOnTop false, no axis is reversed.
    EXPECT_TRUE(second.contains("<c:f>Page_1!$WA$6:$WA$7</c:f>"));  // curve 300: columns 599 and 600
    EXPECT_EQ(Count(second, "<c:orientation val=\"maxMin\"/>"), 0);
    EXPECT_TRUE(Part(path, "xl/workbook.xml").contains("<sheet name=\"Plot_1_2\""));
    // With no CurveName set, the curve names are expected as "Curve #" plus the number.
    EXPECT_EQ(Cells(path, "xl/worksheets/sheet2.xml").at("WA4"), "Curve #300");
}

TEST_F(Workbook, FailureNamesTheFileAndLeavesNothingOrTheEarlierFile) {
    TGraphPlot plot;
    FillThreeCurves(plot);
    QString error;
    // The folder does not exist, so writing fails. The error must carry the path in native
    // separators, and no file may appear.
    const QString nowhere = Path("no such folder/graphs.xlsx");
    EXPECT_FALSE(WriteGraphWorkbook(nowhere, {&plot}, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(nowhere))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));

    // A graph too wide for a worksheet is refused before anything is written.
    const QString earlier = Path("earlier.xlsx");
    torvex::test::WriteFile(earlier.toStdString(), "earlier workbook");
    TGraphPlot wide;
    wide.Caption = "Too wide";
    // Each curve takes two columns, so this graph needs kMaxSheetColumns + 2 columns, which is
    // over the sheet limit. The error names the graph by its caption, and the existing file keeps
    // its bytes.
    wide.Curves.SetCount(kMaxSheetColumns / 2 + 1);
    EXPECT_FALSE(WriteGraphWorkbook(earlier, {&wide}, &error));
    EXPECT_TRUE(error.contains("Too wide")) << error.toStdString();
    EXPECT_EQ(torvex::test::ReadFile(earlier.toStdString()), "earlier workbook");
    // Only earlier.xlsx remains in the directory.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path().string())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              1);  // no scratch folder left behind
}

// The frame goes after the position and layout elements but before `<c:txPr>`. A second call
// changes nothing, and XML without a legend passes through unchanged.
TEST(LegendFrame, GoesBeforeTheTextPropertiesAndIsNotAddedTwice) {
    const QByteArray plain = "<c:legend><c:legendPos val=\"r\"/><c:layout/></c:legend>";
    const QByteArray framed = WithLegendFrame(plain);
    EXPECT_TRUE(framed.startsWith("<c:legend><c:legendPos val=\"r\"/><c:layout/><c:spPr>"));
    EXPECT_TRUE(framed.endsWith("</c:spPr></c:legend>"));
    EXPECT_EQ(WithLegendFrame(framed), framed);
    const QByteArray withText = "<c:legend><c:legendPos val=\"r\"/><c:txPr>x</c:txPr></c:legend>";
    EXPECT_TRUE(WithLegendFrame(withText).contains("</c:spPr><c:txPr>"));
    EXPECT_EQ(WithLegendFrame("<c:chart/>"), QByteArray("<c:chart/>"));
}

class ExportDialog : public ::testing::Test {
protected:
    // The opener is reset because the test's opener captures a local list by reference, which
    // would dangle after the test ends.
    void TearDown() override { TDlgExport::SetOpener({}); }
    static std::vector<QString> Ticked(const TDlgExport& d) {
        std::vector<QString> out;
        for (int i = 0; i < d.lbPlots->count(); ++i)
            if (d.lbPlots->item(i)->checkState() == Qt::Checked) out.push_back(d.lbPlots->item(i)->text());
        return out;
    }
    // Records the messages the dialog shows, so a test can require that none appeared.
    RecordedMessages messages;
};

TEST_F(ExportDialog, WithNoResultsEveryEntryAndGenerateAreDisabled) {
    TResultGraphs graphs;
    TDlgExport dialog(&graphs);
    dialog.show();
    // Without results, all seven entries keep a fixed order, and every one is disabled and
    // unticked.
    ASSERT_EQ(dialog.lbPlots->count(), 7);
    const QStringList order{"p-y Curves",          "Deflection vs Depth",         "Shear vs Depth",
                            "Moment vs Depth",     "Soil Reaction vs Depth",      "Earth Pressure Distribution",
                            "Earth Pressure Combined"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dialog.lbPlots->item(i)->text(), order[i]);
        EXPECT_FALSE(dialog.lbPlots->item(i)->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(dialog.lbPlots->item(i)->checkState(), Qt::Unchecked);
    }
    EXPECT_FALSE(dialog.btnGenerate->isEnabled());
    // "Select All" skips disabled entries, so Generate stays disabled.
    dialog.btnSelectAll->click();  // disabled entries stay unticked
    EXPECT_TRUE(Ticked(dialog).empty());
    EXPECT_FALSE(dialog.btnGenerate->isEnabled());
}

TEST_F(ExportDialog, LoadedResultsTickTheAvailableGraphsAndGenerateOpensTheWorkbook) {
    torvex::test::TempDir dir;
    const QString plotFile = QString::fromStdString(dir.file("wall.tx5p"));
    // The plot file is copied into a temporary directory, so loading and exporting never touch the
    // test data.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORVEX_TEST_DATA "/plot/sand_cantilever.tx5p"), plotFile));
    TResultGraphs graphs;
    graphs.SetPlotFileSource([plotFile] { return plotFile; });
    TPlotProject project;
    project.Units = 1;
    project.Increments = 60;
    project.IncrementLength = 6;
    project.FreeHeight = 144;
    ASSERT_TRUE(graphs.Load(plotFile, false, project));
    // Opening the graphics menu is what enables the export command here.
    graphs.GraphicsMenuClick();
    EXPECT_TRUE(graphs.ExportExcel->isEnabled());

    TDlgExport dialog(&graphs);
    dialog.SetBaseName("wall");
    dialog.show();
    QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR "/graph_dialogs"));
    // The dialog's picture is saved for visual review.
    dialog.grab().save(QStringLiteral(TORVEX_SHOT_DIR "/graph_dialogs/export.png"));
    EXPECT_EQ(Ticked(dialog).size(), 7u);
    EXPECT_TRUE(dialog.btnGenerate->isEnabled());
    dialog.btnUnselectAll->click();
    // Generate is enabled only while at least one entry is ticked.
    EXPECT_FALSE(dialog.btnGenerate->isEnabled());
    dialog.lbPlots->item(1)->setCheckState(Qt::Checked);
    dialog.lbPlots->item(6)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.btnGenerate->isEnabled());

    QList<QUrl> opened;
    // The opener is replaced, so Generate launches no external application; it records the URL
    // instead.
    TDlgExport::SetOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    const QString path = dialog.Generate();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(messages.All().empty());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), path);
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("wall graphs"));
    const auto legend = Cells(path, "xl/worksheets/sheet1.xml");
    // Legend rows follow list order among ticked entries: item 1 goes in row 3, and item 6 goes in
    // row 4 with data page Page_2.
    EXPECT_EQ(legend.at("C3"), "Deflection vs Depth");
    EXPECT_EQ(legend.at("C4"), "Earth Pressure Combined");
    EXPECT_EQ(legend.at("D4"), "Page_2");
    EXPECT_EQ(legend.at("F4"), "Complete");
    // A second export does not overwrite the first, which may still be open.
    const QString second = dialog.Generate();
    EXPECT_NE(second, path);
    EXPECT_TRUE(QFile::exists(path));

    // The workbook rendered by a spreadsheet application, for review.
    const QString soffice = QStandardPaths::findExecutable("soffice");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // The test is skipped when either tool is missing; the assertions above have already run.
    if (soffice.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "soffice (libreoffice-calc-nogui) or pdftoppm not installed: workbook not rendered for review; "
                        "run tools/review_graph_outputs.sh";
    const QString shots = QStringLiteral(TORVEX_SHOT_DIR "/graph_output");
    QDir().mkpath(shots);
    const QString copy = shots + "/workbook.xlsx";
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(path, copy));
    // Pointing `UserInstallation` at this temporary profile keeps the office suite's settings out
    // of the user's home.
    torvex::test::TempDir profile;  // the office suite's own settings stay out of the user's home
    const QString profileUrl = QUrl::fromLocalFile(QString::fromStdString(profile.path().string())).toString();
    QProcess office;
    office.start(soffice, {"-env:UserInstallation=" + profileUrl, "--headless", "--convert-to", "pdf", "--outdir",
                           shots, copy});
    // Waits up to 120 000 ms; `waitForFinished` returns false on timeout.
    ASSERT_TRUE(office.waitForFinished(120000));
    ASSERT_TRUE(QFile::exists(shots + "/workbook.pdf")) << office.readAllStandardError().toStdString();
    // Renders at 50 dpi to PNG. pdftoppm adds "-1" to the prefix for the first page, which gives
    // the workbook-1.png checked below.
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "50", "-png", shots + "/workbook.pdf", shots + "/workbook"}), 0);
    EXPECT_FALSE(QImage(shots + "/workbook-1.png").isNull());
}

}  // namespace
