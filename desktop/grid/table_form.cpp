/*
 * Shows one TGridTable as an editable window. A TTableGrid holds one grid column per visible table
 * column, with row buttons that append, insert or delete a group of rows, and an optional note and
 * picture below. Typed text stays in the grid, marked dirty, until WriteCell passes it to the
 * column, which may reject it with a TMessageError. Leaving the cell, pressing Enter, using a cell
 * control, closing or switching windows all run that check, and a rejected entry keeps the focus
 * in its cell. The table's signals refresh single cells or, coalesced, rebuild the grid and its
 * layout, while the filling_, reverting_, validating_ and layingOut_ flags keep the form's own
 * changes from re-entering these handlers.
 */
#include "grid/table_form.h"

#include "grid/grid_table.h"
#include "grid/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QListView>
#include <climits>
#include <cmath>

namespace {

// Shared by every form: ShowWindow puts a new form in this area when its table gives no
// FormParent; as a QPointer it reads null once the area is destroyed.
QPointer<QMdiArea> g_mdiArea;

// Set on the drop-down lists and buttons placed over cells, so InGrid counts focus on them as
// outside the grid.
constexpr const char kCellControlProperty[] = "torvexCellControl";

}  // namespace

// ---------------------------------------------------------------- TTableForm

void TTableForm::SetMdiArea(QMdiArea* area) { g_mdiArea = area; }
QMdiArea* TTableForm::MdiArea() { return g_mdiArea; }

// The window deletes itself on close; fixed, unclickable headers and single selection leave the
// user one current cell to edit.
TTableForm::TTableForm(TGridTable* table) : QWidget(nullptr), table_(table) {
    setAttribute(Qt::WA_DeleteOnClose);
    grid_ = new TTableGrid(this);
    // Typing, double-click, the edit key or a click on the selected cell opens an editor; Enter is
    // taken over by the grid and its delegate.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setHighlightSections(false);

    // Clicking a row button leaves the focus in the grid, so the click itself
    // checks the entry once.
    addButton_ = new QPushButton(QString::fromLatin1(kAddRowText), this);
    insertButton_ = new QPushButton(QString::fromLatin1(kInsertRowText), this);
    deleteButton_ = new QPushButton(QString::fromLatin1(kDeleteRowText), this);
    for (QPushButton* b : {addButton_, insertButton_, deleteButton_}) b->setFocusPolicy(Qt::TabFocus);
    // Each row-button handler checks the current entry before it changes any rows.
    connect(addButton_, &QPushButton::clicked, this, &TTableForm::AddRowClick);
    connect(insertButton_, &QPushButton::clicked, this, &TTableForm::InsertRowClick);
    connect(deleteButton_, &QPushButton::clicked, this, &TTableForm::DeleteRowClick);

    note_ = new QLabel(this);
    picture_ = new QLabel(this);

    connect(grid_, &QTableWidget::currentCellChanged, this, &TTableForm::OnCurrentCellChanged);
    connect(grid_, &QTableWidget::itemChanged, this, &TTableForm::OnItemChanged);
    connect(grid_, &TTableGrid::enterPressed, this, &TTableForm::OnEnter);
    // Focus is watched application-wide so leaving the grid for any other widget or window can
    // trigger the check.
    connect(qApp, &QApplication::focusChanged, this, &TTableForm::OnFocusChanged);
    // Changes the table reports come back through these three signals until the form disconnects
    // them.
    connect(table_, &TGridTable::cellChanged, this, &TTableForm::OnCellChanged);
    connect(table_, &TGridTable::structureChanged, this, &TTableForm::OnStructureChanged);
    connect(table_, &TGridTable::titleChanged, this, &TTableForm::UpdateTitle);
}

// table_ is cleared before WindowGone so a call back into this form finds no table; the table is
// told only if it still names this form as its window.
TTableForm::~TTableForm() {
    if (table_ != nullptr) {
        TGridTable* table = table_;
        table_ = nullptr;
        if (table->window_ == this) table->WindowGone();
    }
}

int TTableForm::Margin() const { return std::max(1, int(std::lround(logicalDpiX() / 20.0))); }

// The widget to show, raise, title and size: the MDI sub-window around the form if there is one,
// otherwise the form itself.
QWidget* TTableForm::Frame() const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return const_cast<TTableForm*>(this);
}

