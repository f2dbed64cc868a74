/*
 * Draws a text line by line inside a scroll area. SetText splits the text once into per-line start
 * and end offsets, and paintEvent draws only the lines from the vertical scroll value down one
 * screen. The vertical scroll value is the index of the top line, and the horizontal one is a
 * character column measured in widths of 'M'. Find, the key handlers and the mouse handlers change
 * the shared current line, match offset and selection fields, then scroll and repaint the
 * viewport. Flagged lines must stay sorted, because painting looks them up by binary search.
 */
#include "main/report_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace torvex {

namespace {

// Fill and pen colours paintEvent uses for flagged lines, the current line and the found match;
// the selection uses the palette instead.
const QColor kFlagBackground(255, 214, 214);
const QColor kFlagText(150, 0, 0);
const QColor kCurrentLine(232, 240, 254);
const QColor kMatch(255, 235, 120);

}  // namespace

TReportTextView::TReportTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    // StrongFocus lets the view receive the Copy, Select All and line-movement keys handled in
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
}

void TReportTextView::SetText(const QString& text) {
    text_ = text;
    starts_.clear();
    ends_.clear();
    longest_ = 0;
    qsizetype start = 0;
    const qsizetype n = text_.size();
    const QChar* data = text_.constData();
    // The loop runs one past the end so the last line is closed at n even without a final line
    // end. For "a\nb\n", the lines are [0,1) and [2,3), and at i==4 the empty line after the final
    // newline is skipped. An empty text still gets one empty line [0,0).
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && data[i] != QLatin1Char('\n')) continue;
        if (i == n && start == n && n > 0) break;  // no empty line after a final line end
        qsizetype end = i;
        // A carriage return before the newline is kept out of the line, so CRLF text gives the
        // same lines and columns as LF text.
        if (end > start && data[end - 1] == QLatin1Char('\r')) --end;
        starts_.append(start);
        ends_.append(end);
        longest_ = std::max(longest_, int(end - start));
        start = i + 1;
    }
    // All per-text state is reset because old line numbers and offsets do not fit the new text.
    // The scroll ranges are recomputed before both values are set to zero.
    current_ = 0;
    matchStart_ = -1;
    anchor_ = selectionEnd_ = -1;
    flagged_.clear();
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

QString TReportTextView::LineText(int line) const {
    // Out-of-range line numbers give an empty string instead of indexing past the offset lists.
    if (line < 0 || line >= LineCount()) return QString();
    return text_.mid(starts_[line], ends_[line] - starts_[line]);
}

void TReportTextView::SetFlaggedLines(const QList<int>& lines) {
    flagged_ = lines;
    // Sorting is required because paintEvent tests each line with std::binary_search; duplicates
    // do no harm.
    std::sort(flagged_.begin(), flagged_.end());
    viewport()->update();
}

int TReportTextView::VisibleLines() const {
    // This is at least 1, so page steps and ranges never use zero. With a 16-pixel line spacing, a
    // 100-pixel viewport counts 6 lines.
    return std::max(1, viewport()->height() / fontMetrics().lineSpacing());
}

void TReportTextView::UpdateScrollBars() {
    // The maximum is the line count minus whole visible lines, so the last line can rest at the
    // bottom. Columns count 'M' widths, and two spare columns follow the longest line. For
    // example, a 120-character line in 80 columns gives a maximum of 42.
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - VisibleLines()));
    verticalScrollBar()->setPageStep(VisibleLines());
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const int columns = std::max(1, viewport()->width() / std::max(1, charWidth));
    horizontalScrollBar()->setRange(0, std::max(0, longest_ + 2 - columns));
    horizontalScrollBar()->setPageStep(columns);
}

void TReportTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TReportTextView::SetCurrentLine(int line) {
    if (LineCount() == 0) return;
    // The clamped line becomes the top scroll value. The scroll bar stops at its maximum, so lines
    // near the end appear lower in the view.
    current_ = std::clamp(line, 0, LineCount() - 1);
    verticalScrollBar()->setValue(current_);
    viewport()->update();
}

void TReportTextView::EnsureVisible(int line) {
    const int top = verticalScrollBar()->value();
    if (line < top || line >= top + VisibleLines()) verticalScrollBar()->setValue(std::max(0, line - VisibleLines() / 3));
}

int TReportTextView::LineOfOffset(qsizetype offset) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return std::max(0, int(it - starts_.begin()) - 1);
}

bool TReportTextView::Find(const QString& text, bool backward) {
    if (text.isEmpty() || text_.isEmpty()) return false;
    qsizetype at = -1;
    if (backward) {
        // A backward search starts just before the last match, or before the current line's start
        // when there is none. The second lastIndexOf, from -1, wraps once from the end.
        const qsizetype from = matchStart_ >= 0 ? matchStart_ - 1 : starts_.value(current_, 0) - 1;
        if (from >= 0) at = text_.lastIndexOf(text, from, Qt::CaseInsensitive);
        if (at < 0) at = text_.lastIndexOf(text, -1, Qt::CaseInsensitive);
    } else {
        // A forward search continues after the whole last match so the same match is not found
        // again, then wraps once from offset 0.
        const qsizetype from = matchStart_ >= 0 ? matchStart_ + matchLength_ : starts_.value(current_, 0);
        at = text_.indexOf(text, from, Qt::CaseInsensitive);
        if (at < 0) at = text_.indexOf(text, 0, Qt::CaseInsensitive);
    }
    if (at < 0) return false;
    matchStart_ = at;
    matchLength_ = text.size();
    current_ = LineOfOffset(at);
    EnsureVisible(current_);
    // Bring the match into view sideways too.
    const int column = int(at - starts_[current_]);
    QScrollBar* h = horizontalScrollBar();
    if (column < h->value() || column + matchLength_ > h->value() + h->pageStep()) h->setValue(std::max(0, column - 8));
    viewport()->update();
    return true;
}

