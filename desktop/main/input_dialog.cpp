#include "main/input_dialog.h"

#include "grid/number_format.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <cmath>

namespace torvex {

namespace {

TProgramData& Project() { return *TProgramData::Instance(); }

// Values are shown with the 8 significant digits the tables show and the
// data file keeps (1E-5, not the binary tail 1.00000000000000008E-5). A field
// left as shown keeps the project's value to the last bit.
constexpr int kShownDigits = 8;

}  // namespace

// ---------------------------------------------------------------- TDialogEdit

void TDialogEdit::Remember() {
    checked_ = true;
    checkedText_ = text();
    checkedValid_ = IsValid();
}

void TDialogEdit::ShowText(const QString& text) {
    shownText_ = text;
    setText(text);
}

bool TDialogEdit::Check() {
    if (Untouched()) return true;
    if (checked_ && checkedValid_ && text() == checkedText_) return true;
    const bool ok = Validate();
    Remember();
    return ok;
}

void TDialogEdit::focusOutEvent(QFocusEvent* event) {
    if (Untouched()) {
        QLineEdit::focusOutEvent(event);  // the shown value is no entry to check
        return;
    }
    TDataEdit::focusOutEvent(event);
    // The same reasons the edit itself ignores are no check.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (isVisible()) Remember();
}

void TDialogEdit::keyPressEvent(QKeyEvent* event) {
    TDataEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Remember();
}

// ---------------------------------------------------------------- TInputDialog

TInputDialog::TInputDialog(const QString& caption, QWidget* parent) : QWidget(parent) {
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // A units switch or a new project re-displays what the project holds.
    connect(&Project(), &TProgramData::unitsChanged, this, [this] { ShowProject(); });
    connect(&Project(), &TProgramData::projectReloaded, this, [this] {
        holdingInvalid_ = false;
        ShowProject();
    });
}

TDialogEdit* TInputDialog::AddEdit(QGridLayout* grid, int row, const QString& caption, const QString& unitCode,
                                   double minVal, double maxVal, bool integerOnly) {
    auto* label = new QLabel(this);
    label->setWordWrap(true);
    auto* edit = new TDialogEdit(this);
    edit->SetIntegerOnly(integerOnly);
    edit->SetMaxVal(maxVal);
    edit->SetMinVal(minVal);
    edit->SetCaption(caption);
    edit->SetUnitsString(unitCode);
    edit->SetEditLabel(label);
    edit->setMinimumWidth(110);
    edit->setAlignment(Qt::AlignRight);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1, Qt::AlignTop);
    edits_.append(edit);
    return edit;
}

void TInputDialog::BindReal(TDialogEdit* edit, double TProjectValues::*field, TEnglishScale english) {
    Binding b;
    b.edit = edit;
    b.real = field;
    b.english = english;
    bindings_.push_back(b);
}

void TInputDialog::BindInteger(TDialogEdit* edit, int TProjectValues::*field) {
    Binding b;
    b.edit = edit;
    b.integer = field;
    bindings_.push_back(b);
}

void TInputDialog::MarkModifiedWhileTyping() {
    for (TDialogEdit* e : edits_) connect(e, &QLineEdit::textEdited, this, [] { Project().SetModified(); });
}

TEnglishScale TInputDialog::ScaleFor(const Binding& b, int units) const {
    return units == kUnitsEnglish ? b.english : TEnglishScale{};
}

void TInputDialog::ShowValues(const TProjectValues& values) {
    for (TDialogEdit* e : edits_) e->SetUnits(values.Units);
    for (Binding& b : bindings_) {
        const TEnglishScale s = ScaleFor(b, values.Units);
        const double stored = b.real != nullptr ? values.*b.real : double(values.*b.integer);
        // The project's value as it is, even outside the field's range: a
        // value read from a file is not changed by merely looking at it. The
        // range applies to what the user types.
        b.edit->ShowText(FormatGeneral(stored * s.num / s.den, kShownDigits));
    }
}

bool TInputDialog::StoreValues(TProjectValues& values) {
    bool changed = false;
    for (Binding& b : bindings_) {
        // An untouched field keeps the project's value to the last bit.
        if (b.edit->Untouched()) continue;
        double shown = 0;
        try {
            shown = b.edit->Number();
        } catch (const EAssignError&) {
            continue;  // never reached after a passed check; keep the project's value
        }
        const TEnglishScale s = ScaleFor(b, values.Units);
        if (b.real != nullptr) {
            const double stored = shown * s.den / s.num;
            changed |= values.*b.real != stored;
            values.*b.real = stored;
        } else {
            const int stored = int(std::lround(shown));
            changed |= values.*b.integer != stored;
            values.*b.integer = stored;
        }
        b.edit->ShowText(b.edit->text());
    }
    return changed;
}

void TInputDialog::ShowProject() { ShowValues(Project().Values()); }

void TInputDialog::StoreProject() {
    if (StoreValues(Project().Values()) && marksOnStore_) Project().SetModified();
    emit stored();
}

QWidget* TInputDialog::FirstField() const { return edits_.isEmpty() ? nullptr : edits_.first(); }

bool TInputDialog::Leave() {
    if (auto* edit = qobject_cast<TDialogEdit*>(focusWidget()); edit != nullptr && !edit->Check()) {
        holdingInvalid_ = true;
        BringBack();
        return false;
    }
    holdingInvalid_ = false;
    StoreProject();
    return true;
}

void TInputDialog::BringBack() {
    QPointer<TInputDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self == nullptr || self->sub_ == nullptr) return;
        if (QMdiArea* area = self->sub_->mdiArea()) area->setActiveSubWindow(self->sub_);
        if (QWidget* f = self->focusWidget()) f->setFocus(Qt::OtherFocusReason);
    });
}

void TInputDialog::Activated() {
    // Back after a refused leave, or after the program lost the focus to
    // another application: what is typed stays for the user.
    if (holdingInvalid_ || leftForAnotherApplication_) {
        leftForAnotherApplication_ = false;
        return;
    }
    ShowProject();
}

void TInputDialog::Deactivated() {
    // The program losing the focus to another application is no leave, and
    // a dialog being closed or destroyed has stored already.
    if (!isVisible()) return;
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        leftForAnotherApplication_ = true;
        return;
    }
    Leave();
}

void TInputDialog::ShowIn(QMdiArea* area) {
    if (sub_ == nullptr) {
        ShowProject();
        sub_ = area->addSubWindow(this);
        sub_->setAttribute(Qt::WA_DeleteOnClose);
        sub_->setWindowIcon(QIcon());
        connect(sub_, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates old, Qt::WindowStates now) {
            const bool was = old.testFlag(Qt::WindowActive), is = now.testFlag(Qt::WindowActive);
            if (!was && is) Activated();
            else if (was && !is) Deactivated();
        });
        sub_->show();
        sub_->resize(sub_->sizeHint());
        area->setActiveSubWindow(sub_);
        if (QWidget* first = FirstField()) first->setFocus(Qt::OtherFocusReason);
        return;
    }
    sub_->show();
    area->setActiveSubWindow(sub_);
}

void TInputDialog::closeEvent(QCloseEvent* event) {
    if (!Leave()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace torvex
