// Every user-visible text of the result graphs, in one place, so that the
// code and the tests use the same spelling.
#pragma once

namespace torvex::graphs {

// Window title before the mouse first moves over a graph window.
inline constexpr const char kPlotFormTitle[] = "PlotForm";
// These are the separators in the window title shown on mouse move: the caption, then " X: " and
// the x value, then " Y: " and the y value.
inline constexpr const char kTitleX[] = " X: ";
inline constexpr const char kTitleY[] = " Y: ";

// Plot menu of a graph window.
inline constexpr const char kPlotMenu[] = "&Plot";
// An ampersand marks the following letter as the item's keyboard accelerator, as Qt menus read it;
// here it is L.
inline constexpr const char kShowLegend[] = "Show &Legend";
inline constexpr const char kShowSoilLayer[] = "Show &Soil Layer";
inline constexpr const char kShowWallGeometry[] = "Show &Wall Geometry";
inline constexpr const char kShowMarkers[] = "Show &Markers";
// Font Size and Line Width are submenu titles, and the plot window shows both only while the
// plot's ShowFontWidth is set.
inline constexpr const char kFontSize[] = "&Font Size";
inline constexpr const char kLineWidth[] = "&Line Width";
inline constexpr const char kGraphTitle[] = "&Graph Title";
inline constexpr const char kEditLegend[] = "&Edit Legend";
inline constexpr const char kActiveCurves[] = "&Active Curves";
// The three dots mark items that open a dialog before acting.
inline constexpr const char kPrint[] = "&Print...";
inline constexpr const char kPageSetup[] = "P&age Setup";
inline constexpr const char kSaveToDisk[] = "&Save To Disk...";

// Pairs a menu text with the number kept for that item.
struct TaggedText {
    const char* text;
    int tag;
};
// "Never" and "Default" are followed by a separator in their submenus.
inline constexpr TaggedText kMarkerItems[] = {
    {"&Never", 0},           {"Every &Increment", 1},  {"Every &2 Increments", 2},
    {"Every &3 Incrments", 3}, {"Every &5 Increments", 5}, {"Every &10 Incements", 10},
};
// The tag is ten times the multiple of the default size: 1.5 * Default is 15 and 4 * Default is
// 40.
inline constexpr TaggedText kFontSizeItems[] = {
    {"&Default", 10},      {"1.5 * Default", 15}, {"2 * Default", 20},
    {"2.5 * Default", 25}, {"3 * Default", 30},   {"4 * Default", 40},
};
// Line width tags equal the multiple itself, so 6 * Default is 6.
inline constexpr TaggedText kLineWidthItems[] = {
    {"&Default", 1}, {"2 * Default", 2}, {"4 * Default", 4}, {"6 * Default", 6}, {"10 * Default", 10},
};

// Result graphs and the Graphics menu.
inline constexpr const char kGraphicsMenu[] = "&Graphics";
inline constexpr const char kMenuPY[] = "p-&y Curves";
inline constexpr const char kMenuDef[] = "&Deflection vs Depth";
inline constexpr const char kMenuMom[] = "&Moment vs Depth";
inline constexpr const char kMenuShear[] = "&Shear vs Depth";
inline constexpr const char kMenuSoil[] = "&Reaction vs Depth";
inline constexpr const char kMenuDMS[] = "&Deflection, Moment and Shear";
inline constexpr const char kMenuLD[] = "Earth &Pressure Distribution";
inline constexpr const char kMenuCombine[] = "Earth Pressure Combined";
// This text has no ampersand, so the item gets no accelerator letter.
inline constexpr const char kMenuExportExcel[] = "Export Plots To Excel";

// Graph toolbar hints.
inline constexpr const char kHintPY[] = "View p-y Curves";
inline constexpr const char kHintDef[] = "Deflection Diagram";
inline constexpr const char kHintMom[] = "Moment Diagram";
inline constexpr const char kHintShear[] = "LShear Diagram";
inline constexpr const char kHintSoil[] = "Soil-Reaction Diagram";  // also the combined graph's button
inline constexpr const char kHintLD[] = "Pressure Diagram";

// Loader.
inline constexpr const char kLoadError[] = "An error occured in running the main program.";
// The extension includes its leading dot.
inline constexpr const char kPlotFileExtension[] = ".tx5p";
inline constexpr const char kTotalEarthPressure[] = "Total Earth Pressure";
inline constexpr const char kFromSoils[] = "from Soils ";
inline constexpr const char kFromSurcharge[] = "from Surcharge Loads";
// Ends with a space so that the stage follows it directly.
inline constexpr const char kStagePrefix[] = "Stage: ";
inline constexpr const char kShortTerm[] = "Short-Term";
inline constexpr const char kLongTerm[] = "Long-Term";
// Axis titles come in pairs, one in feet-based English units and one in SI.
inline constexpr const char kDepthFeet[] = "Depth (ft)";
inline constexpr const char kDepthMetres[] = "Depth (m)";
inline constexpr const char kMomentEnglish[] = "Bending Moment (in-kips)";
inline constexpr const char kMomentSI[] = "Bending Moment (m-kN)";
inline constexpr const char kShearEnglish[] = "Shear (kips)";
inline constexpr const char kShearSI[] = "Shear (kN)";
// The soil names carry one space on each side; the rock names carry none.
inline constexpr const char kLayerClay[] = " CLAY ";
inline constexpr const char kLayerSand[] = " SAND ";
inline constexpr const char kLayerSilt[] = " SILT ";
inline constexpr const char kLayerStrongRock[] = "STRONG ROCK";
inline constexpr const char kLayerWeakRock[] = "WEAK ROCK";
inline constexpr const char kLayerPrefix[] = "LAYER ";
inline constexpr const char kWallLine[] = "PILE";

// Design-time captions of the result graphs.
inline constexpr const char kCaptionPY[] = "p-y Curves";
// kCaptionCombine spells the same text as kMenuCombine.
inline constexpr const char kCaptionDef[] = "Deflection vs Depth";
inline constexpr const char kCaptionMom[] = "Moment vs Depth";
inline constexpr const char kCaptionShear[] = "Shear vs Depth";
inline constexpr const char kCaptionSoil[] = "Soil Reaction vs Depth";
inline constexpr const char kCaptionLD[] = "Earth Pressure Distribution";
inline constexpr const char kCaptionCombine[] = "Earth Pressure Combined";
inline constexpr const char kCaptionDMS[] = "Deflection, Moment, Shear vs Depth";

// Output commands added beside the printing and saving ones.
inline constexpr const char kCopyToClipboard[] = "&Copy to Clipboard";

// Save attributes dialog.
inline constexpr const char kSaveAttributesTitle[] = "Save Attributes";
// Height and width are entered in inches, as their labels say; the third entry is a pixel density.
inline constexpr const char kSaveHeight[] = "&Height (in)";
inline constexpr const char kSaveWidth[] = "&Width (in)";
inline constexpr const char kSavePixelsPerInch[] = "&Pixels Per Inch";
inline constexpr const char kColorsGroup[] = "Colors";
// Five colour depth choices, listed in increasing depth.
inline constexpr const char* const kColorChoices[] = {"Black and White", "16 Colors", "256 Colors",
                                                      "High Color (16 bit)", "True Color (24 bit)"};
inline constexpr const char kOK[] = "OK";
inline constexpr const char kCancel[] = "Cancel";
inline constexpr const char kNotEnoughMemory[] = "There is not enough memory to complete this task.";
// Four Qt file filters joined by ";;". The plot window splits them and maps each index to bmp,
// png, svg or pdf, so this order must match that list.
inline constexpr const char kSaveFilter[] =
    "Bitmap (*.bmp);;PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)";
// Matches the first filter, which a file dialog selects when it opens.
inline constexpr const char kSaveDefaultSuffix[] = "bmp";

// Graph title dialog.
inline constexpr const char kCaptionDialogTitle[] = "Graph Caption";
inline constexpr const char kEnterGraphCaption[] = "Enter Graph Caption";
inline constexpr const char kCaptionLocation[] = "Caption Location";
inline constexpr const char kCaptionTop[] = "Top";
inline constexpr const char kCaptionBottom[] = "Bottom";
// These are the ampersand-marked buttons for this dialog; kOK and kCancel above have none.
inline constexpr const char kDialogOK[] = "&OK";
inline constexpr const char kDialogCancel[] = "&Cancel";

// Legend dialog.
inline constexpr const char kLegendDialogTitle[] = "Legend";
inline constexpr const char kSelectLineToModify[] = "Select line to modify:";
inline constexpr const char kTypeNewLegend[] = "Type new legend below:";
// The legend dialog shows this when an empty name is committed.
inline constexpr const char kLineMustHaveName[] = "The line must have a name!";

// Active curves dialog.
inline constexpr const char kActiveDialogTitle[] = "Active Curves";
inline constexpr const char kSelectCurveToActivate[] = "Select Curve to Active/Desactive";
inline constexpr const char kCurveLabel[] = "Curve";
inline constexpr const char kActiveLabel[] = "Active :";
inline constexpr const char kToggleSelected[] = "Activate/Deactivate Selected";
inline constexpr const char kActivateAll[] = "Activate All";
inline constexpr const char kDeactivateAll[] = "Deactivate All";
// Both flags are seven characters long, so whatever follows them starts at the same offset.
inline constexpr const char kFlagYes[] = " yes : ";
inline constexpr const char kFlagNo[] = " no  : ";

// Spreadsheet export dialog and workbook.
inline constexpr const char kExportDialogTitle[] = "Export to Excel";
inline constexpr const char kExportNote1[] = "An Excel instance (if available) will open. ";
inline constexpr const char kExportNote2[] = "Please wait until all the data has been exported to Excel.";
inline constexpr const char kExportNote3[] = "Please note that you need to save the excel file afterwards.";
inline constexpr const char kAvailablePlots[] = "Available Plots";
inline constexpr const char kSelectAll[] = "Select All";
inline constexpr const char kUnselectAll[] = "Unselect All";
inline constexpr const char kGenerateExcel[] = "Generate Excel File";
inline constexpr const char kCloseWindow[] = "Close Window";
inline constexpr const char kLegendSheet[] = "Legend";
// Five column headers, padded with spaces: number, plot name, sheet name, chart name and status.
inline constexpr const char* const kLegendHeader[] = {
    "     N    ", "                             Plot Name                             ", "  Sheet Name  ",
    "  Chart Name  ", "          Status          "};
// Name prefixes for the data sheets and the chart sheets.
inline constexpr const char kDataSheetPrefix[] = "Page_";
inline constexpr const char kChartSheetPrefix[] = "Plot_";
// Three status texts, for data under way, chart under way and done.
inline constexpr const char kStatusData[] = "In Progress, Data";
inline constexpr const char kStatusChart[] = "In Progress, Chart";
inline constexpr const char kStatusComplete[] = "Complete";
inline constexpr const char kGoToLegend[] = "Go to Legend Page";

}  // namespace torvex::graphs
