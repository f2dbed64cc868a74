// What the engineer is told around a run: the plausibility warnings before
// it (Check Input, and the question before Run) and the built-in report
// viewer after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>

#include "grid/table_form.h"
#include "main/engine_call.h"
#include "main/input_warnings_form.h"
#include "main/input_windows.h"
#include "main/main_form.h"
#include "main/report_text_view.h"
#include "main/report_viewer.h"
#include "main/run_summary_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

namespace torvex {
namespace {

class RunFeedback : public testing::Test {
protected:
    // Settings go to a temporary folder, and warnings are collected together with information
    // messages. Every question answers No. The plausibility question answers and ticks "Don't ask"
    // as each test sets.
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        previousDir_ = QDir::currentPath();
        ResetUi();
        UiSeam& ui = Ui();
        ui.information = [this](QWidget*, const QString& t) { informations_ << t; };
        ui.warning = [this](QWidget*, const QString& t) { informations_ << t; };
        ui.question = [](QWidget*, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
        // Written through the pointer the window passes, so the window must pass a valid one.
        ui.runAnyway = [this](QWidget*, const QString& t, bool* dontAsk) {
            asked_ << t;
            *dontAsk = tickDontAsk_;
            return runAnyway_;
        };
        // The real engine from the build folder is used, so runs produce real reports.
        SetEngineLibraryPath(QStringLiteral(TORVEX_BIN_DIR "/libTorvex2015_DLL.so"));
        form_ = std::make_unique<TMainForm>();
        form_->startUp(QString());
        form_->resize(1200, 800);
    }
    void TearDown() override {
        form_.reset();
        SetEngineLibraryPath(QString());
        ResetUi();
        QDir::setCurrent(previousDir_);
    }

    // Copies the example from the given folder into the work folder, makes it owner-writable so it
    // can be saved, and opens it.
    QString openExample(const QString& name, const QString& folder = QStringLiteral(TORVEX_EXAMPLES)) {
        const QString target = work_.filePath(name);
        EXPECT_TRUE(QFile::copy(folder + QLatin1Char('/') + name, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        form_->openByName(target, false);
        return target;
    }

    // Showing the window and processing events lets it lay out before it is grabbed into the
    // screenshot folder.
    void shoot(const QString& name) {
        form_->show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
        form_->grab().save(QStringLiteral(TORVEX_SHOT_DIR "/") + name);
    }

    QTemporaryDir settings_, work_;
    QString previousDir_;
    QStringList informations_, asked_;
    bool runAnyway_ = true;
    bool tickDontAsk_ = false;
    std::unique_ptr<TMainForm> form_;
};

TEST_F(RunFeedback, CheckInputListsTheWarningsAndOpensWhatTheyName) {
    // The mixed profile gives four warnings: two water tables and two layer bottoms.
    openExample(QStringLiteral("mixed_profile.tx5d"));
    form_->action(QStringLiteral("CompCheckInput"))->trigger();
    TInputWarningsForm* list = form_->warningsForm();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List()->topLevelItemCount(), 4);
    shoot(QStringLiteral("input_warnings.png"));

    // A table warning opens the table at its cell.
    int layerRow = -1;
    // The loop keeps the last NewSoil warning. Its table must open at that warning's row and at
    // table column 1, the layer bottom, with TableColumnOf mapping the grid column back.
    for (int i = 0; i < list->Warnings().size(); ++i)
        if (list->Warnings()[i].table == QLatin1String("NewSoil")) layerRow = i;
    ASSERT_GE(layerRow, 0);
    const TInputWarning layer = list->Warnings()[layerRow];
    list->Open(layerRow);
    TTableForm* table = TProgramData::Instance()->Table(QStringLiteral("NewSoil"))->Window();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Grid()->currentRow(), layer.row);
    EXPECT_EQ(table->TableColumnOf(table->Grid()->currentColumn()), 1);

