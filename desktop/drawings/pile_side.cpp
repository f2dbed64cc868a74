/*
 * Shows the current project's wall profile in a window with a Print button. The canvas rereads the
 * profile from the shared TProgramData instance at every paint. On each mouse move it writes the
 * depth under the pointer into the owner's window title. TPileSide repaints the canvas when the
 * units, the project, its modified state, or a cell or structure of the tables present at
 * construction changes. Printing draws the same profile on a landscape page, inside the middle 80
 * percent, with the font sized in device pixels.
 */
#include "drawings/pile_side.h"

#include "project/program_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex {

using drawings::TProfileTarget;

// The depth is shown with one decimal, after two leading spaces: 4.56 gives "  Depth: 4.6".
QString DepthTitle(double depth) { return QStringLiteral("  Depth: ") + QString::number(depth, 'f', 1); }

// The drawing area: paints the profile and reports the depth under the mouse.
class TPileSideCanvas : public QWidget {
public:
    explicit TPileSideCanvas(TPileSide* owner) : QWidget(owner), owner_(owner) {
        // Mouse tracking delivers move events without a button held, which the live depth title
        // needs.
        setMouseTracking(true);
        // Qt does not erase the background before each paint, so the canvas shows only what
        // PaintProfile draws.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(200, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawings::PaintProfile(painter, drawings::ReadProfile(*TProgramData::Instance()), owner_->ScreenTarget());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const double depth = drawings::DepthAt(drawings::ReadProfile(*TProgramData::Instance()), owner_->ScreenTarget(),
                                               event->position().y());
        owner_->setWindowTitle(DepthTitle(depth));
    }

private:
    TPileSide* owner_;
};

TPileSide::TPileSide(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PileSide"));
    setWindowTitle(QString::fromLatin1(kSideViewCaption));
    // The window deletes itself when closed, and Qt drops its connections to the project and
    // tables with it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    label_ = new QLabel(QStringLiteral("Wall Profile"), this);
    print_ = new QPushButton(QStringLiteral("Print"), this);
    bar->addWidget(label_);
    bar->addStretch(1);
    bar->addWidget(print_);
    layout->addLayout(bar);
    canvas_ = new TPileSideCanvas(this);
    layout->addWidget(canvas_, 1);
    connect(print_, &QPushButton::clicked, this, &TPileSide::PrintClick);

    // The drawing follows the project while the window is open.
    TProgramData* project = TProgramData::Instance();
    connect(project, &TProgramData::unitsChanged, this, &TPileSide::Refresh);
    connect(project, &TProgramData::projectReloaded, this, &TPileSide::Refresh);
    connect(project, &TProgramData::modifiedChanged, this, &TPileSide::Refresh);
    for (TGridTable* table : project->Tables().All()) {
        connect(table, &TGridTable::cellChanged, this, &TPileSide::Refresh);
        connect(table, &TGridTable::structureChanged, this, &TPileSide::Refresh);
    }
}

QWidget* TPileSide::Canvas() const { return canvas_; }

void TPileSide::Refresh() { canvas_->update(); }

// The screen target uses the canvas's whole rectangle and the label's font; its other fields keep
// their defaults.
TProfileTarget TPileSide::ScreenTarget() const {
    TProfileTarget t;
    t.frame = QRectF(canvas_->rect());
    t.font = label_->font();
    return t;
}

void TPileSide::PrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    // Landscape is set before the dialog so it is offered as the default. Print sets it again, so
    // the page is landscape whatever the dialog returned.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    Print(printer);
}

void TPileSide::Print(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QString::fromLatin1(kProfileJobTitle));
    QPainter painter(&printer);
    // The painter is inactive when printing could not start, and then nothing is drawn.
    if (!painter.isActive()) return;
    const QRectF page(QPointF(0, 0), QSizeF(painter.device()->width(), painter.device()->height()));
    TProfileTarget t;
    t.printing = true;
    // Device pixels per screen pixel; fonts are sized in device pixels, as
    // point sizes under a high-resolution device come out far too big.
    t.unit = printer.resolution() / 96.0;
    // The frame leaves a 10 percent margin on each side: a 6000x4000 page gives a frame at
    // (600,400) sized 4800x3200.
    t.frame = QRectF(page.width() * 0.1, page.height() * 0.1, page.width() * 0.8, page.height() * 0.8);
    t.font = label_->font();
    // pointSizeF is not positive for a font sized in pixels, so 9 points is used instead. At 600
    // dpi, 9 points becomes 9 * 600 / 72 = 75 pixels, rounded and never below 1.
    const double points = t.font.pointSizeF() > 0 ? t.font.pointSizeF() : 9.0;
    t.font.setPixelSize(std::max(1, int(points * printer.resolution() / 72.0 + 0.5)));
    drawings::PaintProfile(painter, drawings::ReadProfile(*TProgramData::Instance()), t);
}

}  // namespace torvex
