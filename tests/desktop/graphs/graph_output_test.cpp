// A graph leaving the program: printed pages, saved pictures in their
// sizes and colours, files that are whole or untouched, clipboard data.
#include "graphs/graph_output.h"
#include "graphs/graph_texts.h"
#include "graphs/plot_form.h"
#include "graphs/result_graphs.h"
#include "recorded_messages.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace torvex::graphs;

namespace {

QString ShotDir() {
    // Creates the output folder on every call and returns its path.
    const QString dir = QStringLiteral(TORVEX_SHOT_DIR "/graph_output");
    QDir().mkpath(dir);
    return dir;
}

// Three deflection-like curves over 20 depths, in feet and inches.
void FillWall(TGraphPlot& plot) {
    // Curve k gets x = (k+1)·0.05·(19−j)²/19 − 0.3 at depth 2j. For the first curve this runs from
    // 0.65 at depth 0 down to −0.3 at depth 38. Existing points are cleared first, so the curves
    // hold exactly 20 points each.
    plot.Caption = "Deflection vs Depth";
    plot.CurveName = "Load #";
    plot.XCaption = "Deflection";
    plot.XUnits = "L";
    plot.YCaption = "Depth (ft)";
    plot.XOnTop = true;
    plot.Curves.SetCount(3);
    for (int k = 0; k < 3; ++k) {
        plot.Curves[k].Points.clear();
        for (int j = 0; j < 20; ++j) {
            const long double depth = j * 2.0L;
            plot.Curves[k].Points.push_back({(k + 1) * 0.05L * (19 - j) * (19 - j) / 19.0L - 0.3L, depth});
        }
    }
}

// Pixels of an image that are not white.
int Ink(const QImage& image, QRect area = QRect()) {
    // Counts pixels with gray below 200 inside `area`, both edges included; a null rect means the
    // whole image. Converting to RGB32 first lets 1-bit and indexed images be read pixel by pixel.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (area.isNull()) area = rgb.rect();
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(rgb.pixel(x, y)) < 200) ++ink;
    return ink;
}

TEST(PrinterLayout, MarginsInThousandthsBecomeDevicePixelsNoNarrowerThanTheUnprintableStrip) {
    // A 600-dpi page: 8.5 x 11 in of paper, a 25-pixel strip all round.
    const int pageWidth = 5100 - 50, pageHeight = 6600 - 50;
    // Default margins are 1000 thousandths, which is 600 pixels at 600 dpi. They are measured from
    // the paper edge while the origin sits 25 pixels in, so left = 600 − 25 = 575 and right = 5050
    // + 25 − 600 = 4475.
    const PixelRect oneInch = PrinterClientArea(TPageMargins{}, 600, 600, pageWidth, pageHeight, 25, 25);
    // 600-pixel margins measured from the paper's edge, the origin 25 pixels in.
    EXPECT_EQ(oneInch.left, 575);
    EXPECT_EQ(oneInch.top, 575);
    EXPECT_EQ(oneInch.right, pageWidth + 25 - 600);
    EXPECT_EQ(oneInch.bottom, pageHeight + 25 - 600);
    EXPECT_EQ(oneInch.right + 25, 5100 - 600);  // on the paper: 600 from its right edge

    // A margin narrower than the strip is widened to it; thousandths round.
    const PixelRect narrow = PrinterClientArea({10, 1500, 2, 333}, 600, 300, pageWidth, pageHeight, 25, 12);
    // Margins are left, top, right, bottom, with 600 dpi across and 300 dpi down. Left 10
    // thousandths is 6 px, under the 25-px strip, so it widens to 25 and gives 0; right 2 likewise
    // gives `pageWidth`. Top 1500 gives 450 − 12 = 438. Bottom 333 gives 99.9 px, rounded to 100.
    EXPECT_EQ(narrow.left, 0);
    EXPECT_EQ(narrow.right, pageWidth);
    EXPECT_EQ(narrow.top, 450 - 12);
    EXPECT_EQ(narrow.bottom, pageHeight + 12 - 100);
}