    // A dialog warning goes to the dialog that holds the field.
    QStringList opened;
    // This hook replaces the main window's own handling and records the dialog and the field.
    form_->openDialogField = [&](const QString& dialog, const QString& field) {
        opened << dialog + QLatin1Char('/') + field;
        return true;
    };
    // Warning 0 is the backfill water table, which belongs to the Wall Configuration dialog.
    list->Open(0);
    EXPECT_EQ(opened, QStringList{QStringLiteral("Wall Configuration/WaterDepthBackfill")});

    // Without another handler, the main window opens the dialog itself.
    form_->openDialogField = nullptr;
    // No such dialog is open beforehand, so finding one afterwards shows that the window opened
    // it.
    ASSERT_EQ(form_->inputWindows()->Find(DialogKind::WallConfiguration), nullptr);
    list->Open(0);
    EXPECT_NE(form_->inputWindows()->Find(DialogKind::WallConfiguration), nullptr);
}

TEST_F(RunFeedback, RunAsksBeforeAnImplausibleProjectAndCanBeToldNotTo) {
    const QString data = openExample(QStringLiteral("mixed_profile.tx5d"));
    // The first run is refused at the question, whose text begins with the count of warnings.
    runAnyway_ = false;
    form_->runAnalysis();
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_TRUE(asked_[0].startsWith(QStringLiteral("4 inputs look implausible:"))) << asked_[0].toStdString();
    EXPECT_FALSE(QFile::exists(ReportPath(data)));  // cancelled: nothing ran
    ASSERT_NE(form_->warningsForm(), nullptr);        // the list is shown instead

    runAnyway_ = true;
    // Running anyway with "Don't ask" ticked runs the analysis, and later runs of this project
    // skip the question. Removing the report first shows that the third run really ran.
    tickDontAsk_ = true;
    form_->runAnalysis();
    EXPECT_EQ(asked_.size(), 2);
    EXPECT_TRUE(QFile::exists(ReportPath(data)));
    QFile::remove(ReportPath(data));
    form_->runAnalysis();
    EXPECT_EQ(asked_.size(), 2);  // not asked again for this project
    EXPECT_TRUE(QFile::exists(ReportPath(data)));

    // A plausible project runs without the question.
    asked_.clear();
    tickDontAsk_ = false;
    // A plausible project is never asked about, whatever was ticked before.
    openExample(QStringLiteral("sand_cantilever.tx5d"));
    form_->runAnalysis();
    EXPECT_TRUE(asked_.isEmpty());
}

TEST_F(RunFeedback, ReportViewerListsSectionsFindsTextAndJumpsToResults) {
    const QString data = openExample(QStringLiteral("sand_cantilever.tx5d"));
    // The report command is not enabled while the report file is missing.
    EXPECT_FALSE(form_->action(QStringLiteral("CompViewReport"))->isEnabled() &&
                 !QFile::exists(ReportPath(data)));
    form_->runAnalysis();
    // After the run the viewer shows the report, with one list entry per parsed section, from the
    // control parameters to the end.
    TReportViewer* viewer = form_->viewOutputReport();
    ASSERT_NE(viewer, nullptr);
    QStringList titles;
    for (const TReportSection& s : viewer->Sections()) titles << s.title;
    EXPECT_EQ(titles.first(), QStringLiteral("PROGRAM CONTROL PARAMETERS"));
    EXPECT_TRUE(titles.contains(QStringLiteral("SOIL INFORMATION")));
    EXPECT_EQ(titles.last(), QStringLiteral("END OF ANALYSIS"));
    EXPECT_EQ(viewer->SectionList()->count(), titles.size());

    // ShowResults puts the cursor on the results line.
    ASSERT_TRUE(viewer->ShowResults());
    const QString line = viewer->ReportEdit()->LineText(viewer->ReportEdit()->CurrentLine());
    EXPECT_TRUE(line.contains(QStringLiteral("RESULTS -- ITERATION"))) << line.toStdString();
    EXPECT_FALSE(viewer->ShowFirstError());  // a clean run has no error line

    // Find moves on, wraps to the top, and says when the text is absent.
    EXPECT_TRUE(viewer->Find(QStringLiteral("END OF ANALYSIS")));
    EXPECT_TRUE(viewer->ReportEdit()->LineText(viewer->ReportEdit()->CurrentLine()).contains(QStringLiteral("END OF ANALYSIS")));
    // Find searches onward from the current line, so after the last section it wraps around to the
    // top.
    EXPECT_TRUE(viewer->Find(QStringLiteral("PROGRAM CONTROL")));  // wrapped
    EXPECT_FALSE(viewer->Find(QStringLiteral("no such text anywhere")));
    // A failed search puts its message in the status label.
    EXPECT_EQ(viewer->FindStatus()->text(), QStringLiteral("\"no such text anywhere\" not found"));
    // After a run, the run notes tab has text.
    EXPECT_FALSE(viewer->NotesEdit()->Text().isEmpty());
    shoot(QStringLiteral("report_viewer.png"));
}

TEST_F(RunFeedback, ReportViewerWithoutAReportSaysWhy) {
    // Without a run there is no .tx5o report, so viewing is refused with one message that names
    // the file.
    openExample(QStringLiteral("sand_cantilever.tx5d"));
    informations_.clear();
    EXPECT_EQ(form_->viewOutputReport(), nullptr);
    ASSERT_EQ(informations_.size(), 1) << informations_.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(informations_[0].contains(QStringLiteral("sand_cantilever.tx5o cannot be read"))) << informations_[0].toStdString();
    EXPECT_EQ(form_->reportViewer(), nullptr);  // no empty viewer left behind
}

// After each run the summary says how every problem ended, with the
// maxima or the engine's own error lines.
struct SummaryCase {
    // The example file and the folder it is copied from.
    const char* file;
    const char* folder;
    // Text expected in the verdict and in the ending column of the Single analysis row.
    const char* verdictPart;
    const char* endingPart;
    // Whether the run left results, which enables Results and Graph and fills the two maxima
    // columns.
    bool hasResults;
    const char* errorPart;  // "" when the report has no error line
};

class RunSummary : public RunFeedback, public testing::WithParamInterface<SummaryCase> {};

TEST_P(RunSummary, SaysHowTheRunEnded) {
    const SummaryCase& c = GetParam();
    // Each file is a single analysis, so the table has one row.
    openExample(QString::fromLatin1(c.file), QString::fromLatin1(c.folder));
    form_->runAnalysis();
    TRunSummaryForm* summary = form_->runSummary();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->Verdict()->text().contains(QString::fromLatin1(c.verdictPart))) << summary->Verdict()->text().toStdString();
    ASSERT_EQ(summary->Table()->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = summary->Table()->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("Single analysis"));
    EXPECT_TRUE(row->text(1).contains(QString::fromLatin1(c.endingPart))) << row->text(1).toStdString();
    EXPECT_EQ(summary->ResultsButton()->isEnabled(), c.hasResults);
    EXPECT_EQ(summary->GraphButton()->isEnabled(), c.hasResults);
    if (c.hasResults) {
        // Columns 2 and 3 give values in in and in lb-in, each followed by where it occurs.
        EXPECT_TRUE(row->text(2).contains(QStringLiteral(" in at "))) << row->text(2).toStdString();
        EXPECT_TRUE(row->text(3).contains(QStringLiteral(" lb-in at "))) << row->text(3).toStdString();
    }
    const bool error = *c.errorPart != '\0';
    EXPECT_EQ(summary->FirstErrorButton()->isEnabled(), error);
    if (error) {
        EXPECT_TRUE(summary->Errors()->toPlainText().contains(QString::fromLatin1(c.errorPart)))
            << summary->Errors()->toPlainText().toStdString();
        // The First error button opens the report viewer at the line that holds the engine's error
        // text.
        summary->FirstErrorButton()->click();
        ASSERT_NE(form_->reportViewer(), nullptr);
        EXPECT_TRUE(form_->reportViewer()->ReportEdit()->LineText(form_->reportViewer()->ReportEdit()->CurrentLine()).contains(QString::fromLatin1(c.errorPart)));
    } else if (c.hasResults) {
        // With results and no error line, the Results button jumps to the results line instead.
        summary->ResultsButton()->click();
        ASSERT_NE(form_->reportViewer(), nullptr);
        EXPECT_TRUE(form_->reportViewer()->ReportEdit()->LineText(form_->reportViewer()->ReportEdit()->CurrentLine()).contains(QStringLiteral("RESULTS -- ITERATION")));
    }
    // The screenshot is named from the file stem, for example run_summary_sand_cantilever.png.
    shoot(QStringLiteral("run_summary_") + QString::fromLatin1(c.file).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".png"));
}

