/*
 * Builds the surcharge dialog from the shared table-option dialog, with no switch and only a
 * button that opens the SurchargeTable table.
 */
#include "main/surcharge_dialog.h"

namespace torvex {

namespace {

const TTableOptionText kText = {"Additional Surcharge", "DlgSurcharge", nullptr, nullptr, "&Edit Surcharge Loads", "SurchargeTable"};

}  // namespace

TDlgSurcharge::TDlgSurcharge(QWidget* parent) : TDlgTableOption(kText, SurchargePicture(), parent) {}

}  // namespace torvex
