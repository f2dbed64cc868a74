/*
 * A graph window that paints a TGraphPlot from one view state, view_, and keeps a movable legend
 * over the plot area. It serves the plot menu's commands: display options, renaming and activating
 * curves, page setup, printing, saving and copying. view_ holds the layout, the current and full
 * data ranges of up to three panels, and the legend's rectangle. RecomputeLayout rebuilds the
 * layout on resize and option changes, and RefreshView runs before each paint or output so that
 * size and legend are current. Left-dragging zooms into a band, right-clicking zooms out, and
 * moving the mouse shows the data point in the title.
 */
#include "graphs/plot_form.h"

#include "graphs/active_lines_dialog.h"
#include "graphs/caption_dialog.h"
#include "graphs/graph_plot.h"
#include "graphs/graph_texts.h"
#include "graphs/line_names_dialog.h"
#include "graphs/plot_legend.h"
#include "graphs/save_attributes_dialog.h"
#include "grid/message_box.h"
#include "grid/number_format.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRubberBand>
#include <QStandardPaths>

using namespace torvex::graphs;

namespace {

// With LimitCurves set, curves 0..19 start active and curves from the 21st onward start inactive.
constexpr int kMaxActiveCurves = 20;

QString TitleNumber(long double v) { return torvex::FormatGeneral(v, 5); }

}  // namespace

TPlotForm::TPlotForm(TGraphPlot* plot, QWidget* parent) : QWidget(parent), plot_(plot) {
    setWindowTitle(QString::fromUtf8(kPlotFormTitle));
    // The widget paints every pixel itself, so Qt skips clearing the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking delivers mouse moves with no button pressed, which keeps the title's coordinates
    // live.
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    view_.dpiX = logicalDpiX();
    view_.dpiY = logicalDpiY();
    view_.fontPixels = CanvasFontPixels(view_.dpiY);
    setFont(PlotFont(view_.fontPixels, false));
    resize(800, 600);

    menu_ = BuildPlotMenu(this);
    menu_.pageSetup->setVisible(true);

    // Full ranges from every point of each panel's list.
    const TCurveList* lists[3] = {&plot_->Curves, &plot_->Curves2, &plot_->Curves3};
    for (int panel = 0; panel < 3; ++panel) {
        bool ok = true;
        // A panel whose AutoRange reports failure clears rangesValid_ for the whole window, but
        // its range is still stored.
        view_.range[panel] = AutoRange(*lists[panel], &ok);
        // full keeps the unzoomed range, which ZoomOutAt and ZoomToBand receive alongside the
        // current range.
        view_.full[panel] = view_.range[panel];
        if (!ok) rangesValid_ = false;
    }

    // Every curve's Active flag is reset here, so flags set before the window opened are
    // overwritten.
    for (int i = 0; i < plot_->Curves.Count(); ++i)
        plot_->Curves[i].Active = !(plot_->LimitCurves && i >= kMaxActiveCurves);

    legend_ = new TPlotLegend(plot_, this);
    BuildLegendAndCurveItems();
    // Set before ResizeFor, which sizes the legend from SizeFont and LegendFont.
    plot_->LegendFont = 11;  // the legend's design font
    legend_->ResizeFor(plot_->SizeFont, plot_->LegendFont);
    const bool hasCurves = !plot_->Curves.IsEmpty();
    legend_->setVisible(hasCurves && plot_->ShowLegend);
    // The item stays reachable while the legend is hidden, so a legend turned
    // off in an earlier window can be turned on again.
    menu_.showLegend->setVisible(hasCurves);

    band_ = new QRubberBand(QRubberBand::Rectangle, this);
    ConnectMenu();
    // Toggling a curve from the legend repaints the graph.
    connect(legend_, &TPlotLegend::curveToggled, this, [this](int) { update(); });

    auto* popup = new QAction(this);
    // Ctrl+Z opens the plot menu at the window's top-left corner, also when a child such as the
    // legend has focus.
    popup->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    popup->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(popup, &QAction::triggered, this, [this] { menu_.menu->popup(mapToGlobal(QPoint(0, 0))); });
    addAction(popup);

    // Passing true places the legend at the plot area's lower-right corner.
    RecomputeLayout(true);
}

TPlotForm::~TPlotForm() = default;

