// The "Run Summary" child window shown after a run: per problem how the
// iteration ended and the largest deflection, moment, shear and soil
// reaction with their depths, the engine's own error lines, and buttons to
// the report viewer and the graphs.  It reads the run's files with the same
// reader as the command-line runner.
#pragma once

#include <QList>
#include <QWidget>

#include "results/run_results.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace torvex {

class TRunSummaryForm : public QWidget {
    Q_OBJECT

public:
    explicit TRunSummaryForm(QWidget* parent = nullptr);

    // Reads the report and plot file of an analysed data file.
    void Load(const QString& dataPath);
    void SetResults(const results::RunResults& run);
    // The graph commands offered under "Open Graph".
    void SetGraphActions(const QList<QAction*>& actions);

    const results::RunResults& Results() const { return run_; }
    QTreeWidget* Table() const { return table_; }
    QLabel* Verdict() const { return verdict_; }
    QPlainTextEdit* Errors() const { return errors_; }
    QPushButton* FirstErrorButton() const { return firstError_; }
    QPushButton* ResultsButton() const { return results_; }
    QPushButton* GraphButton() const { return graph_; }

signals:
    void showFirstError();
    void showResultsTable();

private:
    results::RunResults run_;
    QLabel* verdict_ = nullptr;
    QTreeWidget* table_ = nullptr;
    QPlainTextEdit* errors_ = nullptr;
    QPushButton* firstError_ = nullptr;
    QPushButton* results_ = nullptr;
    QPushButton* graph_ = nullptr;
};

// "Stage 2", "Short-term", "Long-term", or "Single analysis".
QString ProblemName(const results::ProblemResults& problem);
// A value of largest magnitude with its depth: "2.415 in at 0 in".
QString ExtremeText(const results::Extreme& extreme, const std::string& unit, const std::string& depthUnit);

}  // namespace torvex
