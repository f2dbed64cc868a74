// "Legend": renames the curves of a graph. A name is picked from the list,
// edited, and taken back with Enter or on leaving the edit; a curve cannot
// be left without a name. "OK" gives every curve its name from the list.
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class TGraphPlot;

class TfrmLineNames : public QDialog {
    Q_OBJECT

public:
    TfrmLineNames(TGraphPlot* plot, QWidget* parent = nullptr);

    QListWidget* lbNames = nullptr;
    QLineEdit* edName = nullptr;
    // The names as they stand after the dialog closed.
    QStringList Names() const { return names_; }
    // The edit's text replaces the selected name; an empty text is refused
    // with a message and the selected name is put back.
    void CommitEdit();

signals:
    void namesApplied();

private:
    void SelectName(int row);
    void Finish(int result);

    TGraphPlot* plot_;
    QStringList names_;
};
