// The user's files are never replaced, truncated or half-written without
// the user's say: damaged files, the all-files filter, entries typed last,
// saves that fail, staged files, units that overflow, and the Window menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <limits>

#include "desktop/grid/widget_test_support.h"
#include "desktop/main/main_form_fixture.h"
#include "graphs/result_graphs.h"
#include "grid/table_form.h"
#include "main/caption.h"
#include "project/data_file_writer.h"

namespace torvex {
namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const char kReadWithErrorsTail[] = " was read with errors; saving replaces it with what was read.\rSave under a new name?";

class DataSafetyTest : public MainFormTest {
protected:
    // The mixed-profile example with one value of the wall record damaged.
    QString damagedExample() {
        const QString path = copyExample(QStringLiteral("mixed_profile.tx5d"));
        QByteArray bytes = Bytes(path);
        bytes.replace("60 12\t", "60 1x\t");
        WriteBytes(path, bytes);
        return path;
    }
    TGridTable* table(const char* name) { return TProgramData::Instance()->Table(QString::fromLatin1(name)); }
    TTableForm* showTable(const char* name) {
        form_->resize(1100, 760);
        form_->show();
        table(name)->Show();
        test::Settle();
        return table(name)->Window();
    }
    bool hasSuccessMessage() const {
        for (const QString& m : script_.informations)
            if (m.endsWith(QLatin1String(", has been read by TORVEX 2015"))) return true;
        return false;
    }
};

// Fault 1: a file misread on opening from the command line is reported, and
// neither Save nor Run replaces it without asking.
TEST_F(DataSafetyTest, ADamagedFileNamedOnTheCommandLineIsReportedAndKept) {
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: the damaged example
    };
    QByteArray binary;
    for (int i = 0; i < 512; ++i) binary.append(char((i * 37) & 0xff));
    const Case cases[] = {
        {"one value damaged", {}},
        {"truncated", Bytes(QStringLiteral(TORVEX_EXAMPLES "/mixed_profile.tx5d")).left(120)},
        {"empty", QByteArray("")},
        {"binary", binary},
        {"plain text", "Notes for the site visit\nbring the inclinometer readings\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = damagedExample();
        if (!QByteArray(c.name).startsWith("one")) {
            path = work_.filePath(QStringLiteral("site.tx5d"));
            WriteBytes(path, c.bytes);
        }
        const QByteArray original = Bytes(path);
        script_ = Script{};
        form_->startUp(path);
        ASSERT_EQ(script_.informations.size(), 1) << script_.informations.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(script_.informations[0].startsWith(QLatin1String("Error on Line")) ||
                    script_.informations[0] == QLatin1String("This file either invalid or incomplete."))
            << script_.informations[0].toStdString();
        EXPECT_EQ(form_->recentFiles().paths().value(0), QFileInfo(path).absoluteFilePath());

        // Cancel, and Save As cancelled: nothing written, nothing run.
        script_.answer = QMessageBox::Cancel;
        form_->runAnalysis();
        EXPECT_EQ(script_.questions.value(0), DisplayName(path) + QString::fromLatin1(kReadWithErrorsTail));
        script_.answer = QMessageBox::Yes;
        script_.saveAnswer.clear();
        EXPECT_FALSE(form_->save());
        EXPECT_EQ(Bytes(path), original);
        EXPECT_FALSE(QFileInfo::exists(ReportPath(path)));
        EXPECT_EQ(TProgramData::Instance()->FileName, QFileInfo(path).absoluteFilePath());
    }
}

TEST_F(DataSafetyTest, ADamagedFileIsReplacedOnlyWhenTheUserSaysSo) {
    const QString path = damagedExample();
    const QByteArray original = Bytes(path);
    form_->openByName(path, false);
    TProgramData& p = *TProgramData::Instance();
    EXPECT_TRUE(p.ReadWithErrors);

    // Yes: saved under the new name, the damaged file stays as it was.
    script_.answer = QMessageBox::Yes;
    script_.saveAnswer = work_.filePath(QStringLiteral("recovered.tx5d"));
    EXPECT_TRUE(form_->save());
    EXPECT_EQ(Bytes(path), original);
    EXPECT_EQ(p.FileName, script_.saveAnswer);
    EXPECT_FALSE(p.ReadWithErrors);
    const int asked = int(script_.questions.size());
    EXPECT_TRUE(form_->save());  // the new file holds the project: no more question
    EXPECT_EQ(script_.questions.size(), asked);

    // No: the user chose to replace the damaged file with what was read.
    form_->openByName(path, false);
    script_.answer = QMessageBox::No;
    EXPECT_TRUE(form_->save());
    EXPECT_NE(Bytes(path), original);
    EXPECT_FALSE(p.ReadWithErrors);
}

// Fault 2: the all-files filter reads a file by its extension, and a read
// error is never followed by the word of success.
TEST_F(DataSafetyTest, TheAllFilesFilterReadsByExtensionAndAnErrorIsNotFollowedBySuccess) {
    const QString path = copyExample(QStringLiteral("mixed_profile.tx5d"));
    script_.openAnswer = path;
    script_.openFilter = int(kOpenFilters.size());  // "All Files (*.*)"
    form_->openProject();
    EXPECT_EQ(script_.informations,
              QStringList{QStringLiteral("Data file: Mixed_profile.tx5d, has been read by TORVEX 2015")});
    TProgramData& p = *TProgramData::Instance();
    EXPECT_FALSE(p.ReadWithErrors);
    EXPECT_EQ(p.Table(QStringLiteral("NewSoil"))->RowCount(), 5);
    EXPECT_TRUE(form_->save());
    EXPECT_TRUE(script_.questions.isEmpty());

    EXPECT_EQ(TProgramData::LayoutForOpenDialog(5, QStringLiteral("a.tx4d")), kLayout2013);
    EXPECT_EQ(TProgramData::LayoutForOpenDialog(5, QStringLiteral("a.txd")), kLayout30);
    EXPECT_EQ(TProgramData::LayoutForOpenDialog(4, QStringLiteral("a.txd")), kLayout20);

    script_ = Script{};
    script_.openAnswer = damagedExample();
    script_.openFilter = int(kOpenFilters.size());
    form_->openProject();
    ASSERT_EQ(script_.informations.size(), 1);
    EXPECT_TRUE(script_.informations[0].startsWith(QLatin1String("Error on Line 3 Item 2")));
    EXPECT_FALSE(hasSuccessMessage());
}

// Fault 3: an entry typed and not yet left is stored before Save, Run and
// Exit act, and Exit then asks to save it.
TEST_F(DataSafetyTest, AnEntryTypedLastIsStoredBeforeSaveRunAndExit) {
    for (const char* command : {"FileSave", "TbSave", "TbRun", "CtrlS"}) {
        SCOPED_TRACE(command);
        const QString path = copyExample(QStringLiteral("sand_cantilever.tx5d"));
        script_.answer = QMessageBox::No;
        form_->openByName(path, false);
        TTableForm* window = showTable("NewSoil");
        ASSERT_NE(window, nullptr);
        test::TypeInCell(window, 0, 1, QStringLiteral("123"));
        ASSERT_NE(window->Grid()->OpenEditor(), nullptr);  // still typing
        if (QByteArray(command) == "CtrlS")
            QTest::keySequence(window->Grid()->OpenEditor(), QKeySequence(Qt::CTRL | Qt::Key_S));
        else
            form_->action(QString::fromLatin1(command))->trigger();
        test::Settle();
        // 123 ft at the bottom of layer 1, written in inches.
        EXPECT_TRUE(Bytes(path).contains("\r\n4 1476 \r\n")) << Bytes(path).toStdString();
        EXPECT_EQ(table("NewSoil")->Cell(1, 0).Real(), 123.0);
    }

    const QString path = copyExample(QStringLiteral("sand_cantilever.tx5d"));
    form_->openByName(path, false);
    TTableForm* window = showTable("NewSoil");
    test::TypeInCell(window, 0, 1, QStringLiteral("77"));
    script_.questions.clear();
    script_.answer = QMessageBox::Cancel;
    EXPECT_FALSE(form_->close());
    EXPECT_EQ(script_.questions, QStringList{QStringLiteral("Do you want to save any changes?")});
    EXPECT_EQ(table("NewSoil")->Cell(1, 0).Real(), 77.0);
}

// A child window of another kind (an input dialog) stores its entry when its
// control loses the focus: Save takes the focus from it first.
TEST_F(DataSafetyTest, SaveTakesTheFocusFromAnotherChildSoItStoresItsEntry) {
    const QString path = copyExample(QStringLiteral("sand_cantilever.tx5d"));
    form_->openByName(path, false);
    form_->resize(1100, 760);
    test::Activate(form_.get());
    auto* dialog = new QWidget;
    auto* edit = new QLineEdit(dialog);
    QObject::connect(edit, &QLineEdit::editingFinished, [edit] {
        TProgramData::Instance()->Title = edit->text();
        TProgramData::Instance()->SetModified();
    });
    form_->showChild(dialog);
    edit->setFocus();
    test::Settle();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("Quay wall"));
    form_->action(QStringLiteral("FileSave"))->trigger();
    EXPECT_TRUE(Bytes(path).startsWith("Quay wall\r\n"));
}

