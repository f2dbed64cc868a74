// "Export to Excel": the user ticks result graphs and "Generate Excel File"
// writes them into a workbook, which then opens in the desktop's
// spreadsheet application for the user to save where they like.
#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QUrl;
class TGraphPlot;
class TResultGraphs;

class TDlgExport : public QDialog {
    Q_OBJECT

public:
    TDlgExport(TResultGraphs* graphs, QWidget* parent = nullptr);

    QListWidget* lbPlots = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnUnselectAll = nullptr;
    QPushButton* btnGenerate = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblStatus = nullptr;

    // The list as the dialog shows it when activated: each graph enabled,
    // and ticked, exactly when its Graphics-menu item is enabled.
    void Refill();
    void SetAllTicked(bool ticked);  // enabled entries only
    QList<const TGraphPlot*> TickedGraphs() const;
    // Writes the workbook to a temporary file and opens it; the path
    // written, or empty after an error (shown as a message).
    QString Generate();

    // How a written workbook is opened; the desktop's default application
    // unless a test puts something else in.
    using Opener = std::function<bool(const QUrl&)>;
    static void SetOpener(Opener opener);
    // The project name the workbook file is named after.
    void SetBaseName(const QString& base) { baseName_ = base; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshGenerate();

    TResultGraphs* graphs_;
    QList<TGraphPlot*> plots_;
    QList<QAction*> items_;
    QString baseName_;
};
