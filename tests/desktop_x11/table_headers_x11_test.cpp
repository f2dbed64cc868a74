// Table windows as the X server shows them: the column headers are painted
// across the whole grid from the first show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "grid/grid_table.h"
#include "grid/table_form.h"
#include "main/main_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

bool HaveDisplay();

namespace torvex {
namespace {

TEST(TableWindowOnX11, HeadersCoverEveryColumnWhenFirstShown) {
    if (!HaveDisplay() || qApp == nullptr) GTEST_SKIP() << "no X display: run under xvfb-run";
    QTemporaryDir settings, work;
    // Only the native settings format is redirected to the temporary directory here.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString data = work.filePath(QStringLiteral("mixed_profile.tx5d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORVEX_EXAMPLES "/mixed_profile.tx5d"), data));
    ResetUi();
    // Information messages are dropped, so no message box waits for an answer while the project
    // loads.
    Ui().information = [](QWidget*, const QString&) {};
    {
        TMainForm form;
        form.resize(1100, 760);
        form.show();
        // The form is shown before the project is loaded, so the tables open into an already
        // visible window.
        form.startUp(data);
        QTest::qWait(300);
        QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
        for (const char* name : {"NewSoil", "MEICurves2"}) {
            // The previous table window is closed first, so only the table under test is on the
            // screen.
            form.closeChildWindows();
            QTest::qWait(100);
            TGridTable* table = TProgramData::Instance()->Table(QString::fromLatin1(name));
            table->Show();
            QTest::qWait(300);
            TTableForm* window = table->Window();
            ASSERT_NE(window, nullptr) << name;
            TTableGrid* grid = window->Grid();
            QHeaderView* header = grid->horizontalHeader();
            // The screen as the X server shows it, under the middle of the
            // last column's header and in the empty frame beside the window.
            const QPixmap shot = form.screen()->grabWindow(0);
            shot.save(QStringLiteral(TORVEX_SHOT_DIR "/x11_table_headers_%1.png").arg(QString::fromLatin1(name)));
            const QImage image = shot.toImage();
            const int last = grid->columnCount() - 1;
            // The middle of the last column's header, mapped to global coordinates so it indexes
            // the whole-screen image.
            const QPoint inHeader = header->viewport()->mapToGlobal(
                QPoint(header->sectionViewportPosition(last) + header->sectionSize(last) / 2, header->height() / 2));
            // A point 20 pixels in from the bottom-right corner of the MDI viewport, where only
            // the empty area background shows.
            const QPoint inFrame = form.mdiArea()->viewport()->mapToGlobal(
                QPoint(form.mdiArea()->viewport()->width() - 20, form.mdiArea()->viewport()->height() - 20));
            // The same colour at both points would mean the last header section was never painted.
            EXPECT_NE(image.pixel(inHeader), image.pixel(inFrame)) << name << ": the header shows the empty frame";
            // The header must be exactly as wide as the grid's viewport, so it spans every column.
            EXPECT_EQ(header->width(), grid->viewport()->width()) << name;
        }
    }
    ResetUi();
}

}  // namespace
}  // namespace torvex
