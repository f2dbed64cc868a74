/*
 * Keeps a list of seven result graphs in step with their Graphics-menu items and writes the ticked
 * ones into a workbook. plots_, items_ and the rows of lbPlots line up by index, and every lookup
 * below goes by the row number. The constructor and every show call Refill, which copies each menu
 * item's enabled state into its row and ticks exactly the available rows. Each tick change, the
 * two select buttons and Refill all end in RefreshGenerate, so the generate button is enabled only
 * while some enabled row is ticked. Generate hands the ticked graphs to WriteGraphWorkbook, then
 * opens the file through the shared opener or the desktop.
 */
#include "graphs/export_dialog.h"

#include "graphs/excel_export.h"
#include "graphs/graph_texts.h"
#include "graphs/result_graphs.h"
#include "grid/message_box.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace torvex::graphs;

namespace {

// A function-local static, so every dialog shares one opener, and it stays empty until SetOpener
// fills it; while empty, Generate falls back to the desktop.
TDlgExport::Opener& CurrentOpener() {
    static TDlgExport::Opener opener;
    return opener;
}

}  // namespace

void TDlgExport::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

TDlgExport::TDlgExport(TResultGraphs* graphs, QWidget* parent) : QDialog(parent), graphs_(graphs) {
    setWindowTitle(QString::fromUtf8(kExportDialogTitle));
    // Always these seven, in this order, with the menu items that govern them.
    plots_ = {graphs->pltPY, graphs->pltDef, graphs->pltShear, graphs->pltMom, graphs->pltSoil, graphs->pltLD,
              graphs->PltCombine};
    // items_[i] governs plots_[i]: Refill reads its enabled state for row i.
    items_ = {graphs->Comppy, graphs->CompDef, graphs->CompShear, graphs->CompMom, graphs->CompSoil, graphs->CompLD,
              graphs->CompCombine};

    auto* layout = new QVBoxLayout(this);
    for (const char* note : {kExportNote1, kExportNote2, kExportNote3})
        layout->addWidget(new QLabel(QString::fromUtf8(note), this));
    auto* group = new QGroupBox(QString::fromUtf8(kAvailablePlots), this);
    auto* groupLayout = new QVBoxLayout(group);
    lbPlots = new QListWidget(group);
    // Rows start unticked; the Refill call at the end of the constructor sets their real state.
    for (TGraphPlot* plot : plots_) {
        auto* item = new QListWidgetItem(plot->Caption, lbPlots);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    // Tall enough to show all seven rows without scrolling: seven row heights, the frame on both
    // sides and 4 pixels of slack.
    lbPlots->setMinimumHeight(lbPlots->sizeHintForRow(0) * 7 + 2 * lbPlots->frameWidth() + 4);
    groupLayout->addWidget(lbPlots);
    layout->addWidget(group);

    btnSelectAll = new QPushButton(QString::fromUtf8(kSelectAll), this);
    btnUnselectAll = new QPushButton(QString::fromUtf8(kUnselectAll), this);
    btnGenerate = new QPushButton(QString::fromUtf8(kGenerateExcel), this);
    btnClose = new QPushButton(QString::fromUtf8(kCloseWindow), this);
    btnGenerate->setDefault(true);
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(btnSelectAll);
    selectRow->addWidget(btnUnselectAll);
    selectRow->addStretch();
    layout->addLayout(selectRow);
    lblStatus = new QLabel(this);
    layout->addWidget(lblStatus);
    auto* actionRow = new QHBoxLayout;
    actionRow->addStretch();
    actionRow->addWidget(btnGenerate);
    actionRow->addWidget(btnClose);
    layout->addLayout(actionRow);

    // Refill and SetAllTicked block this signal while they change many rows, then call
    // RefreshGenerate once themselves.
    connect(lbPlots, &QListWidget::itemChanged, this, &TDlgExport::RefreshGenerate);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { SetAllTicked(true); });
    connect(btnUnselectAll, &QPushButton::clicked, this, [this] { SetAllTicked(false); });
    connect(btnGenerate, &QPushButton::clicked, this, [this] { Generate(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    Refill();
}

void TDlgExport::showEvent(QShowEvent* event) {
    Refill();
    QDialog::showEvent(event);
}

void TDlgExport::Refill() {
    // Runs before the enabled states of items_ are read below.
    graphs_->GraphicsMenuClick();
    const QSignalBlocker quiet(lbPlots);
    for (int i = 0; i < lbPlots->count(); ++i) {
        QListWidgetItem* item = lbPlots->item(i);
        const bool available = items_[i]->isEnabled();
        item->setText(plots_[i]->Caption);
        // A disabled row keeps only the checkable flag, so TickedGraphs skips it whatever its
        // check state.
        item->setFlags(available ? (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled) : Qt::ItemIsUserCheckable);
        item->setCheckState(available ? Qt::Checked : Qt::Unchecked);
    }
    lblStatus->clear();
    RefreshGenerate();
}

void TDlgExport::SetAllTicked(bool ticked) {
    {
        // The blocker's scope closes before RefreshGenerate, so signals are live again when the
        // button is updated.
        const QSignalBlocker quiet(lbPlots);
        for (int i = 0; i < lbPlots->count(); ++i) {
            QListWidgetItem* item = lbPlots->item(i);
            if (item->flags() & Qt::ItemIsEnabled) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    RefreshGenerate();
}

QList<const TGraphPlot*> TDlgExport::TickedGraphs() const {
    QList<const TGraphPlot*> ticked;
    for (int i = 0; i < lbPlots->count(); ++i) {
        const QListWidgetItem* item = lbPlots->item(i);
        // The result keeps the list's fixed order, which is the order passed to the workbook.
        if ((item->flags() & Qt::ItemIsEnabled) && item->checkState() == Qt::Checked) ticked << plots_[i];
    }
    return ticked;
}

void TDlgExport::RefreshGenerate() { btnGenerate->setEnabled(!TickedGraphs().isEmpty()); }

QString TDlgExport::Generate() {
    const QList<const TGraphPlot*> graphs = TickedGraphs();
    if (graphs.isEmpty()) return QString();
    // A fresh name each time, so the file is not overwritten by the next export.
    const QString path = TemporaryWorkbookPath(baseName_);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int total = static_cast<int>(graphs.size());
    // repaint() draws the label at once, because the write runs inside this click handler. With
    // five graphs ticked, the third shows "3 / 5: " and its status.
    const bool written = WriteGraphWorkbook(path, graphs, &error, [this, total](int k, const QString& status) {
        lblStatus->setText(QStringLiteral("%1 / %2: %3").arg(k).arg(total).arg(status));
        lblStatus->repaint();
    });
    // The cursor is restored before any message box appears.
    QApplication::restoreOverrideCursor();
    if (!written) {
        lblStatus->clear();
        torvex::ShowInformation(this, error);
        return QString();
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // A test's opener takes precedence over the desktop. If opening fails, the written path is
    // still returned after the message.
    const bool opened = CurrentOpener() ? CurrentOpener()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        torvex::ShowInformation(this, QStringLiteral("The workbook was written to \"%1\", but no application could open "
                                                     "it. Open it from there and save it where you like.")
                                          .arg(QDir::toNativeSeparators(path)));
    return path;
}
