// The "Lateral & Rotational Springs" dialog: lateral and rotational springs on wall nodes, switched on or off here.
#pragma once

#include "main/table_option_dialog.h"

namespace torvex {

class TDlgSprings : public TDlgTableOption {
    Q_OBJECT

public:
    explicit TDlgSprings(QWidget* parent = nullptr);
};

}  // namespace torvex
