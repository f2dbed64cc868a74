// "Active Curves": chooses the curves a graph lists in its legend and Plot
// menu. Each entry reads " yes : " or " no  : ", three blanks and the
// curve's name; "OK" gives the curves their flags.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class TGraphPlot;

class TfrmActiveLines : public QDialog {
    Q_OBJECT

public:
    TfrmActiveLines(TGraphPlot* plot, QWidget* parent = nullptr);

    QListWidget* lbCurves = nullptr;
    // Flips the focused entry when one entry is selected, else every
    // selected entry.
    void ToggleSelected();
    void SetAll(bool active);
    QStringList Flags() const { return flags_; }

signals:
    void activeApplied();

private:
    void Flip(int row);
    void RefreshText(int row);
    void Apply();

    TGraphPlot* plot_;
    QStringList names_;
    QStringList flags_;
};
