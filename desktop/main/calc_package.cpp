/*
 * Writes a project's calculation package as a PDF: a cover, the input tables, a profile drawing, a
 * page per result graph, a table of maxima per problem and the full text report.
 * WriteCalculationPackage reads the run results and the report, then runs Layout twice over a
 * TPageWriter. The first pass has no painter and only counts pages; the second paints, so each
 * footer can read "Page n of N". Both passes take the same steps, so the count holds.
 */
#include "main/calc_package.h"

#include "drawings/profile_painter.h"
#include "graphs/graph_output.h"
#include "graphs/result_graphs.h"
#include "main/about_dialog.h"
#include "main/engine_call.h"
#include "project/program_data.h"
#include "results/run_results.h"
#include "results/run_summary.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <functional>

namespace torvex {

// Soil layers come from the NewSoil table, one per row: column 0 as an integer and column 1 as a
// real; without that table the list stays empty.
graphs::TPlotProject PlotFactsOf(const TProgramData& p) {
    graphs::TPlotProject facts;
    facts.Units = p.Units;
    facts.NextCode = p.NextCode;
    facts.Increments = p.Increments;
    facts.IncrementLength = p.IncrementLength;
    facts.FreeHeight = p.FreeHeight;
    if (TGridTable* soil = p.Table(QStringLiteral("NewSoil"))) {
        for (int r = 0; r < soil->RowCount(); ++r)
            facts.SoilLayers.push_back({soil->Cell(0, r).Integer(), soil->Cell(1, r).Real()});
    }
    return facts;
}

// Empty when a package can be made: the data file, its report and its plot file must all exist,
// and neither output may be older than the data file.
QString PackageObstacle(const TProgramData& project) {
    const QFileInfo data(project.FileName);
    const QFileInfo report(ReportPath(project.FileName));
    const QFileInfo plot(graphs::PlotFileName(project.FileName));
    if (!data.exists() || !report.exists() || !plot.exists()) return QString::fromLatin1(kPackageNeedsResults);
    if (report.lastModified() < data.lastModified() || plot.lastModified() < data.lastModified())
        return QString::fromLatin1(kPackageResultsOlder);
    return {};
}

namespace {

// Pages are laid out at printer resolution; fonts are sized in pixels from it.
constexpr int kDpi = 300;
// Points to pixels at 300 dpi, rounded: 9 pt gives 37.5 + 0.5, truncated to 38, and 24 pt gives
// 100.
int Points(double pt) { return static_cast<int>(pt * kDpi / 72.0 + 0.5); }

// The size is set in pixels from points so text keeps its size on the 300 dpi page; the style hint
// picks a sans-serif font if Arial is missing.
QFont TextFont(double pt, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(Points(pt));
    f.setBold(bold);
    return f;
}

QFont MonoFont(int pixels) {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPixelSize(pixels);
    return f;
}

struct Labels {
    QString length, force, moment, stress, forcePerLength;
};
Labels LabelsOf(int units) {
    const results::UnitLabels u = results::LabelsFor(units);
    const QString L = QString::fromStdString(u.length), F = QString::fromStdString(u.force);
    // The stress label is built as force over length squared from the other two labels.
    return {L, F, QString::fromStdString(u.moment), F + QStringLiteral("/") + L + QStringLiteral("²"),
            QString::fromStdString(u.forcePerLength)};
}

// Six significant digits, in exponent form when Qt's 'g' format chooses it.
QString Number(double v) { return QString::number(v, 'g', 6); }

// Four significant digits without an exponent where an engineer reads one
// more easily (264100, 0.3691), else in exponent form.
QString Result(double v) {
    const double a = std::fabs(v);
    if (a == 0) return QStringLiteral("0");
    if (a < 1e-3 || a >= 1e7) return QString::number(v, 'g', 4);
    // The decimals fill out four significant digits: 264100 has floor(log10) 5, and 3 - 5 gives 0
    // decimals; 0.3691 has floor(log10) -1, giving 4 decimals.
    const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(a))));
    return QString::number(v, 'f', decimals);
}