TEST(PrinterLayout, PlotAreaLeavesRoomForAxisSideAndTitle) {
    const PixelRect client{575, 575, 4225, 5725};
    const int u = 87, dpi = 600;
    // With u = 87 and 600 dpi this is 174 + 75 + 10 = 259 pixels. The left side always loses 259;
    // the top or the bottom loses 259 depending on `xOnTop`.
    const int axisRoom = 2 * u + dpi / 8 + u / 8;
    struct Case {
        bool xOnTop, title, titleOnTop;
        PixelRect plot;
    } cases[] = {
        {true, false, false, {575 + axisRoom, 575 + axisRoom, 4225, 5725}},
        {false, false, false, {575 + axisRoom, 575, 4225, 5725 - axisRoom}},
        {true, true, true, {575 + axisRoom, 575 + axisRoom + dpi / 4, 4225, 5725}},
        {true, true, false, {575 + axisRoom, 575 + axisRoom, 4225, 5725 - dpi / 2}},
    };
    // A title on top takes a further dpi/4 = 150 from the top. A title below takes dpi/2 = 300
    // from the bottom, even when the axis is on top.
    for (const Case& c : cases) {
        LayoutOptions options;
        options.xOnTop = c.xOnTop;
        options.titleShown = c.title;
        options.titleOnTop = c.titleOnTop;
        const TPlotLayout layout = PrinterLayout(client, dpi, dpi, u, options);
        EXPECT_EQ(layout.plot.left, c.plot.left);
        EXPECT_EQ(layout.plot.top, c.plot.top) << c.xOnTop << c.title << c.titleOnTop;
        EXPECT_EQ(layout.plot.right, c.plot.right);
        EXPECT_EQ(layout.plot.bottom, c.plot.bottom) << c.xOnTop << c.title << c.titleOnTop;
    }
}

class SavedGraph : public ::testing::Test {
protected:
    void SetUp() override { FillWall(plot); }
    // Builds a path inside the fixture's temporary folder.
    QString Path(const char* name) const { return QString::fromStdString(dir.file(name)); }
    TGraphPlot plot;
    torvex::test::TempDir dir;
};

TEST_F(SavedGraph, SizeInInchesTimesPixelsPerInchGivesThePictureSize) {
    TSaveAttributes a;  // 4 x 6 in at 72 ppi
    // 6 in × 72 = 432 pixels wide and 4 in × 72 = 288 high. Below, 3.3 × 150 = 495 and 2.5 × 150 =
    // 375.
    EXPECT_EQ(ImageSize(a), QSize(432, 288));
    ASSERT_EQ(SaveGraphFile(plot, nullptr, Path("graph.bmp"), TGraphFileFormat::Bmp, a), TSaveResult::Saved);
    const QImage read(Path("graph.bmp"));
    EXPECT_EQ(read.size(), QSize(432, 288));
    // More than 500 dark pixels shows something was drawn, not a blank white bitmap.
    EXPECT_GT(Ink(read), 500);  // axes, labels and curves are there
    a.heightInches = 2.5;
    a.widthInches = 3.3;
    a.pixelsPerInch = 150;
    EXPECT_EQ(ImageSize(a), QSize(495, 375));
}

