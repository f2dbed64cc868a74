// The "Concentrated Loads" dialog: concentrated loads on wall nodes, switched on or off here.
#pragma once

#include "main/table_option_dialog.h"

namespace torvex {

class TDlgConcentratedLoads : public TDlgTableOption {
    Q_OBJECT

public:
    explicit TDlgConcentratedLoads(QWidget* parent = nullptr);
};

}  // namespace torvex