// Lays pages out twice: once to count them, once to paint them with
// "Page n of N" in the footer. Without a painter nothing is drawn.
class TPageWriter {
public:
    // The body is the page less 24 points at the bottom, kept for the footer.
    TPageWriter(QPdfWriter* writer, QPainter* painter, QRect page, QString footer, int total)
        : writer_(writer), p_(painter), page_(page), footer_(std::move(footer)), total_(total) {
        body_ = QRect(page.left(), page.top(), page.width(), page.height() - Points(24));
    }

    int Pages() const { return page_number_; }
    QRect Body() const { return body_; }
    QPainter* Painter() const { return p_; }

    // Closing a page draws its footer; the writer starts a new sheet only when painting, since the
    // first sheet already exists. page_number_ counts pages in both passes.
    void NewPage() {
        if (page_number_ > 0) {
            Footer();
            if (p_) writer_->newPage();
        }
        ++page_number_;
        y_ = body_.top();
    }
    void Finish() { Footer(); }

    // Room for `height` pixels, else a new page.
    void Need(int height) {
        // The first call opens page 1, as does any overflow.
        if (page_number_ == 0 || y_ + height > body_.bottom()) NewPage();
    }
    void Skip(int pixels) { y_ += pixels; }

    void Text(const QString& text, const QFont& font, int indent = 0) {
        const QFontMetricsF fm(font);
        // Lines advance 1.25 times the font height.
        const int h = static_cast<int>(fm.height() * 1.25);
        Need(h);
        if (p_) {
            p_->setFont(font);
            p_->setPen(Qt::black);
            p_->drawText(QPointF(body_.left() + indent, y_ + fm.ascent()), text);
        }
        y_ += h;
    }

    void Heading(const QString& text) {
        // A heading asks for 60 points of room so it is not left alone at the foot of a page.
        Need(Points(60));
        Skip(Points(6));
        Text(text, TextFont(14, true));
        if (p_) p_->drawLine(body_.left(), y_, body_.right(), y_);
        Skip(Points(8));
    }

    // A table with header lines; shrinks its font to fit the page width.
    void Table(const QString& title, const QList<QStringList>& header, const QList<QStringList>& rows) {
        if (header.isEmpty()) return;
        const int columns = static_cast<int>(header.front().size());
        double pt = 9;
        std::vector<double> widths;
        // Tries 9 pt, then 8.5 and so on by half points, until the bold widths fit the body,
        // stopping at 5 pt even if still too wide.
        for (;; pt -= 0.5) {
            widths = ColumnWidths(header, rows, columns, TextFont(pt, true));
            double total = 0;
            for (double w : widths) total += w;
            if (total <= body_.width() || pt <= 5) break;
        }
        const QFont font = TextFont(pt), bold = TextFont(pt, true);
        const int rowH = static_cast<int>(QFontMetricsF(font).height() * 1.35);
        // Keeps the title, the header and the first three rows, or all rows if fewer, on one page.
        Need(Points(18) + rowH * (static_cast<int>(header.size()) + std::min<int>(3, rows.size())));
        if (!title.isEmpty()) Text(title, TextFont(10.5, true));
        const auto drawHeader = [&] {
            for (const QStringList& line : header) Row(line, widths, bold, rowH);
            if (p_) p_->drawLine(body_.left(), y_, body_.left() + static_cast<int>(Sum(widths)), y_);
            Skip(Points(2));
        };
        drawHeader();
        for (const QStringList& r : rows) {
            // A row that would overflow starts a new page and repeats the header there.
            if (y_ + rowH > body_.bottom()) {
                NewPage();
                drawHeader();
            }
            Row(r, widths, font, rowH);
        }
        Skip(Points(10));
    }

    // A whole page below a heading for one graph.
    // A whole page below a heading for one graph, painted as a printed
    // graph page is.
    void Graph(const QString& heading, const TGraphPlot& plot) {
        // The page is taken in both passes, but the graph is painted only in the second.
        NewPage();
        Heading(heading);
        const QRect area(body_.left(), y_, body_.width(), body_.bottom() - y_ - Points(8));
        y_ = body_.bottom();
        if (p_) graphs::PaintGraphOnPage(*p_, plot, area, kDpi, kDpi);
    }

