// The child window that lists the plausibility warnings; a double click on a
// warning asks the main window to open the table cell or dialog it names.
#pragma once

#include <QList>
#include <QWidget>

#include "main/input_warnings.h"

class QLabel;
class QTreeWidget;

namespace torvex {

class TInputWarningsForm : public QWidget {
    Q_OBJECT

public:
    explicit TInputWarningsForm(QWidget* parent = nullptr);

    void SetWarnings(const QList<TInputWarning>& warnings);
    const QList<TInputWarning>& Warnings() const { return warnings_; }
    QTreeWidget* List() const { return list_; }
    QLabel* Details() const { return details_; }
    // Opens the input of the warning in row index (as a double click does).
    void Open(int index);

signals:
    void openRequested(const torvex::TInputWarning& warning);

private:
    QLabel* heading_ = nullptr;
    QLabel* details_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QList<TInputWarning> warnings_;
};

}  // namespace torvex
