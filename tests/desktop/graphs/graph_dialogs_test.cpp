// The graph title, legend and active-curves dialogs, driven through the
// graph window's Plot menu as a user would.
#include "graphs/active_lines_dialog.h"
#include "graphs/caption_dialog.h"
#include "graphs/graph_texts.h"
#include "graphs/line_names_dialog.h"
#include "graphs/plot_form.h"
#include "graphs/plot_legend.h"
#include "graphs/save_attributes_dialog.h"
#include "grid/data_edit.h"
#include "recorded_messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace torvex::graphs;

namespace {

// Fixture that fills `plot` with four curves of 11 points each and shows a `TPlotForm` over it.
// Curve k gets x = (k+1)·j·0.5 and y = j for j = 0..10, so the second curve (k = 1) ends at (10,
// 10). `plot` is declared before `form`, so it is destroyed after the form that holds its address.
class GraphDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        plot.Caption = "Moment vs Depth";
        plot.CurveName = "Load #";
        plot.Curves.SetCount(4);
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j <= 10; ++j) plot.Curves[k].Points.push_back({(k + 1) * j * 0.5L, static_cast<long double>(j)});
        // The form is given the address of the fixture's `plot`, so every dialog below edits this
        // object and the test reads the results straight from it.
        form = std::make_unique<TPlotForm>(&plot);
        form->resize(900, 650);
        form->show();
        // Lets the shown window finish its layout before any test reads `View().layout` or the
        // legend.
        QApplication::processEvents();
    }

    // Runs a Plot-menu command whose modal dialog is answered by `answer`.
    template <typename Dialog>
    void RunCommand(QAction* item, std::function<void(Dialog&)> answer) {
        // The zero-delay timer fires only inside the modal loop that `trigger()` starts, so the
        // lambda finds the dialog as the active modal widget. It captures `answered` and `answer`
        // by reference, so it has to run before this call returns. If no modal dialog opens, or
        // the ASSERT inside the lambda fails and returns early, `answered` stays false and the
        // EXPECT after `trigger()` reports it.
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
            answered = true;
        });
        item->trigger();
        EXPECT_TRUE(answered);
    }

    // Texts of the per-curve menu items in menu order, so the tests can check them against the
    // legend rows.
    QStringList MenuCurveCaptions() const {
        QStringList captions;
        for (QAction* a : form->MenuItems().curveItems) captions << a->text();
        return captions;
    }
    QStringList LegendTexts() const {
        QStringList texts;
        // Reads the legend rows top to bottom, the same order as `CurveIndex` maps rows to curves.
        for (int row = 0; row < form->Legend()->count(); ++row) texts << form->Legend()->item(row)->text();
        return texts;
    }

    TGraphPlot plot;
    std::unique_ptr<TPlotForm> form;
    // Records the messages the code under test shows; tests count them and compare them with the
    // texts in graph_texts.
    RecordedMessages messages;
};

TEST_F(GraphDialogs, CaptionDialogClosedEmptyRemovesTheTitleAndGivesItsRoomBack) {
    // Plot top with no title, the baseline for both checks below.
    const int topWithout = form->View().layout.plot.top;
    RunCommand<TDlgCaption>(form->MenuItems().graphTitle, [](TDlgCaption& d) {
        EXPECT_TRUE(d.rbBottom->isChecked());  // GraphTitleOnTop starts off
        d.edCaption->setText("Wall W-3");
        d.rbTop->setChecked(true);
        d.accept();
    });
    EXPECT_EQ(plot.GraphTitle, "Wall W-3");
    EXPECT_TRUE(plot.GraphTitleOnTop);
    // A title above the graph pushes the plot area down, so its top must now be greater.
    EXPECT_GT(form->View().layout.plot.top, topWithout);

    // Closed from the title bar with the edit emptied: the title goes.
    RunCommand<TDlgCaption>(form->MenuItems().graphTitle, [](TDlgCaption& d) {
        EXPECT_EQ(d.edCaption->text(), "Wall W-3");
        EXPECT_TRUE(d.rbTop->isChecked());
        d.edCaption->clear();
        // Rejecting does not discard the emptied edit: the title is removed and the plot top
        // returns exactly to the baseline.
        d.reject();
    });
    EXPECT_TRUE(plot.GraphTitle.isEmpty());
    EXPECT_EQ(form->View().layout.plot.top, topWithout);
}

