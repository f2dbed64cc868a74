// The input dialogs and the profile view on a real X server: a wall built
// from a new project through the dialogs and tables and run; an example's
// free height changed in the Wall Configuration dialog and saved with
// Ctrl+S; screenshots of every dialog and of each example's profile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <iostream>

#include "desktop/grid/widget_test_support.h"
#include "drawings/pile_side.h"
#include "main/engine_call.h"
#include "main/input_windows.h"
#include "main/main_form.h"
#include "main/title_dialog.h"
#include "main/ui_seam.h"
#include "main/wall_configuration_dialog.h"
#include "main/wall_properties_dialog.h"
#include "project/program_data.h"

bool HaveDisplay();

namespace torvex {
namespace {

using test::PressEnter;
using test::Settle;
using test::TypeInCell;

void Wait(int ms = 60) {
    QTest::qWait(ms);
    Settle();
}

QString ShotDir() {
    QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
    return QStringLiteral(TORVEX_SHOT_DIR);
}

// Types into the widget that has the keyboard focus, as the keyboard would.
void TypeIntoFocus(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);  // select what is there
    QTest::keyClicks(target, text);
}

void Tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
}

// The grid column that shows table column `column`.
int GridColumn(TTableForm* form, int column) {
    for (int g = 0; g < form->Grid()->columnCount(); ++g)
        if (form->TableColumnOf(g) == column) return g;
    return -1;
}

void TypeCell(TTableForm* form, int row, int column, const QString& text) {
    TypeInCell(form, row, GridColumn(form, column), text);
    PressEnter(form);
}

// The fields of a data file's lines, split at blanks and TABs.
QList<QStringList> Records(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QStringList> records;
    for (const QByteArray& line : file.readAll().split('\n'))
        records << QString::fromUtf8(line).trimmed().split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
    return records;
}

// The WALL and EARTH1 records of the first problem, found by walking the
// records before them (CONTROL counts, the count lines).
struct WallRecords {
    QStringList wall, earth1;
};
WallRecords FindWallRecords(const QString& path) {
    const QList<QStringList> r = Records(path);
    WallRecords w;
    if (r.size() < 4) return w;
    const QStringList& control = r[1];
    const int nrestr = control.value(1).toInt(), nstiff = control.value(2).toInt(), npymod = control.value(3).toInt();
    const int koutpt = control.value(4).toInt(), ntie = control.value(9).toInt();
    w.wall = r[2];
    int i = 3 + nrestr + nstiff;
    i += 1 + r.value(i).value(0).toInt();  // NCONC and its rows
    i += 1 + r.value(i).value(0).toInt();  // NSPRING and its rows
    i += ntie + npymod;
    if (koutpt == 1) i += 1 + r.value(i).value(0).toInt();
    w.earth1 = r.value(i);
    return w;
}

