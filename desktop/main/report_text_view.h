// A read-only view of a long text file in a monospaced font that lays out
// only the lines on screen, so a report of many megabytes opens at once.
// It keeps a current line, a found match, highlighted lines and a
// selection of whole lines that Ctrl+C copies.
#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QString>

namespace torvex {

class TReportTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TReportTextView(QWidget* parent = nullptr);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    int LineCount() const { return int(starts_.size()); }
    QString LineText(int line) const;

    int CurrentLine() const { return current_; }
    // Makes the line current and scrolls it to the top of the view.
    void SetCurrentLine(int line);
    void SetFlaggedLines(const QList<int>& lines);
    const QList<int>& FlaggedLines() const { return flagged_; }

    // Finds the text (case-insensitive) after the last match, or before it,
    // wrapping once; the match becomes current and is shown.
    bool Find(const QString& text, bool backward = false);
    // Whole lines from the selection's first to its last line.
    QString SelectedText() const;
    void SelectLines(int first, int last);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int LineAt(int y) const;
    int LineOfOffset(qsizetype offset) const;
    int VisibleLines() const;
    void UpdateScrollBars();
    void EnsureVisible(int line);

    QString text_;
    QList<qsizetype> starts_;  // offset of each line's first character
    QList<qsizetype> ends_;    // offset after its last character, line end excluded
    QList<int> flagged_;
    int current_ = 0;
    int longest_ = 0;  // characters in the longest line
    qsizetype matchStart_ = -1, matchLength_ = 0;
    int anchor_ = -1, selectionEnd_ = -1;  // selected lines, either order
};

}  // namespace torvex
