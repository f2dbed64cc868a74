// The input dialogs used as an engineer would: values shown in the units of
// the dialog and stored in the project's, refused entries, the switches of
// the table dialogs, the modified mark, and the Data menu's enabling rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "../grid/widget_test_support.h"
#include "main/concentrated_loads_dialog.h"
#include "main/input_windows.h"
#include "main/main_form.h"
#include "main/springs_dialog.h"
#include "main/title_dialog.h"
#include "main/ui_seam.h"
#include "main/wall_configuration_dialog.h"
#include "main/wall_properties_dialog.h"
#include "project/program_data.h"

namespace torvex {
namespace {

using test::MessageRecorder;
using test::Settle;

class InputDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        ResetUi();
        Ui().information = [this](QWidget*, const QString& t) { informations_ << t; };
        Ui().question = [](QWidget*, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
        form_ = std::make_unique<TMainForm>();
        form_->startUp(QString());
        form_->resize(1200, 900);
        form_->show();
        test::Activate(form_.get());
    }
    void TearDown() override {
        form_.reset();
        ResetUi();
    }

    TProgramData& Project() { return *TProgramData::Instance(); }
    template <class T>
    T* Open(DialogKind kind) {
        auto* dialog = qobject_cast<T*>(form_->inputWindows()->Open(kind));
        Settle();
        return dialog;
    }
    // Types text into an edit as a user would: focus, select all, keys.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The next widget Tab moves to.
    static QWidget* NextTabStop(QWidget* w) {
        for (QWidget* n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain())
            if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled()) return n;
        return nullptr;
    }

    QTemporaryDir settings_;
    QStringList informations_;
    std::unique_ptr<TMainForm> form_;
};

// English projects show feet for inches and lb/ft^2 for lb/in^2; both
// dialogs that carry the free height agree.
TEST_F(InputDialogsTest, EnglishFieldsAreShownInFeetAndPerSquareFootAndStoredBack) {
    Project().FreeHeight = 240;
    Project().UniformSurcharge = 1;
    Project().WaterDepthBackfill = 120;
    auto* props = Open<TDlgWallProperties>(DialogKind::WallProperties);
    auto* config = Open<TDlgWallConfig>(DialogKind::WallConfiguration);
    ASSERT_TRUE(props && config);
    config->ShowProject();
    props->ShowProject();
    EXPECT_EQ(props->deFreeHeight->text(), QStringLiteral("20"));
    EXPECT_EQ(config->deFreeHeight->text(), QStringLiteral("20"));
    EXPECT_EQ(config->deUniformLoad->text(), QStringLiteral("144"));
    EXPECT_EQ(config->deWaterBackfill->text(), QStringLiteral("10"));
    EXPECT_EQ(props->deFreeHeight->LabelText(), QStringLiteral("Free Height of Wall (ft)"));
    EXPECT_EQ(config->deUniformLoad->LabelText(), QStringLiteral("Uniform Distributed Load at the top of backfill side  (lbs/ft^2)"));

    const struct {
        TInputDialog* dialog;
        TDialogEdit* edit;
        const char* typed;
        double TProjectValues::*field;
        double stored;
    } cases[] = {{props, props->deFreeHeight, "25", &TProjectValues::FreeHeight, 300},
                 {config, config->deFreeHeight, "25", &TProjectValues::FreeHeight, 300},
                 {config, config->deUniformLoad, "288", &TProjectValues::UniformSurcharge, 2},
                 {config, config->deWaterExcavation, "2*6", &TProjectValues::WaterDepthExcavation, 144},
                 {config, config->deWidthActive, "36", &TProjectValues::WidthActive, 36}};
    for (const auto& c : cases) {
        c.dialog->ShowProject();
        Type(c.edit, QString::fromLatin1(c.typed));
        ASSERT_TRUE(c.dialog->Leave()) << c.typed;
        EXPECT_EQ(Project().Values().*c.field, c.stored) << c.typed;
    }
    // A field not touched keeps the project's value to the last bit.
    Project().Tolerance = 1.0 / 3.0;
    props->ShowProject();
    ASSERT_TRUE(props->Leave());
    EXPECT_EQ(Project().Tolerance, 1.0 / 3.0);
}

