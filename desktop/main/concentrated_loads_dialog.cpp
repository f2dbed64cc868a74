/*
 * Builds the concentrated loads dialog from the shared table-option dialog, handing it its texts,
 * the project switch it sets and the concentrated-load picture.
 */
#include "main/concentrated_loads_dialog.h"

namespace torvex {

namespace {

const TTableOptionText kText = {"Concentrated Loads", "DlgConcentratedLoads", "Apply &Concentrated Loads", &TProjectValues::ApplyConcentratedLoads, "&Edit Concentrated Loads", "BoundCond"};

}  // namespace

TDlgConcentratedLoads::TDlgConcentratedLoads(QWidget* parent) : TDlgTableOption(kText, ConcentratedLoadPicture(), parent) {}

}  // namespace torvex