QString TReportTextView::SelectedText() const {
    if (anchor_ < 0 || selectionEnd_ < 0) return QString();
    const int first = std::min(anchor_, selectionEnd_), last = std::max(anchor_, selectionEnd_);
    QStringList lines;
    for (int i = first; i <= last; ++i) lines << LineText(i);
    return lines.join(QLatin1Char('\n'));
}

void TReportTextView::SelectLines(int first, int last) {
    // Both ends are clamped into the line range. With no lines, both become 0, which selects the
    // single empty line.
    anchor_ = std::clamp(first, 0, std::max(0, LineCount() - 1));
    selectionEnd_ = std::clamp(last, 0, std::max(0, LineCount() - 1));
    viewport()->update();
}

int TReportTextView::LineAt(int y) const {
    // Adds whole line spacings to the top line and clamps, so a click below the text picks the
    // last line.
    return std::clamp(verticalScrollBar()->value() + y / fontMetrics().lineSpacing(), 0, std::max(0, LineCount() - 1));
}

void TReportTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QFontMetrics fm = fontMetrics();
    const int height = fm.lineSpacing();
    const int charWidth = fm.horizontalAdvance(QLatin1Char('M'));
    // Text starts four pixels in, shifted left by the horizontal value in 'M' widths. Drawing one
    // line beyond VisibleLines covers a partly shown bottom line.
    const int left = 4 - horizontalScrollBar()->value() * charWidth;
    const int first = verticalScrollBar()->value();
    const int last = std::min(LineCount() - 1, first + VisibleLines());
    const int selFirst = std::min(anchor_, selectionEnd_), selLast = std::max(anchor_, selectionEnd_);
    const int width = viewport()->width();
    for (int line = first; line <= last; ++line) {
        const int top = (line - first) * height;
        const bool flagged = std::binary_search(flagged_.begin(), flagged_.end(), line);
        const bool selected = anchor_ >= 0 && selectionEnd_ >= 0 && line >= selFirst && line <= selLast;
        // The selection takes precedence over a flag, and a flag over the current line, so each
        // line gets at most one background.
        if (selected) painter.fillRect(0, top, width, height, palette().highlight());
        else if (flagged) painter.fillRect(0, top, width, height, kFlagBackground);
        else if (line == current_) painter.fillRect(0, top, width, height, kCurrentLine);
        // The match box is drawn only on the line where the match starts, one 'M' width per
        // searched character. A matchStart_ of -1 never falls inside a line.
        if (matchStart_ >= starts_[line] && matchStart_ < ends_[line]) {
            const int column = int(matchStart_ - starts_[line]);
            painter.fillRect(left + column * charWidth, top, int(matchLength_) * charWidth, height, kMatch);
        }
        painter.setPen(selected ? palette().highlightedText().color() : flagged ? kFlagText : palette().text().color());
        painter.drawText(left, top + fm.ascent(), LineText(line));
    }
}

void TReportTextView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* v = verticalScrollBar();
    if (event->matches(QKeySequence::Copy)) {
        const QString text = SelectedText();
        // With no selection, Copy takes the current line.
        QApplication::clipboard()->setText(text.isEmpty() ? LineText(current_) : text);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectLines(0, LineCount() - 1);
        return;
    }
    // Arrow, page, Home and End keys move the current line; any other key goes to the base class
    // unchanged.
    int line = current_;
    switch (event->key()) {
        case Qt::Key_Up: line -= 1; break;
        case Qt::Key_Down: line += 1; break;
        case Qt::Key_PageUp: line -= VisibleLines(); break;
        case Qt::Key_PageDown: line += VisibleLines(); break;
        case Qt::Key_Home: line = 0; break;
        case Qt::Key_End: line = LineCount() - 1; break;
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    current_ = std::clamp(line, 0, std::max(0, LineCount() - 1));
    // Clearing the match makes the next Find start from the new line. The view scrolls only as far
    // as needed: the line goes to the top when above the view, or to the bottom when below it.
    matchStart_ = -1;
    const int top = v->value();
    if (current_ < top) v->setValue(current_);
    else if (current_ >= top + VisibleLines()) v->setValue(current_ - VisibleLines() + 1);
    viewport()->update();
}

void TReportTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int line = LineAt(int(event->position().y()));
    current_ = line;
    matchStart_ = -1;
    // Shift-click extends from an existing anchor. A plain click sets a new anchor with no end, so
    // nothing is selected until a drag or a Shift-click adds one.
    if (event->modifiers() & Qt::ShiftModifier && anchor_ >= 0) selectionEnd_ = line;
    else {
        anchor_ = line;
        selectionEnd_ = -1;
    }
    viewport()->update();
}

void TReportTextView::mouseMoveEvent(QMouseEvent* event) {
    // Only the end moves, and only while the left button is held after a press has set an anchor.
    if (!(event->buttons() & Qt::LeftButton) || anchor_ < 0) return;
    selectionEnd_ = LineAt(int(event->position().y()));
    viewport()->update();
}

}  // namespace torvex
