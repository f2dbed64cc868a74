/*
 * Lets the user rename a graph's curves in a list, writing the names to the plot only when the
 * dialog is accepted. Selecting a row copies its name into the edit, coloured like the curve.
 * Finishing the edit writes the text back into that row. On close, Finish copies the rows into
 * names_, and on OK also into the curves, then emits namesApplied.
 */
#include "graphs/line_names_dialog.h"

#include "graphs/graph_plot.h"
#include "graphs/graph_texts.h"
#include "grid/message_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace torvex::graphs;

TfrmLineNames::TfrmLineNames(TGraphPlot* plot, QWidget* parent) : QDialog(parent), plot_(plot) {
    setWindowTitle(QString::fromUtf8(kLegendDialogTitle));
    setMinimumSize(195, 167);
    for (int i = 0; i < plot_->Curves.Count(); ++i) names_ << plot_->DisplayName(i);

    lbNames = new QListWidget(this);
    lbNames->addItems(names_);
    edName = new QLineEdit(this);
    auto* ok = new QPushButton(QString::fromUtf8(kDialogOK), this);
    auto* cancel = new QPushButton(QString::fromUtf8(kDialogCancel), this);
    // Enter belongs to the edit: it takes the name back, it does not close.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(kSelectLineToModify), this));
    layout->addWidget(lbNames, 1);
    layout->addWidget(new QLabel(QString::fromUtf8(kTypeNewLegend), this));
    layout->addWidget(edName);
    layout->addLayout(buttons);

    connect(lbNames, &QListWidget::currentRowChanged, this, &TfrmLineNames::SelectName);
    // A double click copies the current row's name into the edit again, even when the row did not
    // change.
    connect(lbNames, &QListWidget::itemDoubleClicked, this, [this] { SelectName(lbNames->currentRow()); });
    connect(edName, &QLineEdit::editingFinished, this, &TfrmLineNames::CommitEdit);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, &TfrmLineNames::Finish);
    // Setting row 0 fires currentRowChanged, so the edit opens holding the first name.
    if (lbNames->count() > 0) lbNames->setCurrentRow(0);
}

void TfrmLineNames::SelectName(int row) {
    if (row < 0 || row >= lbNames->count()) return;
    edName->setText(lbNames->item(row)->text());
    QPalette pal = edName->palette();
    // row % 17 reuses the curve colours after 17 rows, so row 18 takes the colour of row 1.
    pal.setColor(QPalette::Text, CurveColor(row % 17));
    edName->setPalette(pal);
}

void TfrmLineNames::CommitEdit() {
    const int row = lbNames->currentRow();
    if (row < 0) return;
    if (edName->text().isEmpty()) {
        edName->setText(lbNames->item(row)->text());
        torvex::ShowInformation(this, QString::fromUtf8(kLineMustHaveName));
        return;
    }
    lbNames->item(row)->setText(edName->text());
}

void TfrmLineNames::Finish(int result) {
    // names_ is refreshed on cancel as well, so Names() reports the edited list either way; only
    // acceptance reaches the curves.
    for (int row = 0; row < lbNames->count() && row < names_.size(); ++row) names_[row] = lbNames->item(row)->text();
    if (result != QDialog::Accepted) return;
    // Bounded by both counts, because the plot's curve count may differ from the list's length.
    for (int i = 0; i < plot_->Curves.Count() && i < names_.size(); ++i) plot_->Curves[i].Name = names_[i];
    emit namesApplied();
}
