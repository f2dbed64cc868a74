// The staged example on a real X server: open it from the command line,
// run it, and open every result graph: each per-problem graph carries one
// curve per construction stage, named after its stage in the legend.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>

#include "graphs/graph_plot.h"
#include "graphs/result_graphs.h"
#include "main/engine_call.h"
#include "main/main_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

bool HaveDisplay();

namespace torvex {
namespace {

TEST(StagedRunOnX11, RunsTheStagedExampleAndShowsOneCurvePerStageInEveryGraph) {
    if (!HaveDisplay() || qApp == nullptr) GTEST_SKIP() << "no X display: run under xvfb-run";
    QTemporaryDir settings, work;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    const QString data = work.filePath(QStringLiteral("staged_tieback_wall.tx5d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORVEX_EXAMPLES "/staged_tieback_wall.tx5d"), data));
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
    // messages collects every information text; plausibility collects every runAnyway prompt, and
    // this example must raise none.
    QStringList messages, plausibility;
    ResetUi();
    Ui().information = [&](QWidget*, const QString& t) { messages << t; };
    // The prompt is recorded and answered yes, so an unexpected prompt still lets the run finish
    // and is reported by the check after it.
    Ui().runAnyway = [&](QWidget*, const QString& t, bool*) {
        plausibility << t;
        return true;
    };
    SetEngineLibraryPath(QStringLiteral(TORVEX_BIN_DIR "/libTorvex2015_DLL.so"));
    {
        TMainForm form;
        // Turned off before start-up; the completion message is then expected to be the last
        // information text after the run.
        form.setRunSummaryEnabled(false);
        form.startUp(data);
        form.resize(1200, 860);
        form.show();
        QApplication::processEvents();
        // The staged example defines three construction stages, the count each graph's curves are
        // checked against below.
        EXPECT_EQ(TProgramData::Instance()->StageCount, 3);
        QString status;
        // The last non-empty label among the status bar's children wins, so the stage label must
        // be the last one with text.
        for (QLabel* l : form.statusBar()->findChildren<QLabel*>())
            if (!l->text().isEmpty()) status = l->text();
        EXPECT_EQ(status, QStringLiteral("Construction Stage Number: 1"));

        // The staged-construction dialog from its toolbar button.
        form.action(QStringLiteral("TbStages"))->trigger();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        // Found by its object name among the form's children, not through a dialog pointer.
        QWidget* dialog = form.findChild<QWidget*>(QStringLiteral("DlgStagedConstruction"));
        ASSERT_NE(dialog, nullptr);
        QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
        EXPECT_TRUE(dialog->grab().save(QStringLiteral(TORVEX_SHOT_DIR "/x11_staged_dialog.png")));
        dialog->close();

        form.action(QStringLiteral("CompRun"))->trigger();
        EXPECT_TRUE(plausibility.isEmpty()) << plausibility.join(QLatin1Char('\n')).toStdString();
        // value(size - 1) yields an empty string when no message arrived, so an empty list fails
        // this assertion instead of reading out of range.
        ASSERT_EQ(messages.value(messages.size() - 1), QString::fromLatin1(kMsgCompleted)) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(form.resultsLoaded());

        // Graphs with one curve per problem, and the graph windows to open.
        TResultGraphs* g = form.graphs();
        // Each entry pairs a Graphics-menu action with the plot it fills and the name used for its
        // screenshot.
        const struct {
            QAction* item;
            TGraphPlot* plot;
            const char* shot;
        } graphs[] = {{g->CompDef, g->pltDef, "deflection"},  {g->CompMom, g->pltMom, "moment"},
                      {g->CompShear, g->pltShear, "shear"},   {g->CompSoil, g->pltSoil, "soil_reaction"},
                      {g->CompLD, g->pltLD, "pressure"},       {g->DefMomShear, g->pltDMS, "def_mom_shear"},
                      {g->Comppy, g->pltPY, "py_curves"},      {g->CompCombine, g->PltCombine, "pressure_parts"}};
        QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
        for (const auto& graph : graphs) {
            // Earlier graph windows are closed so each grab shows only the graph just opened.
            form.closeChildWindows();
            // GraphicsMenuClick is called as opening the menu would, before the item's enabled
            // state is checked.
            g->GraphicsMenuClick();
            ASSERT_TRUE(graph.item->isEnabled()) << graph.shot;
            graph.item->trigger();
            for (int i = 0; i < 10; ++i) QApplication::processEvents();
            const QPixmap shot = form.screen()->grabWindow(form.winId());
            EXPECT_TRUE(shot.save(QStringLiteral(TORVEX_SHOT_DIR "/x11_staged_%1.png").arg(QString::fromLatin1(graph.shot))));
            EXPECT_FALSE(form.mdiArea()->subWindowList().isEmpty()) << graph.shot;
            // The p-y curves belong to the last stage, the pressure parts
            // to the first: they are not one curve per stage.
            if (graph.plot == g->pltPY || graph.plot == g->PltCombine) continue;
            // One curve per stage; DisplayName(k) is expected to be "Stage: k+1", e.g. k = 0 gives
            // "Stage: 1".
            ASSERT_EQ(graph.plot->Curves.Count(), 3) << graph.shot;
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(graph.plot->DisplayName(k), QStringLiteral("Stage: %1").arg(k + 1)) << graph.shot;
        }
    }
    // Engine path and UI hooks are reset after the form has been destroyed at the end of the inner
    // block.
    SetEngineLibraryPath(QString());
    ResetUi();
}

}  // namespace
}  // namespace torvex