TEST_F(InputDialogsTest, SIValuesAreShownAsStoredAndFollowAUnitsSwitch) {
    Project().FreeHeight = 240;
    auto* config = Open<TDlgWallConfig>(DialogKind::WallConfiguration);
    EXPECT_EQ(config->deFreeHeight->text(), QStringLiteral("20"));
    Project().SwitchUnits(kUnitsSI);
    Settle();
    EXPECT_EQ(config->deFreeHeight->text(), QStringLiteral("6.096"));
    EXPECT_EQ(config->deFreeHeight->LabelText(), QStringLiteral("&Free Height of Wall, H (m)"));
    Type(config->deFreeHeight, QStringLiteral("7.5"));
    ASSERT_TRUE(config->Leave());
    EXPECT_DOUBLE_EQ(Project().FreeHeight, 7.5);
}

// The range checks: a refused slope is held at the limit, which then passes;
// an entry that cannot be evaluated keeps the dialog open and stores nothing.
TEST_F(InputDialogsTest, EntriesOutOfRangeOrUnreadableAreRefused) {
    MessageRecorder messages;
    auto* config = Open<TDlgWallConfig>(DialogKind::WallConfiguration);
    for (const char* typed : {"-45", "45"}) {
        Type(config->deSlope, QString::fromLatin1(typed));
        ASSERT_TRUE(config->Leave());
        EXPECT_EQ(Project().BackfillSlope, QString::fromLatin1(typed).toDouble());
    }
    EXPECT_EQ(messages.Count(), 0);
    Project().BackfillSlope = 10;
    config->ShowProject();
    Type(config->deSlope, QStringLiteral("46"));
    EXPECT_FALSE(config->Leave());
    EXPECT_EQ(messages.Last(), QStringLiteral("Entry must be less than or equal to 45"));
    EXPECT_EQ(config->deSlope->text(), QStringLiteral("45"));
    EXPECT_EQ(Project().BackfillSlope, 10);  // nothing stored while refused
    EXPECT_TRUE(config->Leave());
    EXPECT_EQ(Project().BackfillSlope, 45);

    auto* props = Open<TDlgWallProperties>(DialogKind::WallProperties);
    Project().Increments = 40;
    props->ShowProject();
    messages.Clear();
    Type(props->deIncrements, QStringLiteral("abc"));
    EXPECT_FALSE(props->SubWindow()->close());  // close refused
    EXPECT_EQ(messages.Last(), QStringLiteral("Entry must be a valid integer."));
    EXPECT_EQ(props->deIncrements->text(), QStringLiteral("abc"));  // what was typed stays
    EXPECT_EQ(Project().Increments, 40);
    Type(props->deIncrements, QStringLiteral("301"));
    EXPECT_FALSE(props->Leave());
    EXPECT_EQ(messages.Last(), QStringLiteral("Entry must be less than or equal to 300"));
    Type(props->deIncrements, QStringLiteral("48"));
    QPointer<TDlgWallProperties> alive(props);
    EXPECT_TRUE(props->SubWindow()->close());
    Settle();
    EXPECT_EQ(Project().Increments, 48);
    EXPECT_TRUE(alive.isNull());  // closing destroys it; the next command creates it anew
}