// Three endings: the example converges; input_error.tx5d stops on input and leaves no results;
// deflection_limit.tx5d stops early yet still leaves results. Each test is named by its file stem.
INSTANTIATE_TEST_SUITE_P(
    Files, RunSummary,
    testing::Values(SummaryCase{"sand_cantilever.tx5d", TORVEX_EXAMPLES, "every problem converged", "converged (5 iterations)", true, ""},
                    SummaryCase{"input_error.tx5d", TORVEX_TEST_DATA "/cli", "stopped on an input error", "input error", false,
                                "TOO MUCH DATA FOR AVAILABLE STORAGE"},
                    SummaryCase{"deflection_limit.tx5d", TORVEX_TEST_DATA "/cli", "stopped before converging",
                                "allowed deflection exceeded", true, ""}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return QString::fromLatin1(info.param.file).section(QLatin1Char('.'), 0, 0).toStdString(); });

TEST_F(RunFeedback, SummaryCanBeSwitchedOffAndTheSettingIsKept) {
    openExample(QStringLiteral("sand_cantilever.tx5d"));
    EXPECT_TRUE(form_->runSummaryEnabled());
    // Triggering the option turns the summary off, and the next run shows none.
    form_->action(QStringLiteral("OptRunSummary"))->trigger();
    EXPECT_FALSE(form_->runSummaryEnabled());
    form_->runAnalysis();
    EXPECT_EQ(form_->runSummary(), nullptr);
    // A new window reads the setting back.
    form_.reset();
    form_ = std::make_unique<TMainForm>();
    EXPECT_FALSE(form_->runSummaryEnabled());
}

