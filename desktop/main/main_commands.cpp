// The main window's document commands, the run command, and its view of
// the project's switches.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>

#include "drawings/view3d_commands.h"
#include "graphs/plot_loader.h"
#include "graphs/result_graphs.h"
#include "grid/table_form.h"
#include "main/calc_package.h"
#include "main/caption.h"
#include "main/engine_call.h"
#include "main/input_check.h"
#include "main/main_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

namespace torvex {

namespace {

TProgramData& Project() { return *TProgramData::Instance(); }

const char kAskToSave[] = "Do you want to save any changes?";
const char kReadWithErrors[] =
    "%1 was read with errors; saving replaces it with what was read.\rSave under a new name?";

}  // namespace

void TMainForm::createActions() {
    // The project and its tables live as long as the main window.
    if (TProgramData::Instance() == nullptr) new TProgramData(this);
    TTableForm::SetMdiArea(mdi_);
    connect(&Project(), &TProgramData::modifiedChanged, this, [this] { setCaption(); });

    graphs_ = new TResultGraphs(this);
    graphs_->SetMdiArea(mdi_);
    graphs_->SetPlotFileSource([this] { return PlotPath(projectFileName()); });
    loadResults = [this](const QString& plot, bool withMessages) {
        return graphs_->Load(plot, withMessages, PlotFacts(), this);
    };
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) { showPlotMenuOf(w); });
    view3d_ = new TView3dCommands(this, mdi_, graphs_->pltDef);
}

// What the graphs need of the project: units, the long-term code, the wall
// and the soil layers as the layer table shows them.
graphs::TPlotProject TMainForm::PlotFacts() const { return PlotFactsOf(Project()); }

QString TMainForm::projectFileName() const { return Project().FileName; }

void TMainForm::setCaption() { setWindowTitle(WindowCaption(Project().FileName)); }

bool TMainForm::projectFlag(const QString& name) const {
    const TProgramData& p = Project();
    if (name == QLatin1String("GeneratePyOption")) return p.GeneratePyOption;
    if (name == QLatin1String("GenerateEarthPressure")) return p.GenerateEarthPressure;
    if (name == QLatin1String("ApplyExternalPy")) return p.ApplyExternalPy;
    if (name == QLatin1String("ApplyMei")) return p.ApplyMei;
    if (name == QLatin1String("ApplyPyModifiers")) return p.ApplyPyModifiers;
    if (name == QLatin1String("ApplyConcentratedLoads")) return p.ApplyConcentratedLoads;
    if (name == QLatin1String("ApplySprings")) return p.ApplySprings;
    if (name == QLatin1String("ApplyTiebacks")) return p.ApplyTiebacks;
    if (name == QLatin1String("ApplySurcharges")) return p.ApplySurcharges;
    if (name == QLatin1String("ApplyRestraints")) return p.ApplyRestraints;
    return false;
}

void TMainForm::setProjectFlag(const QString& name, bool on) {
    TProgramData& p = Project();
    // Switching an option keeps the table's rows and does not mark the
    // project as modified.
    if (name == QLatin1String("GeneratePyOption")) p.GeneratePyOption = on;
    else if (name == QLatin1String("ApplyExternalPy")) p.ApplyExternalPy = on;
    else if (name == QLatin1String("ApplyMei")) p.ApplyMei = on;
    else if (name == QLatin1String("ApplyPyModifiers")) p.ApplyPyModifiers = on;
    else if (name == QLatin1String("ApplyConcentratedLoads")) p.ApplyConcentratedLoads = on;
    else if (name == QLatin1String("ApplySprings")) p.ApplySprings = on;
    else if (name == QLatin1String("ApplyTiebacks")) p.ApplyTiebacks = on;
    else if (name == QLatin1String("ApplySurcharges")) p.ApplySurcharges = on;
    else if (name == QLatin1String("ApplyRestraints")) p.ApplyRestraints = on;
}

