/*
 * Builds the tieback dialog from the shared table-option dialog, without a switch; its button
 * opens the TiebackTable1 table.
 */
#include "main/tieback_dialog.h"

namespace torvex {

namespace {

const TTableOptionText kText = {"Tieback (Ground Anchor)", "DlgTieback", nullptr, nullptr, "&Enter Tieback data", "TiebackTable1"};

}  // namespace

TDlgTieback::TDlgTieback(QWidget* parent) : TDlgTableOption(kText, TiebackDialogPicture(), parent) {}

}  // namespace torvex
