/*
 * Builds a report window from two line views, one for the report and one for optional run notes,
 * along with a section list and a find bar. Load reads both files, gives their text to the views,
 * and scans the report text twice: once for headings that fill the section list, and once for
 * lines to flag. Section jumps, the first-error jump and the results jump all go through GoToLine
 * on the report view. Find, its buttons and its shortcuts search whichever tab is shown. The
 * navigation methods only have sections and flags after a successful Load.
 */
#include "main/report_viewer.h"

#include "main/report_text_view.h"

#include <QComboBox>
#include <QDir>
#include <QScrollBar>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace torvex {

namespace {

// A banner is three lines: 50 stars, "*  TITLE  *", 50 stars.
bool IsStarRule(QStringView line) {
    line = line.trimmed();
    // After trimming, the line must be exactly 50 characters, all stars.
    return line.size() == 50 && line.count(QLatin1Char('*')) == 50;
}

bool IsBannerTitle(QStringView line) {
    line = line.trimmed();
    // A line of 50 stars also passes this test; only its place between two rules makes it a title.
    return line.size() == 50 && line.startsWith(QLatin1Char('*')) && line.endsWith(QLatin1Char('*'));
}

// For any non-empty text these indices match the view's line numbers. An empty text gives no lines
// here but one empty line in the view.
QList<QStringView> Lines(const QString& text) {
    QList<QStringView> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != QLatin1Char('\n')) continue;
        qsizetype end = i;
        if (end > start && text[end - 1] == QLatin1Char('\r')) --end;
        // The views point into text, so the caller's string must outlive the returned list.
        lines.append(QStringView(text).mid(start, end - start));
        start = i + 1;
    }
    if (start < n) lines.append(QStringView(text).mid(start));
    return lines;
}

QString ReadText(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr) *error = QStringLiteral("The report ") + QDir::toNativeSeparators(path) +
                                       QStringLiteral(" cannot be read: ") + file.errorString();
        return QString();
    }
    // The bytes are decoded as UTF-8. A readable empty file returns an empty string with no error,
    // which Load treats as success.
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QList<TReportSection> ReportSections(const QString& text) {
    QList<TReportSection> sections;
    const QList<QStringView> lines = Lines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        // A banner counts only when all three lines exist. Its title is the middle line with the
        // edge stars and surrounding spaces removed; for example, "*  STATIC LOAD  *" gives
        // "STATIC LOAD". Skipping two lines keeps the closing rule from being tested again, and
        // the recorded line is the opening rule.
        if (i + 2 < lines.size() && IsStarRule(line) && IsBannerTitle(lines[i + 1]) && IsStarRule(lines[i + 2])) {
            QStringView title = lines[i + 1].trimmed();
            sections.append({title.mid(1, title.size() - 2).trimmed().toString(), i});
            i += 2;
            continue;
        }
        const QStringView t = line.trimmed();
        if (t.startsWith(u"RESULTS -- ITERATION") || t == u"P-Y CURVES DATA" || t == u"END OF ANALYSIS")
            sections.append({t.toString(), i});
    }
    return sections;
}

QList<int> FlaggedReportLines(const QString& text) {
    QList<int> flagged;
    const QList<QStringView> lines = Lines(text);
    // Matching is case-sensitive anywhere in the line, and the indices come out ascending with no
    // duplicates.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(u"ERROR") || lines[i].contains(u"WARNING") || lines[i].contains(u"TOO MUCH DATA") ||
            lines[i].trimmed().startsWith(u"***** "))
            flagged.append(i);
    return flagged;
}