int TMainForm::projectUnits() const { return Project().Units; }
void TMainForm::switchUnits(int units) {
    // A value that would grow beyond the largest number would be kept as
    // infinity and saved as a text that cannot be read back.
    const QString problem = Project().UnitSwitchProblem(units);
    if (!problem.isEmpty()) {
        Ui().information(this, problem);
        if (QAction* a = action(QStringLiteral("Units%1").arg(projectUnits()))) a->setChecked(true);
        return;
    }
    Project().SwitchUnits(units);
}
int TMainForm::earthPressureOption() const { return Project().EarthPressureOption; }

void TMainForm::setEarthPressureOption(int option) {
    Project().EarthPressureOption = option;
    Project().UserEarthPressure = option == 1;
}

bool TMainForm::longTerm() const { return Project().LongTerm; }
int TMainForm::stageCount() const { return Project().StageCount; }
int TMainForm::currentStage() const { return Project().CurrentStage; }

void TMainForm::openTable(const QString& name) {
    if (TGridTable* table = Project().Table(name)) table->Show();
}

bool TMainForm::tableWindowOpen(const QString& name) const {
    TGridTable* table = Project().Table(name);
    return table != nullptr && table->Window() != nullptr;
}

void TMainForm::closeTableWindow(const QString& name) {
    if (TGridTable* table = Project().Table(name)) table->CloseWindow();
}

bool TMainForm::askToSave() {
    if (!Project().IsModified()) return true;
    const QMessageBox::StandardButton answer = Ui().question(
        this, QString::fromLatin1(kAskToSave), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::No) return true;
    // A save that was cancelled or failed stops the command.
    return save();
}

void TMainForm::newProject() {
    if (!storePendingEntry() || !askToSave()) return;
    closeChildWindows();
    Project().New();
    resultsLoaded_ = false;
    graphs_->SetResultsLoaded(false);
    setCaption();
    updateLongTermMenus();
    updateStageDisplay();
    refreshCommands();
}

void TMainForm::openProject() {
    if (!storePendingEntry() || !askToSave()) return;
    int filter = 1;
    const QString path = Ui().openFile(this, QStringLiteral("Open"), kOpenFilters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty()) return;
    openByName(path, true, filter);
}

void TMainForm::openByName(const QString& path, bool fromDialog, int filterIndex) {
    closeChildWindows();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QDir::setCurrent(QFileInfo(absolute).absolutePath());
    const int layout = fromDialog ? TProgramData::LayoutForOpenDialog(filterIndex, absolute)
                                  : TProgramData::LayoutForFileName(absolute);
    const bool read = loadProject(absolute, layout);
    addRecentFile(absolute);
    // After a read error the file has not been read: no word of success.
    if (read)
        Ui().information(this, QStringLiteral("Data file: ") + DisplayName(absolute) + QStringLiteral(", has been read by TORVEX 2015"));
    refreshCommands();
}

// Reads a file into the project and shows a read error; what was read is
// kept and the project counts as opened. False after a read error.
bool TMainForm::loadProject(const QString& absolute, int layout) {
    bool read = true;
    try {
        Project().Open(absolute, layout);
    } catch (const TMessageError& error) {
        Ui().information(this, error.message());
        read = false;
    }
    setCaption();
    resultsLoaded_ = false;
    graphs_->SetResultsLoaded(false);
    const QString plot = PlotPath(absolute);
    if (loadResults && QFileInfo::exists(plot)) resultsLoaded_ = loadResults(plot, false);
    // A staged project's stages go to their stage files beside it.
    splitOpenedProject(absolute, true);
    updateLongTermMenus();
    updateStageDisplay();
    return read;
}

bool TMainForm::save() {
    if (!storePendingEntry()) return false;
    TProgramData& p = Project();
    if (p.FileName == QLatin1String(kNewProjectName) || !p.FileName.endsWith(QLatin1String(".tx5d"), Qt::CaseInsensitive))
        return saveAs();
    if (p.ReadWithErrors) {
        const QMessageBox::StandardButton answer =
            Ui().question(this, QString::fromLatin1(kReadWithErrors).arg(DisplayName(p.FileName)),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) return saveAs();
        if (answer != QMessageBox::No) return false;
    }
    if (p.StageCount > 1) {
        // The project file is assembled from every stage's file.
        if (!saveStaged(p.FileName)) return false;
        p.ReadWithErrors = false;
        return true;
    }
    try {
        p.Save(p.FileName);
    } catch (const TMessageError& error) {
        Ui().information(this, error.message());
        return false;
    }
    p.ReadWithErrors = false;  // the file now holds the project
    return true;
}