    // The rest of the page, for a drawing.
    QRect TakeRest() {
        const QRect rest(body_.left(), y_, body_.width(), body_.bottom() - y_ - Points(8));
        y_ = body_.bottom();
        return rest;
    }

    // Text in a fixed-pitch font, `columns` characters to the line.
    void Monospaced(const QStringList& lines, int columns) {
        int pixels = Points(9);
        // Shrinks from 9 points one pixel at a time until `columns` 'M' characters fit, stopping
        // at 5 points; longer lines are not wrapped.
        while (pixels > Points(5) && QFontMetricsF(MonoFont(pixels)).horizontalAdvance(QString(columns, 'M')) > body_.width())
            --pixels;
        const QFont font = MonoFont(pixels);
        const QFontMetricsF fm(font);
        const int h = static_cast<int>(fm.height());
        for (const QString& line : lines) {
            Need(h);
            if (p_) {
                p_->setFont(font);
                p_->setPen(Qt::black);
                p_->drawText(QPointF(body_.left(), y_ + fm.ascent()), line);
            }
            y_ += h;
        }
    }

private:
    static double Sum(const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return s;
    }
    // Each column is its widest text in the header or rows plus two average character widths; the
    // first header line sets the column count, and extra cells are ignored.
    static std::vector<double> ColumnWidths(const QList<QStringList>& header, const QList<QStringList>& rows,
                                            int columns, const QFont& font) {
        const QFontMetricsF fm(font);
        std::vector<double> w(static_cast<std::size_t>(columns), 0.0);
        const auto widen = [&](const QStringList& r) {
            for (int c = 0; c < columns && c < r.size(); ++c)
                w[static_cast<std::size_t>(c)] = std::max(w[static_cast<std::size_t>(c)], fm.horizontalAdvance(r[c]));
        };
        for (const QStringList& r : header) widen(r);
        for (const QStringList& r : rows) widen(r);
        for (double& x : w) x += fm.averageCharWidth() * 2;
        return w;
    }
    // Missing cells print blank, and text is cut with an ellipsis one character short of its
    // column; the line advances even without a painter so both passes agree.
    void Row(const QStringList& cells, const std::vector<double>& widths, const QFont& font, int rowH) {
        if (p_) {
            p_->setFont(font);
            p_->setPen(Qt::black);
            const QFontMetricsF fm(font);
            double x = body_.left();
            for (std::size_t c = 0; c < widths.size(); ++c) {
                const QString text = static_cast<int>(c) < cells.size() ? cells[static_cast<int>(c)] : QString();
                p_->drawText(QPointF(x + fm.averageCharWidth() * 0.5, y_ + fm.ascent()),
                             fm.elidedText(text, Qt::ElideRight, widths[c] - fm.averageCharWidth()));
                x += widths[c];
            }
        }
        y_ += rowH;
    }
    // Draws a rule 14 points above the page bottom, the footer text elided in the middle to three
    // quarters of the width on the left, and the page number right-aligned, with the total taken
    // from the counting pass.
    void Footer() {
        if (!p_ || page_number_ == 0) return;
        const QFont font = TextFont(8);
        const QFontMetricsF fm(font);
        p_->setFont(font);
        p_->setPen(Qt::black);
        const int y = page_.bottom() - static_cast<int>(fm.descent());
        p_->drawLine(page_.left(), page_.bottom() - Points(14), page_.right(), page_.bottom() - Points(14));
        p_->drawText(QPointF(page_.left(), y), fm.elidedText(footer_, Qt::ElideMiddle, page_.width() * 0.75));
        const QString number = QStringLiteral("Page %1 of %2").arg(page_number_).arg(total_);
        p_->drawText(QPointF(page_.right() - fm.horizontalAdvance(number), y), number);
    }

    QPdfWriter* writer_;
    QPainter* p_;
    QRect page_, body_;
    QString footer_;
    int total_;
    int page_number_ = 0;
    int y_ = 0;
};

// ---- content ----

struct TPackage {
    // The project and graphs are held by reference and must outlive the package.
    const TProgramData& project;
    const TResultGraphs& graphs;
    results::RunResults run;
    QStringList report;
    // Taken from the report's "Date:" line; stays empty if there is none.
    QString analysisDate;
};

