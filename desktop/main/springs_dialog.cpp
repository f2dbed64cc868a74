/*
 * Builds the springs dialog from the shared table-option dialog: a switch bound to ApplySprings
 * and a button that opens the SoilStrength table.
 */
#include "main/springs_dialog.h"

namespace torvex {

namespace {

const TTableOptionText kText = {"Lateral & Rotational Springs", "DlgSprings", "&Lateral and Rotational Springs", &TProjectValues::ApplySprings, "&Edit Spring Stiffness", "SoilStrength"};

}  // namespace

TDlgSprings::TDlgSprings(QWidget* parent) : TDlgTableOption(kText, SpringPicture(), parent) {}

}  // namespace torvex