// Fault 4: a save that fails stops the command that asked for it, and Save
// As adopts the new name only once the file is written.
TEST_F(DataSafetyTest, AFailedSaveStopsTheCommandAndKeepsTheName) {
    const QString path = copyExample(QStringLiteral("sand_cantilever.tx5d"));
    form_->openByName(path, false);
    TProgramData& p = *TProgramData::Instance();
    const QStringList recentBefore = form_->recentFiles().paths();
    const QString unwritable = work_.filePath(QStringLiteral("no-such-folder/wall.tx5d"));

    p.Title = QStringLiteral("Edited");
    p.SetModified();
    script_.saveAnswer = unwritable;
    script_.informations.clear();
    EXPECT_FALSE(form_->saveAs());
    EXPECT_EQ(p.FileName, path);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("TORVEX 2015.5.5 - Sand_cantilever.tx5d"));
    EXPECT_EQ(form_->recentFiles().paths(), recentBefore);
    EXPECT_EQ(script_.informations.size(), 1);  // the system's message

    // The project's own file cannot be written either: New, Open and Exit stop.
    p.FileName = unwritable;
    script_.answer = QMessageBox::Yes;
    const auto stillThere = [&](const char* what) {
        EXPECT_EQ(p.Title, QStringLiteral("Edited")) << what;
        EXPECT_TRUE(p.IsModified()) << what;
    };
    form_->newProject();
    stillThere("New");
    script_.openAnswer = copyExample(QStringLiteral("mixed_profile.tx5d"));
    form_->openProject();
    stillThere("Open");
    form_->show();
    EXPECT_FALSE(form_->close());
    stillThere("Exit");
    EXPECT_TRUE(form_->isVisible());
}