TEST_F(GraphDialogs, LegendDialogRefusesAnEmptyNameAndRenamesOnOK) {
    RunCommand<TfrmLineNames>(form->MenuItems().editLegend, [&](TfrmLineNames& d) {
        EXPECT_EQ(d.edName->text(), "Load #1");  // first name selected
        d.lbNames->setCurrentRow(2);
        EXPECT_EQ(d.edName->text(), "Load #3");
        // The edit is drawn in the selected curve's colour, here curve index 2.
        EXPECT_EQ(d.edName->palette().color(QPalette::Text), CurveColor(2));
        d.edName->clear();
        // An empty name is refused with exactly one message. The edit and list row go back to the
        // old name rather than keeping the blank.
        d.CommitEdit();  // Enter on an empty edit
        ASSERT_EQ(messages.All().size(), 1u);
        EXPECT_EQ(messages.All()[0], QString::fromUtf8(kLineMustHaveName));
        EXPECT_EQ(d.edName->text(), "Load #3");
        EXPECT_EQ(d.lbNames->item(2)->text(), "Load #3");
        d.edName->setText("Stage 3 (final)");
        d.CommitEdit();
        EXPECT_EQ(d.lbNames->item(2)->text(), "Stage 3 (final)");
        d.accept();
    });
    EXPECT_EQ(plot.Curves[2].Name, "Stage 3 (final)");
    // Curves not renamed keep the name built from `CurveName` plus their number.
    EXPECT_EQ(plot.DisplayName(0), "Load #1");
    EXPECT_EQ(LegendTexts(), QStringList({"Load #1", "Load #2", "Stage 3 (final)", "Load #4"}));
    // The curve menu and the legend are rebuilt from the same names, so both show the rename.
    EXPECT_EQ(MenuCurveCaptions(), LegendTexts());

    // Cancel changes nothing.
    RunCommand<TfrmLineNames>(form->MenuItems().editLegend, [&](TfrmLineNames& d) {
        d.edName->setText("Discarded");
        d.CommitEdit();
        // Reject drops even a committed edit; curve 0 keeps its name.
        d.reject();
    });
    EXPECT_EQ(plot.Curves[0].Name, "Load #1");
}

TEST_F(GraphDialogs, DeactivatingAllCurvesEmptiesLegendAndMenuAndReactivatingRestoresThemInOrder) {
    // Finds a push button by its label from graph_texts and clicks it. `FAIL()` inside the lambda
    // returns only from the lambda, which still records the failure.
    auto clickButton = [](QDialog& d, const char* text) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text)) {
                b->click();
                return;
            }
        FAIL() << "no button " << text;
    };
    RunCommand<TfrmActiveLines>(form->MenuItems().activeCurves, [&](TfrmActiveLines& d) {
        // Each entry is a flag prefix (" yes : " or " no  : ") followed by padding and the curve
        // name.
        EXPECT_EQ(d.lbCurves->item(1)->text(), " yes :    Load #2");
        clickButton(d, kDeactivateAll);
        EXPECT_EQ(d.lbCurves->item(1)->text(), " no  :    Load #2");
        clickButton(d, kDialogOK);
    });
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(plot.Curves[i].Active);
    EXPECT_TRUE(MenuCurveCaptions().isEmpty());
    EXPECT_EQ(form->Legend()->count(), 0);
    // With no active curves the legend has no rows and is hidden, not just empty.
    EXPECT_FALSE(form->Legend()->isVisible());

    RunCommand<TfrmActiveLines>(form->MenuItems().activeCurves, [&](TfrmActiveLines& d) {
        // Two entries selected: both flip; a lone selection flips the focused one.
        d.lbCurves->setCurrentRow(3, QItemSelectionModel::ClearAndSelect);
        // Rows 3 and 1 are now both selected. Toggling flips both from " no " to " yes ", giving
        // the no/yes/no/yes pattern checked next.
        d.lbCurves->setCurrentRow(1, QItemSelectionModel::Select);
        clickButton(d, kToggleSelected);
        EXPECT_EQ(d.Flags(), QStringList({" no  : ", " yes : ", " no  : ", " yes : "}));
        clickButton(d, kActivateAll);
        clickButton(d, kDialogOK);
    });
    const QStringList all{"Load #1", "Load #2", "Load #3", "Load #4"};
    EXPECT_EQ(MenuCurveCaptions(), all);
    EXPECT_EQ(LegendTexts(), all);
    EXPECT_TRUE(form->Legend()->isVisible());
    // The legend is sized to its rows: four item heights plus 3 pixels.
    EXPECT_EQ(form->Legend()->height(), 4 * form->Legend()->ItemHeight() + 3);
    // With every curve active, legend row i maps to curve i; inactive curves would shift this
    // mapping.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(form->Legend()->CurveIndex(i), i);

    // Cancel keeps the flags.
    RunCommand<TfrmActiveLines>(form->MenuItems().activeCurves, [&](TfrmActiveLines& d) {
        clickButton(d, kDeactivateAll);
        // Cancel discards the Deactivate All just clicked, so curve 0 stays active.
        clickButton(d, kDialogCancel);
    });
    EXPECT_TRUE(plot.Curves[0].Active);
}

