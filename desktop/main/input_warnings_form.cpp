/*
 * Lists plausibility warnings in a two-column tree, with the whole text of the selected one in a
 * label below. SetWarnings keeps a copy of the list and builds one row per warning in the same
 * order, so a row's top-level index is also its index into warnings_. Changing the current row
 * fills the details label from that copy. Activating a row goes through Open, which emits
 * openRequested with the matching warning.
 */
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
    list_->setTextElideMode(Qt::ElideNone);
    list_->setAlternatingRowColors(true);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 330);
    list_->setUniformRowHeights(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are built in list order, so the row's top-level index picks the same warning in
    // warnings_.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Open(list_->indexOfTopLevelItem(item)); });
    // The whole text of the selected warning, wrapped, under the list.
    details_ = new QLabel(this);
    details_->setWordWrap(true);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_->setFrameShape(QFrame::StyledPanel);
    details_->setMinimumHeight(details_->fontMetrics().lineSpacing() * 3 + 8);
    details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The item is null when the list is cleared; i = -1 then empties the details.
        const int i = item != nullptr ? list_->indexOfTopLevelItem(item) : -1;
        // The <b> tag makes the label treat the text as rich text, so both values are escaped to
        // keep any angle brackets or ampersands as plain characters.
        details_->setText(i >= 0 ? QStringLiteral("<b>") + warnings_[i].where.toHtmlEscaped() + QStringLiteral("</b><br>") +
                                       warnings_[i].text.toHtmlEscaped()
                                 : QString());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(heading_);
    layout->addWidget(list_, 1);
    layout->addWidget(details_);
    resize(860, 320);
}

void TInputWarningsForm::SetWarnings(const QList<TInputWarning>& warnings) {
    // The copy is replaced before the rows change, because setCurrentItem below fires the details
    // handler, which reads warnings_[0].
    warnings_ = warnings;
    list_->clear();
    for (const TInputWarning& w : warnings) {
        auto* item = new QTreeWidgetItem(list_, {w.where, w.text});
        item->setToolTip(1, w.text);
        item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
    // Selecting the first row fills the details at once; an empty list clears them instead.
    if (!warnings.isEmpty()) list_->setCurrentItem(list_->topLevelItem(0));
    else details_->clear();
    // With 1 warning the heading reads "1 warning. They do not stop a run. …"; with 3 it reads "3
    // warnings. …".
    heading_->setText(warnings.isEmpty()
                          ? QStringLiteral("No warnings: the input looks plausible.")
                          : QString::number(warnings.size()) +
                                QString::fromLatin1(warnings.size() == 1 ? " warning" : " warnings") +
                                QStringLiteral(". They do not stop a run. Double-click a warning to open its input."));
}

void TInputWarningsForm::Open(int index) {
    // An index outside 0..size-1, such as -1 from indexOfTopLevelItem, emits nothing.
    if (index < 0 || index >= warnings_.size()) return;
    emit openRequested(warnings_[index]);
}

}  // namespace torvex
