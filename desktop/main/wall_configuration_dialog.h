// The "Wall Configuration" dialog: free height, widths, water tables, the
// active-pressure factor, the backfill slope and the uniform surcharge,
// beside a drawing of what each symbol means.
#pragma once

#include "main/input_dialog.h"

class QGroupBox;

namespace torvex {

inline constexpr const char kWallConfigurationCaption[] = "Wall Configuration";

class TDlgWallConfig : public TInputDialog {
    Q_OBJECT

public:
    explicit TDlgWallConfig(QWidget* parent = nullptr);

    QGroupBox* gbConfiguration;
    TDialogEdit* deFreeHeight;
    TDialogEdit* deWidthActive;
    TDialogEdit* deWidthPy;
    TDialogEdit* deWaterBackfill;
    TDialogEdit* deWaterExcavation;
    TDialogEdit* deActiveFactor;
    TDialogEdit* deSlope;
    TDialogEdit* deUniformLoad;
};

}  // namespace torvex