class DialogsOnX11 : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay() || qApp == nullptr) GTEST_SKIP() << "no X display: run under xvfb-run";
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        previousDir_ = QDir::currentPath();
        ResetUi();
        Ui().information = [this](QWidget*, const QString& t) { informations_ << t; };
        Ui().warning = [this](QWidget*, const QString& t) { warnings_ << t; };
        Ui().question = [](QWidget*, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
        Ui().saveFile = [this](QWidget*, const QString&, const QString&, const QString&) { return saveAnswer_; };
        SetEngineLibraryPath(QStringLiteral(TORVEX_BIN_DIR "/libTorvex2015_DLL.so"));
        form_ = std::make_unique<TMainForm>();
        form_->startUp(QString());
        form_->resize(1260, 980);
        form_->move(0, 0);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        test::Activate(form_.get());
    }
    void TearDown() override {
        form_.reset();
        SetEngineLibraryPath(QString());
        ResetUi();
        QDir::setCurrent(previousDir_);
    }

    QString CopyExample(const QString& name) {
        const QString target = work_.filePath(name);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TORVEX_EXAMPLES "/") + name, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    void Trigger(const char* action) {
        QAction* a = form_->action(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        Wait();
    }
    // The main window as the screen shows it.
    void Shot(const QString& name) {
        Wait(120);
        const QPixmap shot = form_->screen()->grabWindow(form_->winId());
        EXPECT_TRUE(shot.save(ShotDir() + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    }
    // One child window on its own, as drawn.
    void ShotOf(QWidget* window, const QString& name) {
        Wait(120);
        EXPECT_TRUE(window->grab().save(ShotDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    QTemporaryDir settings_, work_;
    QString previousDir_, saveAnswer_;
    QStringList informations_, warnings_;
    std::unique_ptr<TMainForm> form_;
};

// New -> Title -> Wall Properties -> a PileSect row -> Wall Configuration ->
// soil layers -> Save As -> Run: the run completes without an input error.
TEST_F(DialogsOnX11, BuildsAWallFromANewProjectAndRunsIt) {
    saveAnswer_ = work_.filePath(QStringLiteral("from_scratch.tx5d"));
    Trigger("FileNew");
    TProgramData& p = *TProgramData::Instance();

    Trigger("DataTitle");
    TypeIntoFocus(QStringLiteral("Cantilever sheet pile, built in the dialogs"));

    Trigger("DataWallProperties");
    auto* props = qobject_cast<TDlgWallProperties*>(form_->inputWindows()->Find(DialogKind::WallProperties));
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(p.Title, QStringLiteral("Cantilever sheet pile, built in the dialogs"));  // stored on leaving
    ASSERT_EQ(QApplication::focusWidget(), props->deIncrements);
    TypeIntoFocus(QStringLiteral("40"));
    Tab();
    Tab();  // past "Enter Section Data"
    ASSERT_EQ(QApplication::focusWidget(), props->deIncrementLength);
    TypeIntoFocus(QStringLiteral("9"));  // in
    Tab();
    TypeIntoFocus(QStringLiteral("15"));  // ft
    Tab();
    TypeIntoFocus(QStringLiteral("6"));  // in
    Shot(QStringLiteral("dialog_wall_properties"));

    // One stiffness section for the whole wall.
    props->btnSect->click();
    Wait();
    TGridTable* sections = p.Table(QStringLiteral("PileSect"));
    TTableForm* sectForm = sections->Window();
    ASSERT_NE(sectForm, nullptr);
    EXPECT_EQ(p.Increments, 40);
    EXPECT_EQ(p.IncrementLength, 9);
    EXPECT_EQ(p.FreeHeight, 180);
    TypeCell(sectForm, 0, 0, QStringLiteral("0"));
    TypeCell(sectForm, 0, 1, QStringLiteral("40"));
    TypeCell(sectForm, 0, 3, QStringLiteral("8e9"));
    EXPECT_EQ(sections->Cell(1, 0).Integer(), 40);
    EXPECT_EQ(sections->Cell(3, 0).Real(), 8e9);

    Trigger("DataWallConfiguration");
    auto* config = qobject_cast<TDlgWallConfig*>(form_->inputWindows()->Find(DialogKind::WallConfiguration));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->deFreeHeight->text(), QStringLiteral("15"));
    ASSERT_EQ(QApplication::focusWidget(), config->deFreeHeight);
    Tab();
    TypeIntoFocus(QStringLiteral("12"));  // Wa, in
    Tab();
    TypeIntoFocus(QStringLiteral("12"));  // Wp, in
    Tab();
    TypeIntoFocus(QStringLiteral("50"));  // DWb, ft: below the tip
    Tab();
    TypeIntoFocus(QStringLiteral("50"));  // DWe, ft
    Shot(QStringLiteral("dialog_wall_configuration_typed"));

    // One sand layer reaching below the tip.
    Trigger("TbSoilLayers");
    TGridTable* soil = p.Table(QStringLiteral("NewSoil"));
    TTableForm* soilForm = soil->Window();
    ASSERT_NE(soilForm, nullptr);
    EXPECT_EQ(p.WidthActive, 12);
    EXPECT_EQ(p.WaterDepthBackfill, 600);
    QComboBox* type = soilForm->ChoiceControl(GridColumn(soilForm, 0), 0);
    ASSERT_NE(type, nullptr);
    // Chosen with the keyboard, as a user would.
    type->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(type, Qt::Key_Down);
    Wait();
    TypeCell(soilForm, 0, 1, QStringLiteral("40"));
    QPushButton* parameters = soilForm->SubTableButton(GridColumn(soilForm, 2), 0);
    ASSERT_NE(parameters, nullptr);
    parameters->click();
    Wait();
    TGridTable* sand = soil->Cell(2, 0).SubTable();
    ASSERT_NE(sand, nullptr);
    TTableForm* sandForm = sand->Window();
    ASSERT_NE(sandForm, nullptr);
    for (int row = 0; row < 2; ++row) {
        TypeCell(sandForm, row, 0, QStringLiteral("115"));
        TypeCell(sandForm, row, 1, QStringLiteral("32"));
        TypeCell(sandForm, row, 2, QStringLiteral("90"));
    }
    EXPECT_EQ(soil->Cell(0, 0).Integer(), 4);
    EXPECT_EQ(sand->Cell(1, 1).Real(), 32);
    Shot(QStringLiteral("new_project_tables"));

    Trigger("FileSaveAs");
    ASSERT_TRUE(QFileInfo::exists(saveAnswer_));
    EXPECT_EQ(p.FileName, saveAnswer_);
    informations_.clear();
    Trigger("CompRun");
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(informations_.isEmpty());
    EXPECT_EQ(informations_.last(), QString::fromLatin1(kMsgCompleted));
    QFile report(ReportPath(saveAnswer_));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("ERROR"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("END OF ANALYSIS")));

    // The wall and its soil, to scale.
    Trigger("TbSoilProfile");
    TPileSide* view = form_->inputWindows()->Profile();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(800, 720);
    Shot(QStringLiteral("profile_from_scratch"));
}

// In an English example the free height typed in feet is saved in inches in
// both records that carry it.
TEST_F(DialogsOnX11, FreeHeightTypedInFeetIsSavedInInchesInBothRecords) {
    const QString data = CopyExample(QStringLiteral("sand_cantilever.tx5d"));
    form_->openByName(data, false);
    Wait();
    Trigger("DataWallConfiguration");
    auto* config = qobject_cast<TDlgWallConfig*>(form_->inputWindows()->Find(DialogKind::WallConfiguration));
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), config->deFreeHeight);
    EXPECT_EQ(config->deFreeHeight->text(), QStringLiteral("12"));

    // Real key strokes through the X server where xdotool is at hand.
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (!xdotool.isEmpty()) {
        const QString win = QString::number(form_->winId());
        QProcess::execute(xdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), win});
        QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("ctrl+a")});
        QProcess::execute(xdotool, {QStringLiteral("type"), QStringLiteral("25")});
        Wait(200);
        QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("ctrl+s")});
        Wait(300);
    }
    if (xdotool.isEmpty() || config->deFreeHeight->text() != QStringLiteral("25")) {
        // No xdotool, or the keys went elsewhere: the same keys through Qt's test driver.
        std::cout << "[ INFO ] keys sent through Qt's test driver\n";
        TypeIntoFocus(QStringLiteral("25"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        Wait();
    }
    EXPECT_EQ(config->deFreeHeight->text(), QStringLiteral("25"));
    EXPECT_FALSE(TProgramData::Instance()->IsModified());
    const WallRecords records = FindWallRecords(data);
    ASSERT_EQ(records.wall.size(), 6);
    ASSERT_EQ(records.earth1.size(), 8);
    EXPECT_EQ(records.wall[4], QStringLiteral("300"));
    EXPECT_EQ(records.earth1[0], QStringLiteral("300"));
}

// Every dialog as the screen shows it, for review.
TEST_F(DialogsOnX11, ScreenshotsOfEveryDialog) {
    const QString data = CopyExample(QStringLiteral("sand_over_clay_surcharges.tx5d"));
    form_->openByName(data, false);
    Wait();
    TProgramData& p = *TProgramData::Instance();
    p.ApplySprings = p.ApplyConcentratedLoads = p.ApplyTiebacks = p.ApplySurcharges = true;
    const struct {
        DialogKind kind;
        const char* name;
    } dialogs[] = {{DialogKind::Title, "dialog_title"},
                   {DialogKind::WallProperties, "dialog_wall_properties_example"},
                   {DialogKind::WallConfiguration, "dialog_wall_configuration"},
                   {DialogKind::Springs, "dialog_springs"},
                   {DialogKind::ConcentratedLoads, "dialog_concentrated_loads"},
                   {DialogKind::Tieback, "dialog_tieback"},
                   {DialogKind::Surcharge, "dialog_surcharge"}};
    for (const auto& d : dialogs) {
        TInputDialog* dialog = form_->inputWindows()->Open(d.kind);
        Wait();
        ASSERT_NE(dialog->SubWindow(), nullptr);
        // Its own size shows every caption whole.
        EXPECT_GE(dialog->width(), dialog->sizeHint().width()) << d.name;
        ShotOf(dialog->SubWindow(), QString::fromLatin1(d.name));
        dialog->SubWindow()->close();
        Wait();
    }
    // SI units: the same dialog with metres.
    p.SwitchUnits(kUnitsSI);
    TInputDialog* config = form_->inputWindows()->Open(DialogKind::WallConfiguration);
    ShotOf(config->SubWindow(), QStringLiteral("dialog_wall_configuration_si"));
}

// The profile view of every example, on the screen and printed.
TEST_F(DialogsOnX11, ProfileOfEachExample) {
    const QStringList examples = QDir(QStringLiteral(TORVEX_EXAMPLES)).entryList({QStringLiteral("*.tx5d")}, QDir::Files);
    ASSERT_FALSE(examples.isEmpty());
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    for (const QString& name : examples) {
        const QString data = CopyExample(name);
        form_->openByName(data, false);
        Wait();
        Trigger("TbSoilProfile");
        TPileSide* view = form_->inputWindows()->Profile();
        ASSERT_NE(view, nullptr) << name.toStdString();
        view->parentWidget()->resize(820, 700);
        const QString base = QStringLiteral("profile_") + QFileInfo(name).completeBaseName();
        ShotOf(view->parentWidget(), base);
        const QString pdf = ShotDir() + QLatin1Char('/') + base + QStringLiteral("_printed.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        view->Print(printer);
        EXPECT_TRUE(QFileInfo::exists(pdf));
        if (!pdftoppm.isEmpty())
            QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                         QStringLiteral("-singlefile"), pdf, ShotDir() + QLatin1Char('/') + base + QStringLiteral("_printed")});
    }
    if (pdftoppm.isEmpty()) std::cout << "[ INFO ] pdftoppm not installed: printed profiles left as PDF\n";
}

}  // namespace
}  // namespace torvex
