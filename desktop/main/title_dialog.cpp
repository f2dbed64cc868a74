#include "main/title_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvex {

TDlgTitle::TDlgTitle(QWidget* parent) : TInputDialog(QString::fromLatin1(kTitleCaption), parent) {
    setObjectName(QStringLiteral("DlgTitle"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Enter text line for project description:"), this);
    edit_ = new QLineEdit(this);
    edit_->setMaxLength(kTitleMaxLength);
    // Room for a full title of 80 characters.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QString(kTitleMaxLength, QLatin1Char('n'))) + 12);
    label->setBuddy(edit_);
    connect(edit_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    layout->addWidget(label);
    layout->addWidget(edit_);
    layout->addStretch(1);
    MarkModifiedOnStore();
}

QWidget* TDlgTitle::FirstField() const { return edit_; }

void TDlgTitle::ShowValues(const TProjectValues& values) {
    edit_->setText(values.Title);
    typed_ = false;
}

bool TDlgTitle::StoreValues(TProjectValues& values) {
    // Only what the user typed: a longer title read from a file is not cut
    // to the field's 80 characters by merely showing it.
    if (!typed_ || edit_->text() == values.Title) return false;
    values.Title = edit_->text();
    return true;
}

}  // namespace torvex