// Looking at a value never changes it: a file's value outside a field's range
// is shown as it is and kept unless the user types over it, and a title
// longer than the field is not cut.
TEST_F(InputDialogsTest, ShowingAValueOutsideTheFieldNeverChangesIt) {
    Project().WidthPy = 200;  // in; the field takes at most 120
    Project().Title = QString(90, QLatin1Char('x'));
    // A new project's 0 increments: shown and kept until the user types.
    auto* props = Open<TDlgWallProperties>(DialogKind::WallProperties);
    EXPECT_EQ(props->deIncrements->text(), QStringLiteral("0"));
    MessageRecorder messages;
    auto* config = Open<TDlgWallConfig>(DialogKind::WallConfiguration);
    EXPECT_EQ(config->deWidthPy->text(), QStringLiteral("200"));
    Type(config->deFreeHeight, QStringLiteral("20"));
    ASSERT_TRUE(config->Leave());
    EXPECT_EQ(Project().WidthPy, 200);
    EXPECT_EQ(Project().FreeHeight, 240);
    EXPECT_EQ(Project().Increments, 0);
    EXPECT_EQ(messages.Count(), 0);
    auto* title = Open<TDlgTitle>(DialogKind::Title);
    ASSERT_TRUE(title->Leave());
    EXPECT_EQ(Project().Title.size(), 90);
}

TEST_F(InputDialogsTest, TitleDialogIsSingleAndMarksOnlyARealChange) {
    auto* first = Open<TDlgTitle>(DialogKind::Title);
    auto* second = Open<TDlgTitle>(DialogKind::Title);
    EXPECT_EQ(first, second);
    int titled = 0;
    for (QMdiSubWindow* w : form_->mdiArea()->subWindowList()) titled += w->windowTitle() == QStringLiteral("Project Title");
    EXPECT_EQ(titled, 1);
    EXPECT_EQ(first->TitleEdit()->maxLength(), 80);
    EXPECT_EQ(first->TitleEdit()->text(), QStringLiteral("New Wall"));

    // Re-typing the same title is no change.
    Type(first->TitleEdit(), QStringLiteral("New Wall"));
    form_->action(QStringLiteral("DataWallProperties"))->trigger();  // another child window takes over
    Settle();
    EXPECT_FALSE(Project().IsModified());
    Open<TDlgTitle>(DialogKind::Title);
    Type(first->TitleEdit(), QStringLiteral("Anchored wall, stage 1"));
    form_->action(QStringLiteral("DataWallProperties"))->trigger();
    Settle();
    EXPECT_EQ(Project().Title, QStringLiteral("Anchored wall, stage 1"));
    EXPECT_TRUE(Project().IsModified());
}

TEST_F(InputDialogsTest, TypingIntoTheWallDialogsMarksTheProjectAtOnce) {
    for (DialogKind kind : {DialogKind::WallProperties, DialogKind::WallConfiguration}) {
        Project().ClearModified();
        TInputDialog* dialog = form_->inputWindows()->Open(kind);
        Settle();
        EXPECT_FALSE(Project().IsModified());  // opening alone changes nothing
        QTest::keyClicks(dialog->Edits().first(), QStringLiteral("1"));
        EXPECT_TRUE(Project().IsModified());
    }
}

TEST_F(InputDialogsTest, FocusStartsInTheFirstFieldAndTabFollowsTheFieldOrder) {
    auto* props = Open<TDlgWallProperties>(DialogKind::WallProperties);
    EXPECT_EQ(props->focusWidget(), props->deIncrements);
    const QList<QWidget*> order = {props->deIncrements, props->btnSect, props->deIncrementLength, props->deFreeHeight,
                                   props->deMaxDeflection, props->deTolerance};
    for (int i = 0; i + 1 < order.size(); ++i) EXPECT_EQ(NextTabStop(order[i]), order[i + 1]) << i;

    auto* config = Open<TDlgWallConfig>(DialogKind::WallConfiguration);
    EXPECT_EQ(config->focusWidget(), config->deFreeHeight);
    const QList<TDialogEdit*>& edits = config->Edits();
    ASSERT_EQ(edits.size(), 8);
    for (int i = 0; i + 1 < edits.size(); ++i) EXPECT_EQ(NextTabStop(edits[i]), edits[i + 1]) << i;
}