void TPlotForm::BuildLegendAndCurveItems() {
    // Legend entries and curve menu items are rebuilt together from active curves only, both keyed
    // by the curve's index, so inactive curves leave gaps in the indices but not in the lists.
    legend_->clear();
    menu_.clearCurveItems();
    for (int i = 0; i < plot_->Curves.Count(); ++i) {
        const TLine& line = plot_->Curves[i];
        if (!line.Active) continue;
        QString caption = plot_->DisplayName(i);
        // The onGetCaption hook, when set, may change the name before it reaches both the legend
        // and the menu.
        if (plot_->onGetCaption) plot_->onGetCaption(plot_, i, caption);
        legend_->AddCurve(caption, i);
        QAction* item = menu_.addCurveItem(caption, i, line.Visible);
        // The lambda captures the index, and ToggleCurve checks it against the curve count at the
        // time of the click.
        connect(item, &QAction::triggered, this, [this, i] { ToggleCurve(i); });
    }
}

void TPlotForm::ConnectMenu() {
    connect(menu_.menu, &QMenu::aboutToShow, this, &TPlotForm::UpdateMenuState);
    connect(menu_.markers, &QMenu::aboutToShow, this, &TPlotForm::UpdateMarkerChecks);
    // The item toggles ShowLegend even with no curves, but the legend only appears when there are
    // curves.
    connect(menu_.showLegend, &QAction::triggered, this, [this] {
        plot_->ShowLegend = !plot_->ShowLegend;
        legend_->setVisible(plot_->ShowLegend && !plot_->Curves.IsEmpty());
    });
    connect(menu_.showSoilLayer, &QAction::triggered, this, [this] {
        plot_->ShowLayers = !plot_->ShowLayers;
        // Layers and wall change the layout, so RecomputeLayout(true) also moves the legend back
        // to its corner.
        RecomputeLayout(true);
    });
    connect(menu_.showWallGeometry, &QAction::triggered, this, [this] {
        plot_->ShowWall = !plot_->ShowWall;
        RecomputeLayout(true);
    });
    // Marker and line width items only store their tag and repaint, leaving the layout as it is.
    for (QAction* a : menu_.markerItems())
        connect(a, &QAction::triggered, this, [this, a] {
            plot_->Markers = Tag(a);
            update();
        });
    for (QAction* a : menu_.lineWidthItems())
        connect(a, &QAction::triggered, this, [this, a] {
            plot_->WidthLine = Tag(a);
            update();
        });
    // Font size goes through SetSizeFont because the legend must be resized and the layout redone.
    for (QAction* a : menu_.fontSizeItems())
        connect(a, &QAction::triggered, this, [this, a] { SetSizeFont(Tag(a)); });

    // Member-function pointers let one loop enable and connect all seven commands.
    const std::pair<QAction*, void (TPlotForm::*)()> commands[] = {
        {menu_.graphTitle, &TPlotForm::GraphTitleClick}, {menu_.editLegend, &TPlotForm::EditLegendClick},
        {menu_.activeCurves, &TPlotForm::ActiveCurvesClick}, {menu_.print, &TPlotForm::PrintClick},
        {menu_.pageSetup, &TPlotForm::PageSetupClick},     {menu_.saveToDisk, &TPlotForm::SaveToDiskClick},
        {menu_.copyToClipboard, &TPlotForm::CopyClick}};
    // Printing and page setup stay available without an installed printer:
    // the print dialog always offers printing to a PDF file.
    for (const auto& [item, handler] : commands) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, handler);
    }
}

void TPlotForm::RebuildCurveItems() {
    BuildLegendAndCurveItems();
    legend_->ResizeFor(plot_->SizeFont, plot_->LegendFont);
    // An empty legend is no box at all.
    legend_->setVisible(plot_->ShowLegend && legend_->count() > 0);
    update();
    // The legend's viewport is repainted separately from the form.
    legend_->viewport()->update();
}

TPlotView TPlotForm::OutputView() {
    // Refreshes the window size and legend rectangle first, so printing, saving and copying use
    // the window as it stands now.
    RefreshView();
    return view_;
}

void TPlotForm::GraphTitleClick() {
    TDlgCaption dialog(plot_, this);
    dialog.exec();
    RecomputeLayout(false);  // the legend stays where it is
}

void TPlotForm::EditLegendClick() {
    TfrmLineNames dialog(plot_, this);
    // A cancelled dialog leaves the legend and the menu untouched.
    if (dialog.exec() == QDialog::Accepted) RebuildCurveItems();
}