// Fault 5: a staged file keeps every stage: Save refuses with the reason,
// Run analyses the unchanged file as it stands, Save As writes the first
// stage as a project of its own. A short-/long-term file keeps both problems.
TEST_F(DataSafetyTest, StagedAndLongTermFilesAreNeverTruncated) {
    const QString path = work_.filePath(QStringLiteral("staged.tx5d"));
    {
        form_->openByName(copyExample(QStringLiteral("sand_cantilever.tx5d")), false);
        TProgramData& p = *TProgramData::Instance();
        p.StageCount = 3;
        WriteBytes(path, StageFileText(p, 1) + StageFileText(p, 2) + StageFileText(p, 3));
    }
    const QByteArray original = Bytes(path);
    form_->openByName(path, false);
    TProgramData& p = *TProgramData::Instance();
    ASSERT_EQ(p.StageCount, 3);
    script_.informations.clear();
    EXPECT_FALSE(form_->save());
    ASSERT_EQ(script_.informations.size(), 1);
    EXPECT_TRUE(script_.informations[0].startsWith(
        QLatin1String("Staged.tx5d holds 3 construction stages, and this version edits only the first of them")));
    EXPECT_EQ(Bytes(path), original);

    form_->runAnalysis();  // unchanged: analysed as it stands, all three stages
    EXPECT_EQ(Bytes(path), original);
    EXPECT_EQ(script_.informations.last(), QString::fromLatin1(kMsgCompleted));
    EXPECT_TRUE(Bytes(ReportPath(path)).contains("Stage No : 3"));

    p.Title = QStringLiteral("Edited");
    p.SetModified();
    script_.informations.clear();
    form_->runAnalysis();  // changed: the save is refused, so nothing runs
    EXPECT_EQ(script_.informations.size(), 1);
    EXPECT_EQ(Bytes(path), original);

    script_.saveAnswer = work_.filePath(QStringLiteral("first_stage.tx5d"));
    EXPECT_TRUE(form_->saveAs());
    EXPECT_EQ(Bytes(path), original);
    EXPECT_TRUE(Bytes(script_.saveAnswer).endsWith("\r\n0\r\n"));  // one problem
    form_->openByName(script_.saveAnswer, false);
    EXPECT_EQ(TProgramData::Instance()->StageCount, 1);
    EXPECT_FALSE(TProgramData::Instance()->ReadWithErrors);

    // Short- and long-term: both problems come back byte for byte.
    const QString pair = work_.filePath(QStringLiteral("pair.tx5d"));
    form_->openByName(copyExample(QStringLiteral("mixed_profile.tx5d")), false);
    p.LongTerm = true;
    p.Save(pair);
    const QByteArray written = Bytes(pair);
    ASSERT_TRUE(written.contains("\r\n9\r\n"));
    form_->openByName(pair, false);
    EXPECT_TRUE(p.LongTerm);
    EXPECT_TRUE(form_->save());
    EXPECT_EQ(Bytes(pair), written);
}