// The switch of the springs and concentrated-load dialogs: the button works
// only while ticked; clearing the box closes the table's window and keeps its
// rows; the option follows the box when the dialog is left.
TEST_F(InputDialogsTest, SwitchBoxesEnableTheirButtonAndCloseTheirTable) {
    const struct {
        DialogKind kind;
        bool TProjectValues::*flag;
        const char* table;
        const char* button;
    } cases[] = {{DialogKind::ConcentratedLoads, &TProjectValues::ApplyConcentratedLoads, "BoundCond", "&Edit Concentrated Loads"},
                 {DialogKind::Springs, &TProjectValues::ApplySprings, "SoilStrength", "&Edit Spring Stiffness"}};
    for (const auto& c : cases) {
        Project().Values().*c.flag = true;
        TGridTable* table = Project().Table(QString::fromLatin1(c.table));
        table->SetRowCount(3);
        Project().ClearModified();
        auto* dialog = qobject_cast<TDlgTableOption*>(form_->inputWindows()->Open(c.kind));
        ASSERT_NE(dialog, nullptr);
        Settle();
        EXPECT_TRUE(dialog->SwitchBox()->isChecked());
        EXPECT_EQ(dialog->TableButton()->text(), QString::fromLatin1(c.button));
        ASSERT_TRUE(dialog->TableButton()->isEnabled());
        dialog->TableButton()->click();
        Settle();
        ASSERT_NE(table->Window(), nullptr) << c.table;

        form_->inputWindows()->Open(c.kind);
        Settle();
        dialog->SwitchBox()->click();
        Settle();
        EXPECT_FALSE(dialog->TableButton()->isEnabled());
        EXPECT_EQ(table->Window(), nullptr) << c.table;
        EXPECT_EQ(table->RowCount(), 3);
        EXPECT_TRUE(Project().IsModified());
        EXPECT_TRUE(Project().Values().*c.flag);  // the flag follows when the dialog is left
        ASSERT_TRUE(dialog->Leave());
        EXPECT_FALSE(Project().Values().*c.flag);

        dialog->SwitchBox()->click();  // and on again from within the dialog
        EXPECT_TRUE(dialog->TableButton()->isEnabled());
        dialog->SubWindow()->close();
        Settle();
        EXPECT_TRUE(Project().Values().*c.flag);
    }
}

// Menu items follow the project's switches when the menu opens; the toolbar
// buttons open their dialogs regardless.
TEST_F(InputDialogsTest, DataMenuEnablesItemsByTheirOptionsWhileTheToolbarStillWorks) {
    QMenu* data = form_->menu(QStringLiteral("Da&ta"));
    ASSERT_NE(data, nullptr);
    Project().GeneratePyOption = false;
    Project().GenerateEarthPressure = false;
    emit data->aboutToShow();
    EXPECT_FALSE(form_->action(QStringLiteral("DataWallConfiguration"))->isEnabled());
    EXPECT_FALSE(form_->action(QStringLiteral("DataSoil"))->isEnabled());
    for (const char* item : {"DataConcentrated", "DataSprings", "DataTieback", "DataSurcharge"})
        EXPECT_FALSE(form_->action(QString::fromLatin1(item))->isEnabled()) << item;
    for (const char* item : {"DataTitle", "DataWallProperties"}) {
        EXPECT_TRUE(form_->action(QString::fromLatin1(item))->isEnabled()) << item;
        EXPECT_FALSE(form_->action(QString::fromLatin1(item))->toolTip().startsWith(QString::fromLatin1(kNotYetAvailable)));
    }
    form_->action(QStringLiteral("TbWallConfiguration"))->trigger();
    Settle();
    EXPECT_NE(form_->inputWindows()->Find(DialogKind::WallConfiguration), nullptr);

    Project().ApplyConcentratedLoads = true;
    Project().ApplyTiebacks = true;
    Project().ApplySurcharges = true;
    Project().ApplySprings = true;
    emit data->aboutToShow();
    const struct {
        const char* item;
        DialogKind kind;
        const char* caption;
    } opened[] = {{"DataConcentrated", DialogKind::ConcentratedLoads, "Concentrated Loads"},
                  {"DataSprings", DialogKind::Springs, "Lateral & Rotational Springs"},
                  {"DataTieback", DialogKind::Tieback, "Tieback (Ground Anchor)"},
                  {"DataSurcharge", DialogKind::Surcharge, "Additional Surcharge"}};
    for (const auto& o : opened) {
        QAction* a = form_->action(QString::fromLatin1(o.item));
        ASSERT_TRUE(a->isEnabled()) << o.item;
        a->trigger();
        Settle();
        TInputDialog* dialog = form_->inputWindows()->Find(o.kind);
        ASSERT_NE(dialog, nullptr) << o.item;
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(o.caption));
        EXPECT_EQ(form_->mdiArea()->activeSubWindow(), dialog->SubWindow());
    }
}

