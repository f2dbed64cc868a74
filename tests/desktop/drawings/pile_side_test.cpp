// The soil and wall profile: extents and fitting, which soil is drawn where,
// the depth readout, and printing through the same paint routine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "../project/project_fixtures.h"
#include "drawings/pile_side.h"
#include "drawings/profile_painter.h"
#include "project/program_data.h"

namespace torvex {
namespace {

using namespace drawings;

class PileSideTest : public testing::Test {
protected:
    void SetUp() override {
        project_ = std::make_unique<TProgramData>();
        // A 40 ft wall of 48 increments, 20 ft free height, one sand layer
        // above the excavation and a clay layer below it.
        TProgramData& p = *project_;
        p.Increments = 48;
        p.IncrementLength = 10;
        p.FreeHeight = 240;
        TGridTable* soil = p.Tables().NewSoil;
        soil->SetRowCount(2);
        test::SetLayer(soil, 0, 4, 12, {110, 30, 90, 0}, {110, 32, 90, 0});
        test::SetLayer(soil, 1, 1, 30, {120, 700, 0.01, 100, 0}, {120, 800, 0.01, 100, 0});
    }

    static QImage Render(const TProfileData& d, QSize size = {600, 500}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TProfileTarget t;
        t.frame = QRectF(QPointF(0, 0), QSizeF(size));
        PaintProfile(painter, d, t);
        return image;
    }
    // Dark pixels along row y between x0 and x1.
    static int DarkRun(const QImage& image, int y, int x0, int x1) {
        EXPECT_TRUE(image.valid(x0, y) && image.valid(x1 - 1, y)) << x0 << ' ' << x1 << ' ' << y;
        int n = 0;
        for (int x = x0; x < x1; ++x) n += image.valid(x, y) && qGray(image.pixel(x, y)) < 160;
        return n;
    }
    static int Dark(const QImage& image, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) n += DarkRun(image, y, r.left(), r.right() + 1);
        return n;
    }