void TPlotForm::ActiveCurvesClick() {
    TfrmActiveLines dialog(plot_, this);
    if (dialog.exec() == QDialog::Accepted) RebuildCurveItems();
}

namespace {

// TPageMargins are in thousandths of an inch, so 750 becomes a 0.75 in margin.
QPageLayout LayoutWithMargins(QPageLayout layout, const TPageMargins& m) {
    layout.setUnits(QPageLayout::Inch);
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(QMarginsF(m.left / 1000.0, m.top / 1000.0, m.right / 1000.0, m.bottom / 1000.0));
    return layout;
}

TPageMargins MarginsOf(const QPageLayout& layout) {
    const QMarginsF in = layout.margins(QPageLayout::Inch);
    // Rounds to the nearest thousandth: 0.4996 in becomes 500.
    auto thousandths = [](qreal inches) { return static_cast<int>(std::lround(inches * 1000.0)); };
    return {thousandths(in.left()), thousandths(in.top()), thousandths(in.right()), thousandths(in.bottom())};
}

}  // namespace

void TPlotForm::PageSetupClick() {
    // The printer is made on first use and kept, so page setup and later prints share its
    // settings.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setFullPage(false);
    // margins_ is pushed into the printer on every call, which keeps it the one record of the
    // margins.
    printer_->setPageLayout(LayoutWithMargins(printer_->pageLayout(), margins_));
    QPageSetupDialog dialog(printer_.get(), this);
    // Margins are kept to a thousandth of an inch: let the entries show it.
    for (QDoubleSpinBox* entry : dialog.findChildren<QDoubleSpinBox*>()) {
        entry->setDecimals(3);
        // Only entries in inches get the 0.05 step; other entries keep the dialog's own step.
        if (entry->suffix() == QLatin1String("in")) entry->setSingleStep(0.05);
    }
    // On cancel, margins_ keeps its old values.
    if (dialog.exec() == QDialog::Accepted) margins_ = MarginsOf(printer_->pageLayout());
}

void TPlotForm::PrintClick() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setFullPage(false);
    printer_->setPageLayout(LayoutWithMargins(printer_->pageLayout(), margins_));
    // Without an installed printer the dialog offers only a PDF file: give
    // it a name after the graph instead of a bare folder.
    if (printer_->outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // An empty Documents location falls back to the home folder, and an empty caption gives
        // graph.pdf.
        printer_->setOutputFileName(QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                        .filePath(plot_->Caption.isEmpty() ? QStringLiteral("graph.pdf")
                                                                            : plot_->Caption + QStringLiteral(".pdf")));
    }
    QPrintDialog dialog(printer_.get(), this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return;
    // Margins changed inside the print dialog are kept for the next print or page setup.
    margins_ = MarginsOf(printer_->pageLayout());
    PrintTo(*printer_);
}

bool TPlotForm::PrintTo(QPrinter& printer) {
    const TPlotView window = OutputView();
    QString error;
    // The wait cursor is restored before any message, so the message box shows the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PrintGraph(printer, *plot_, margins_, &window, &error);
    QApplication::restoreOverrideCursor();
    if (!printed) torvex::ShowInformation(this, error);
    update();
    return printed;
}

void TPlotForm::SaveToDiskClick() {
    QFileDialog files(this);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QString::fromUtf8(kSaveFilter).split(QStringLiteral(";;"));
    files.setNameFilters(filters);
    files.setDefaultSuffix(QString::fromUtf8(kSaveDefaultSuffix));
    // The default extension follows the chosen file type.
    connect(&files, &QFileDialog::filterSelected, &files, [&files, filters](const QString& filter) {
        static const char* const kSuffixes[] = {"bmp", "png", "svg", "pdf"};
        const qsizetype i = filters.indexOf(filter);
        // The filter's index picks the suffix, so the second filter, PNG, gives png. A filter not
        // in the list leaves the suffix as it was.
        if (i >= 0 && i < 4) files.setDefaultSuffix(QString::fromLatin1(kSuffixes[i]));
    });
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return;
    const QString path = files.selectedFiles().constFirst();
    // FormatForFile gets the path and the chosen filter's index, which indexOf returns as -1 when
    // no filter matches.
    const TGraphFileFormat format = FormatForFile(path, static_cast<int>(filters.indexOf(files.selectedNameFilter())));
    TDlgSaveAttb attributes(format, this);
    if (attributes.exec() != QDialog::Accepted) return;
    SaveTo(path, format, attributes.Attributes());
}

