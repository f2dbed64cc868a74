// The report viewer: the engine's report and run notes, read-only, in a
// monospaced font, with find, a list of the report's sections and the error
// and warning lines highlighted.  The external editor commands stay for
// users who prefer their own editor.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace torvex {

class TReportTextView;

struct TReportSection {
    QString title;
    int line = 0;  // 0-based line of the heading
    bool operator==(const TReportSection&) const = default;
};

// Headings of a report: the framed banners, each problem's results table,
// the p-y curve listing and the end mark.
QList<TReportSection> ReportSections(const QString& text);
// 0-based lines that carry an engine error or warning (the iteration's
// warnings are framed by five stars).
QList<int> FlaggedReportLines(const QString& text);

class TReportViewer : public QWidget {
    Q_OBJECT

public:
    explicit TReportViewer(QWidget* parent = nullptr);

    // Reads the report and, when it exists, the run notes.  False, with the
    // reason in ErrorText(), when the report cannot be read.
    bool Load(const QString& reportPath, const QString& notesPath);
    QString ErrorText() const { return error_; }
    QString ReportPath() const { return reportPath_; }

    // Moves the cursor to the first error line; false when there is none.
    bool ShowFirstError();
    // Moves to the last problem's results table; false when there is none.
    bool ShowResults();
    void JumpToSection(int index);
    const QList<TReportSection>& Sections() const { return sections_; }

    // Finds the text from the cursor in the visible tab (wrapping once);
    // false when it does not occur.
    bool Find(const QString& text, bool backward = false);
    void FocusFind();

    TReportTextView* ReportEdit() const { return report_; }
    TReportTextView* NotesEdit() const { return notes_; }
    QTabWidget* Tabs() const { return tabs_; }
    QComboBox* SectionList() const { return sectionList_; }
    QLineEdit* FindEdit() const { return findEdit_; }
    QLabel* FindStatus() const { return findStatus_; }

private:
    void GoToLine(int line);
    TReportTextView* CurrentEdit() const;

    QTabWidget* tabs_ = nullptr;
    TReportTextView* report_ = nullptr;
    TReportTextView* notes_ = nullptr;
    QComboBox* sectionList_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QList<TReportSection> sections_;
    QString reportPath_;
    QString error_;
};

}  // namespace torvex
