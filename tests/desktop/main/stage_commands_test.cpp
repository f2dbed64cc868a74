// Construction stages and the short-/long-term pair as the main window
// offers them: the dialog, the Stage Construction menu, the five stage
// buttons, the status text, saving and opening, and the two options'
// exclusion — every message answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "grid/data_edit.h"
#include "main/main_form.h"
#include "main/stage_dialog.h"
#include "main/ui_seam.h"
#include "project/program_data.h"
#include "project/stage_files.h"

namespace torvex {
namespace {

// Each test gets a fresh main form whose message boxes and file dialogs are replaced by hooks:
// information and warning texts are collected together, questions are recorded and answered with
// answer_, the save dialog returns saveAnswer_, and runAnyway always says yes.
class StageCommands : public testing::Test {
protected:
    void SetUp() override {
        // Both settings formats are pointed at the temporary folder, so whatever the form reads or
        // writes at start-up stays out of the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        // Kept so TearDown can restore the working directory, whatever opening or saving does to
        // it.
        previousDir_ = QDir::currentPath();
        // Starts from the default seam, so no hook from an earlier test survives into this one.
        ResetUi();
        // Warnings go into the same list as informations, so a test counts every message shown,
        // whatever its kind.
        Ui().information = [this](QWidget*, const QString& t) { informations_ << t; };
        Ui().warning = [this](QWidget*, const QString& t) { informations_ << t; };
        Ui().question = [this](QWidget*, const QString& t, QMessageBox::StandardButtons) {
            questions_ << t;
            return answer_;
        };
        Ui().saveFile = [this](QWidget*, const QString&, const QString&, const QString&) { return saveAnswer_; };
        Ui().runAnyway = [](QWidget*, const QString&, bool*) { return true; };
        // The form is built only after the hooks are in place, so a message raised during start-up
        // is caught too.
        form_ = std::make_unique<TMainForm>();
        form_->startUp(QString());
    }
    void TearDown() override {
        // The form goes first, while the hooks that capture this fixture are still installed.
        form_.reset();
        ResetUi();
        QDir::setCurrent(previousDir_);
    }

    // One project instance is shared by the form and the test, so changes made here are what the
    // form sees.
    TProgramData& p() { return *TProgramData::Instance(); }
    // Returns the first non-empty label in the status bar; an empty string means no stage text is
    // shown.
    QString status() const {
        for (QLabel* l : form_->statusBar()->findChildren<QLabel*>())
            if (!l->text().isEmpty()) return l->text();
        return {};
    }
    // Works on a copy in the temporary folder, so saving and deleting stage files never touches
    // the examples. QFile::copy refuses an existing target, hence the remove, and the copy is made
    // writable for the owner so it can be saved over.
    QString open(const QString& name) {
        const QString target = work_.filePath(name);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TORVEX_EXAMPLES "/") + name, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        form_->openByName(target, false);
        return target;
    }
    // The stage buttons: visible, enabled and down, one letter each.
    QString buttons() const {
        QString s;
        for (int k = 1; k <= 5; ++k) {
            QAction* a = form_->action(QStringLiteral("TbStage%1").arg(k));
            // '-' hidden, 'D' checked (the current stage), 'e' enabled, 'x' shown but disabled;
            // for example "Deexx" means three stages with stage 1 current.
            s += !a->isVisible() ? QLatin1Char('-') : a->isChecked() ? QLatin1Char('D') : a->isEnabled() ? QLatin1Char('e') : QLatin1Char('x');
        }
        return s;
    }
    // The Options actions are only brought up to date when the menu is about to show, so each
    // check after a change comes after this call.
    void refreshOptions() { emit form_->menu(QStringLiteral("&Options"))->aboutToShow(); }