bool TPlotForm::SaveTo(const QString& path, TGraphFileFormat format, const TSaveAttributes& attributes) {
    const TPlotView window = OutputView();
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TSaveResult result = SaveGraphFile(*plot_, &window, path, format, attributes, &error);
    QApplication::restoreOverrideCursor();
    // NoMemory shows the fixed memory text, and Failed shows the error text filled in by
    // SaveGraphFile.
    if (result == TSaveResult::NoMemory) torvex::ShowInformation(this, QString::fromUtf8(kNotEnoughMemory));
    else if (result == TSaveResult::Failed) torvex::ShowInformation(this, error);
    return result == TSaveResult::Saved;
}

// Copying uses the same refreshed view as printing and saving.
void TPlotForm::CopyClick() { CopyGraphToClipboard(*plot_, OutputView()); }

// Runs just before the menu shows, so each check and visibility follows the plot's current flags.
void TPlotForm::UpdateMenuState() {
    menu_.showLegend->setChecked(plot_->ShowLegend);
    menu_.showSoilLayer->setVisible(!plot_->LayerLines.IsEmpty());
    menu_.showSoilLayer->setChecked(plot_->ShowLayers);
    menu_.showWallGeometry->setVisible(plot_->WallLineCount > 0);
    // Wall geometry can be toggled only while soil layers are shown.
    menu_.showWallGeometry->setEnabled(plot_->ShowLayers);
    menu_.showWallGeometry->setChecked(plot_->ShowWall);
    menu_.fontSize->menuAction()->setVisible(plot_->ShowFontWidth);
    menu_.lineWidth->menuAction()->setVisible(plot_->ShowFontWidth);
    for (QAction* item : menu_.curveItems) {
        const int curve = Tag(item);
        // Tags outside the curve list leave the item unchecked instead of reading past the list.
        item->setChecked(curve >= 0 && curve < plot_->Curves.Count() && plot_->Curves[curve].Visible);
    }
}

void TPlotForm::UpdateMarkerChecks() {
    for (QAction* a : menu_.markerItems()) a->setChecked(Tag(a) == plot_->Markers);
}

void TPlotForm::ToggleCurve(int curveIndex) {
    if (curveIndex < 0 || curveIndex >= plot_->Curves.Count()) return;  // curves reloaded meanwhile
    plot_->Curves[curveIndex].Visible = !plot_->Curves[curveIndex].Visible;
    update();
    legend_->viewport()->update();
}

void TPlotForm::SetSizeFont(int sizeFont) {
    plot_->SizeFont = sizeFont;
    legend_->ResizeFor(plot_->SizeFont, plot_->LegendFont);
    // Passing false keeps the legend where it is; ResizeFor has already resized it.
    RecomputeLayout(false);
}

void TPlotForm::RecomputeLayout(bool putLegendBack) {
    view_.dpiX = logicalDpiX();
    view_.dpiY = logicalDpiY();
    // DPI and font pixels are read again so that the layout follows the window's current logical
    // DPI.
    view_.fontPixels = CanvasFontPixels(view_.dpiY);
    LayoutOptions options;
    options.xOnTop = plot_->XOnTop;
    options.titleShown = !plot_->GraphTitle.isEmpty();
    options.titleOnTop = plot_->GraphTitleOnTop;
    options.showLayers = plot_->ShowLayers;
    options.showThree = plot_->ShowThree;
    // On screen the soil column is one inch wide, which is dpiX pixels.
    options.soilColumnWidth = view_.dpiX;
    view_.layout = ScreenLayout(width(), height(), view_.dpiX, view_.dpiY, ViewTextUnit(*plot_, view_), options);
    view_.mode = PlotOutput::Screen;
    if (putLegendBack) {
        const PixelRect& plot = view_.layout.plot;
        // Places the legend's bottom-right corner on the plot area's bottom-right corner.
        legend_->move(plot.right - legend_->width(), plot.bottom - legend_->height());
    }
    legend_->KeepInside();
    update();
}

void TPlotForm::RefreshView() {
    view_.windowSize = size();
    view_.legendRect = legend_->geometry();
}

void TPlotForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    RefreshView();
    view_.mode = PlotOutput::Screen;
    PaintPlot(painter, *plot_, view_);
    // Called after each paint with dpiX / 8, an eighth of an inch in pixels; at 96 dpi that is 12.
    legend_->GrowToFit(view_.dpiX / 8);
}

