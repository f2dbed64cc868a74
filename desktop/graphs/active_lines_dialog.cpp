/*
 * Builds a dialog that lists each curve of a graph with a yes or no flag, and lets the user flip
 * flags one at a time, for a selection, or all at once. The flags live only in the dialog's flags_
 * list, which runs parallel to names_ and to the list widget's rows, until OK calls Apply. Apply
 * copies them onto the plot's curves and emits activeApplied. Cancel only rejects, so the curves
 * keep their old flags. Every row's text is rebuilt from the two lists by RefreshText.
 */
#include "graphs/active_lines_dialog.h"

#include "graphs/graph_plot.h"
#include "graphs/graph_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace torvex::graphs;

namespace {
// flags_ only ever holds these two values, and Apply treats a row as active exactly when its flag
// equals kYes.
const QString kYes = QString::fromUtf8(kFlagYes);
const QString kNo = QString::fromUtf8(kFlagNo);
}  // namespace

TfrmActiveLines::TfrmActiveLines(TGraphPlot* plot, QWidget* parent) : QDialog(parent), plot_(plot) {
    setWindowTitle(QString::fromUtf8(kActiveDialogTitle));
    setMinimumSize(190, 234);
    lbCurves = new QListWidget(this);
    lbCurves->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    lbCurves->setFont(mono);  // the flags line up
    // One row per curve in the plot's order, so row i stands for Curves[i] in Apply. The empty
    // item must be added before RefreshText, which writes into item(i).
    for (int i = 0; i < plot_->Curves.Count(); ++i) {
        names_ << plot_->DisplayName(i);
        flags_ << (plot_->Curves[i].Active ? kYes : kNo);
        lbCurves->addItem(QString());
        RefreshText(i);
    }

    auto* toggle = new QPushButton(QString::fromUtf8(kToggleSelected), this);
    auto* all = new QPushButton(QString::fromUtf8(kActivateAll), this);
    auto* none = new QPushButton(QString::fromUtf8(kDeactivateAll), this);
    auto* ok = new QPushButton(QString::fromUtf8(kDialogOK), this);
    auto* cancel = new QPushButton(QString::fromUtf8(kDialogCancel), this);
    ok->setDefault(true);

    auto* headings = new QHBoxLayout;
    headings->addWidget(new QLabel(QString::fromUtf8(kActiveLabel), this));
    headings->addWidget(new QLabel(QString::fromUtf8(kCurveLabel), this), 1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(ok);
    closeRow->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(kSelectCurveToActivate), this));
    layout->addLayout(headings);
    layout->addWidget(lbCurves, 1);
    layout->addWidget(toggle);
    auto* allRow = new QHBoxLayout;
    allRow->addWidget(all);
    allRow->addWidget(none);
    layout->addLayout(allRow);
    layout->addLayout(closeRow);

    connect(toggle, &QPushButton::clicked, this, &TfrmActiveLines::ToggleSelected);
    connect(all, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { SetAll(false); });
    // A double click flips the current row; if there is no current row, currentRow gives -1 and
    // Flip ignores it.
    connect(lbCurves, &QListWidget::itemDoubleClicked, this, [this] { Flip(lbCurves->currentRow()); });
    connect(ok, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmActiveLines::RefreshText(int row) {
    lbCurves->item(row)->setText(flags_[row] + QStringLiteral("   ") + names_[row]);
}

void TfrmActiveLines::Flip(int row) {
    // Rejects -1, which currentRow returns when no row is current, and any row beyond the list.
    if (row < 0 || row >= flags_.size()) return;
    flags_[row] = flags_[row] == kYes ? kNo : kYes;
    RefreshText(row);
}

void TfrmActiveLines::ToggleSelected() {
    const QList<QListWidgetItem*> selected = lbCurves->selectedItems();
    if (selected.size() == 1) {
        Flip(lbCurves->currentRow());
        return;
    }
    // With nothing selected this loop does nothing.
    for (QListWidgetItem* item : selected) Flip(lbCurves->row(item));
}

void TfrmActiveLines::SetAll(bool active) {
    for (int row = 0; row < flags_.size(); ++row) {
        flags_[row] = active ? kYes : kNo;
        RefreshText(row);
    }
}

void TfrmActiveLines::Apply() {
    // Stops at the shorter of the plot's curve count and the flag count. Curves beyond the flags
    // keep their current Active value.
    for (int i = 0; i < plot_->Curves.Count() && i < flags_.size(); ++i) plot_->Curves[i].Active = flags_[i] == kYes;
    emit activeApplied();
}