// Fault 6: a unit switch that would overflow a value is refused.
TEST_F(DataSafetyTest, AUnitSwitchThatWouldOverflowIsRefused) {
    TProgramData& p = *TProgramData::Instance();
    const double huge = std::numeric_limits<double>::max() / 2;
    struct Case {
        const char* name;
        int from, to;
        std::function<void()> set;
        const char* where;
    };
    const Case cases[] = {
        {"scalar, SI to English", 2, 1, [&] { p.FreeHeight = huge; }, "(free height)"},
        {"wall section, SI to English", 2, 1,
         [&] { p.Table(QStringLiteral("PileSect"))->Cell(3, 0).SetReal(huge); }, "row 1)"},
        {"layer parameter", 2, 1,
         [&] { p.Table(QStringLiteral("NewSoil"))->Cell(2, 0).SubTable()->Cell(0, 1).SetReal(huge); }, "row 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script_.answer = QMessageBox::No;
        form_->newProject();
        p.SwitchUnits(c.from);
        c.set();
        const TProjectValues before = p.Values();
        script_.informations.clear();
        form_->action(QStringLiteral("Units%1").arg(c.to))->trigger();
        ASSERT_EQ(script_.informations.size(), 1);
        EXPECT_TRUE(script_.informations[0].startsWith(QLatin1String("The units cannot be switched: the value ")));
        EXPECT_TRUE(script_.informations[0].contains(QLatin1String(c.where))) << script_.informations[0].toStdString();
        EXPECT_EQ(p.Units, c.from);
        EXPECT_TRUE(p.Values() == before);
        EXPECT_TRUE(form_->action(QStringLiteral("Units%1").arg(c.from))->isChecked());
    }
    // An ordinary project switches.
    form_->newProject();
    p.FreeHeight = 120;
    form_->action(QStringLiteral("Units2"))->trigger();
    EXPECT_EQ(p.Units, 2);
    EXPECT_NEAR(p.FreeHeight, 3.048, 1e-9);
}

// Fault 7: the Window menu brings the window its item was made for, even
// when every graph window bears the same caption.
TEST_F(DataSafetyTest, TheWindowMenuBringsTheWindowOfItsItem) {
    form_->resize(1100, 760);
    form_->show();
    QList<QMdiSubWindow*> windows;
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("PlotForm"));
        windows << form_->showChild(w);
    }
    QMenu* menu = form_->menu(QStringLiteral("&Window"));
    for (int i : {0, 2, 1}) {
        emit menu->aboutToShow();
        form_->action(QStringLiteral("Window%1").arg(i + 1))->trigger();
        EXPECT_EQ(form_->mdiArea()->currentSubWindow(), windows[i]) << i;
    }
}

// Also found: a command-line file joins the recent files; a layer's new soil
// type keeps the properties both types share.
TEST_F(DataSafetyTest, ANewSoilTypeKeepsTheSharedProperties) {
    TGridTable* soil = table("NewSoil");
    soil->SetRowCount(1);
    soil->Cell(0, 0).SetInteger(4);  // sand
    TGridTable* sand = soil->Cell(2, 0).SubTable();
    for (int row = 0; row < 2; ++row) {
        sand->Cell(0, row).SetReal(120 + row);  // unit weight
        sand->Cell(1, row).SetReal(32);         // friction angle
        sand->Cell(2, row).SetReal(90);         // k
    }
    soil->Cell(0, 0).SetInteger(5);  // silt: unit weight and friction angle stay, k does not
    TGridTable* silt = soil->Cell(2, 0).SubTable();
    EXPECT_EQ(silt->Cell(0, 1).Real(), 121.0);
    EXPECT_EQ(silt->Cell(1, 0).Real(), 32.0);
    EXPECT_EQ(silt->Cell(4, 0).Real(), 0.0);
    silt->Cell(2, 0).SetReal(800);  // cohesion
    soil->Cell(0, 0).SetInteger(1);  // soft clay: unit weight and cohesion stay
    TGridTable* clay = soil->Cell(2, 0).SubTable();
    EXPECT_EQ(clay->Cell(0, 0).Real(), 120.0);
    EXPECT_EQ(clay->Cell(1, 0).Real(), 800.0);
    clay->Cell(2, 0).SetReal(0.02);  // E50
    soil->Cell(0, 0).SetInteger(2);  // stiff clay: the cohesion stays, E50 starts afresh
    clay = soil->Cell(2, 0).SubTable();
    EXPECT_EQ(clay->Cell(1, 0).Real(), 800.0);
    EXPECT_EQ(clay->Cell(2, 0).Real(), 0.0);
    soil->Cell(0, 0).SetInteger(7);  // weak rock: only the unit weight
    TGridTable* rock = soil->Cell(2, 0).SubTable();
    EXPECT_EQ(rock->Cell(0, 0).Real(), 120.0);
    EXPECT_EQ(rock->Cell(1, 0).Real(), 0.0);
}

}  // namespace
}  // namespace torvex