    std::unique_ptr<TProgramData> project_;
};

TEST_F(PileSideTest, WithoutWallSectionsTheDefaultExtentsHoldAndNoWallIsDrawn) {
    project_->Tables().PileSect->SetRowCount(0);
    const TProfileData d = ReadProfile(*project_);
    const TProfileExtents e = DataExtents(d);
    EXPECT_EQ(e.xmin, -10);
    EXPECT_EQ(e.xmax, 10);
    EXPECT_EQ(e.ymin, 0);
    EXPECT_EQ(e.ymax, 10);
    // Nothing dark along the wall's axis below the labels.
    const QImage image = Render(d);
    EXPECT_EQ(DarkRun(image, 400, 295, 305), 0);
}

TEST_F(PileSideTest, TheWallBarSpansTopToTipAtOneScale) {
    const TProfileData d = ReadProfile(*project_);
    const TProfileExtents e = DataExtents(d);
    EXPECT_DOUBLE_EQ(e.xmax, 6 * 1.05);            // H / 40, enlarged by 5 %
    EXPECT_DOUBLE_EQ(e.ymax, 1.1 * 480 * 1.05);    // the tip at 1.1 L
    const TProfileExtents f = FitExtents(e, 600, 500);
    EXPECT_NEAR((f.xmax - f.xmin) / 600, (f.ymax - f.ymin) / 500, 1e-12);  // one scale on both axes
    const QImage image = Render(d);
    const double top = 500 * (0.1 * 480 - f.ymin) / (f.ymax - f.ymin);
    const double tip = 500 * (1.1 * 480 - f.ymin) / (f.ymax - f.ymin);
    EXPECT_GT(DarkRun(image, int(top) + 3, 290, 310), 2);
    EXPECT_GT(DarkRun(image, int(tip) - 3, 290, 310), 2);
    EXPECT_EQ(DarkRun(image, int(tip) + 4, 290, 310), 0);
}

// A layer ending above the excavation level is bounded on the backfill half
// only; a layer below it spans the section.
TEST_F(PileSideTest, LayersAboveTheExcavationAreDrawnOnTheBackfillHalfOnly) {
    const TProfileData d = ReadProfile(*project_);
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Sand"));
    EXPECT_EQ(d.layers[0].parameters, QStringLiteral("ø= 32°; gamma= 110 lbs/ft^3"));
    EXPECT_EQ(d.layers[1].parameters, QStringLiteral("c= 800 lbs/ft^2; gamma= 120 lbs/ft^3"));
    EXPECT_DOUBLE_EQ(d.layers[0].bottom, 12 * 12 + 48);  // feet to inches, below the wall top at 0.1 L
    const TProfileExtents f = FitExtents(DataExtents(d), 600, 500);
    const auto py = [&](double y) { return int(std::lround(500 * (y - f.ymin) / (f.ymax - f.ymin))); };
    const QImage image = Render(d);
    const int sandBottom = py(d.layers[0].bottom);
    EXPECT_GT(DarkRun(image, sandBottom, 200, 290), 80);
    EXPECT_EQ(DarkRun(image, sandBottom, 320, 600), 0);
    const int clayBottom = py(d.layers[1].bottom);
    EXPECT_GT(DarkRun(image, clayBottom, 320, 600), 250);
}

TEST_F(PileSideTest, NoSoilIsDrawnWithoutGeneratedPressureOrCurves) {
    project_->GeneratePyOption = false;
    project_->EarthPressureOption = 1;
    project_->UserEarthPressure = true;
    const TProfileData d = ReadProfile(*project_);
    EXPECT_TRUE(d.layers.empty());
    // The layer names' corner stays empty: only the ground line crosses it.
    const QImage image = Render(d);
    const TProfileExtents f = FitExtents(DataExtents(d), 600, 500);
    const int top = int(500 * (48 - f.ymin) / (f.ymax - f.ymin));
    EXPECT_EQ(Dark(image, QRect(0, top + 4, 100, 200)), 0);
    // With generated p-y curves the names are there.
    project_->GeneratePyOption = true;
    EXPECT_GT(Dark(Render(ReadProfile(*project_)), QRect(0, top + 4, 100, 200)), 20);
}

TEST_F(PileSideTest, TheTitleShowsTheDepthFromTheTopToTheTip) {
    TProgramData* previous = TProgramData::Instance();
    ASSERT_EQ(previous, project_.get());
    TPileSide view;
    view.resize(640, 560);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Side View"));
    const TProfileData d = ReadProfile(*project_);
    const TProfileTarget t = view.ScreenTarget();
    const TProfileExtents f = FitExtents(DataExtents(d), t.frame.width(), t.frame.height());
    const auto deviceY = [&](double viewY) { return t.frame.top() + t.frame.height() * (viewY - f.ymin) / (f.ymax - f.ymin); };
    EXPECT_NEAR(DepthAt(d, t, deviceY(d.TopY())), 0.0, 1e-9);
    EXPECT_NEAR(DepthAt(d, t, deviceY(1.1 * d.wallLength)), 480.0, 1e-9);
    // Through the mouse: whole pixels, so within one pixel's depth.
    const double perPixel = (f.ymax - f.ymin) / t.frame.height();
    const struct {
        double viewY;
        double depth;
    } points[] = {{d.TopY(), 0.0}, {1.1 * d.wallLength, 480.0}};
    for (const auto& pt : points) {
        const QPointF at(t.frame.center().x(), std::round(deviceY(pt.viewY)));
        QMouseEvent move(QEvent::MouseMove, at, view.Canvas()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.Canvas(), &move);
        const QString title = view.windowTitle();
        ASSERT_TRUE(title.startsWith(QStringLiteral("  Depth: "))) << title.toStdString();
        EXPECT_NEAR(title.mid(9).toDouble(), pt.depth, perPixel + 0.05) << title.toStdString();
    }
    EXPECT_EQ(DepthTitle(0.0), QStringLiteral("  Depth: 0.0"));
    EXPECT_EQ(DepthTitle(480.04), QStringLiteral("  Depth: 480.0"));
}

// Printing goes through the same routine onto a landscape page; the page is
// turned into an image to be looked at.
TEST_F(PileSideTest, PrintsALandscapePageToPdf) {
    project_->BackfillSlope = 15;
    project_->WidthActive = 36;
    project_->WidthPy = 18;
    TPileSide view;
    view.resize(640, 560);
    const QString dir = QStringLiteral(TORVEX_SHOT_DIR);
    QDir().mkpath(dir);
    const QString pdf = dir + QStringLiteral("/profile_printed.pdf");
    QFile::remove(pdf);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    view.Print(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.docName(), QStringLiteral("Soil-Pile Profile"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed: the printed page was not turned into an image";
    QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                 QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/profile_printed")});
    const QImage page(dir + QStringLiteral("/profile_printed.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());  // landscape
    // The wall bar: dark at the page's centre line, between 10 % and 90 % of the height.
    EXPECT_GT(DarkRun(page, page.height() / 2, page.width() / 2 - 10, page.width() / 2 + 10), 1);
    EXPECT_EQ(Dark(page, QRect(0, 0, page.width(), page.height() / 20)), 0);
}

}  // namespace
}  // namespace torvex
