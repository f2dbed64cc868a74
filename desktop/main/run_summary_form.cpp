/*
 * Fills the run summary window from a run's results. Load reads a data file's results and hands
 * them to SetResults, which rebuilds the table, the error box, the verdict line and the enabled
 * state of the three buttons. The two report buttons only emit the form's signals, so the owner of
 * the form decides what they open. The graph button needs both a menu from SetGraphActions and at
 * least one problem with results, and each of the two methods checks both, so they may be called
 * in either order.
 */
#include "main/run_summary_form.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "grid/number_format.h"
#include "results/run_summary.h"

namespace torvex {

// Single leaves the switch and ends at the final return, which also covers any kind the switch
// does not name.
QString ProblemName(const results::ProblemResults& p) {
    switch (p.kind) {
        case results::ProblemKind::Stage: return QStringLiteral("Stage %1").arg(p.stage);
        case results::ProblemKind::ShortTerm: return QStringLiteral("Short-term");
        case results::ProblemKind::LongTerm: return QStringLiteral("Long-term");
        case results::ProblemKind::Single: break;
    }
    return QStringLiteral("Single analysis");
}

// The value takes the caller's unit and the depth takes the depth unit, both numbers formatted by
// FormatGeneral with 4 as its second argument.
QString ExtremeText(const results::Extreme& e, const std::string& unit, const std::string& depthUnit) {
    return FormatGeneral(e.value, 4) + QLatin1Char(' ') + QString::fromStdString(unit) + QStringLiteral(" at ") +
           FormatGeneral(e.depth, 4) + QLatin1Char(' ') + QString::fromStdString(depthUnit);
}

TRunSummaryForm::TRunSummaryForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Run Summary"));
    verdict_ = new QLabel(this);
    verdict_->setWordWrap(true);
    QFont big = verdict_->font();
    big.setBold(true);
    verdict_->setFont(big);

    table_ = new QTreeWidget(this);
    table_->setRootIsDecorated(false);
    table_->setHeaderLabels({QStringLiteral("Problem"), QStringLiteral("Iteration"), QStringLiteral("Max. deflection"),
                             QStringLiteral("Max. moment"), QStringLiteral("Max. shear"), QStringLiteral("Max. soil reaction")});
    table_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setAlternatingRowColors(true);

    errors_ = new QPlainTextEdit(this);
    errors_->setReadOnly(true);
    errors_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Caps the error box at about five lines of the fixed font, plus 12 pixels for its frame and
    // margins.
    errors_->setMaximumHeight(errors_->fontMetrics().lineSpacing() * 5 + 12);

