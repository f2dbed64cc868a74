// The main window used as a person would: captions, the save question,
// Save As rules, the input check and running the engine — with every
// message and dialog answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "desktop/main/main_form_fixture.h"
#include "graphs/result_graphs.h"
#include <QMenuBar>

namespace torvex {
namespace {

TEST_F(MainFormTest, NewProjectCaption) {
    // A new project is named NewWall.tx5d, and the caption joins the program name, version and
    // file name.
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("TORVEX 2015.5.5 - NewWall.tx5d"));
}

TEST_F(MainFormTest, AskToSaveAnswers) {
    TProgramData& p = *TProgramData::Instance();
    p.Title = QStringLiteral("Changed");
    p.SetModified();
    // Cancel at the save question stops New and leaves the changed project in place.
    script_.answer = QMessageBox::Cancel;
    form_->newProject();
    EXPECT_EQ(script_.questions, QStringList{QStringLiteral("Do you want to save any changes?")});
    EXPECT_EQ(p.Title, QStringLiteral("Changed"));  // cancelled: nothing replaced

    // Yes, but the Save As dialog is cancelled: the pending New stops too.
    script_.answer = QMessageBox::Yes;
    // An empty Save As answer counts as cancel, so after Yes the New is dropped and the default
    // file name stays.
    script_.saveAnswer.clear();
    form_->newProject();
    EXPECT_EQ(p.Title, QStringLiteral("Changed"));
    EXPECT_EQ(p.FileName, QStringLiteral("NewWall.tx5d"));

    // No discards the changes: the default title comes back and the project is unmodified.
    script_.answer = QMessageBox::No;
    form_->newProject();
    EXPECT_EQ(p.Title, QStringLiteral("New Wall"));
    EXPECT_FALSE(p.IsModified());
}

TEST_F(MainFormTest, SavingAnOlderLayoutGoesThroughSaveAsWithTheCurrentExtension) {
    TProgramData& p = *TProgramData::Instance();
    // A .tx4d name is treated as an older layout, so Save goes through Save As, preset with the
    // same name ending in .tx5d.
    p.FileName = work_.filePath(QStringLiteral("old.tx4d"));
    script_.saveAnswer = work_.filePath(QStringLiteral("renamed"));  // typed without extension
    EXPECT_TRUE(form_->save());
    ASSERT_EQ(script_.savePresets.size(), 1);
    EXPECT_EQ(script_.savePresets[0], work_.filePath(QStringLiteral("old.tx5d")));
    // The extension is added to the typed name. The caption shows that name with its first letter
    // capitalised, and the name heads the recent files.
    EXPECT_EQ(p.FileName, work_.filePath(QStringLiteral("renamed.tx5d")));
    EXPECT_TRUE(QFileInfo::exists(p.FileName));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("TORVEX 2015.5.5 - Renamed.tx5d"));
    EXPECT_EQ(form_->recentFiles().paths().value(0), p.FileName);
}