// The previous flag is restored rather than cleared, so a message shown during a check leaves the
// check still marked as running.
void TTableForm::Information(const QString& text) {
    const bool was = validating_;
    validating_ = true;  // the message box takes the focus: no second check
    torvex::ShowInformation(this, text);
    validating_ = was;
}

// Maps a grid column to a table column through gridToTable_, which FillGrid rebuilds; an index out
// of range gives -1.
int TTableForm::TableColumnOf(int gridColumn) const {
    return gridColumn >= 0 && gridColumn < gridToTable_.size() ? gridToTable_[gridColumn] : -1;
}

// True when the table column uses controls over its cells instead of typed text; false without a
// table or column.
bool TTableForm::IsControlColumn(int gridColumn) const {
    const TColumn* c = table_ != nullptr ? table_->Column(TableColumnOf(gridColumn)) : nullptr;
    return c != nullptr && c->UsesControls();
}

// Leftmost grid column that takes typed text, or -1 when there is none.
int TTableForm::FirstEditableColumn() const {
    for (int c = 0; c < gridToTable_.size(); ++c)
        if (!IsControlColumn(c)) return c;
    return -1;
}

// Null when the cell holds no widget or a widget of another type.
QComboBox* TTableForm::ChoiceControl(int gridColumn, int row) const {
    return qobject_cast<QComboBox*>(grid_->cellWidget(row, gridColumn));
}

QPushButton* TTableForm::SubTableButton(int gridColumn, int row) const {
    return qobject_cast<QPushButton*>(grid_->cellWidget(row, gridColumn));
}

// ---------------------------------------------------------------- showing

void TTableForm::ShowWindow() {
    if (table_ == nullptr) return;
    // Setup runs only on the first call, while the form has no parent; later calls only re-title,
    // show, raise and focus it.
    if (parentWidget() == nullptr) {
        table_->PadToMinimum();
        // Placement order: the table's own FormParent, then the shared MDI area, otherwise a
        // top-level window.
        if (table_->FormParent != nullptr) {
            setParent(table_->FormParent, Qt::Widget);
            move(0, 0);
        } else if (g_mdiArea != nullptr) {
            QMdiSubWindow* sub = g_mdiArea->addSubWindow(this);
            sub->setAttribute(Qt::WA_DeleteOnClose);
        } else {
            setWindowFlags(Qt::Window);
        }
        // Starts out showing every row up to InitialRowsLimit; dragging the border later changes
        // the count.
        rowsShown_ = std::min(table_->RowCount(), InitialRowsLimit());
        FillGrid();
        const int first = FirstEditableColumn();
        if (first >= 0 && table_->RowCount() > 0) {
            // reverting_ keeps OnCurrentCellChanged from treating this first placement as leaving
            // a cell.
            reverting_ = true;
            grid_->setCurrentCell(0, first);
            reverting_ = false;
        }
    }
    UpdateTitle();
    Frame()->show();
    LayOut();
    Frame()->raise();
    Frame()->activateWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(Frame())) sub->mdiArea()->setActiveSubWindow(sub);
    grid_->setFocus();
    // Once the window system has sized the new window, the headers follow.
    QTimer::singleShot(0, this, [this]() { grid_->FitHeaders(); });
}

