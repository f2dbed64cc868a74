// What the main window tells the engineer around a run, beyond the completion
// and input-check messages: the plausibility warnings before a run, the
// built-in report viewer and the run summary after it.
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <map>
#include <memory>

#include "grid/message_box.h"
#include "grid/table_form.h"
#include "grid/table_grid.h"
#include "main/engine_call.h"
#include "main/input_warnings_form.h"
#include "main/input_windows.h"
#include "main/main_form.h"
#include "main/report_viewer.h"
#include "main/run_summary_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

namespace torvex {

namespace {

// Settings key for the list of project keys, each in ProjectKey's form, whose plausibility
// warnings no longer interrupt a run.
constexpr char kMutedProjectsKey[] = "Plausibility Warnings Muted";
// runSummaryEnabled reads this key as true when it was never written.
constexpr char kShowSummaryKey[] = "Show Run Summary";

// Opens the program's settings group on the caller's object and returns it for a chained read. The
// group stays open for later calls on that object, which muteWarnings relies on for its setValue.
QSettings* OpenSettings(QSettings& settings) {
    settings.beginGroup(QString::fromLatin1(kSettingsGroup));
    return &settings;
}

// Normalises a path so the same file reached through different relative forms gives one key: made
// absolute, then cleaned. For example, "a/../p.dat" with current folder /home/u becomes
// "/home/u/p.dat". Symbolic links are not resolved.
QString ProjectKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

TProgramData& Project() { return *TProgramData::Instance(); }

// A new child window at a size that shows its content, within the frame.
void AddSized(QMdiArea* mdi, QWidget* widget, QSize wanted) {
    // Every call adds a new subwindow, so callers use it only when first creating a widget. With
    // delete-on-close, closing the window deletes the widget, and the QPointer members then read
    // null.
    QMdiSubWindow* sub = mdi->addSubWindow(widget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The wanted size is clamped to the viewport less 16 pixels each way, but only when that space
    // exceeds 200 by 150; otherwise the wanted size stands. For example, 1000x300 in an 816x616
    // viewport becomes 800x300.
    const QSize room = mdi->viewport()->size() - QSize(16, 16);
    if (room.isValid() && room.width() > 200 && room.height() > 150) wanted = wanted.boundedTo(room);
    sub->resize(wanted);
}

}  // namespace

// The input dialog that holds a warning's field, with the focus in the
// field whose caption the warning names.
bool TMainForm::OpenDialogAtCaption(const TInputWarning& w) {
    // Only these two dialogs can be reached by caption. A warning naming any other dialog, or a
    // form without input windows, yields false, and openWarningInput then falls back to a message.
    static const std::map<QString, DialogKind> kDialogs = {{QStringLiteral("Wall Properties"), DialogKind::WallProperties},
                                                          {QStringLiteral("Wall Configuration"), DialogKind::WallConfiguration}};
    const auto kind = kDialogs.find(w.dialog);
    if (kind == kDialogs.end() || windows_ == nullptr) return false;
    TInputDialog* dialog = windows_->Open(kind->second);
    if (dialog == nullptr) return false;
    // w.where is taken to begin with the dialog name and two separator characters, the rest being
    // the field caption. For example, "Wall Properties: Thickness" gives "Thickness". A shorter
    // where gives an empty caption, which matches the first edit.
    const QString caption = w.where.mid(w.dialog.size() + 2);
    // Captions are compared without their '&' marks and by prefix, and the first match wins. When
    // nothing matches, the dialog is still open and true is returned.
    for (TDialogEdit* edit : dialog->Edits())
        if (QString(edit->Caption()).remove(QLatin1Char('&')).startsWith(caption)) {
            edit->setFocus();
            edit->selectAll();
            break;
        }
    return true;
}

TInputWarningsForm* TMainForm::warningsForm() const { return warningsForm_; }
TReportViewer* TMainForm::reportViewer() const { return reportViewer_; }
TRunSummaryForm* TMainForm::runSummary() const { return summaryForm_; }

// Made once and reused. Both signals rebuild the report viewer through viewOutputReport before
// jumping, so a report that cannot be read just shows its message. Every call reloads the summary
// from the current project file.
TRunSummaryForm* TMainForm::showRunSummary() {
    if (!summaryForm_) {
        summaryForm_ = new TRunSummaryForm;
        connect(summaryForm_, &TRunSummaryForm::showFirstError, this, [this] {
            if (TReportViewer* v = viewOutputReport()) v->ShowFirstError();
        });
        connect(summaryForm_, &TRunSummaryForm::showResultsTable, this, [this] {
            if (TReportViewer* v = viewOutputReport()) v->ShowResults();
        });
        AddSized(mdi_, summaryForm_, QSize(1000, 300));
    }
    // The Graphics menu is found by its registered title; without it the summary keeps whatever
    // actions it had.
    if (QMenu* graphics = menu(QStringLiteral("&Graphics"))) summaryForm_->SetGraphActions(graphics->actions());
    summaryForm_->Load(projectFileName());
    showChild(summaryForm_);
    return summaryForm_;
}

bool TMainForm::warningsMuted(const QString& path) const {
    QSettings settings(QString::fromLatin1(kSettingsOrganization), QString::fromLatin1(kSettingsApplication));
    // A missing key gives an empty list, so no project is muted until muteWarnings runs.
    return OpenSettings(settings)->value(QString::fromLatin1(kMutedProjectsKey)).toStringList().contains(ProjectKey(path));
}

void TMainForm::muteWarnings(const QString& path) {
    QSettings settings(QString::fromLatin1(kSettingsOrganization), QString::fromLatin1(kSettingsApplication));
    QStringList muted = OpenSettings(settings)->value(QString::fromLatin1(kMutedProjectsKey)).toStringList();
    // Adds the key only once, so muting a project repeatedly never grows the list. The value goes
    // into the group OpenSettings opened on this same object.
    if (!muted.contains(ProjectKey(path))) muted.append(ProjectKey(path));
    settings.setValue(QString::fromLatin1(kMutedProjectsKey), muted);
}

bool TMainForm::runSummaryEnabled() const {
    QSettings settings(QString::fromLatin1(kSettingsOrganization), QString::fromLatin1(kSettingsApplication));
    return OpenSettings(settings)->value(QString::fromLatin1(kShowSummaryKey), true).toBool();
}

void TMainForm::setRunSummaryEnabled(bool on) {
    QSettings settings(QString::fromLatin1(kSettingsOrganization), QString::fromLatin1(kSettingsApplication));
    OpenSettings(settings)->setValue(QString::fromLatin1(kShowSummaryKey), on);
}

// Made once like the summary, and its open requests go through openWarningInput. Each call
// replaces the list shown, including with an empty one.
TInputWarningsForm* TMainForm::showWarnings(const QList<TInputWarning>& warnings) {
    if (!warningsForm_) {
        warningsForm_ = new TInputWarningsForm;
        connect(warningsForm_, &TInputWarningsForm::openRequested, this, [this](const TInputWarning& w) { openWarningInput(w); });
        AddSized(mdi_, warningsForm_, QSize(980, 300));
    }
    warningsForm_->SetWarnings(warnings);
    showChild(warningsForm_);
    return warningsForm_;
}

void TMainForm::checkInput() {
    // Storing first makes a value still being typed count in the check. The result is ignored, so
    // a refused entry does not stop the check.
    storePendingEntry();
    showWarnings(PlausibilityWarnings(Project()));
}

bool TMainForm::confirmPlausibleInput() {
    const QList<TInputWarning> warnings = PlausibilityWarnings(Project());
    // No question is asked when there are no warnings or the project is muted. Otherwise only the
    // first warning is spelled out. For example, three warnings give "3 inputs look implausible:",
    // the first one, and "(and 2 more; ...)".
    if (warnings.isEmpty() || warningsMuted(Project().FileName)) return true;
    const QString text = QString::number(warnings.size()) +
                         QString::fromLatin1(warnings.size() == 1 ? " input looks implausible:" : " inputs look implausible:") +
                         QStringLiteral("\r\r") + warnings.first().where + QStringLiteral(":\r") + warnings.first().text +
                         (warnings.size() > 1 ? QStringLiteral("\r\r(and %1 more; see the Input Warnings window)").arg(warnings.size() - 1)
                                              : QString()) +
                         QStringLiteral("\r\rRun the analysis anyway?");
    bool dontAsk = false;
    const bool run = Ui().runAnyway(this, text, &dontAsk);
    // The don't-ask choice is kept whatever the answer, so a cancelled run still mutes the project
    // later. A cancel also lists every warning in the warnings window.
    if (dontAsk) muteWarnings(Project().FileName);
    if (!run) showWarnings(warnings);
    return run;
}

void TMainForm::openWarningInput(const TInputWarning& w) {
    // A warning without a table points at a dialog field. The dialogs' hook is tried first, then
    // the caption match, and only if both fail is the warning shown as a message.
    if (w.table.isEmpty()) {
        if (openDialogField && openDialogField(w.dialog, w.field)) return;
        if (OpenDialogAtCaption(w)) return;
        Ui().information(this, w.where + QStringLiteral("\r") + w.text);
        return;
    }
    // The table is shown even when the row is negative. The cell is selected only where a grid
    // column maps to the warning's table column through TableColumnOf and the row exists in the
    // grid.
    TGridTable* table = Project().Table(w.table);
    if (table == nullptr) return;
    table->Show();
    TTableForm* form = table->Window();
    if (form == nullptr || w.row < 0) return;
    for (int g = 0; g < form->Grid()->columnCount(); ++g)
        if (form->TableColumnOf(g) == w.column && w.row < form->Grid()->rowCount()) {
            form->Grid()->setCurrentCell(w.row, g);
            break;
        }
    // A curve set's own points are what the warning is about.
    if (w.table == QLatin1String("PYCurves2") && w.column == 1)
        if (TGridTable* sub = table->Cell(w.column, w.row).SubTable()) sub->Show();
}

TReportViewer* TMainForm::viewOutputReport() {
    // The report and run-notes paths are both derived from the project file name.
    const QString data = projectFileName();
    // Read into a fresh viewer first: a report that cannot be read leaves no
    // empty window behind and an open viewer as it was.
    auto viewer = std::make_unique<TReportViewer>();
    if (!viewer->Load(ReportPath(data), RunNotesPath(data))) {
        Ui().information(this, viewer->ErrorText());
        return nullptr;
    }
    // The old viewer's parent is the subwindow AddSized made with delete-on-close, so closing it
    // disposes of the old viewer. Each successful call thus leaves exactly one viewer window,
    // holding the new one.
    if (reportViewer_) reportViewer_->parentWidget()->close();
    reportViewer_ = viewer.release();
    AddSized(mdi_, reportViewer_, QSize(900, 640));
    showChild(reportViewer_);
    return reportViewer_;
}

}  // namespace torvex