TEST(ReportText, SectionsAndFlaggedLines) {
    // A banner is a title line between two star lines. The text's line indexes are: 0 title, 1 to
    // 3 banner, 4 stray stars, 5 empty, 6 error, 7 results, 8 tolerance, 9 end.
    const QString stars = QStringLiteral("      ") + QString(50, QLatin1Char('*'));
    const QString text = QStringList{
        QStringLiteral(" TITLE"), stars,
        QStringLiteral("      *           PROGRAM CONTROL PARAMETERS           *"), stars,
        QStringLiteral("      a line with * stars * but no banner"),
        QString(),
        QStringLiteral("     ERROR STOP -- STATIONS NOT IN ORDER"),
        QStringLiteral("     RESULTS -- ITERATION  3"),
        QStringLiteral("     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****"),
        QStringLiteral("     END OF ANALYSIS                             ")}.join(QStringLiteral("\r\n"));
    const QList<TReportSection> sections = ReportSections(text);
    const QList<TReportSection> expected = {{QStringLiteral("PROGRAM CONTROL PARAMETERS"), 1},
                                            {QStringLiteral("RESULTS -- ITERATION  3"), 7},
                                            {QStringLiteral("END OF ANALYSIS"), 9}};
    EXPECT_EQ(sections, expected);
    EXPECT_EQ(FlaggedReportLines(text), (QList<int>{6, 8}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.tx5o"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    TReportViewer viewer;
    // A missing notes file does not stop the load; instead the notes tab, index 1, is disabled.
    ASSERT_TRUE(viewer.Load(path, dir.filePath(QStringLiteral("missing.tx5r"))));
    ASSERT_TRUE(viewer.ShowFirstError());
    // ShowFirstError goes to the first flagged line, 6.
    EXPECT_EQ(viewer.ReportEdit()->CurrentLine(), 6);
    EXPECT_EQ(viewer.ReportEdit()->FlaggedLines(), (QList<int>{6, 8}));
    EXPECT_FALSE(viewer.Tabs()->isTabEnabled(1));  // no run notes
}

}  // namespace
}  // namespace torvex