// Blocks the caller in a local event loop that ends only when the form object is destroyed, which
// WA_DeleteOnClose brings about when it closes.
void TTableForm::ShowModalWindow() {
    ShowWindow();
    Frame()->setWindowModality(Qt::ApplicationModal);
    // Qt applies a changed modality only when the window is shown again, hence the hide and show.
    Frame()->hide();
    Frame()->show();
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

// Closes the window at the table's request without any message: a pending edit in the current cell
// is written and its errors are dropped. table_ is cleared before the frame is deleted, so the
// destructor does not call WindowGone.
void TTableForm::CloseFromTable() {
    if (table_ == nullptr) return;
    // Makes OnFocusChanged and closeEvent skip their checks while the window is torn down.
    closingFromTable_ = true;
    // The table may be going away: no more notifications into this window.
    disconnect(table_, nullptr, this, nullptr);
    // Closing never loses a valid entry; an invalid one goes with the window.
    grid_->CommitOpenEditor();
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    // Only the current cell is written, and only if an edit was marked in it.
    if (dirty_.contains({row, column})) {
        try {
            table_->Column(TableColumnOf(column))->SetText(row, grid_->item(row, column)->text());
            table_->SetChanged();
        } catch (const TMessageError&) {
        }
    }
    table_ = nullptr;
    QWidget* frame = Frame();
    frame->hide();
    frame->deleteLater();
}

// An MDI sub-window carries its own title bar, so the title is set on both widgets.
void TTableForm::UpdateTitle() {
    if (table_ == nullptr) return;
    setWindowTitle(table_->WindowTitle());
    if (Frame() != this) Frame()->setWindowTitle(table_->WindowTitle());
}

// ---------------------------------------------------------------- filling

void TTableForm::FillGrid() {
    if (table_ == nullptr) return;
    // A rebuild makes any refill queued by OnStructureChanged unnecessary.
    fillPending_ = false;
    // filling_ mutes OnItemChanged and OnCurrentCellChanged while items and the current cell are
    // set from code.
    filling_ = true;
    const int currentRow = grid_->currentRow();
    const int currentColumn = grid_->currentColumn();
    // Every cell is reloaded from the table below, so no edit stays pending.
    dirty_.clear();

    gridToTable_.clear();
    // The header takes as many lines as the longest visible caption, at least 1, and every column
    // is padded to that count so the captions line up.
    headerRows_ = 1;
    for (int i = 0; i < table_->ColumnCount(); ++i) {
        if (!table_->Column(i)->Visible) continue;
        gridToTable_ << i;
        headerRows_ = std::max(headerRows_, table_->Column(i)->CaptionLineCount());
    }
    const int rows = table_->RowCount();
    grid_->clearSpans();
    grid_->setRowCount(rows);
    grid_->setColumnCount(int(gridToTable_.size()));

    const QFontMetrics metrics = grid_->fontMetrics();
    const int dpi = logicalDpiX();
    QStringList headers;
    for (int c = 0; c < gridToTable_.size(); ++c) {
        const TColumn* column = table_->Column(gridToTable_[c]);
        QStringList lines;
        for (int i = 0; i < headerRows_; ++i) lines << column->HeaderLine(i);
        headers << lines.join(QLatin1Char('\n'));
    }
    grid_->setHorizontalHeaderLabels(headers);
    QStringList rowLabels;
    // Rows are numbered by group: with RowGroup 2, rows 0 to 3 read 1, 1, 2, 2.
    for (int r = 0; r < rows; ++r) rowLabels << QString::number(r / table_->RowGroup() + 1);
    grid_->setVerticalHeaderLabels(rowLabels);
    grid_->SetTopLeftText(table_->TopLeft);

    // Row height fits the drop-down lists and buttons placed over cells.
    QComboBox probe;
    QPushButton probeButton(QStringLiteral("1: X"));
    // The height is the largest of the text height plus 8 and each probe's hint plus 2, so every
    // row fits a control.
    const int rowHeight = std::max({metrics.height() + 8, probe.sizeHint().height() + 2, probeButton.sizeHint().height() + 2});
    grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid_->verticalHeader()->setMinimumSectionSize(rowHeight);

    for (int c = 0; c < gridToTable_.size(); ++c) {
        grid_->setColumnWidth(c, table_->Column(gridToTable_[c])->Width(metrics, dpi));
        for (int r = 0; r < rows; ++r) {
            // Drops any old control so RefreshCell builds one fresh for the cell.
            grid_->removeCellWidget(r, c);
            auto* item = new QTableWidgetItem();
            // Under a control the item is only enabled, neither selectable nor editable.
            if (IsControlColumn(c)) item->setFlags(Qt::ItemIsEnabled);
            grid_->setItem(r, c, item);
            RefreshCell(r, c);
        }
    }
    // The first column: the top-left text and two blanks, at least a third of an inch.
    const int labelWidth = std::max({metrics.horizontalAdvance(table_->TopLeft + QStringLiteral("  ")),
                                     int(std::lround(dpi / 3.0)),
                                     metrics.horizontalAdvance(QString::number(rows) + QStringLiteral("  "))});
    // The label column gets a fixed width.
    grid_->verticalHeader()->setFixedWidth(labelWidth);

    filling_ = false;
    if (rows > 0 && !gridToTable_.isEmpty()) {
        // The previous current cell comes back, clamped to the new row count; a column now out of
        // range or under a control falls back to the first typed column.
        int row = std::clamp(currentRow, 0, rows - 1);
        int column = currentColumn;
        if (column < 0 || column >= gridToTable_.size() || IsControlColumn(column)) column = FirstEditableColumn();
        if (column >= 0) {
            reverting_ = true;
            grid_->setCurrentCell(row, column);
            reverting_ = false;
        }
    }
    // Keeps rowsShown_ no larger than the row count and at least 1 when there are rows; an
    // out-of-range column count resets to all columns.
    if (rowsShown_ > rows) rowsShown_ = rows;
    if (rowsShown_ < 1 && rows > 0) rowsShown_ = std::min(rows, InitialRowsLimit());
    if (columnsShown_ < 1 || columnsShown_ > gridToTable_.size()) columnsShown_ = int(gridToTable_.size());
    UpdateButtons();
}

// Reloads one cell from the table: a choice column gets its drop-down list, a sub-table column its
// button, any other its text; cells outside the grid are ignored.
void TTableForm::RefreshCell(int row, int gridColumn) {
    if (table_ == nullptr || row < 0 || row >= grid_->rowCount() || gridColumn < 0 || gridColumn >= grid_->columnCount())
        return;
    TColumn* column = table_->Column(TableColumnOf(gridColumn));
    if (column == nullptr) return;
    // filling_ is saved and restored, so a call nested in FillGrid leaves it set.
    const bool wasFilling = filling_;
    filling_ = true;
    if (column->Kind() == ColumnKind::Choice) {
        auto* combo = ChoiceControl(gridColumn, row);
        if (combo == nullptr) {
            combo = new QComboBox();
            combo->setProperty(kCellControlProperty, true);
            combo->setFocusPolicy(Qt::TabFocus);
            combo->setMaxVisibleItems(11);
            combo->addItems(static_cast<TEnumColumn*>(column)->Items());
            // The list opens wide enough for its longest item.
            combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
            grid_->setCellWidget(row, gridColumn, combo);
            // The row is found from the list's position when an item is chosen, not captured when
            // the list is made; the 1,1 offset lands just inside the list's own cell.
            connect(combo, &QComboBox::activated, this, [this, combo, gridColumn](int index) {
                if (table_ == nullptr) return;
                const int r = grid_->indexAt(combo->pos() + QPoint(1, 1)).row();
                TColumn* c = table_->Column(TableColumnOf(gridColumn));
                if (r < 0 || c == nullptr) return;
                // A rejected typed entry elsewhere blocks the choice, and the list is reset to the
                // stored value.
                if (!ValidateCurrentCell()) {
                    RefreshCell(r, gridColumn);
                    return;
                }
                // List index 0 is stored as item 1.
                c->SetInteger(r, index + 1);
                table_->SetChanged();
                emit valuesEdited();
            });
        }
        // Stored items count from 1: item 1 selects index 0, and a stored 0 gives index -1, no
        // selection.
        combo->setCurrentIndex(column->GetInteger(row) - 1);
    } else if (column->Kind() == ColumnKind::Table) {
        TGridTable* sub = column->GetSubTable(row);
        auto* button = SubTableButton(gridColumn, row);
        // Without a sub-table the cell has no button; an existing one is removed.
        if (sub == nullptr) {
            if (button != nullptr) grid_->removeCellWidget(row, gridColumn);
        } else {
            if (button == nullptr) {
                button = new QPushButton();
                button->setProperty(kCellControlProperty, true);
                button->setFocusPolicy(Qt::TabFocus);
                grid_->setCellWidget(row, gridColumn, button);
                connect(button, &QPushButton::clicked, this, [this, button, gridColumn]() {
                    if (table_ == nullptr) return;
                    const int r = grid_->indexAt(button->pos() + QPoint(1, 1)).row();
                    TColumn* c = table_->Column(TableColumnOf(gridColumn));
                    // The sub-table opens only when the current typed entry is accepted.
                    if (r < 0 || c == nullptr || !ValidateCurrentCell()) return;
                    if (TGridTable* t = c->GetSubTable(r)) t->Show();
                });
            }
            // The label is the sub-table's number, a colon and its caption.
            button->setText(QStringLiteral("%1: %2").arg(sub->Number()).arg(sub->Caption));
        }
    } else if (QTableWidgetItem* item = grid_->item(row, gridColumn)) {
        item->setText(column->GetText(row));
        // The text now matches the table, so any pending edit of this cell is dropped.
        dirty_.remove({row, gridColumn});
    }
    filling_ = wasFilling;
}

// Reloads the text of every typed cell from the table; cells under controls are skipped.
void TTableForm::RefreshAllCells() {
    for (int c = 0; c < grid_->columnCount(); ++c)
        if (!IsControlColumn(c))
            for (int r = 0; r < grid_->rowCount(); ++r) RefreshCell(r, c);
}

// The row buttons show only when MinRows and MaxRows differ. MaxRows 0 means no upper limit: with
// MaxRows 5 and 5 rows, Add and Insert are disabled, and Delete is enabled while rows exceed
// MinRows.
void TTableForm::UpdateButtons() {
    if (table_ == nullptr) return;
    const bool visible = table_->MinRows() != table_->MaxRows();
    const int rows = table_->RowCount();
    const bool canGrow = table_->MaxRows() == 0 || rows < table_->MaxRows();
    for (QPushButton* b : {addButton_, insertButton_, deleteButton_}) b->setVisible(visible);
    addButton_->setEnabled(canGrow);
    insertButton_->setEnabled(canGrow);
    deleteButton_->setEnabled(table_->MinRows() < rows);
}

// ---------------------------------------------------------------- layout

int TTableForm::ColumnWidth(int gridColumn) const { return grid_->columnWidth(gridColumn); }

// Size of the grid showing `rows` rows and `columns` columns: the frame, the label width and the
// widths of the columns starting at the leftmost scrolled one, plus a scroll bar's thickness
// wherever rows or columns are left out. The first column is clamped so the range fits: with 5
// columns, 3 shown and the view scrolled to column 4, columns 2 to 4 are summed.
QSize TTableForm::GridSizeFor(int rows, int columns) const {
    const int allRows = grid_->rowCount();
    const int allColumns = grid_->columnCount();
    const int frame = 2 * grid_->frameWidth();
    int first = grid_->horizontalScrollBar()->value();
    first = std::clamp(first, 0, std::max(0, allColumns - columns));
    int width = frame + grid_->verticalHeader()->width();
    for (int c = first; c < first + columns && c < allColumns; ++c) width += ColumnWidth(c);
    if (rows < allRows) width += grid_->verticalScrollBar()->sizeHint().width();
    // Every row has the default section height, since FillGrid gives all rows the same fixed
    // height.
    int height = frame + grid_->horizontalHeader()->sizeHint().height() +
                 grid_->verticalHeader()->defaultSectionSize() * std::max(rows, 0);
    if (columns < allColumns) height += grid_->horizontalScrollBar()->sizeHint().height();
    return {width, height};
}

// Picks the shown row and column counts whose GridSizeFor is closest to the wanted size, measured
// as the sum of the width and height differences, over every pair from 1 up to all. It throws when
// the grid has no columns. On a tie the first pair found wins, the fewest rows and then the fewest
// columns.
QPair<int, int> TTableForm::SnapGridSize(const QSize& wanted) const {
    const int allColumns = grid_->columnCount();
    if (allColumns + 1 < 2) throw TMessageError(QString::fromLatin1(kTwoColumnsNeeded));
    // At least one row is tried even for an empty grid.
    const int allRows = std::max(grid_->rowCount(), 1);
    // Of the layouts with and without each scroll bar, the closest to the dragged size.
    QPair<int, int> best(rowsShown_, columnsShown_);
    long bestDistance = LONG_MAX;
    for (int r = 1; r <= allRows; ++r)
        for (int c = 1; c <= allColumns; ++c) {
            const QSize s = GridSizeFor(r, c);
            const long d = std::labs(long(s.width() - wanted.width())) + std::labs(long(s.height() - wanted.height()));
            if (d < bestDistance) {
                bestDistance = d;
                best = {r, c};
            }
        }
    return best;
}

// An empty size makes LayOut reserve no area above the grid.
QSize TTableForm::TopAreaSize(int) const { return {}; }

// A scroll bar is forced on exactly when rows or columns are left out, matching the room
// GridSizeFor adds for it.
void TTableForm::ApplyShown() {
    grid_->setVerticalScrollBarPolicy(rowsShown_ < grid_->rowCount() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(columnsShown_ < grid_->columnCount() ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
}

// Stacks top area, grid, row buttons, bottom row, note and help picture from top to bottom, with
// margin m around and between them. The form is as wide as the widest part, is resized to fit, and
// gets a minimum size with a one-by-one grid.
void TTableForm::LayOut() {
    if (table_ == nullptr) return;
    // layingOut_ keeps resizeEvent from reading the resizes below as a dragged border.
    layingOut_ = true;
    const int m = Margin();
    ApplyShown();
    const QSize gridSize = GridSizeFor(rowsShown_, columnsShown_);

    int buttonsWidth = 0;
    int buttonsHeight = 0;
    // isVisibleTo follows what UpdateButtons set, even while the form itself is hidden.
    if (addButton_->isVisibleTo(this)) {
        for (QPushButton* b : {addButton_, insertButton_, deleteButton_}) {
            buttonsWidth += b->sizeHint().width();
            buttonsHeight = std::max(buttonsHeight, b->sizeHint().height());
        }
        buttonsWidth += 2 * m;
    }
    const QSize bottomRow = BottomRowSize();

    // Line breaks written as CR LF or as a lone CR become LF for the label.
    note_->setText(QString(table_->Comments).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    note_->setVisible(!table_->Comments.isEmpty());
    picture_->setPixmap(table_->HelpPicture);
    picture_->setVisible(!table_->HelpPicture.isNull());
    const QSize noteSize = note_->isVisibleTo(this) ? note_->sizeHint() : QSize();
    // The picture takes its device-independent size, so a high-resolution pixmap is not shown
    // larger.
    const QSize pictureSize = picture_->isVisibleTo(this) ? table_->HelpPicture.deviceIndependentSize().toSize() : QSize();

    const int contentWidth = std::max({gridSize.width(), buttonsWidth, bottomRow.width(), noteSize.width(), pictureSize.width()});
    const QSize top = TopAreaSize(contentWidth);

    int y = m;
    if (top.height() > 0) {
        PlaceTopArea(QRect(m, y, contentWidth, top.height()));
        y += top.height() + m;
    }
    grid_->setGeometry(m, y, gridSize.width(), gridSize.height());
    y += gridSize.height() + m;
    if (buttonsWidth > 0) {
        int x = m;
        for (QPushButton* b : {addButton_, insertButton_, deleteButton_}) {
            b->setGeometry(x, y, b->sizeHint().width(), buttonsHeight);
            x += b->sizeHint().width() + m;
        }
        y += buttonsHeight + m;
    }
    if (bottomRow.height() > 0) {
        PlaceBottomRow(QPoint(m, y));
        y += bottomRow.height() + m;
    }
    if (noteSize.isValid() && !noteSize.isEmpty()) {
        note_->setGeometry(m, y, noteSize.width(), noteSize.height());
        y += noteSize.height() + m;
    }
    if (pictureSize.isValid() && !pictureSize.isEmpty()) {
        picture_->setGeometry(m, y, pictureSize.width(), pictureSize.height());
        y += pictureSize.height() + m;
    }
    const QSize client(contentWidth + 2 * m, y);
    // Never narrower than the row of buttons; at least one row high.
    const int fixedHeight = y - gridSize.height();
    // The non-grid height plus a one-row, one-column grid gives the smallest usable form.
    setMinimumSize(std::max({buttonsWidth, bottomRow.width()}) + 2 * m, fixedHeight + GridSizeFor(1, 1).height());
    clientSize_ = client;
    if (size() != client) resize(client);
    // A sub-window sizes itself around the form's size hint.
    if (Frame() != this && Frame()->size() != Frame()->sizeHint()) Frame()->resize(Frame()->sizeHint());
    layingOut_ = false;
    // The headers are refitted once the final geometry is set.
    grid_->FitHeaders();
}

// Only the user's resizes count: the form's own resizes in LayOut, a hidden form and a resize with
// no old size are skipped.
void TTableForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (layingOut_ || table_ == nullptr || !isVisible() || !event->oldSize().isValid()) return;
    // A dragged border: the grid would take the whole change of size; snap
    // it to whole rows and columns and fit the window around it.
    const QSize wanted = grid_->size() + (event->size() - event->oldSize());
    // With 20-pixel rows and the scroll bars unchanged, dragging 45 pixels lower adds two rows,
    // since a 40-pixel change is closer than a 60-pixel one.
    const QPair<int, int> snapped = SnapGridSize(wanted);
    rowsShown_ = std::min(snapped.first, grid_->rowCount());
    columnsShown_ = snapped.second;
    // Relayout waits until this resize event has finished instead of resizing inside it.
    QTimer::singleShot(0, this, [this]() { LayOut(); });
}

// ---------------------------------------------------------------- editing

void TTableForm::OnItemChanged(QTableWidgetItem* item) {
    // Text set from code during filling is not an edit.
    if (filling_ || item == nullptr) return;
    dirty_.insert({item->row(), item->column()});
}

// Passes a dirty cell's text to its column. On a TMessageError the message is shown, the cell
// stays dirty and false is returned; on success every typed cell is reloaded and valuesEdited is
// emitted. A cell that is not dirty, or has no column or item, returns true with nothing written.
bool TTableForm::WriteCell(int row, int gridColumn) {
    if (table_ == nullptr || !dirty_.contains({row, gridColumn})) return true;
    TColumn* column = table_->Column(TableColumnOf(gridColumn));
    QTableWidgetItem* item = grid_->item(row, gridColumn);
    if (column == nullptr || item == nullptr) return true;
    try {
        column->SetText(row, item->text());
    } catch (const TMessageError& e) {
        Information(e.message());
        return false;
    }
    dirty_.remove({row, gridColumn});
    table_->SetChanged();
    RefreshAllCells();
    TableValuesChanged();
    emit valuesEdited();
    return true;
}

// Each move writes the cell just left; a rejected entry moves the current cell back and reopens
// its editor. Moves the form makes itself are flagged by reverting_ or filling_ and skipped, and
// landing on a control column also moves back when there was a previous cell.
void TTableForm::OnCurrentCellChanged(int row, int column, int previousRow, int previousColumn) {
    if (reverting_ || filling_ || table_ == nullptr) return;
    auto revert = [&]() {
        reverting_ = true;
        grid_->setCurrentCell(previousRow, previousColumn);
        reverting_ = false;
    };
    if (previousRow >= 0 && previousColumn >= 0 && !WriteCell(previousRow, previousColumn)) {
        revert();
        grid_->setFocus();
        grid_->editItem(grid_->item(previousRow, previousColumn));
        return;
    }
    // Cells under drop-down lists and buttons are not selected.
    if (row >= 0 && IsControlColumn(column) && previousRow >= 0 && previousColumn >= 0) revert();
}

// Commits any open editor and writes the current cell. It returns false while a check is already
// running, so a message box that takes the focus cannot start a second one; on a rejected entry
// the editor reopens with the focus.
bool TTableForm::ValidateCurrentCell() {
    if (table_ == nullptr) return true;
    if (validating_) return false;
    grid_->CommitOpenEditor();
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    if (WriteCell(row, column)) return true;
    grid_->setFocus();
    if (QTableWidgetItem* item = grid_->item(row, column)) grid_->editItem(item);
    return false;
}

void TTableForm::OnEnter() {
    if (table_ == nullptr) return;
    const int rows = grid_->rowCount();
    const int columns = grid_->columnCount();
    int row = grid_->currentRow();
    int column = grid_->currentColumn();
    if (rows == 0 || columns == 0 || row < 0 || column < 0) return;
    // Down the column; from the last row to the top of the next column that
    // takes typed entries, from the last column back to the first.
    if (row + 1 < rows) {
        ++row;
    } else {
        row = 0;
        int next = column;
        // Tries each column at most once: with columns text, list, text, leaving the last row of
        // column 0 skips the list and goes to column 2; if no other column takes text, the search
        // ends back on the starting column.
        for (int step = 0; step < columns; ++step) {
            next = (next + 1) % columns;
            if (!IsControlColumn(next)) break;
        }
        column = next;
    }
    // Only when the target is the current cell itself (one row, one typed column) is the entry
    // checked here; otherwise setCurrentCell leads to the check in OnCurrentCellChanged.
    if (row == grid_->currentRow() && column == grid_->currentColumn()) {
        ValidateCurrentCell();
        return;
    }
    grid_->setCurrentCell(row, column);
}

// Walks up the parents: a cell control or another window means outside, reaching the grid means
// inside. The control test comes first because cell widgets sit inside the grid.
bool TTableForm::InGrid(QWidget* widget) const {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->property(kCellControlProperty).toBool()) return false;
        if (w == grid_) return true;
        if (w->isWindow()) return false;
    }
    return false;
}

void TTableForm::OnFocusChanged(QWidget* old, QWidget* now) {
    // Leaving the grid for another control or another window of the program
    // checks the entry; the application losing the focus does not. Moving
    // between child windows passes through "no focus" on the way.
    if (table_ == nullptr || validating_ || closingFromTable_) return;
    // Focus went to no widget; remember whether it left the grid, for the next change.
    if (now == nullptr) {
        leftToNothing_ = InGrid(old);
        return;
    }
    const bool left = InGrid(old) || (old == nullptr && leftToNothing_);
    leftToNothing_ = false;
    if (!left || InGrid(now)) return;
    // When the focus leaves the open editor, its text is committed first, so the dirty mark is
    // current for the check.
    if (old == grid_->OpenEditor() && grid_->OpenEditor() != nullptr) grid_->CommitOpenEditor();
    // On a rejected entry the form is brought to the front with the focus in the grid.
    if (!ValidateCurrentCell()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(Frame())) sub->mdiArea()->setActiveSubWindow(sub);
        Frame()->show();
        Frame()->activateWindow();
        grid_->setFocus();
    }
}