void TPlotForm::Render(QPainter& painter, const QSize& size, PlotOutput mode) {
    // view_ is saved and restored, so rendering at another size or mode leaves the window's own
    // layout and mode unchanged.
    TPlotView saved = view_;
    RefreshView();
    LayoutOptions options;
    options.xOnTop = plot_->XOnTop;
    options.titleShown = !plot_->GraphTitle.isEmpty();
    options.titleOnTop = plot_->GraphTitleOnTop;
    options.showLayers = plot_->ShowLayers;
    options.showThree = plot_->ShowThree;
    // A bitmap gives the soil column half an inch, the screen a whole one.
    options.soilColumnWidth = mode == PlotOutput::Bitmap ? view_.dpiX / 2 : view_.dpiX;
    view_.layout = ScreenLayout(size.width(), size.height(), view_.dpiX, view_.dpiY, ViewTextUnit(*plot_, view_), options);
    view_.mode = mode;
    PaintPlot(painter, *plot_, view_);
    view_ = saved;
}

void TPlotForm::resizeEvent(QResizeEvent*) {
    // Until the user places the legend it follows the plot area's corner.
    RecomputeLayout(!legend_->Dragged());
}

TFloatPoint TPlotForm::DataAt(QPoint pixel) const {
    // With a single panel, the first range maps the whole plot area.
    if (!plot_->ShowThree) return PixelToData(view_.range[0], view_.layout.plot, plot_->XOnTop, pixel.x(), pixel.y());
    for (int panel = 0; panel < 3; ++panel) {
        const PixelRect& r = view_.layout.panels[panel];
        // The first panel whose columns hold the pixel is used, with both edges counted as inside.
        if (pixel.x() >= r.left && pixel.x() <= r.right)
            return PixelToData(view_.range[panel], r, plot_->XOnTop, pixel.x(), pixel.y());
    }
    return {};  // between two panels
}

void TPlotForm::mouseMoveEvent(QMouseEvent* event) {
    // The pointer is clamped into the plot area, so the title shows edge values while the mouse is
    // outside it.
    const QPoint at = ClampToArea(view_.layout.plot, event->position().toPoint());
    const TFloatPoint data = DataAt(at);
    setWindowTitle(plot_->Caption + QString::fromUtf8(kTitleX) + TitleNumber(data.X) + QString::fromUtf8(kTitleY) +
                   TitleNumber(data.Y));
    // The band follows the clamped point, and since it starts inside the plot area it stays within
    // it.
    if (banding_) band_->setGeometry(QRect(bandStart_, at).normalized());
}

void TPlotForm::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const PixelRect& plot = view_.layout.plot;
    // Presses outside the plot area do nothing, so a band always starts inside it.
    if (!plot.contains(at.x(), at.y())) return;
    if (event->button() == Qt::LeftButton) {
        // Band zooming is off with three panels, while right-click zooming still works there.
        if (plot_->ShowThree) return;
        banding_ = true;
        bandStart_ = at;
        band_->setGeometry(QRect(at, QSize()));
        band_->show();
        return;
    }
    if (event->button() == Qt::RightButton) {
        // In three panels the first panel's range is taken over the whole plot area.
        const TFloatPoint data = PixelToData(view_.range[0], plot, plot_->XOnTop, at.x(), at.y());
        // ZoomOutAt gets the clicked data point together with the current and full ranges.
        view_.range[0] = ZoomOutAt(view_.range[0], view_.full[0], data);
        update();
    }
}

void TPlotForm::mouseReleaseEvent(QMouseEvent* event) {
    // Ignores releases of other buttons and releases when no band was started.
    if (event->button() != Qt::LeftButton || !banding_) return;
    banding_ = false;
    band_->hide();
    QPoint end = event->position().toPoint();
    // A band with zero width or height, such as a plain click, is dropped without zooming; the
    // check is made before clamping.
    if (end.x() == bandStart_.x() || end.y() == bandStart_.y()) return;
    const PixelRect& plot = view_.layout.plot;
    end = ClampToArea(plot, end);
    const TFloatPoint a = PixelToData(view_.range[0], plot, plot_->XOnTop, bandStart_.x(), bandStart_.y());
    const TFloatPoint b = PixelToData(view_.range[0], plot, plot_->XOnTop, end.x(), end.y());
    // The new range is built from the two corner points and the full range.
    view_.range[0] = ZoomToBand(view_.full[0], a, b);
    update();
}
