// "Save Attributes": the size, resolution and colours of a graph saved to a
// file. The note under the colours says plainly what the chosen file format
// makes of a choice it cannot hold.
#pragma once

#include "graphs/graph_output.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class TDataEdit;

class TDlgSaveAttb : public QDialog {
    Q_OBJECT

public:
    explicit TDlgSaveAttb(torvex::graphs::TGraphFileFormat format, QWidget* parent = nullptr);

    torvex::graphs::TSaveAttributes Attributes() const;
    void SetColors(torvex::graphs::TImageColors colors);
    QString ColorsNoteText() const;

    TDataEdit* deHeight = nullptr;
    TDataEdit* deWidth = nullptr;
    TDataEdit* dePixels = nullptr;
    QRadioButton* rbColors[5] = {};

public slots:
    // Accepts only when every entry is valid; a refused entry keeps the focus.
    void accept() override;

private:
    void RefreshNote();

    torvex::graphs::TGraphFileFormat format_;
    QLabel* note_ = nullptr;
};
