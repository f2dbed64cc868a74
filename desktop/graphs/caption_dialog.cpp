/*
 * Builds the caption dialog from the graph's current title and place, and writes both back to the
 * plot in Apply, which then emits captionApplied. Apply is tied to the dialog's finished signal
 * rather than to the OK button.
 */
#include "graphs/caption_dialog.h"

#include "graphs/graph_plot.h"
#include "graphs/graph_texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace torvex::graphs;

TDlgCaption::TDlgCaption(TGraphPlot* plot, QWidget* parent) : QDialog(parent), plot_(plot) {
    setWindowTitle(QString::fromUtf8(kCaptionDialogTitle));
    auto* label = new QLabel(QString::fromUtf8(kEnterGraphCaption), this);
    edCaption = new QLineEdit(plot_->GraphTitle, this);
    edCaption->setMinimumWidth(320);
    label->setBuddy(edCaption);

    auto* group = new QGroupBox(QString::fromUtf8(kCaptionLocation), this);
    rbTop = new QRadioButton(QString::fromUtf8(kCaptionTop), group);
    rbBottom = new QRadioButton(QString::fromUtf8(kCaptionBottom), group);
    (plot_->GraphTitleOnTop ? rbTop : rbBottom)->setChecked(true);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(rbTop);
    groupLayout->addWidget(rbBottom);

    auto* ok = new QPushButton(QString::fromUtf8(kDialogOK), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edCaption);
    layout->addWidget(group);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // finished is emitted for accept, reject and closing the window alike, so each way of closing
    // runs Apply once.
    connect(this, &QDialog::finished, this, &TDlgCaption::Apply);
}

void TDlgCaption::Apply() {
    plot_->GraphTitle = edCaption->text();
    plot_->GraphTitleOnTop = rbTop->isChecked();
    emit captionApplied();
}
