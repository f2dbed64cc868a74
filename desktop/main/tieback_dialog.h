// The "Tieback (Ground Anchor)" dialog: tiebacks (ground anchors).
#pragma once

#include "main/table_option_dialog.h"

namespace torvex {

class TDlgTieback : public TDlgTableOption {
    Q_OBJECT

public:
    explicit TDlgTieback(QWidget* parent = nullptr);
};

}  // namespace torvex
