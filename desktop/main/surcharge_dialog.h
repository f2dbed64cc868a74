// The "Additional Surcharge" dialog: point, line and strip surcharges on the backfill.
#pragma once

#include "main/table_option_dialog.h"

namespace torvex {

class TDlgSurcharge : public TDlgTableOption {
    Q_OBJECT

public:
    explicit TDlgSurcharge(QWidget* parent = nullptr);
};

}  // namespace torvex