TEST_F(MainFormTest, RunOfANewProjectWhoseSaveAsIsCancelledWritesNothing) {
    // Run must save a new project first. The cancelled Save As stops it before it makes a run
    // folder, writes a file or shows a message.
    const QStringList before = RunFolders();
    script_.saveAnswer.clear();
    form_->runAnalysis();
    EXPECT_EQ(script_.savePresets.size(), 1);
    EXPECT_TRUE(script_.informations.isEmpty());
    EXPECT_EQ(RunFolders(), before);
    EXPECT_TRUE(QDir(work_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(MainFormTest, AProjectThatCannotBeWrittenIsNotAnalysed) {
    const QString data = copyExample(QStringLiteral("cantilever_user_curves.tx5d"));
    form_->openByName(data, false);
    TProgramData& p = *TProgramData::Instance();
    // The folder does not exist, so the save that comes before the run fails.
    p.FileName = work_.filePath(QStringLiteral("no-such-folder/wall.tx5d"));
    const int before = static_cast<int>(script_.informations.size());
    form_->runAnalysis();
    ASSERT_EQ(script_.informations.size(), before + 1);  // the system's write error, nothing more
    EXPECT_NE(script_.informations.last(), QString::fromLatin1(kMsgCompleted));
    // No report appears under the unwritable name or beside the opened copy.
    EXPECT_FALSE(QFileInfo::exists(ReportPath(p.FileName)));
    EXPECT_FALSE(QFileInfo::exists(ReportPath(data)));
}

TEST_F(MainFormTest, OpeningAndRunningAnExample) {
    const QString data = copyExample(QStringLiteral("cantilever_user_curves.tx5d"));
    const QStringList before = RunFolders();
    // Opening reports the read and makes the project's folder the current one.
    form_->openByName(data, false);
    ASSERT_FALSE(script_.informations.isEmpty());
    EXPECT_EQ(script_.informations.last(),
              QStringLiteral("Data file: Cantilever_user_curves.tx5d, has been read by TORVEX 2015"));
    EXPECT_EQ(QDir::currentPath(), work_.path());
    form_->runAnalysis();
    EXPECT_TRUE(script_.warnings.isEmpty()) << script_.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(script_.informations.last(), QString::fromLatin1(kMsgCompleted));
    const QString report = ReportPath(data);
    ASSERT_TRUE(QFileInfo::exists(report));
    EXPECT_TRUE(QFileInfo::exists(PlotPath(data)));
    EXPECT_TRUE(QFileInfo::exists(RunNotesPath(data)));
    QFile r(report);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const QByteArray text = r.readAll();
    // The report must contain no ERROR and must end normally.
    EXPECT_FALSE(text.contains("ERROR")) << text.toStdString();
    EXPECT_TRUE(text.contains("     END OF ANALYSIS"));
    // No NAMES.dat is left beside the project, and the unchanged count shows that the run's
    // temporary folder was removed.
    EXPECT_FALSE(QFileInfo::exists(work_.filePath(QStringLiteral("NAMES.dat"))));
    EXPECT_EQ(RunFolders(), before);
    // The text editor shows the report.
    form_->action(QStringLiteral("TbViewOutput"))->trigger();
    ASSERT_EQ(script_.started.size(), 1);
    // Each started entry is the program followed by its arguments, so the report path comes last.
    EXPECT_TRUE(script_.started[0].endsWith(report));
}

TEST_F(MainFormTest, ARunLoadsTheGraphsAndAGraphWindowBringsItsPlotMenu) {
    const QString data = copyExample(QStringLiteral("sand_cantilever.tx5d"));
    // The window is shown so that graph windows can open in it.
    form_->show();
    form_->openByName(data, false);
    TResultGraphs* graphs = form_->graphs();
    ASSERT_NE(graphs, nullptr);
    // Before the run, the compare command is not both enabled and backed by loaded results.
    EXPECT_FALSE(graphs->CompDef->isEnabled() && graphs->ResultsLoaded());
    form_->runAnalysis();
    EXPECT_TRUE(form_->resultsLoaded());
    EXPECT_TRUE(graphs->ResultsLoaded());
    EXPECT_GT(graphs->pltDef->Curves.Count(), 0);
    // Refreshing the graphics menu enables CompDef once results are loaded. Triggering it opens an
    // MDI window, and processEvents lets the window appear before the menu bar is read.
    graphs->GraphicsMenuClick();
    ASSERT_TRUE(graphs->CompDef->isEnabled());
    graphs->CompDef->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(form_->mdiArea()->subWindowList().isEmpty());
    QStringList titles;
    for (QAction* a : form_->menuBar()->actions()) titles << a->text();
    // A graph window adds its Plot menu to the main menu bar.
    EXPECT_TRUE(titles.contains(QStringLiteral("&Plot"))) << titles.join(QLatin1Char(',')).toStdString();
    // Opening the project again loads its existing results without a message.
    const int messages = static_cast<int>(script_.informations.size());
    // Closing the child windows and reopening the project reads the results the run left beside
    // it.
    form_->closeChildWindows();
    form_->openByName(data, false);
    EXPECT_TRUE(graphs->ResultsLoaded());
    EXPECT_EQ(script_.informations.size(), messages + 1);  // only "Data file: … has been read"
}

TEST_F(MainFormTest, EngineThatCannotBeLoadedOrRefusesTheVersion) {
    const QString data = copyExample(QStringLiteral("cantilever_user_curves.tx5d"));
    form_->openByName(data, false);
    // A library that cannot be found stops the run with the initialise message.
    SetEngineLibraryPath(work_.filePath(QStringLiteral("missing.so")));
    form_->runAnalysis();
    EXPECT_EQ(script_.informations.last(), QStringLiteral("Attempt to initialize DLL failed"));
    // The fake engine loads but refuses the version, so computations are refused and no report is
    // written.
    SetEngineLibraryPath(QStringLiteral(TORVEX_TEST_LIBS "/libtorvex_fake_engine_1.so"));
    form_->runAnalysis();
    EXPECT_TRUE(script_.informations.last().startsWith(QStringLiteral("Computations can not be performed.")));
    EXPECT_FALSE(QFileInfo::exists(ReportPath(data)));
}

TEST_F(MainFormTest, EditorThatCannotStartIsReported) {
    const QString data = copyExample(QStringLiteral("cantilever_user_curves.tx5d"));
    form_->openByName(data, false);
    // The start hook now fails, so launching the editor reports the error.
    script_.startSucceeds = false;
    form_->action(QStringLiteral("CompEditInput"))->trigger();
    EXPECT_EQ(script_.informations.last(), QStringLiteral("An error occurred in running the Word Processor"));
}

TEST_F(MainFormTest, RecentFilesAreWrittenToTheSettingsAtOnce) {
    // Each addition is written at once, with the newest as File1, in a group named by the program
    // version.
    form_->addRecentFile(QStringLiteral("/a/one.tx5d"));
    form_->addRecentFile(QStringLiteral("/a/two.tx5d"));
    QSettings settings(QStringLiteral("Kavrel"), QStringLiteral("TORVEX"));
    settings.beginGroup(QStringLiteral("2015.5.5"));
    EXPECT_EQ(settings.value(QStringLiteral("File1")).toString(), QStringLiteral("/a/two.tx5d"));
    EXPECT_EQ(settings.value(QStringLiteral("File2")).toString(), QStringLiteral("/a/one.tx5d"));
}

// Every command is built: none still carries the "not available" tooltip.
TEST_F(MainFormTest, NoCommandIsLeftUnavailable) {
    // Collects every QAction beneath the window, from menus and toolbars alike.
    const QList<QAction*> actions = form_->findChildren<QAction*>();
    ASSERT_FALSE(actions.isEmpty());
    for (const QAction* a : actions)
        EXPECT_FALSE(a->toolTip().startsWith(QString::fromLatin1(kNotYetAvailable))) << a->objectName().toStdString();
}

// Input check: the first failure's warning, exactly as composed.
TEST_F(MainFormTest, InputCheckStopsTheRunWithItsWarning) {
    // Each case sets the increment count, the start and end nodes of the first stiffness row, and
    // the backfill slope. When soilType is not 0, it also sets one layer's type and friction
    // angle. An empty expected means the check passes.
    struct Case {
        const char* name;
        int increments, start, end;
        double slope;
        int soilType;  // 0: no layer change
        double phi;
        int layer;
        QString expected;
    };
    // With 80 increments the nodes run from 0 to 80, hence the 80 in the message. Carriage returns
    // separate its lines.
    const QString nodesTail = QStringLiteral(" of Wall Stiffness definition\ris greater than number of nodes defined, 80.\rPlease check on Wall Properties Windows and Wall Stiffness Table");
    // End node 81 is past node 80. With start 90 and end 95, only the start is reported. A 30
    // degree slope over sand with 28 fails, while 30 passes. Silt has its own wording, without
    // "deg.". Clay is never compared, even at 40 degrees.
    const Case cases[] = {
        {"end node 80 passes", 80, 0, 80, 0, 0, 0, 1, QString()},
        {"end node 81", 80, 0, 81, 0, 0, 0, 1, QStringLiteral("End Node, 81 in row 1") + nodesTail},
        {"both too large: start reported", 80, 90, 95, 0, 0, 0, 1, QStringLiteral("Initial Node, 90 in row 1") + nodesTail},
        {"slope 0 with phi 0", 80, 0, 80, 0, 4, 0, 1, QString()},
        {"sand steeper than phi", 80, 0, 80, 30, 4, 28, 2,
         QStringLiteral("Slope of the Backfill: 30 deg.\ris greater than friction angle, 28 deg.,\rin layer 2\rPlease check on Wall Configuration and Soil Layers Windows")},
        {"silt steeper than phi", 80, 0, 80, 30, 5, 28.5, 2,
         QStringLiteral("Slope of the Backfill: 30\ris greater than friction angle, 28.5,\rin layer 2\rPlease check Soil Layers")},
        {"equal passes", 80, 0, 80, 30, 4, 30, 2, QString()},
        {"clay never fails", 80, 0, 80, 40, 1, 0, 2, QString()},
    };
    for (const Case& c : cases) {
        // Answering No lets newProject discard the previous case's changes without stopping.
        script_.answer = QMessageBox::No;
        form_->newProject();
        TProgramData& p = *TProgramData::Instance();
        p.FileName = work_.filePath(QStringLiteral("check.tx5d"));
        p.Increments = c.increments;
        p.IncrementLength = 6;
        p.BackfillSlope = c.slope;
        TGridTable* sections = p.Table(QStringLiteral("PileSect"));
        sections->Cell(0, 0).SetInteger(c.start);
        sections->Cell(1, 0).SetInteger(c.end);
        if (c.soilType != 0) {
            TGridTable* soil = p.Table(QStringLiteral("NewSoil"));
            soil->SetRowCount(2);
            // Layer 1 is made clay so that only the layer under test can trip the slope check. In
            // a layer 1 case, the next line overwrites it.
            soil->Cell(0, 0).SetInteger(1);
            soil->Cell(0, c.layer - 1).SetInteger(c.soilType);
            TGridTable* parameters = soil->Cell(2, c.layer - 1).SubTable();
            ASSERT_NE(parameters, nullptr) << c.name;
            // Column 1 of the first parameter point holds the friction angle compared with the
            // slope.
            parameters->Cell(1, 0).SetReal(c.phi);
        }
        script_.warnings.clear();
        SetEngineLibraryPath(work_.filePath(QStringLiteral("no-engine.so")));  // a passing check reaches the loader
        form_->runAnalysis();
        // A pass shows no warning and goes on to the missing engine's message, since the fixture's
        // plausibility hook always runs anyway. A failure shows exactly one composed warning.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(script_.warnings.isEmpty()) << c.name << ": " << script_.warnings.value(0).toStdString();
            EXPECT_EQ(script_.informations.last(), QStringLiteral("Attempt to initialize DLL failed")) << c.name;
        } else {
            ASSERT_EQ(script_.warnings.size(), 1) << c.name;
            EXPECT_EQ(script_.warnings[0], c.expected) << c.name;
        }
    }
}

// The runner and the Run command produce the same files but for the
// date and time line.
TEST_F(MainFormTest, RunnerAndRunCommandWriteTheSameFiles) {
    const QString data = copyExample(QStringLiteral("sand_cantilever.tx5d"));
    form_->openByName(data, false);
    // The Run command saves first: let the runner see the file as saved.
    form_->runAnalysis();
    // Reads a file and removes the text of its Date line, keeping the newline, so only the
    // timestamp is left out of the comparison.
    const auto read = [](const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QByteArray text = f.readAll();
        const qsizetype at = text.indexOf("Date:  ");
        if (at >= 0) text.remove(at, text.indexOf('\n', at) - at);
        return text;
    };
    // The Run command's files are read before the runner overwrites them in place.
    const QByteArray report = read(ReportPath(data)), plot = read(PlotPath(data)), notes = read(RunNotesPath(data));
    QProcess runner;
    // The separate runner is given the same saved project and has a minute to finish.
    runner.start(QStringLiteral(TORVEX_BIN_DIR "/torvex-run"), {data});
    ASSERT_TRUE(runner.waitForFinished(60000));
    ASSERT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
    EXPECT_EQ(read(ReportPath(data)), report);
    EXPECT_EQ(read(PlotPath(data)), plot);
    EXPECT_EQ(read(RunNotesPath(data)), notes);
}

TEST_F(MainFormTest, ScreenshotWithATableWindow) {
    const QString data = copyExample(QStringLiteral("sand_cantilever.tx5d"));
    form_->openByName(data, false);
    form_->resize(1200, 800);
    form_->show();
    // TbSoilLayers opens the soil table as an MDI window, and processEvents lets it appear before
    // the grab.
    form_->action(QStringLiteral("TbSoilLayers"))->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(form_->mdiArea()->subWindowList().isEmpty());
    QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
    const QImage shot = form_->grab().toImage();
    // A width over 600 shows that the grab covers the resized 1200 px window.
    EXPECT_TRUE(shot.save(QStringLiteral(TORVEX_SHOT_DIR "/main_window_soil_layers.png")));
    EXPECT_GT(shot.width(), 600);
}

}  // namespace
}  // namespace torvex