bool TMainForm::saveAs() {
    if (!storePendingEntry()) return false;
    TProgramData& p = Project();
    const QString preset = ChangeExtension(p.FileName, QStringLiteral(".tx5d"));
    const QString chosen = Ui().saveFile(this, QStringLiteral("Save ") + DisplayName(p.FileName) + QStringLiteral(" As"), preset,
                                         QStringLiteral("Torvex 2015 (*.tx5d);;All Files (*.*)"));
    if (chosen.isEmpty()) return false;
    // A name typed without extension is saved as a 2015 project file.
    QString path = QFileInfo(chosen).absoluteFilePath();
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".tx5d");
    if (p.StageCount > 1) {
        // Every stage goes into the new file; the project keeps its name
        // until the file under the new one is complete.
        if (!saveStaged(path)) return false;
    } else {
        try {
            p.Save(path);
        } catch (const TMessageError& error) {
            // The project keeps its name until a file under the new one exists.
            Ui().information(this, error.message());
            return false;
        }
    }
    p.FileName = QFileInfo(path).absoluteFilePath();
    p.ReadWithErrors = false;
    setCaption();
    addRecentFile(path);
    updateStageDisplay();
    closeChildWindows();
    refreshCommands();
    return true;
}

void TMainForm::runAnalysis() {
    if (!storePendingEntry()) return;
    TProgramData& p = Project();
    // An unchanged staged file is analysed as it stands, every stage of it,
    // without being written again.
    const bool asOnDisk = p.StageCount > 1 && !p.IsModified() && QFileInfo::exists(p.FileName) &&
                          TProgramData::LayoutForFileName(p.FileName) == kLayout2015;
    // A project that could not be written is not analysed: the engine would
    // read the file as it was before.
    if (!asOnDisk && (!save() || p.FileName == QLatin1String(kNewProjectName))) return;
    const QString warning = InputCheckMessage(p);
    if (!warning.isEmpty()) {
        Ui().warning(this, warning);
        return;
    }
    if (!confirmPlausibleInput()) return;
    const EngineCallResult result = CallEngine(p.FileName);
    switch (result.status) {
        case EngineCallResult::Status::NamesNotWritten:
        case EngineCallResult::Status::AlreadyLoaded:
        case EngineCallResult::Status::LoadFailed:
            Ui().information(this, result.message);
            return;
        case EngineCallResult::Status::Inconsistent:
            Ui().information(this, result.message);
            break;
        case EngineCallResult::Status::Completed: {
            Ui().information(this, result.message);
            const QString plot = PlotPath(p.FileName);
            if (loadResults && QFileInfo::exists(plot)) resultsLoaded_ = loadResults(plot, true);
            break;
        }
    }
    refreshCommands();
    closeChildWindows();
    if (result.status == EngineCallResult::Status::Completed && runSummaryEnabled()) showRunSummary();
}

void TMainForm::startUp(const QString& commandLineFile) {
    if (!settingsRead_) {
        readSettings();
        settingsRead_ = true;
    }
    QString file = commandLineFile;
    if (!file.isEmpty() && !file.contains(QLatin1Char('.'))) file += QStringLiteral(".tx4d");
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        // As a file manager's double click opens it: a read error is shown
        // like that of File > Open, and the file joins the recent files.
        const QString absolute = QFileInfo(file).absoluteFilePath();
        QDir::setCurrent(QFileInfo(absolute).absolutePath());
        loadProject(absolute, TProgramData::LayoutForFileName(absolute));
        addRecentFile(absolute);
    } else {
        Project().New();
        updateLongTermMenus();
        updateStageDisplay();
    }
    setCaption();
    refreshCommands();
}

}  // namespace torvex