// Switching an option off in the Options menu closes its table's window only,
// keeps the rows, and greys out its Data item.
TEST_F(InputDialogsTest, OptionSwitchedOffClosesOnlyItsOwnTable) {
    const struct {
        const char* option;
        bool TProjectValues::*flag;
        const char* table;
        const char* other;     // another open table that stays
        const char* dataItem;  // greyed out once off ("" none)
    } cases[] = {{"OptPyModifiers", &TProjectValues::ApplyPyModifiers, "PYMod", "SoilLayer", "DataPyMod"},
                 {"OptConcentrated", &TProjectValues::ApplyConcentratedLoads, "BoundCond", "SoilLayer", "DataConcentrated"},
                 {"OptSprings", &TProjectValues::ApplySprings, "SoilStrength", "BoundCond", "DataSprings"}};
    for (const auto& c : cases) {
        Project().Values().*c.flag = true;
        TGridTable* table = Project().Table(QString::fromLatin1(c.table));
        TGridTable* other = Project().Table(QString::fromLatin1(c.other));
        table->SetRowCount(table->MinRows() + 1);
        const int rows = table->RowCount();
        table->Show();
        other->Show();
        Settle();
        ASSERT_NE(table->Window(), nullptr) << c.table;
        form_->action(QString::fromLatin1(c.option))->trigger();
        Settle();
        EXPECT_FALSE(Project().Values().*c.flag) << c.option;
        EXPECT_EQ(table->Window(), nullptr) << c.table;
        EXPECT_NE(other->Window(), nullptr) << c.other;
        EXPECT_EQ(table->RowCount(), rows) << c.table;
        emit form_->menu(QStringLiteral("Da&ta"))->aboutToShow();
        EXPECT_FALSE(form_->action(QString::fromLatin1(c.dataItem))->isEnabled()) << c.dataItem;
        other->CloseWindow();
    }
}

// Save stores what is typed in the active dialog first.
TEST_F(InputDialogsTest, SavingStoresThePendingEntryFirst) {
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("wall.tx5d"));
    Ui().saveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    auto* props = Open<TDlgWallProperties>(DialogKind::WallProperties);
    Type(props->deIncrements, QStringLiteral("40"));
    form_->action(QStringLiteral("FileSave"))->trigger();
    EXPECT_EQ(Project().Increments, 40);
    EXPECT_FALSE(Project().IsModified());
    Settle();
    EXPECT_EQ(form_->inputWindows()->Find(DialogKind::WallProperties), nullptr);  // Save As closes child windows

    // An invalid entry stops the save.
    MessageRecorder messages;
    props = Open<TDlgWallProperties>(DialogKind::WallProperties);
    Type(props->deIncrements, QStringLiteral("4.5"));
    form_->action(QStringLiteral("FileSave"))->trigger();
    EXPECT_EQ(messages.Last(), QStringLiteral("Entry must be an integer."));
    EXPECT_TRUE(Project().IsModified());
    EXPECT_EQ(Project().Increments, 40);
}

}  // namespace
}  // namespace torvex