    firstError_ = new QPushButton(QStringLiteral("Report at First &Error"), this);
    results_ = new QPushButton(QStringLiteral("Report at &Results Table"), this);
    graph_ = new QPushButton(QStringLiteral("Open &Graph"), this);
    // The graph button gets no click handler: it works only through the menu given by
    // SetGraphActions.
    connect(firstError_, &QPushButton::clicked, this, &TRunSummaryForm::showFirstError);
    connect(results_, &QPushButton::clicked, this, &TRunSummaryForm::showResultsTable);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(firstError_);
    buttons->addWidget(results_);
    buttons->addWidget(graph_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(verdict_);
    // Stretch 1 gives the table all spare height, while the error box stays at its capped height.
    layout->addWidget(table_, 1);
    layout->addWidget(errors_);
    layout->addLayout(buttons);
}

// The path is converted to std::string for the reader, and whatever results come back are shown as
// they are.
void TRunSummaryForm::Load(const QString& dataPath) { SetResults(results::ReadRunResults(dataPath.toStdString())); }

void TRunSummaryForm::SetResults(const results::RunResults& run) {
    // Keeps a copy for Results() and drops the rows of any earlier run, so a reload does not add
    // to the table.
    run_ = run;
    table_->clear();
    bool anyResults = false;
    for (const results::ProblemResults& p : run.problems) {
        // A problem's own units win; a units value of 0 means it has none, and then the run's
        // units are used.
        const results::UnitLabels u = results::LabelsFor(p.units != 0 ? p.units : run.units);
        QStringList cells{ProblemName(p)};
        if (p.hasResults) {
            anyResults = true;
            // Iterations 1 gives "(1 iteration)" and 3 gives "(3 iterations)"; depths are always
            // in length units, deflection in length, moment in moment units, shear and reaction in
            // force units.
            cells << QString::fromStdString(results::EndingText(p)) +
                         QStringLiteral(" (%1 iteration%2)").arg(p.iterations).arg(p.iterations == 1 ? "" : "s")
                  << ExtremeText(p.maxDeflection, u.length, u.length) << ExtremeText(p.maxMoment, u.moment, u.length)
                  << ExtremeText(p.maxShear, u.force, u.length) << ExtremeText(p.maxReaction, u.force, u.length);
        } else {
            // Without results the row holds only the name and the ending text, and the four
            // extreme columns stay blank.
            cells << QString::fromStdString(results::EndingText(p));
        }
        auto* item = new QTreeWidgetItem(table_, cells);
        // Any ending other than Converged colours only the Problem and Iteration cells dark red.
        if (p.ending != results::Ending::Converged)
            for (int c = 0; c < 2; ++c) item->setForeground(c, QColor(170, 0, 0));
    }

    // Engine errors come first, then problems met while reading the files; when both lists are
    // empty the box is hidden and its space goes to the table.
    QStringList errorLines;
    for (const std::string& e : run.errors) errorLines << QString::fromStdString(e);
    for (const std::string& e : run.readProblems) errorLines << QString::fromStdString(e);
    errors_->setPlainText(errorLines.join(QLatin1Char('\n')));
    errors_->setVisible(!errorLines.isEmpty());

    const results::Verdict verdict = results::Judge(run);
    // Only the part after the last '/' is shown; a path without '/' is shown whole.
    const QString file = QString::fromStdString(run.dataPath).section(QLatin1Char('/'), -1);
    switch (verdict) {
        case results::Verdict::Converged:
            verdict_->setText(file + QStringLiteral(": every problem converged."));
            verdict_->setStyleSheet(QStringLiteral("color: #006400"));
            break;
        case results::Verdict::NotConverged:
            verdict_->setText(file + QStringLiteral(": a problem stopped before converging; its results are not a solution."));
            verdict_->setStyleSheet(QStringLiteral("color: #aa0000"));
            break;
        case results::Verdict::InputError:
            verdict_->setText(file + QStringLiteral(": the analysis stopped on an input error. The engine says:"));
            verdict_->setStyleSheet(QStringLiteral("color: #aa0000"));
            break;
        case results::Verdict::Unreadable:
            verdict_->setText(file + QStringLiteral(": the run's report or plot file could not be read completely."));
            verdict_->setStyleSheet(QStringLiteral("color: #aa0000"));
            break;
    }
    // First Error needs engine errors, so read problems alone leave it disabled; Results needs at
    // least one problem with results.
    firstError_->setEnabled(!run.errors.empty());
    results_->setEnabled(anyResults);
    graph_->setEnabled(anyResults && graph_->menu() != nullptr);
}

void TRunSummaryForm::SetGraphActions(const QList<QAction*>& actions) {
    // Each call builds a new menu owned by the button; separators and actions without text are
    // left out.
    auto* menu = new QMenu(graph_);
    for (QAction* a : actions)
        if (!a->isSeparator() && !a->text().isEmpty()) menu->addAction(a);
    graph_->setMenu(menu);
    // A menu left empty by the filtering keeps the button disabled, and so does a run with no
    // results, since the Results button is enabled only then.
    graph_->setEnabled(!menu->isEmpty() && results_->isEnabled());
}

}  // namespace torvex