// A rejected current entry cancels the close. Once the close is accepted, the table is
// disconnected and told the window is gone, with table_ cleared first so the destructor does not
// tell it again.
void TTableForm::closeEvent(QCloseEvent* event) {
    if (table_ != nullptr && !closingFromTable_ && !ValidateCurrentCell()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (table_ != nullptr && event->isAccepted()) {
        TGridTable* table = table_;
        disconnect(table_, nullptr, this, nullptr);
        table_ = nullptr;
        table->WindowGone();
    }
}

// ---------------------------------------------------------------- notifications

void TTableForm::OnCellChanged(int tableColumn, int row) {
    // A hidden column gives -1 and has no cell; while a refill is pending, the refill reloads
    // every cell anyway.
    const int gridColumn = int(gridToTable_.indexOf(tableColumn));
    if (gridColumn >= 0 && !fillPending_) RefreshCell(row, gridColumn);
    TableValuesChanged();
}

void TTableForm::OnStructureChanged() {
    if (fillPending_) return;
    fillPending_ = true;
    // Coalesce the many notifications of one operation into one refill.
    QTimer::singleShot(0, this, [this]() {
        // FillGrid clears fillPending_, so if a refill has already run, for instance from a row
        // button, this queued one does nothing.
        if (!fillPending_ || table_ == nullptr) return;
        FillGrid();
        LayOut();
        TableValuesChanged();
    });
}

// ---------------------------------------------------------------- row buttons

void TTableForm::GrowRowsShown() {
    // Grows the shown rows by one group, to at most 10, and only when every row is already shown.
    if (rowsShown_ >= table_->RowCount()) rowsShown_ = std::min(rowsShown_ + table_->RowGroup(), 10);
}

void TTableForm::AddRowClick() {
    if (table_ == nullptr || !ValidateCurrentCell()) return;
    if (table_->MaxRows() != 0 && table_->RowCount() >= table_->MaxRows()) return;
    GrowRowsShown();
    // The column is read before the refill; -1, meaning no current cell, becomes the first typed
    // column.
    const int column = std::max(grid_->currentColumn(), FirstEditableColumn());
    table_->AppendGroup();
    table_->SetChanged();
    FillGrid();
    LayOut();
    // First row of the appended group: with RowGroup 2 and 6 rows after appending, row 4.
    const int newRow = table_->RowCount() - table_->RowGroup();
    if (column >= 0 && newRow >= 0) {
        reverting_ = true;
        grid_->setCurrentCell(newRow, column);
        reverting_ = false;
        grid_->scrollToItem(grid_->item(newRow, column));
    }
    TableValuesChanged();
    emit valuesEdited();
}

void TTableForm::InsertRowClick() {
    if (table_ == nullptr || !ValidateCurrentCell()) return;
    const int row = grid_->currentRow();
    // Insert needs a current row; without one a message is shown.
    if (row < 0 || row >= table_->RowCount()) {
        Information(QString::fromLatin1(kRowNotValid));
        return;
    }
    if (table_->MaxRows() != 0 && table_->RowCount() >= table_->MaxRows()) return;
    GrowRowsShown();
    table_->InsertGroup(row);
    table_->SetChanged();
    FillGrid();
    LayOut();
    TableValuesChanged();
    emit valuesEdited();
}

void TTableForm::DeleteRowClick() {
    if (table_ == nullptr || !ValidateCurrentCell()) return;
    const int row = grid_->currentRow();
    if (row < 0 || row >= table_->RowCount()) {
        Information(QString::fromLatin1(kRowNotValid));
        return;
    }
    // Deleting at the minimum row count does nothing.
    if (table_->RowCount() <= table_->MinRows()) return;
    table_->DeleteGroup(row);
    table_->SetChanged();
    // The shown rows shrink with the table so the grid reserves no empty rows.
    rowsShown_ = std::min(rowsShown_, table_->RowCount());
    FillGrid();
    LayOut();
    TableValuesChanged();
    emit valuesEdited();
}