TReportViewer::TReportViewer(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Output Report"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Both views use the system fixed font, which keeps the view's 'M'-width column arithmetic
    // aligned with the drawn text.
    const auto makeEdit = [&] {
        auto* view = new TReportTextView(this);
        view->setFont(fixed);
        return view;
    };
    report_ = makeEdit();
    notes_ = makeEdit();
    tabs_ = new QTabWidget(this);
    tabs_->addTab(report_, QStringLiteral("Report"));
    tabs_->addTab(notes_, QStringLiteral("Run Notes"));

    sectionList_ = new QComboBox(this);
    sectionList_->setMinimumContentsLength(26);
    sectionList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    sectionList_->setToolTip(QStringLiteral("Jump to a section of the report"));
    // activated fires only on a user's choice, so setCurrentIndex in ShowResults does not cause a
    // second jump.
    connect(sectionList_, &QComboBox::activated, this, [this](int index) { JumpToSection(index); });

    findEdit_ = new QLineEdit(this);
    findEdit_->setPlaceholderText(QStringLiteral("Find text (Ctrl+F, then F3)"));
    findEdit_->setToolTip(QStringLiteral("F3 finds the next, Shift+F3 the previous occurrence"));
    findEdit_->setMinimumWidth(260);
    findEdit_->setClearButtonEnabled(true);
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] { Find(findEdit_->text()); });
    auto* next = new QPushButton(QStringLiteral("Find &Next"), this);
    auto* previous = new QPushButton(QStringLiteral("Find &Previous"), this);
    connect(next, &QPushButton::clicked, this, [this] { Find(findEdit_->text()); });
    connect(previous, &QPushButton::clicked, this, [this] { Find(findEdit_->text(), true); });
    findStatus_ = new QLabel(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("&Section:"), this));
    // The label is item 0 because it was added first; making the list its buddy lets Alt+S focus
    // the list.
    static_cast<QLabel*>(bar->itemAt(0)->widget())->setBuddy(sectionList_);
    bar->addWidget(sectionList_);
    bar->addSpacing(12);
    bar->addWidget(findEdit_, 1);
    bar->addWidget(next);
    bar->addWidget(previous);
    bar->addWidget(findStatus_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(tabs_, 1);

    const auto shortcut = [this](const QKeySequence& keys, auto&& slot) {
        auto* s = new QShortcut(keys, this);
        // With this context, the keys act only while focus is inside this viewer.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Find, [this] { FocusFind(); });
    shortcut(QKeySequence(Qt::Key_F3), [this] { Find(findEdit_->text()); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { Find(findEdit_->text(), true); });
    resize(820, 560);
}

bool TReportViewer::Load(const QString& reportPath, const QString& notesPath) {
    error_.clear();
    const QString text = ReadText(reportPath, &error_);
    // Failure is detected through the error text. On failure, the previous report, title and path
    // stay as they were.
    if (!error_.isEmpty()) return false;
    reportPath_ = reportPath;
    setWindowTitle(QStringLiteral("Output Report - ") + QFileInfo(reportPath).fileName());
    report_->SetText(text);
    // A missing notes file empties the notes view, so old notes do not show, and disables its tab.
    notes_->SetText(QFileInfo::exists(notesPath) ? ReadText(notesPath, nullptr) : QString());
    tabs_->setTabEnabled(1, QFileInfo::exists(notesPath));

    // Sections and flags come from the same text the view holds, so their line numbers agree with
    // it.
    sections_ = ReportSections(text);
    sectionList_->clear();
    for (const TReportSection& s : sections_) sectionList_->addItem(s.title);
    sectionList_->setEnabled(!sections_.isEmpty());
    report_->SetFlaggedLines(FlaggedReportLines(text));
    return true;
}

void TReportViewer::GoToLine(int line) {
    // The report tab is shown first so the jump is visible and the focus lands on the report.
    tabs_->setCurrentWidget(report_);
    report_->SetCurrentLine(line);
    report_->setFocus();
}

bool TReportViewer::ShowFirstError() {
    if (report_->FlaggedLines().isEmpty()) return false;
    // The flag list is sorted, so the first entry is the lowest flagged line.
    GoToLine(report_->FlaggedLines().first());
    return true;
}

bool TReportViewer::ShowResults() {
    // The search runs backward, so the RESULTS section nearest the end is chosen.
    for (int i = sections_.size() - 1; i >= 0; --i)
        if (sections_[i].title.startsWith(QLatin1String("RESULTS"))) {
            sectionList_->setCurrentIndex(i);
            GoToLine(sections_[i].line);
            return true;
        }
    return false;
}

void TReportViewer::JumpToSection(int index) {
    if (index < 0 || index >= sections_.size()) return;
    GoToLine(sections_[index].line);
}

TReportTextView* TReportViewer::CurrentEdit() const {
    // Any tab other than the notes tab maps to the report view.
    return tabs_->currentWidget() == notes_ ? notes_ : report_;
}

bool TReportViewer::Find(const QString& text, bool backward) {
    // An empty search returns without changing the status text.
    if (text.isEmpty()) return false;
    const bool found = CurrentEdit()->Find(text, backward);
    findStatus_->setText(found ? QString() : QStringLiteral("\"") + text + QStringLiteral("\" not found"));
    return found;
}

void TReportViewer::FocusFind() {
    findEdit_->setFocus();
    // Selecting all the text lets new typing replace the previous search.
    findEdit_->selectAll();
}

}  // namespace torvex
