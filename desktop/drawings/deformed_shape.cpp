/*
 * Provides the Deformed Shape dialog and its factor edit. TFactorSpinBox keeps the factor in
 * value_, always above 0, and shows it in the line edit with up to six significant digits in the
 * widget's locale. Typed text is taken when editing finishes or just before an arrow step, and
 * each step moves the leading digit through view3d::StepLeadingDigit. The dialog emits changed()
 * for any checkbox toggle or factor change. SetState loads values with signals blocked, so loading
 * never asks for a redraw.
 */
#include "drawings/deformed_shape.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include "drawings/view3d_model.h"

namespace torvex {

TFactorSpinBox::TFactorSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setAccelerated(false);
    // With keyboard tracking off, the typed text is read only when editing finishes, not at each
    // keystroke.
    setKeyboardTracking(false);
    // Wide enough for factors such as 0.0009 or 20000 beside the arrows.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.00009")) + 40);
    SetValue(1);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { TakeTypedValue(); });
}

void TFactorSpinBox::SetValue(double value) {
    // The test !(value > 0) also catches NaN, which a value <= 0 test would let through. Zero,
    // negatives and NaN all become 1.
    if (!(value > 0)) value = 1;
    // valueChanged fires only on a real change, so committing the same factor again does not
    // redraw the view.
    const bool changed = value != value_;
    value_ = value;
    lineEdit()->setText(locale().toString(value_, 'g', 6));
    if (changed) emit valueChanged(value_);
}

void TFactorSpinBox::stepBy(int steps) {
    // Uncommitted text is taken first, so the arrows step from what the user sees. For steps = -3
    // the leading digit steps down three times in a row, and SetValue emits once at the end.
    TakeTypedValue();
    double v = value_;
    for (int i = 0; i < std::abs(steps); ++i) v = view3d::StepLeadingDigit(v, steps > 0);
    SetValue(v);
}

QValidator::State TFactorSpinBox::validate(QString& input, int&) const {
    // Empty or unparsable text is Intermediate, not Invalid, so the user can clear the field and
    // retype. If the text is still unparsable when editing ends, TakeTypedValue keeps the old
    // factor.
    if (input.trimmed().isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    locale().toDouble(input.trimmed(), &ok);
    return ok ? QValidator::Acceptable : QValidator::Intermediate;
}

// A typed number sets the factor; one not above 0 becomes 1.
void TFactorSpinBox::TakeTypedValue() {
    bool ok = false;
    const double typed = locale().toDouble(lineEdit()->text().trimmed(), &ok);
    SetValue(ok ? typed : value_);
}

TDeformedShapeDlg::TDeformedShapeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kDeformedShapeTitle));
    deformed_ = new QCheckBox(QString::fromLatin1(kShowDeformedShape), this);
    undeformed_ = new QCheckBox(QString::fromLatin1(kShowUndeformedModel), this);
    factor_ = new TFactorSpinBox(this);
    factor_->setObjectName(QStringLiteral("deFactor"));
    auto* form = new QFormLayout;
    form->addRow(QString::fromLatin1(kDeformedShapeFactor), factor_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(deformed_);
    layout->addWidget(undeformed_);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(deformed_, &QCheckBox::toggled, this, [this] {
        UpdateEnabled();
        emit changed();
    });
    connect(undeformed_, &QCheckBox::toggled, this, &TDeformedShapeDlg::changed);
    connect(factor_, &TFactorSpinBox::valueChanged, this, &TDeformedShapeDlg::changed);
    UpdateEnabled();
}

void TDeformedShapeDlg::SetState(bool showDeformed, bool showUndeformed, double factor) {
    // With signals blocked, the toggled lambda does not run, so UpdateEnabled is called explicitly
    // to match the new checkbox state.
    const QSignalBlocker a(deformed_), b(undeformed_), c(factor_);
    deformed_->setChecked(showDeformed);
    undeformed_->setChecked(showUndeformed);
    factor_->SetValue(factor);
    UpdateEnabled();
}

bool TDeformedShapeDlg::ShowDeformed() const { return deformed_->isChecked(); }
bool TDeformedShapeDlg::ShowUndeformed() const { return undeformed_->isChecked(); }
double TDeformedShapeDlg::Factor() const { return factor_->Value(); }

void TDeformedShapeDlg::UpdateEnabled() { undeformed_->setEnabled(deformed_->isChecked()); }

}  // namespace torvex
