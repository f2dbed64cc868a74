/*
 * Builds a table-option dialog from its text record: a drawing above a row with an optional switch
 * and the button that opens the named project table. The switch exists only when the record has
 * switch text, and ShowValues and StoreValues act only when there is also a flag, reading and
 * writing that one boolean of the project values through the member pointer.
 */
#include "main/table_option_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex {

namespace {

// Looks the table up by name in the project; every caller skips a null result.
TGridTable* TableNamed(const QString& name) { return TProgramData::Instance()->Table(name); }

}  // namespace

TDlgTableOption::TDlgTableOption(const TTableOptionText& text, TPicture picture, QWidget* parent)
    : TInputDialog(QString::fromLatin1(text.caption), parent), text_(text) {
    setObjectName(QString::fromLatin1(text.objectName));
    auto* layout = new QVBoxLayout(this);
    auto* box = new TPictureBox(picture, this);
    box->setMinimumSize(picture.size * 0.9);
    layout->addWidget(box, 1);
    auto* row = new QHBoxLayout;
    if (text.switchText != nullptr) {
        switch_ = new QCheckBox(QString::fromLatin1(text.switchText), this);
        row->addWidget(switch_);
        connect(switch_, &QCheckBox::clicked, this, &TDlgTableOption::SwitchClicked);
    }
    row->addStretch(1);
    button_ = new QPushButton(QString::fromLatin1(text.buttonText), this);
    row->addWidget(button_);
    layout->addLayout(row);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (TGridTable* t = TableNamed(TableName())) t->Show();
    });
}

QWidget* TDlgTableOption::FirstField() const {
    // Focus starts on the switch when there is one, else on the button.
    return switch_ != nullptr ? static_cast<QWidget*>(switch_) : static_cast<QWidget*>(button_);
}

void TDlgTableOption::ShowValues(const TProjectValues& values) {
    if (switch_ == nullptr || text_.flag == nullptr) return;
    switch_->setChecked(values.*text_.flag);
    button_->setEnabled(switch_->isChecked());
}

bool TDlgTableOption::StoreValues(TProjectValues& values) {
    if (switch_ == nullptr || text_.flag == nullptr) return false;
    // Reports whether the flag actually changed, so storing an untouched box returns false.
    const bool changed = values.*text_.flag != switch_->isChecked();
    values.*text_.flag = switch_->isChecked();
    return changed;
}

void TDlgTableOption::SwitchClicked(bool on) {
    button_->setEnabled(on);
    if (!on)
        if (TGridTable* t = TableNamed(TableName())) t->CloseWindow();
    // Any click marks the project modified at once, before StoreValues writes the flag.
    TProgramData::Instance()->SetModified();
}

}  // namespace torvex