    QTemporaryDir settings_, work_;
    QString previousDir_;
    QStringList informations_, questions_;
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;
    QString saveAnswer_;
    std::unique_ptr<TMainForm> form_;
};

TEST_F(StageCommands, TheDialogSetsStagesAndTheWindowShowsThem) {
    p().FileName = work_.filePath(QStringLiteral("wall.tx5d"));
    EXPECT_EQ(buttons(), QStringLiteral("-----"));
    EXPECT_FALSE(form_->menu(QStringLiteral("&Stage Construction"))->menuAction()->isVisible());

    // Starts from one stage; accepting hands the chosen count to applyStageCount. The form is the
    // parent, so the dialog is never deleted here.
    auto* dialog = new TDlgStagedConstruction(1, [this](int n) { return form_->applyStageCount(n); }, form_.get());
    EXPECT_FALSE(dialog->CheckBox()->isChecked());
    EXPECT_FALSE(dialog->CountEdit()->isEnabled());
    EXPECT_FALSE(dialog->Note()->toPlainText().isEmpty());
    dialog->CheckBox()->setChecked(true);
    // Checking the box starts at 2, the smallest staged count.
    EXPECT_EQ(dialog->Count(), 2);
    EXPECT_TRUE(dialog->UpButton()->isEnabled());
    for (int i = 0; i < 5; ++i) dialog->StepUp();
    EXPECT_EQ(dialog->Count(), 5);  // up stops at 5
    for (int i = 0; i < 5; ++i) dialog->StepDown();
    EXPECT_EQ(dialog->Count(), 2);  // down stops at 2
    // One step up from 2 gives 3, the count that accept applies.
    dialog->StepUp();
    dialog->accept();

    EXPECT_EQ(p().StageCount, 3);
    EXPECT_TRUE(p().IsModified());
    EXPECT_EQ(status(), QStringLiteral("Construction Stage Number: 1"));
    EXPECT_TRUE(form_->menu(QStringLiteral("&Stage Construction"))->menuAction()->isVisible());
    EXPECT_EQ(buttons(), QStringLiteral("Deexx"));
    // Applying the count writes one stage file per stage next to the project: wall.st1 to
    // wall.st3.
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(QFileInfo::exists(work_.filePath(QStringLiteral("wall.st%1").arg(k))));

    // The menu: items up to the count enabled, the current one checked.
    QMenu* menu = form_->menu(QStringLiteral("&Stage Construction"));
    // The menu's items are only updated when it is about to show.
    emit menu->aboutToShow();
    EXPECT_TRUE(form_->action(QStringLiteral("Stage3"))->isEnabled());
    EXPECT_FALSE(form_->action(QStringLiteral("Stage4"))->isEnabled());
    EXPECT_TRUE(form_->action(QStringLiteral("Stage1"))->isChecked());
    // Stage 1 has no previous stage to copy from.
    EXPECT_FALSE(form_->action(QStringLiteral("StageCopyPrevious"))->isEnabled());

    // A stage button switches and keeps the modified mark.
    p().ClearModified();
    // The modified mark was cleared just before, so this shows that switching stages does not set
    // it.
    form_->action(QStringLiteral("TbStage2"))->trigger();
    EXPECT_EQ(p().CurrentStage, 2);
    EXPECT_EQ(status(), QStringLiteral("Construction Stage Number: 2"));
    EXPECT_EQ(buttons(), QStringLiteral("eDexx"));
    EXPECT_FALSE(p().IsModified());
    emit menu->aboutToShow();
    EXPECT_TRUE(form_->action(QStringLiteral("StageCopyPrevious"))->isEnabled());

    // Copy previous stage asks first; No changes nothing.
    p().FreeHeight = 77;
    // FreeHeight was changed first, so an unwanted copy would show as a changed value; the answer
    // No must leave 77.
    answer_ = QMessageBox::No;
    form_->action(QStringLiteral("StageCopyPrevious"))->trigger();
    EXPECT_EQ(questions_.value(0), QStringLiteral("Do you want to copy all information from Stage 1 to Stage 2"));
    EXPECT_DOUBLE_EQ(p().FreeHeight, 77);

    // Cancel leaves the stages; back to one stage hides everything.
    auto* off = new TDlgStagedConstruction(p().StageCount, [this](int n) { return form_->applyStageCount(n); }, form_.get());
    EXPECT_TRUE(off->CheckBox()->isChecked());
    EXPECT_EQ(off->Count(), 3);
    off->CheckBox()->setChecked(false);
    // Unchecking the box drops the count to 1, which turns staging off on accept.
    EXPECT_EQ(off->Count(), 1);
    off->accept();
    EXPECT_EQ(p().StageCount, 1);
    EXPECT_DOUBLE_EQ(p().FreeHeight, 77);  // the data on screen stays
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(buttons(), QStringLiteral("-----"));
    // Going back to one stage deletes the stage files.
    EXPECT_FALSE(QFileInfo::exists(work_.filePath(QStringLiteral("wall.st1"))));
}

TEST_F(StageCommands, StagesAndTheLongTermPairExcludeEachOther) {
    p().FileName = work_.filePath(QStringLiteral("wall.tx5d"));
    refreshOptions();
    EXPECT_TRUE(form_->action(QStringLiteral("OptLongTerm"))->isEnabled());
    EXPECT_TRUE(form_->action(QStringLiteral("OptStaged"))->isEnabled());

    // Turning on the long-term pair sets NextCode to 9, the code a saved file uses to mark the
    // pair, and the test expects the project to stay unmodified.
    form_->action(QStringLiteral("OptLongTerm"))->trigger();
    refreshOptions();
    EXPECT_TRUE(p().LongTerm);
    EXPECT_EQ(p().NextCode, 9);
    EXPECT_FALSE(p().IsModified());
    EXPECT_TRUE(form_->action(QStringLiteral("OptLongTerm"))->isChecked());
    EXPECT_FALSE(form_->action(QStringLiteral("OptStaged"))->isEnabled());
    EXPECT_FALSE(form_->action(QStringLiteral("TbStages"))->isEnabled());
    EXPECT_FALSE(form_->action(QStringLiteral("TbSoilLayers"))->isEnabled());
    // The Data menu offers both soil and pressure tables.
    emit form_->menu(QStringLiteral("Da&ta"))->aboutToShow();
    EXPECT_FALSE(form_->action(QStringLiteral("DataSoil"))->isVisible());
    EXPECT_TRUE(form_->menu(QStringLiteral("SoilSub"))->menuAction()->isVisible());
    EXPECT_TRUE(form_->menu(QStringLiteral("DistSub"))->menuAction()->isVisible());
    form_->action(QStringLiteral("DataSoilLong"))->trigger();
    // Triggering the long-term soil item gives that table a window.
    EXPECT_NE(p().Table(QStringLiteral("LongSoil"))->Window(), nullptr);

    form_->action(QStringLiteral("OptLongTerm"))->trigger();
    refreshOptions();
    EXPECT_FALSE(p().LongTerm);
    // Asserted, since the checks that follow rely on there being stages.
    ASSERT_TRUE(form_->applyStageCount(2));
    refreshOptions();
    EXPECT_TRUE(form_->action(QStringLiteral("OptStaged"))->isChecked());
    EXPECT_FALSE(form_->action(QStringLiteral("OptLongTerm"))->isEnabled());
    // The form refuses the long-term pair while stages exist, even when called directly.
    form_->toggleLongTerm();  // refused while there are stages
    EXPECT_FALSE(p().LongTerm);
}

TEST_F(StageCommands, ASavedStagedProjectReopensAtStageOneWithEveryStage) {
    const QString path = open(QStringLiteral("staged_tieback_wall.tx5d"));
    EXPECT_EQ(p().StageCount, 3);
    EXPECT_EQ(p().CurrentStage, 1);
    EXPECT_EQ(status(), QStringLiteral("Construction Stage Number: 1"));
    EXPECT_EQ(buttons(), QStringLiteral("Deexx"));
    // The example's stage files are found next to it under the names StageFilePath gives.
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(QFileInfo::exists(StageFilePath(path, k)));
    EXPECT_FALSE(p().ApplyTiebacks);
    // Switching loads stage 2 from its own file, which is where the tieback and the height of 168
    // come from.
    ASSERT_TRUE(form_->switchToStage(2));
    EXPECT_TRUE(p().ApplyTiebacks);  // the tieback comes in stage 2
    EXPECT_DOUBLE_EQ(p().FreeHeight, 168);
    p().FreeHeight = 180;
    p().SetModified();
    // The edit to stage 2 must be saved, because the last check reopens the file and reads 180
    // back from that stage.
    ASSERT_TRUE(form_->save());
    EXPECT_FALSE(p().IsModified());

    // Save As under a new name moves the stage files with the project.
    saveAnswer_ = work_.filePath(QStringLiteral("renamed.tx5d"));
    ASSERT_TRUE(form_->saveAs());
    EXPECT_EQ(p().FileName, saveAnswer_);
    // Save As moves the stage files rather than copying them, so the old stage 2 file is gone.
    EXPECT_FALSE(QFileInfo::exists(StageFilePath(path, 2)));
    EXPECT_TRUE(QFileInfo::exists(StageFilePath(saveAnswer_, 2)));

    // A new project returns to a single stage and clears the stage text.
    form_->newProject();
    EXPECT_EQ(p().StageCount, 1);
    EXPECT_EQ(status(), QString());
    form_->openByName(saveAnswer_, false);
    EXPECT_EQ(p().StageCount, 3);
    EXPECT_EQ(status(), QStringLiteral("Construction Stage Number: 1"));
    form_->switchToStage(2);
    EXPECT_DOUBLE_EQ(p().FreeHeight, 180);
}

TEST_F(StageCommands, AFailedSaveTellsWhyAndKeepsTheProjectModified) {
    const QString path = open(QStringLiteral("staged_tieback_wall.tx5d"));
    // The project file is read before anything else, so the failed save can be shown to leave it
    // byte for byte.
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    // Stage 3's file has been deleted behind the program's back.
    QFile::remove(StageFilePath(path, 3));
    p().FreeHeight = 100;
    p().SetModified();
    informations_.clear();
    // A missing stage file makes the save fail with exactly one message that names that file, and
    // the project stays modified.
    EXPECT_FALSE(form_->save());
    ASSERT_EQ(informations_.size(), 1);
    EXPECT_TRUE(informations_[0].contains(QStringLiteral("staged_tieback_wall.st3")));
    EXPECT_TRUE(p().IsModified());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_DOUBLE_EQ(p().FreeHeight, 100);

    // Switching to the missing stage is told, not crashed on.
    informations_.clear();
    // The switch fails with a message, yet the status already shows stage 3.
    EXPECT_FALSE(form_->switchToStage(3));
    ASSERT_EQ(informations_.size(), 1);
    EXPECT_TRUE(informations_[0].contains(QStringLiteral("missing")));
    EXPECT_EQ(status(), QStringLiteral("Construction Stage Number: 3"));
}

TEST_F(StageCommands, TheShortLongTermExampleOpensWithItsOwnLongTermLayers) {
    open(QStringLiteral("short_long_term_clay.tx5d"));
    EXPECT_TRUE(p().LongTerm);
    EXPECT_EQ(p().StageCount, 1);
    // The first cell of each layer row holds the soil type: 3 in the short-term layers, 5 in the
    // long-term ones.
    EXPECT_EQ(p().Table(QStringLiteral("NewSoil"))->Cell(0, 0).Integer(), 3);   // undrained clay
    EXPECT_EQ(p().Table(QStringLiteral("LongSoil"))->Cell(0, 0).Integer(), 5);  // drained c-phi soil
    refreshOptions();
    // The example opens with the long-term pair, so staging cannot be turned on.
    EXPECT_FALSE(form_->action(QStringLiteral("OptStaged"))->isEnabled());
}

}  // namespace
}  // namespace torvex
