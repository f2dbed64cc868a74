// The run summary and the report viewer on a real X server: an example that
// converges and a file the engine stops on, each run from the menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>

#include "main/engine_call.h"
#include "main/main_form.h"
#include "main/report_text_view.h"
#include "main/report_viewer.h"
#include "main/run_summary_form.h"
#include "main/ui_seam.h"

// Declared here and called first in the test, so the whole test is skipped rather than failed when
// no X server can be reached.
bool HaveDisplay();

namespace torvex {
namespace {

// Ten rounds of event processing let a freshly shown window, a triggered action or a new report
// position lay out and paint before the test reads a label or grabs the screen.
void Settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

TEST(RunFeedbackOnX11, SummaryAndReportAfterAConvergedAndAFailedRun) {
    if (!HaveDisplay() || qApp == nullptr) GTEST_SKIP() << "no X display: run under xvfb-run";
    QTemporaryDir settings, work;
    // Both settings formats are pointed at a temporary directory, so neither run reads or changes
    // the user's stored settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ResetUi();
    QStringList messages;
    Ui().information = [&](QWidget*, const QString& t) { messages << t; };
    // Every runAnyway prompt is answered yes, so neither case stops at a dialog before the run.
    Ui().runAnyway = [](QWidget*, const QString&, bool*) { return true; };
    SetEngineLibraryPath(QStringLiteral(TORVEX_BIN_DIR "/libTorvex2015_DLL.so"));
    QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
    struct Case {
        QString source, shot, verdict;
    };
    const Case cases[] = {
        {QStringLiteral(TORVEX_EXAMPLES "/sand_cantilever.tx5d"), QStringLiteral("x11_run_summary_converged"),
         QStringLiteral("every problem converged")},
        {QStringLiteral(TORVEX_TEST_DATA "/cli/input_error.tx5d"), QStringLiteral("x11_run_summary_input_error"),
         QStringLiteral("stopped on an input error")},
    };
    for (const Case& c : cases) {
        const QString data = work.filePath(QFileInfo(c.source).fileName());
        // The source is copied into the work directory and run from there; each case has its own
        // file name, so the copy never collides with the previous one.
        ASSERT_TRUE(QFile::copy(c.source, data));
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
        // A new main window for each case, destroyed at the end of the loop pass, so the second
        // run starts without the first run's summary or report.
        TMainForm form;
        form.startUp(data);
        form.resize(1200, 800);
        form.show();
        Settle();
        form.action(QStringLiteral("CompRun"))->trigger();
        Settle();
        TRunSummaryForm* summary = form.runSummary();
        ASSERT_NE(summary, nullptr) << c.source.toStdString();
        // A substring check: "every problem converged" may sit anywhere in the verdict label.
        EXPECT_TRUE(summary->Verdict()->text().contains(c.verdict)) << summary->Verdict()->text().toStdString();
        EXPECT_TRUE(form.screen()->grabWindow(form.winId()).save(QStringLiteral(TORVEX_SHOT_DIR "/") + c.shot + QStringLiteral(".png")));

        TReportViewer* viewer = form.viewOutputReport();
        ASSERT_NE(viewer, nullptr);
        // If ShowFirstError returns false, ShowResults is used instead; either way the current
        // line must then hold text.
        if (!viewer->ShowFirstError()) viewer->ShowResults();
        Settle();
        EXPECT_FALSE(viewer->ReportEdit()->LineText(viewer->ReportEdit()->CurrentLine()).trimmed().isEmpty());
        EXPECT_TRUE(form.screen()->grabWindow(form.winId()).save(QStringLiteral(TORVEX_SHOT_DIR "/") + c.shot +
                                                                 QStringLiteral("_report.png")));
    }
    // The engine path and the UI hooks go back to their defaults so later tests in the same
    // program do not inherit them.
    SetEngineLibraryPath(QString());
    ResetUi();
}

}  // namespace
}  // namespace torvex