QString UnitsName(int units) {
    switch (units) {
        case kUnitsEnglish: return QStringLiteral("English (lb, in)");
        case kUnitsSI: return QStringLiteral("SI (kN, m)");
        default: return QStringLiteral("other consistent units (F, L)");
    }
}

QString VerdictText(const results::RunResults& run) {
    switch (results::Judge(run)) {
        case results::Verdict::Converged: return QStringLiteral("every problem converged");
        case results::Verdict::NotConverged:
            return QStringLiteral("a problem stopped at the allowed deflection or the iteration limit - see the maxima");
        case results::Verdict::InputError: return QStringLiteral("the engine reported an error in the data - see the report");
        case results::Verdict::Unreadable: return QStringLiteral("the results could not be read completely");
    }
    return {};
}

void Cover(TPageWriter& w, const TPackage& k) {
    w.NewPage();
    w.Skip(Points(150));
    w.Text(k.project.Title, TextFont(22, true));
    w.Skip(Points(6));
    w.Text(QStringLiteral("Calculation package: analysis of a flexible retaining wall"), TextFont(13));
    w.Skip(Points(40));
    const QFont f = TextFont(11);
    const QString indent = QStringLiteral("    ");
    w.Text(QStringLiteral("Data file:"), TextFont(11, true));
    w.Text(indent + QDir::toNativeSeparators(k.project.FileName), f);
    w.Text(QStringLiteral("Units:"), TextFont(11, true));
    w.Text(indent + UnitsName(k.project.Units), f);
    w.Text(QStringLiteral("Date of analysis:"), TextFont(11, true));
    w.Text(indent + (k.analysisDate.isEmpty() ? QStringLiteral("(not in the report)") : k.analysisDate), f);
    w.Text(QStringLiteral("Package made:"), TextFont(11, true));
    // The C locale keeps month names in English whatever the system language.
    w.Text(indent + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMMM d, yyyy  HH:mm")), f);
    w.Text(QStringLiteral("Program:"), TextFont(11, true));
    w.Text(indent + QStringLiteral("TORVEX, Version ") + QString::fromLatin1(kVersion), f);
    w.Text(QStringLiteral("Outcome:"), TextFont(11, true));
    w.Text(indent + VerdictText(k.run), f);
    w.Skip(Points(30));
    w.Text(QStringLiteral("Contents: input, result graphs, maxima per problem, the full text report."), TextFont(10));
}

QList<QStringList> KeyValues(std::initializer_list<std::tuple<QString, QString, QString>> items) {
    QList<QStringList> rows;
    for (const auto& [name, value, unit] : items) rows.append({name, value, unit});
    return rows;
}

// A choice shows its item (the soil type's name), not its number.
QString CellText(TColumn* column, int row) {
    // Stored items count from 1; a number outside 1 to the item count prints the column's own
    // text.
    if (const auto* choice = dynamic_cast<const TEnumColumn*>(column)) {
        const int item = choice->GetInteger(row);
        if (item >= 1 && item <= choice->Items().size()) return choice->Items().at(item - 1);
    }
    return column->GetText(row);
}

// A project table as its window shows it: header lines (captions with their
// units) and the cell texts; a sub-table column lists its own tables after.
void GridTable(TPageWriter& w, const QString& title, TGridTable* table) {
    if (table == nullptr || table->RowCount() == 0) return;
    QList<TColumn*> shown, nested;
    // One header line more than the longest caption; below, a line empty in every column is
    // dropped.
    int headerLines = 0;
    for (int c = 0; c < table->ColumnCount(); ++c) {
        TColumn* col = table->Column(c);
        if (!col->Visible) continue;
        // Sub-table columns get no cell in this table; their tables are printed after it.
        if (col->Kind() == ColumnKind::Table) {
            nested.append(col);
            continue;
        }
        shown.append(col);
        headerLines = std::max(headerLines, col->CaptionLineCount() + 1);
    }
    QList<QStringList> header;
    for (int i = 0; i < headerLines; ++i) {
        QStringList line{i == 0 ? QStringLiteral("Row") : QString()};
        bool any = false;
        for (TColumn* col : shown) {
            line.append(col->HeaderLine(i).trimmed());
            any = any || !line.back().isEmpty();
        }
        if (any) header.append(line);
    }
    QList<QStringList> rows;
    for (int r = 0; r < table->RowCount(); ++r) {
        QStringList row{QString::number(r + 1)};
        for (TColumn* col : shown) row.append(CellText(col, r));
        rows.append(row);
    }
    w.Table(title, header, rows);
    // Each row's sub-table is printed the same way, titled with this title and the sub-table's
    // window title.
    for (TColumn* col : nested)
        for (int r = 0; r < table->RowCount(); ++r)
            if (TGridTable* sub = col->GetSubTable(r))
                GridTable(w, title + QStringLiteral(": ") + sub->WindowTitle().simplified(), sub);
}

// The wall values, stiffness sections, pressure values and soil layers are always printed; every
// other table is printed only when its project flag is set.
void Input(TPageWriter& w, const TPackage& k) {
    const TProgramData& p = k.project;
    const Labels u = LabelsOf(p.Units);
    w.NewPage();
    w.Heading(QStringLiteral("Input"));
    w.Table(QStringLiteral("Wall"), {{QStringLiteral("Item"), QStringLiteral("Value"), QStringLiteral("Unit")}},
            KeyValues({{QStringLiteral("Number of increments"), QString::number(p.Increments), QString()},
                       {QStringLiteral("Increment length"), Number(p.IncrementLength), u.length},
                       {QStringLiteral("Wall length"), Number(p.Increments * p.IncrementLength), u.length},
                       {QStringLiteral("Free height (depth of the excavation)"), Number(p.FreeHeight), u.length},
                       {QStringLiteral("Width for earth pressure, Wa"), Number(p.WidthActive), u.length},
                       {QStringLiteral("Width for soil resistance, Wp"), Number(p.WidthPy), u.length},
                       {QStringLiteral("Maximum allowable deflection"), Number(p.MaxDeflection), u.length},
                       {QStringLiteral("Deflection closure tolerance"), Number(p.Tolerance), u.length}}));
    GridTable(w, QStringLiteral("Wall stiffness sections"), p.Table(QStringLiteral("PileSect")));
    // Earth pressure option 1 reads user-specified, 3 trapezoidal, 2 triangular, and any other
    // value none.
    w.Table(QStringLiteral("Water and earth pressure"),
            {{QStringLiteral("Item"), QStringLiteral("Value"), QStringLiteral("Unit")}},
            KeyValues({{QStringLiteral("Depth of the water table, backfill side"), Number(p.WaterDepthBackfill), u.length},
                       {QStringLiteral("Depth of the water table, excavation side"), Number(p.WaterDepthExcavation), u.length},
                       {QStringLiteral("Earth pressure"),
                        p.EarthPressureOption == 1   ? QStringLiteral("user-specified")
                        : p.EarthPressureOption == 3 ? QStringLiteral("generated, trapezoidal")
                        : p.EarthPressureOption == 2 ? QStringLiteral("generated, triangular")
                                                     : QStringLiteral("none"),
                        QString()},
                       {QStringLiteral("Slope of the backfill"), Number(p.BackfillSlope), QStringLiteral("deg")},
                       {QStringLiteral("Modification of the active earth pressure"), Number(p.ActivePressureFactor), QString()},
                       {QStringLiteral("Uniform surface pressure"), Number(p.UniformSurcharge), u.stress},
                       {QStringLiteral("p-y curves"), p.GeneratePyOption ? QStringLiteral("generated") : QStringLiteral("user-specified only"), QString()},
                       {QStringLiteral("Long-term analysis"), p.LongTerm ? QStringLiteral("yes") : QStringLiteral("no"), QString()},
                       {QStringLiteral("Construction stages"), QString::number(p.StageCount), QString()}}));
    GridTable(w, QStringLiteral("Soil layers"), p.Table(QStringLiteral("NewSoil")));
    if (p.LongTerm) GridTable(w, QStringLiteral("Soil layers, long-term"), p.Table(QStringLiteral("LongSoil")));
    if (p.ApplySurcharges) GridTable(w, QStringLiteral("Surcharges"), p.Table(QStringLiteral("SurchargeTable")));
    if (p.UserEarthPressure) GridTable(w, QStringLiteral("User-specified earth pressure"), p.Table(QStringLiteral("DistLoad")));
    if (p.ApplyConcentratedLoads) GridTable(w, QStringLiteral("Concentrated loads"), p.Table(QStringLiteral("BoundCond")));
    if (p.ApplySprings) GridTable(w, QStringLiteral("Lateral and rotational springs"), p.Table(QStringLiteral("SoilStrength")));
    if (p.ApplyTiebacks) GridTable(w, QStringLiteral("Tiebacks"), p.Table(QStringLiteral("TiebackTable1")));
    if (p.ApplyRestraints) GridTable(w, QStringLiteral("Specified deflections and slopes"), p.Table(QStringLiteral("SoilLayer")));
    if (p.ApplyPyModifiers) GridTable(w, QStringLiteral("p-y modification factors"), p.Table(QStringLiteral("PYMod")));
    if (p.ApplyExternalPy || p.ApplyMei)
        w.Text(QStringLiteral("User p-y curves and moment-EI curves: see their echo in the report."), TextFont(9));
}

// The soil and wall profile as the profile view prints it.
void Profile(TPageWriter& w, const TPackage& k) {
    w.NewPage();
    w.Heading(QStringLiteral("Soil and wall profile"));
    const QRect area = w.TakeRest();
    // The counting pass takes the page but draws nothing.
    if (w.Painter() == nullptr) return;
    drawings::TProfileTarget target;
    target.printing = true;
    target.unit = kDpi / 96.0;  // device pixels per screen pixel
    // The drawing is inset by 5% of the width and 3% of the height on each side.
    target.frame = QRectF(area).adjusted(area.width() * 0.05, area.height() * 0.03, -area.width() * 0.05,
                                         -area.height() * 0.03);
    target.font = TextFont(9);
    // save and restore keep the profile's painter settings from reaching later pages.
    w.Painter()->save();
    drawings::PaintProfile(*w.Painter(), drawings::ReadProfile(k.project), target);
    w.Painter()->restore();
}

// A graph is printed only if its first curve has at least two points.
bool HasPoints(const TGraphPlot& g) { return g.Curves.Count() > 0 && g.Curves[0].Points.size() > 1; }

void Graphs(TPageWriter& w, const TPackage& k) {
    const TResultGraphs& g = k.graphs;
    const std::pair<const char*, const TGraphPlot*> pages[] = {
        {"Deflection", g.pltDef},    {"Bending moment", g.pltMom},
        {"Shear", g.pltShear},       {"Soil reaction", g.pltSoil},
        {"Earth pressure distribution", g.pltLD}};
    for (const auto& [title, plot] : pages)
        if (HasPoints(*plot)) w.Graph(QString::fromLatin1(title), *plot);
}

void Maxima(TPageWriter& w, const TPackage& k) {
    w.NewPage();
    w.Heading(QStringLiteral("Maxima per problem"));
    const Labels u = LabelsOf(k.project.Units);
    const QList<QStringList> header = {
        {QStringLiteral("Problem"), QStringLiteral("Iterations"), QStringLiteral("Ending"),
         QStringLiteral("Deflection"), QStringLiteral("Moment"), QStringLiteral("Shear"), QStringLiteral("Soil reaction")},
        {QString(), QString(), QString(), QStringLiteral("(%1) at depth (%1)").arg(u.length),
         QStringLiteral("(%1) at depth (%2)").arg(u.moment, u.length), QStringLiteral("(%1) at depth (%2)").arg(u.force, u.length),
         QStringLiteral("(%1) at depth (%2)").arg(u.force, u.length)}};
    QList<QStringList> rows;
    for (const results::ProblemResults& p : k.run.problems) {
        QString name = QString::number(p.number);
        if (p.kind == results::ProblemKind::Stage) name += QStringLiteral(" (stage %1)").arg(p.stage);
        else if (p.kind != results::ProblemKind::Single) name += QStringLiteral(" (%1)").arg(QString::fromLatin1(results::KindName(p.kind)));
        // A problem without results shows a dash in each maximum column.
        const auto at = [&](const results::Extreme& e) {
            return p.hasResults ? QStringLiteral("%1 at %2").arg(Result(e.value), Number(e.depth))
                                : QStringLiteral("-");
        };
        rows.append({name, QString::number(p.iterations), QString::fromLatin1(results::EndingName(p.ending)),
                     at(p.maxDeflection), at(p.maxMoment), at(p.maxShear), at(p.maxReaction)});
    }
    w.Table(QString(), header, rows);
    w.Text(QStringLiteral("Largest magnitudes over the wall's stations, with their signs; depths below the top of the wall."),
           TextFont(9));
    for (const std::string& e : k.run.errors) w.Text(QStringLiteral("Report: ") + QString::fromStdString(e), TextFont(9, true));
}

void Report(TPageWriter& w, const TPackage& k) {
    w.NewPage();
    w.Heading(QStringLiteral("Report"));
    // A line of 100 characters sets the font size.
    w.Monospaced(k.report, 100);
}

// This order fixes the page order, and both passes must run it unchanged for the page total to
// hold.
void Layout(TPageWriter& w, const TPackage& k) {
    Cover(w, k);
    Input(w, k);
    Profile(w, k);
    Graphs(w, k);
    Maxima(w, k);
    Report(w, k);
    w.Finish();
}

// Portrait, with 15 mm margins on every side.
QPageLayout PageLayoutFor(int units) {
    // Letter for inch-pound projects, A4 otherwise.
    return QPageLayout(QPageSize(units == kUnitsEnglish ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

}  // namespace

// Returns an empty string on success, otherwise a message; the report is read first, and nothing
// is written if it cannot be opened.
QString WriteCalculationPackage(const QString& pdfPath, const TProgramData& project, const TResultGraphs& graphs) {
    TPackage k{project, graphs, results::ReadRunResults(QFile::encodeName(project.FileName).toStdString()), {}, {}};
    QFile reportFile(ReportPath(project.FileName));
    if (!reportFile.open(QIODevice::ReadOnly)) return QStringLiteral("Cannot read the report ") + reportFile.fileName();
    const QString text = QString::fromUtf8(reportFile.readAll());
    // Lines split at LF lose a trailing CR, so CR LF reports read the same.
    k.report = text.split(QLatin1Char('\n'));
    for (QString& line : k.report) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // The first line starting with "Date:" gives the analysis date: the rest of the line with
        // spaces collapsed and " Time: " turned into ", ".
        if (k.analysisDate.isEmpty() && line.trimmed().startsWith(QStringLiteral("Date:")))
            k.analysisDate = line.trimmed().mid(5).simplified().replace(QStringLiteral(" Time: "), QStringLiteral(", "));
    }

    const QPageLayout layout = PageLayoutFor(project.Units);
    // The printable area in 300 dpi pixels, moved to start at 0,0 because the PDF painter draws
    // relative to the margins.
    const QRect page = layout.paintRectPixels(kDpi).translated(-layout.paintRectPixels(kDpi).topLeft());
    const QString footer = project.Title + QStringLiteral(" - ") + QFileInfo(project.FileName).fileName();

    // Counting pass, with no writer or painter and the total not yet known.
    TPageWriter counter(nullptr, nullptr, page, footer, 0);
    Layout(counter, k);

    // QSaveFile writes to a temporary file and replaces pdfPath only on commit, so a failure
    // leaves any earlier file in place.
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("Cannot write ") + pdfPath + QStringLiteral(": ") + file.errorString();
    {
        // The writer and painter live in this block so the PDF is finished before commit.
        QPdfWriter writer(&file);
        writer.setResolution(kDpi);
        writer.setPageLayout(layout);
        writer.setTitle(project.Title + QStringLiteral(" - calculation package"));
        writer.setCreator(QStringLiteral("TORVEX ") + QString::fromLatin1(kVersion));
        QPainter painter(&writer);
        if (!painter.isActive()) {
            // Discards the partial output.
            file.cancelWriting();
            return QStringLiteral("Cannot write ") + pdfPath;
        }
        TPageWriter pages(&writer, &painter, page, footer, counter.Pages());
        Layout(pages, k);
        painter.end();
    }
    if (!file.commit()) return QStringLiteral("Cannot write ") + pdfPath + QStringLiteral(": ") + file.errorString();
    return {};
}

}  // namespace torvex
