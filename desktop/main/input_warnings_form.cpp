#include "main/input_warnings_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvex {

TInputWarningsForm::TInputWarningsForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Input Warnings"));
    heading_ = new QLabel(this);
    heading_->setWordWrap(true);
    list_ = new QTreeWidget(this);
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("Where"), QStringLiteral("Warning")});
    list_->setRootIsDecorated(false);
    list_->setWordWrap(true);
    list_->setAlternatingRowColors(true);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 300);
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Open(list_->indexOfTopLevelItem(item)); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(heading_);
    layout->addWidget(list_, 1);
    resize(860, 320);
}

void TInputWarningsForm::SetWarnings(const QList<TInputWarning>& warnings) {
    warnings_ = warnings;
    list_->clear();
    for (const TInputWarning& w : warnings) {
        auto* item = new QTreeWidgetItem(list_, {w.where, w.text});
        item->setToolTip(1, w.text);
        item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
    heading_->setText(warnings.isEmpty()
                          ? QStringLiteral("No warnings: the input looks plausible.")
                          : QString::number(warnings.size()) +
                                QString::fromLatin1(warnings.size() == 1 ? " warning" : " warnings") +
                                QStringLiteral(". They do not stop a run. Double-click a warning to open its input."));
}

void TInputWarningsForm::Open(int index) {
    if (index < 0 || index >= warnings_.size()) return;
    emit openRequested(warnings_[index]);
}

}  // namespace torvex
