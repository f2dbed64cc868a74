/*
 * Dialog for turning staged construction on or off and choosing the number of stages. The check
 * box drives the count: ticking it raises a count of 1 to 2, clearing it sets 1, and the edit and
 * arrows are enabled only while it is ticked. On OK, done validates the edit, then passes the
 * count, or 1 when unticked, to the accept callback; the dialog closes only when that callback
 * returns true. Cancel closes it without calling the callback.
 */
#include "main/stage_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "grid/data_edit.h"
#include "grid/entry_error.h"

namespace torvex {

namespace {

const char kNote[] =
    "TORVEX provides users with a convenient tool to study and compare the deflection, bending moment and shear "
    "of the wall at the stages of construction by a simplified approach.\n\n"
    "The program does not trace the stress history of the soil and the structure from one stage to the next. "
    "Each stage is analysed on its own, with the earth pressure, the restrained boundary conditions (tiebacks, "
    "springs, specified deflections) and the p-y curves of that stage as its initial condition. The p-y curves "
    "are generated from each stage's excavation depth, wall height and water table.\n\n"
    "The results are therefore indicative; their interpretation rests on the user's engineering judgement.";

}  // namespace

TDlgStagedConstruction::TDlgStagedConstruction(int stageCount, std::function<bool(int)> accept, QWidget* parent)
    : QDialog(parent), accept_(std::move(accept)) {
    setObjectName(QStringLiteral("DlgStagedConstruction"));
    setWindowTitle(QString::fromLatin1(kStageDialogCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    check_ = new QCheckBox(QStringLiteral("Conduct &Staged-Construction Analysis"), this);
    layout->addWidget(check_);
    auto* row = new QGridLayout;
    auto* label = new QLabel(this);
    edit_ = new TDataEdit(this);
    edit_->setObjectName(QStringLiteral("deStages"));
    edit_->SetIntegerOnly(true);
    edit_->SetMinVal(1);
    edit_->SetMaxVal(5);
    edit_->SetCaption(QStringLiteral("Enter the total number of stages (Max. = 5, Min =2)"));
    edit_->SetEditLabel(label);
    edit_->setMaximumWidth(60);
    label->setBuddy(edit_);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    up_->setFixedSize(18, 12);
    down_->setFixedSize(18, 12);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    row->addWidget(label, 0, 0);
    row->addWidget(edit_, 0, 1);
    row->addLayout(arrows, 0, 2);
    row->setColumnStretch(3, 1);
    layout->addLayout(row);
    note_ = new QPlainTextEdit(QString::fromLatin1(kNote), this);
    note_->setReadOnly(true);
    note_->setMinimumSize(460, 215);
    layout->addWidget(note_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(up_, &QToolButton::clicked, this, &TDlgStagedConstruction::StepUp);
    connect(down_, &QToolButton::clicked, this, &TDlgStagedConstruction::StepDown);
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && Count() <= 1) SetCount(2);
        if (!on) SetCount(1);
        SetStagedEnabled(on);
    });

    // The count is set before the box is ticked: ticking fires the toggled handler, which leaves a
    // count of 2 or more as it is; with a count of 1 the box stays clear and no signal is sent.
    SetCount(stageCount);
    check_->setChecked(stageCount > 1);
    SetStagedEnabled(stageCount > 1);
}

// Text the edit cannot read (it throws TMessageError) and non-finite values give 1; otherwise the
// value is rounded and clamped, so 3.6 gives 4, 7 gives 5 and 0 gives 1.
int TDlgStagedConstruction::Count() const {
    double value = 1;
    try {
        value = edit_->Number();
    } catch (const TMessageError&) {
        return 1;
    }
    if (!std::isfinite(value)) return 1;
    return std::clamp(int(std::lround(value)), 1, 5);
}

void TDlgStagedConstruction::SetCount(int n) { edit_->SetNumber(n); }

void TDlgStagedConstruction::SetStagedEnabled(bool on) {
    edit_->setEnabled(on);
    up_->setEnabled(on);
    down_->setEnabled(on);
}

// StepUp stops at 5 and StepDown at 2, so the arrows never bring the count to 1; both start from
// Count's rounded, clamped value.
void TDlgStagedConstruction::StepUp() {
    if (Count() < 5) SetCount(Count() + 1);
}

void TDlgStagedConstruction::StepDown() {
    if (Count() > 2) SetCount(Count() - 1);
}

void TDlgStagedConstruction::done(int result) {
    if (result == QDialog::Accepted) {
        // A typed value outside 1..5 is refused with the edit's own message.
        if (edit_->isEnabled() && !edit_->Validate()) return;
        // An unticked box sends 1 whatever the edit shows.
        const int n = check_->isChecked() ? Count() : 1;
        if (accept_ && !accept_(n)) return;
    }
    QDialog::done(result);
}

}  // namespace torvex
