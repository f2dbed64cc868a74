// Windows of the program's data safety as the X server shows them: table
// headers painted across the whole grid from the first show, and the
// messages that stop a save or a unit switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <QTest>

#include "grid/grid_table.h"
#include "grid/table_form.h"
#include "main/main_form.h"
#include "main/ui_seam.h"
#include "project/data_file_writer.h"
#include "project/program_data.h"

#include <QMessageBox>
#include <QTimer>

bool HaveDisplay();

namespace torvex {
namespace {

// Each of the two named tables is shown alone in a freshly started main window, and the whole
// screen is grabbed. The pixel under the middle of the last column's header must differ from a
// pixel in the empty frame of the MDI area, and the header must be as wide as the grid's viewport.
TEST(DataSafetyOnX11, TableHeadersCoverEveryColumnWhenFirstShown) {
    if (!HaveDisplay() || qApp == nullptr) GTEST_SKIP() << "no X display: run under xvfb-run";
    QTemporaryDir settings, work;
    // User-scope native settings are read and written under a temporary folder, so the user's own
    // settings are neither used nor changed.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString data = work.filePath(QStringLiteral("mixed_profile.tx5d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORVEX_EXAMPLES "/mixed_profile.tx5d"), data));
    ResetUi();
    // Information messages are swallowed, so those raised while startUp reads the file return at
    // once instead of waiting for an answer.
    Ui().information = [](QWidget*, const QString&) {};
    {
        TMainForm form;
        form.resize(1100, 760);
        form.show();
        form.startUp(data);
        QTest::qWait(300);
        QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
        for (const char* name : {"NewSoil", "MEICurves2"}) {
            // Closing the other child windows first leaves the area beside this table's window as
            // empty frame for the comparison.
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
            // The sample point is centred in the last section, e.g. a section starting at 600 and
            // 100 wide gives x 650, at half the header's height, mapped to global coordinates.
            const QPoint inHeader = header->viewport()->mapToGlobal(
                QPoint(header->sectionViewportPosition(last) + header->sectionSize(last) / 2, header->height() / 2));
            // A point 20 px in from the bottom right of the MDI viewport, taken as the frame's
            // background.
            const QPoint inFrame = form.mdiArea()->viewport()->mapToGlobal(
                QPoint(form.mdiArea()->viewport()->width() - 20, form.mdiArea()->viewport()->height() - 20));
            EXPECT_NE(image.pixel(inHeader), image.pixel(inFrame)) << name << ": the header shows the empty frame";
            EXPECT_EQ(header->width(), grid->viewport()->width()) << name;
        }
    }
    ResetUi();
}

// Answers the next message box with OK after saving a picture of it;
// returns its text.
QString GrabNextMessage(const QString& picture, std::function<void()> show) {
    // The timer fires inside the modal box's own event loop while show() is blocked. Stopping it
    // before qWait keeps that wait from running the lambda a second time. If no box appears, the
    // text stays empty.
    QString text;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        timer.stop();
        QTest::qWait(200);
        text = box->text();
        // The saved picture is the box's frame plus a 10 px margin on each side.
        box->screen()->grabWindow(0).copy(box->frameGeometry().adjusted(-10, -10, 10, 10)).save(picture);
        box->accept();
    });
    timer.start();
    show();
    return text;
}

TEST(DataSafetyOnX11, MessagesThatStopASaveOrAUnitSwitch) {
    if (!HaveDisplay() || qApp == nullptr) GTEST_SKIP() << "no X display: run under xvfb-run";
    QTemporaryDir settings, work;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
    ResetUi();
    {
        TMainForm form;
        form.resize(1100, 760);
        form.show();
        form.startUp(QString());
        TProgramData& p = *TProgramData::Instance();
        const QString staged = work.filePath(QStringLiteral("staged_wall.tx5d"));
        p.Open(QStringLiteral(TORVEX_EXAMPLES "/sand_cantilever.tx5d"), kLayout2015);
        // The file written next holds the texts of stages 1, 2 and 3 one after another.
        p.StageCount = 3;
        {
            QFile f(staged);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(StageFileText(p, 1) + StageFileText(p, 2) + StageFileText(p, 3));
        }
        // The message after the open is only pictured; its text is not checked.
        GrabNextMessage(QStringLiteral(TORVEX_SHOT_DIR "/x11_message_read.png"), [&] { form.openByName(staged, false); });
        const QString refusal = GrabNextMessage(QStringLiteral(TORVEX_SHOT_DIR "/x11_message_staged_save.png"),
                                                [&] { EXPECT_FALSE(form.save()); });
        EXPECT_TRUE(refusal.contains(QLatin1String("Use Save As"))) << refusal.toStdString();

        p.New();
        p.SwitchUnits(kUnitsSI);
        // 1e308 is close to the largest double (about 1.8e308), so a conversion factor above about
        // 1.8 overflows it.
        p.FreeHeight = 1e308;
        const QString overflow = GrabNextMessage(QStringLiteral(TORVEX_SHOT_DIR "/x11_message_unit_overflow.png"),
                                                 [&] { form.action(QStringLiteral("Units1"))->trigger(); });
        EXPECT_TRUE(overflow.startsWith(QLatin1String("The units cannot be switched"))) << overflow.toStdString();
        // The refused switch must leave the units as they were.
        EXPECT_EQ(p.Units, kUnitsSI);
    }
    ResetUi();
}

}  // namespace
}  // namespace torvex