TEST_F(SavedGraph, ColourChoiceSetsTheStoredPixelFormat) {
    // BMP header: bits per pixel at byte 28.
    struct Case {
        TGraphFileFormat format;
        TImageColors colors;
        const char* file;
        int bits;  // BMP: as stored; PNG: depth read back
    } cases[] = {
        {TGraphFileFormat::Bmp, TImageColors::BlackWhite, "bw.bmp", 1},
        {TGraphFileFormat::Bmp, TImageColors::Colors16, "c16.bmp", 4},
        {TGraphFileFormat::Bmp, TImageColors::Colors256, "c256.bmp", 8},
        {TGraphFileFormat::Bmp, TImageColors::HighColor, "hc.bmp", 16},
        {TGraphFileFormat::Bmp, TImageColors::TrueColor, "tc.bmp", 24},
        {TGraphFileFormat::Png, TImageColors::BlackWhite, "bw.png", 1},
        {TGraphFileFormat::Png, TImageColors::Colors16, "c16.png", 8},
    };
    // Each case is saved at the default size and read back through the toolkit decoder; a copy is
    // saved as PNG for review. For BMP the stored bit count is checked; for PNG, the depth of the
    // decoded image.
    for (const Case& c : cases) {
        TSaveAttributes a;
        a.colors = c.colors;
        ASSERT_EQ(SaveGraphFile(plot, nullptr, Path(c.file), c.format, a), TSaveResult::Saved) << c.file;
        QFile file(Path(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QImage read = QImage::fromData(bytes);
        ASSERT_FALSE(read.isNull()) << c.file;  // readable by other programs' decoder
        EXPECT_EQ(read.size(), QSize(432, 288)) << c.file;
        read.save(ShotDir() + "/saved_" + QString::fromUtf8(c.file).replace('.', '_') + ".png");  // for review
        // The byte is cast to `uchar` because `QByteArray` elements are plain `char`, which may be
        // signed.
        const int bits = c.format == TGraphFileFormat::Bmp ? static_cast<uchar>(bytes[28]) : read.depth();
        EXPECT_EQ(bits, c.bits) << c.file;
        if (c.colors == TImageColors::Colors16) {
            EXPECT_LE(read.colorCount(), 16) << c.file;
        }
        // The curves keep their colours where the format allows: the second
        // curve is blue.
        if (c.colors != TImageColors::BlackWhite) {
            bool blue = false;
            const QImage rgb = read.convertToFormat(QImage::Format_RGB32);
            // Scans until the first pure-blue pixel. The thresholds allow for High Color's 5-6-5
            // storage, which cannot hold 255 exactly in every channel.
            for (int y = 0; y < rgb.height() && !blue; ++y)
                for (int x = 0; x < rgb.width() && !blue; ++x) {
                    const QRgb p = rgb.pixel(x, y);  // 5-6-5 keeps blue within a step of 255
                    blue = qBlue(p) >= 240 && qRed(p) < 16 && qGreen(p) < 16;
                }
            EXPECT_TRUE(blue) << c.file;
        }
    }
}

TEST_F(SavedGraph, BlackAndWhiteKeepsLightColouredCurvesAsInk) {
    TSaveAttributes a;
    a.colors = TImageColors::BlackWhite;
    // A yellow curve would vanish under a plain luminance threshold.
    QImage yellow(40, 10, QImage::Format_RGB32);
    // Row 5 is yellow (gray 215), row 6 silver (gray 192) for 10 pixels, and row 7 light gray
    // (230) for 10 pixels. The expected 50 ink pixels are the 40 yellow plus 10 silver; the pale
    // row must turn white, while the yellow, which `Ink` alone would not count, must turn black.
    yellow.fill(Qt::white);
    for (int x = 0; x < 40; ++x) yellow.setPixel(x, 5, qRgb(255, 255, 0));
    for (int x = 0; x < 10; ++x) yellow.setPixel(x, 6, qRgb(192, 192, 192));  // silver curve
    for (int x = 0; x < 10; ++x) yellow.setPixel(x, 7, qRgb(230, 230, 230));  // pale edge of smoothed text
    const QImage mono = ConvertColors(yellow, TImageColors::BlackWhite);
    EXPECT_EQ(mono.depth(), 1);
    EXPECT_EQ(Ink(mono), 50);
}

TEST_F(SavedGraph, DialogNoteSaysWhatAFormatMakesOfAColourChoice) {
    // No note where the format stores the choice as made. PNG notes that High Color is saved as
    // 24-bit. SVG and PDF give a note even for black-and-white or 16 colours.
    EXPECT_TRUE(ColorsNote(TGraphFileFormat::Bmp, TImageColors::HighColor).isEmpty());
    EXPECT_TRUE(ColorsNote(TGraphFileFormat::Png, TImageColors::Colors256).isEmpty());
    EXPECT_TRUE(ColorsNote(TGraphFileFormat::Png, TImageColors::HighColor).contains("24 bit"));
    EXPECT_FALSE(ColorsNote(TGraphFileFormat::Svg, TImageColors::BlackWhite).isEmpty());
    EXPECT_FALSE(ColorsNote(TGraphFileFormat::Pdf, TImageColors::Colors16).isEmpty());
}

// The vector files use the default 6 × 4 in size. In PDF points (72 per inch) that is a 432 × 288
// MediaBox; the pattern accepts the numbers with or without a trailing ".0".
TEST_F(SavedGraph, VectorFilesKeepTheChosenSizeInInches) {
    TSaveAttributes a;
    ASSERT_EQ(SaveGraphFile(plot, nullptr, Path("graph.svg"), TGraphFileFormat::Svg, a), TSaveResult::Saved);
    ASSERT_EQ(SaveGraphFile(plot, nullptr, Path("graph.pdf"), TGraphFileFormat::Pdf, a), TSaveResult::Saved);
    QFile svg(Path("graph.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray svgText = svg.readAll();
    EXPECT_TRUE(svgText.contains("<svg"));
    EXPECT_TRUE(svgText.contains("Load #2"));  // the legend, as text
    QFile pdf(Path("graph.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray pdfBytes = pdf.readAll();
    EXPECT_TRUE(pdfBytes.startsWith("%PDF"));
    // 6 x 4 in in points.
    EXPECT_TRUE(QRegularExpression(R"(/MediaBox \[0 0 432(\.0+)? 288(\.0+)?\])").match(QString::fromLatin1(pdfBytes)).hasMatch());
}

TEST_F(SavedGraph, FailureLeavesTheEarlierFileUntouchedAndNamesTheFile) {
    const QString path = Path("report figure.bmp");
    torvex::test::WriteFile(path.toStdString(), "earlier picture");
    TSaveAttributes huge;
    // At 2400 ppi a 1000-in side is 2,400,000 pixels, so the picture cannot be allocated and the
    // result is `NoMemory`. The earlier file's bytes stay the same.
    huge.heightInches = huge.widthInches = 1000;
    huge.pixelsPerInch = 2400;
    QString error;
    EXPECT_EQ(SaveGraphFile(plot, nullptr, path, TGraphFileFormat::Bmp, huge, &error), TSaveResult::NoMemory);
    EXPECT_EQ(torvex::test::ReadFile(path.toStdString()), "earlier picture");

    const QString nowhere = Path("missing folder/figure.png");
    EXPECT_EQ(SaveGraphFile(plot, nullptr, nowhere, TGraphFileFormat::Png, TSaveAttributes{}, &error),
              TSaveResult::Failed);
    // The error text names the path in native separators, and no file is created there.
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(nowhere))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
    // Only the earlier file remains in the folder, so neither failed save left a temporary file
    // behind.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path().string())).entryList(QDir::Files).size(), 1);  // no stray temporaries
}

TEST_F(SavedGraph, WindowShowsMemoryMessageForAPictureTooLarge) {
    TPlotForm form(&plot);
    form.resize(800, 600);
    RecordedMessages messages;
    TSaveAttributes huge;
    huge.heightInches = huge.widthInches = 1000;
    huge.pixelsPerInch = 2400;
    // Through the window, the same oversized save returns false, shows the not-enough-memory text
    // exactly once, and writes nothing.
    EXPECT_FALSE(form.SaveTo(Path("big.bmp"), TGraphFileFormat::Bmp, huge));
    ASSERT_EQ(messages.All().size(), 1u);
    EXPECT_EQ(messages.All()[0], QString::fromUtf8(kNotEnoughMemory));
    EXPECT_FALSE(QFile::exists(Path("big.bmp")));
}

TEST_F(SavedGraph, ClipboardTextFollowsTheDataSheetLayout) {
    const QStringList lines = GraphDataText(plot).split('\n');
    ASSERT_GE(lines.size(), 25);
    EXPECT_EQ(lines[0], "Deflection vs Depth");
    EXPECT_EQ(lines[1], "X\tDeflection (in)");
    EXPECT_EQ(lines[3], "Load #1\t\tLoad #2\t\tLoad #3\t");
    EXPECT_EQ(lines[4], "X\tY\tX\tY\tX\tY");
    EXPECT_EQ(lines[5].split('\t').size(), 6);
    EXPECT_EQ(lines[24].split('\t')[1], "38");  // last depth of the first curve
}

TEST_F(SavedGraph, PrintingToAPdfFileReplacesItOnlyWhenThePageIsComplete) {
    const QString path = Path("calculation.pdf");
    torvex::test::WriteFile(path.toStdString(), "earlier document");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QString error;
    // A complete page starts with "%PDF" and contains the "%%EOF" trailer, and it replaces the
    // earlier text file.
    ASSERT_TRUE(PrintGraph(printer, plot, TPageMargins{}, nullptr, &error)) << error.toStdString();
    const std::string written = torvex::test::ReadFile(path.toStdString());
    EXPECT_EQ(written.rfind("%PDF", 0), 0u);
    EXPECT_NE(written.find("%%EOF"), std::string::npos);  // complete

    const QString nowhere = Path("missing folder/calculation.pdf");
    printer.setOutputFileName(nowhere);
    // With the target folder missing, printing fails, the error names the path, and no file
    // appears.
    EXPECT_FALSE(PrintGraph(printer, plot, TPageMargins{}, nullptr, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(nowhere))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A printed page, turned into a picture for review. The page keeps its
// one-inch margins blank and carries the graph inside them.
TEST_F(SavedGraph, PrintedPageKeepsItsMarginsAndIsSavedForReview) {
    // Without pdftoppm the test skips right after printing the first graph, so the second is never
    // printed.
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    TResultGraphs graphs;
    TPlotProject project;
    project.Units = 1;
    project.Increments = 60;
    project.IncrementLength = 12;
    project.FreeHeight = 144;
    // These project values are passed to `Load` together with the test data file.
    project.SoilLayers = {{4, 20}, {3, 27.5}, {2, 35}, {5, 41.6667}, {7, 75}};
    ASSERT_TRUE(graphs.Load(QStringLiteral(TORVEX_TEST_DATA "/plot/mixed_profile.tx5p"), false, project));
    TGraphPlot* dms = graphs.pltDMS;
    dms->ShowLayers = true;
    dms->ShowWall = true;
    dms->GraphTitle = "Wall W-3, mixed profile";
    dms->GraphTitleOnTop = true;
    for (TGraphPlot* graph : {graphs.pltDef, dms}) {
        const QString name = graph == dms ? "printed_three_panels" : "printed_deflection";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        const QString pdf = ShotDir() + '/' + name + ".pdf";
        printer.setOutputFileName(pdf);
        TPlotForm form(graph);
        form.resize(1000, 700);
        form.show();
        ASSERT_TRUE(form.PrintTo(printer));
        if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: printed pages not rendered";
        const QString stem = pdf.chopped(4);
        // Renders the single page at 60 dpi into `stem`.png; `-singlefile` writes it without a
        // page-number suffix.
        ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "60", "-png", "-singlefile", pdf, stem}), 0);
        const QImage page(stem + ".png");
        ASSERT_EQ(page.size(), QSize(510, 660));  // 8.5 x 11 in at 60 dpi
        // One inch = 60 pixels of blank paper on every side.
        EXPECT_EQ(Ink(page, QRect(0, 0, 510, 58)), 0);
        EXPECT_EQ(Ink(page, QRect(0, 0, 58, 660)), 0);
        EXPECT_EQ(Ink(page, QRect(453, 0, 57, 660)), 0);
        EXPECT_EQ(Ink(page, QRect(0, 603, 510, 57)), 0);
        // Inside the margins, the 390 × 540 area must carry more than 2000 dark pixels.
        EXPECT_GT(Ink(page, QRect(60, 60, 390, 540)), 2000);
    }
}

}  // namespace