TEST_F(GraphDialogs, SaveAttributesDialogStartsAtFourBySixInchesAndRefusesTooSmallEntries) {
    TDlgSaveAttb dialog(TGraphFileFormat::Png);
    TSaveAttributes a = dialog.Attributes();
    EXPECT_EQ(a.heightInches, 4.0);
    EXPECT_EQ(a.widthInches, 6.0);
    // Defaults are 4 × 6 in at 72 pixels per inch with 16 colours; that choice gives no note.
    EXPECT_EQ(a.pixelsPerInch, 72);
    EXPECT_EQ(a.colors, TImageColors::Colors16);
    EXPECT_TRUE(dialog.ColorsNoteText().isEmpty());
    dialog.SetColors(TImageColors::HighColor);
    // For PNG, High Color gets a note that mentions True Color.
    EXPECT_TRUE(dialog.ColorsNoteText().contains("True Color"));

    dialog.show();
    dialog.deWidth->setText("1.5");
    // A width of 1.5 in is refused. A message is shown, the dialog stays visible, and `result()`
    // keeps its initial Rejected value.
    dialog.accept();
    EXPECT_FALSE(messages.All().empty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);  // still open
    EXPECT_TRUE(dialog.isVisible());
    // The entry evaluates 3*2.5 to 7.5 in.
    dialog.deWidth->setText("3*2.5");  // entries take arithmetic
    dialog.dePixels->setText("300");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    a = dialog.Attributes();
    EXPECT_EQ(a.widthInches, 7.5);
    // At 300 ppi, 7.5 in × 300 = 2250 pixels wide and the default 4 in × 300 = 1200 high.
    EXPECT_EQ(ImageSize(a), QSize(2250, 1200));
}

TEST_F(GraphDialogs, OutputCommandsAreAvailableInThePlotMenu) {
    const TPlotMenu& m = form->MenuItems();
    for (QAction* a : {m.graphTitle, m.editLegend, m.activeCurves, m.print, m.pageSetup, m.saveToDisk, m.copyToClipboard})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    // Margins are in thousandths of an inch, so 1000 is one inch.
    EXPECT_EQ(form->Margins().left, 1000);
    EXPECT_EQ(form->Margins().bottom, 1000);

    m.copyToClipboard->trigger();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasImage());
    // The clipboard picture is the size of the window, not the 4 × 6 in save size.
    EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).size(), form->size());
    // The clipboard text uses the `GraphDataText` layout: the caption line, then a line starting
    // with "X" and a tab.
    EXPECT_TRUE(copied->text().startsWith("Moment vs Depth\nX\t"));
}


