// "Graph Caption": the title printed above or below a graph. However the
// dialog closes, the graph takes the edit's text and the chosen place; an
// empty text removes the title and gives its room back to the plot.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class TGraphPlot;

class TDlgCaption : public QDialog {
    Q_OBJECT

public:
    TDlgCaption(TGraphPlot* plot, QWidget* parent = nullptr);

    QLineEdit* edCaption = nullptr;
    QRadioButton* rbTop = nullptr;
    QRadioButton* rbBottom = nullptr;

signals:
    void captionApplied();

private:
    void Apply();

    TGraphPlot* plot_;
};
