// The main window's commands for construction stages and for the
// short-term/long-term pair.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "main/caption.h"
#include "main/main_form.h"
#include "main/stage_dialog.h"
#include "main/ui_seam.h"
#include "project/program_data.h"
#include "project/project_errors.h"
#include "project/stage_files.h"

namespace torvex {

namespace {

// Every command here works on the one program data object returned by TProgramData::Instance.
TProgramData& Project() { return *TProgramData::Instance(); }

}  // namespace

void TMainForm::createStageCommands(QMenu* stageMenu) {
    for (int k = 1; k <= kMaxStages; ++k) {
        // One checkable command per possible stage, named Stage1 up to kMaxStages; updateStageMenu
        // finds them again by these names.
        QAction* a = addCommand(stageMenu, QStringLiteral("Stage%1").arg(k), QStringLiteral("Stage &%1").arg(k), [this, k] {
            switchToStage(k);
        });
        a->setCheckable(true);
    }
    stageMenu->addSeparator();
    addCommand(stageMenu, QStringLiteral("StageCopyPrevious"), QStringLiteral("Copy &Previous Stage"), [this] { copyPreviousStage(); });
    // The active window stores its pending entry before the menu acts.
    connect(stageMenu, &QMenu::aboutToShow, this, [this] { updateStageMenu(); });
}

// Runs each time the stage menu opens; the result of storing the pending entry is not checked
// here, the menu is refreshed either way.
void TMainForm::updateStageMenu() {
    storePendingEntry();
    for (int k = 1; k <= kMaxStages; ++k) {
        QAction* a = action(QStringLiteral("Stage%1").arg(k));
        // Stages beyond the project's count are disabled and only the current stage is checked;
        // Copy Previous is enabled from stage 2 on.
        a->setEnabled(k <= stageCount());
        a->setChecked(k == currentStage());
    }
    action(QStringLiteral("StageCopyPrevious"))->setEnabled(currentStage() > 1);
}

bool TMainForm::switchToStage(int stage) {
    // A refused entry abandons the switch before any project data changes.
    if (!storePendingEntry()) {
        updateStageDisplay();  // the button of the stage shown stays down
        return false;
    }
    TProgramData& p = Project();
    bool found = true;
    try {
        // False from SwitchToStage means the stage's file was not found; a TMessageError ends the
        // switch with its message and the display redrawn.
        found = SwitchToStage(p, stage);
    } catch (const TMessageError& error) {
        Ui().information(this, error.message());
        updateStageDisplay();
        return false;
    }
    // A missing file still moves to the stage: the user is told the data shown came from the
    // previous stage, the display and caption are redrawn, and false is returned.
    if (!found)
        Ui().information(this, QStringLiteral("The stage file %1 is missing: it has been deleted or moved outside TORVEX.\r"
                                              "Stage %2 now shows the data of the stage shown before; check it before you save, "
                                              "or reopen the project to restore its stages from the project file.")
                                   .arg(QFileInfo(p.StageFileName).fileName())
                                   .arg(stage));
    updateStageDisplay();
    setCaption();
    return found;
}

void TMainForm::copyPreviousStage() {
    TProgramData& p = Project();
    const int k = p.CurrentStage;
    // Stage 1 has no previous stage; the pending entry is stored before the question so the copy
    // starts from stored data.
    if (k < 2) return;
    if (!storePendingEntry()) return;
    const QString question = QStringLiteral("Do you want to copy all information from Stage %1 to Stage %2").arg(k - 1).arg(k);
    // Only Yes goes on; No or closing the box leaves both stages untouched.
    if (Ui().question(this, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) return;
    try {
        CopyPreviousStage(p);
    } catch (const TMessageError& error) {
        Ui().information(this, error.message());
    }
    // The display is redrawn whether the copy worked or failed.
    updateStageDisplay();
}

void TMainForm::showStageDialog(bool modal) {
    // The dialog deletes itself on close, so no pointer is kept; its OK calls applyStageCount, and
    // a false result keeps it open.
    auto* dialog = new TDlgStagedConstruction(stageCount(), [this](int n) { return applyStageCount(n); }, this);
    if (modal) {
        dialog->exec();
    } else {
        dialog->show();
        dialog->raise();
    }
}

// A refused entry returns false without redrawing; an error from SetStageCount is shown and gives
// false, but display, long-term menus and caption are refreshed in both of those outcomes.
bool TMainForm::applyStageCount(int count) {
    if (!storePendingEntry()) return false;
    bool applied = true;
    try {
        SetStageCount(Project(), count);
    } catch (const TMessageError& error) {
        Ui().information(this, error.message());
        applied = false;
    }
    updateStageDisplay();
    updateLongTermMenus();
    setCaption();
    return applied;
}

void TMainForm::toggleLongTerm() {
    TProgramData& p = Project();
    if (p.StageCount > 1) return;  // the two ways of several problems exclude each other
    p.LongTerm = !p.LongTerm;
    p.NextCode = p.LongTerm ? 9 : 0;
    updateLongTermMenus();
}

void TMainForm::splitOpenedProject(const QString& path, bool withMessages) {
    TProgramData& p = Project();
    // Only projects with two or more stages are split; the notice from the split is shown only
    // when withMessages is set.
    if (p.StageCount < 2) return;
    try {
        const int recorded = p.StageFileLayout;
        const int count = p.StageCount;
        const QString notice = SplitProjectFile(p, path);
        if (!notice.isEmpty() && withMessages) Ui().information(this, notice);
        const int byExtension = StageLayoutForExtension(path);
        // Files not ending in .tx5d count as older; stage files are rewritten for them, or when
        // the split changed the stage count, while more than one stage remains, using the
        // extension's layout when it is nonzero, else the layout recorded before the split.
        const bool older = !path.endsWith(QLatin1String(".tx5d"), Qt::CaseInsensitive);
        if (p.StageCount > 1 && (older || count != p.StageCount)) {
            RewriteStageFiles(p, byExtension != 0 ? byExtension : recorded);
        }
    } catch (const TMessageError& error) {
        // The project file stays as it is; what could be read is shown.
        if (withMessages) Ui().information(this, error.message());
    }
}

bool TMainForm::saveStaged(const QString& target) {
    TProgramData& p = Project();
    const QString source = p.FileName;
    try {
        // The current stage is stored first so the assembled file holds its latest data; source is
        // the file name before this save.
        StoreStage(p);
        AssembleProjectFile(p, target, source);
    } catch (const TMessageError& error) {
        // The project file is not complete: the project stays modified.
        p.SetModified();
        Ui().information(this, error.message());
        return false;
    }
    // After success the file name, save path and current stage file all follow the new target, and
    // the project is marked unmodified.
    p.FileName = QFileInfo(target).absoluteFilePath();
    p.SavePath = p.FileName;
    p.StageFileName = StageFilePath(p.FileName, p.CurrentStage);
    p.ClearModified();
    setCaption();
    return true;
}

}  // namespace torvex