// The toolkit's print and page-setup dialogs open from the Plot menu, on a
// printer whose margins are the window's one inch; cancelling leaves them.
TEST_F(GraphDialogs, PrintAndPageSetupDialogsOpenWithTheWindowsMargins) {
    // Screenshots of the toolkit dialogs go under the shot folder; `mkpath` creates it when it is
    // missing.
    const QString shots = QStringLiteral(TORVEX_SHOT_DIR "/graph_dialogs");
    QDir().mkpath(shots);
    for (const auto& [item, name] : {std::pair{form->MenuItems().pageSetup, "page_setup"},
                                     std::pair{form->MenuItems().print, "print"}}) {
        bool answered = false;
        // `name = name` copies the structured binding into the lambda, because C++17 lambdas
        // cannot capture structured bindings directly.
        QTimer::singleShot(0, [&, name = name] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* printDialog = qobject_cast<QAbstractPrintDialog*>(dialog);
            // Only the print dialog derives from `QAbstractPrintDialog`; any other dialog here is
            // taken to be the `QPageSetupDialog`.
            QPrinter* printer = printDialog ? printDialog->printer() : qobject_cast<QPageSetupDialog*>(dialog)->printer();
            // The printer's margins, read in inches, must be 1.0, matching the window's 1000
            // thousandths.
            const QMarginsF inches = printer->pageLayout().margins(QPageLayout::Inch);
            EXPECT_NEAR(inches.left(), 1.0, 1e-9) << name;
            EXPECT_NEAR(inches.bottom(), 1.0, 1e-9) << name;
            dialog->grab().save(shots + '/' + name + ".png");
            dialog->reject();
            answered = true;
        });
        item->trigger();
        EXPECT_TRUE(answered) << name;
    }
    // Rejecting both dialogs leaves the window margins as they were.
    EXPECT_EQ(form->Margins().left, 1000);

    // Margins typed to a thousandth of an inch are what printing uses.
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The spin boxes are looked up by the object names the toolkit's page-setup dialog gives
        // them. If either is missing, the ASSERT leaves `answered` false.
        auto* left = dialog->findChild<QDoubleSpinBox*>("leftMargin");
        auto* top = dialog->findChild<QDoubleSpinBox*>("topMargin");
        ASSERT_TRUE(left != nullptr && top != nullptr);
        left->setValue(1.25);
        top->setValue(0.625);
        dialog->accept();
        answered = true;
    });
    form->MenuItems().pageSetup->trigger();
    EXPECT_TRUE(answered);
    // 1.25 in becomes 1250 and 0.625 in becomes 625 thousandths. The untouched right margin stays
    // 1000.
    EXPECT_EQ(form->Margins().left, 1250);
    EXPECT_EQ(form->Margins().top, 625);
    EXPECT_EQ(form->Margins().right, 1000);
}
}  // namespace

namespace {

// Every graph dialog saved as a picture for review (build folder,
// screenshots/graph_dialogs); each must show its controls at a usable size.
TEST_F(GraphDialogs, DialogsAreSavedForReview) {
    // Each dialog is built directly on `plot` rather than opened from the menu, so no modal loop
    // is needed.
    const QString shots = QStringLiteral(TORVEX_SHOT_DIR "/graph_dialogs");
    QDir().mkpath(shots);
    // One inactive curve makes the active-curves dialog show a " no " entry.
    plot.Curves[1].Active = false;
    TDlgCaption caption(&plot);
    TfrmLineNames names(&plot);
    TfrmActiveLines active(&plot);
    TDlgSaveAttb attributes(TGraphFileFormat::Png);
    // High Color makes the save dialog show its colours note, so the note is in the picture.
    attributes.SetColors(TImageColors::HighColor);
    const std::pair<QDialog*, const char*> dialogs[] = {
        {&caption, "caption"}, {&names, "legend"}, {&active, "active_curves"}, {&attributes, "save_attributes"}};
    for (const auto& [dialog, name] : dialogs) {
        dialog->show();
        QApplication::processEvents();
        const QImage shot = dialog->grab().toImage();
        EXPECT_TRUE(shot.save(shots + '/' + name + ".png")) << name;
        // The grabbed picture must be at least as wide as the dialog's minimum width.
        EXPECT_GE(shot.width(), dialog->minimumWidth()) << name;
        dialog->hide();
    }
}

}  // namespace
