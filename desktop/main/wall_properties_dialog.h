// The "Wall Properties" dialog: increments, the wall stiffness sections
// (through the PileSect table), the free height and the iteration limits.
#pragma once

#include "main/input_dialog.h"

class QPushButton;

namespace torvex {

inline constexpr const char kWallPropertiesCaption[] = "Wall Properties";

class TDlgWallProperties : public TInputDialog {
    Q_OBJECT

public:
    explicit TDlgWallProperties(QWidget* parent = nullptr);

    TDialogEdit* deIncrements;
    QPushButton* btnSect;  // "Enter Section Data": the PileSect table window
    TDialogEdit* deIncrementLength;
    TDialogEdit* deFreeHeight;
    TDialogEdit* deMaxDeflection;
    TDialogEdit* deTolerance;
};

}  // namespace torvex
