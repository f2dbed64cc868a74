// TDlgTableOption: a dialog that explains one table with a drawing and opens
// its window with a button; some also carry the switch of their option.
// With a switch, the button works only while the box is ticked; clearing the
// box closes the table's window (its rows stay); the option takes the box's
// state when the dialog is left or closed.
#pragma once

#include "main/dialog_pictures.h"
#include "main/input_dialog.h"

class QCheckBox;
class QPushButton;

namespace torvex {

struct TTableOptionText {
    const char* caption;      // window caption
    const char* objectName;
    const char* switchText;   // nullptr: no switch
    bool TProjectValues::*flag;  // the option the switch sets (nullptr: none)
    const char* buttonText;
    const char* table;        // project table the button opens
};

class TDlgTableOption : public TInputDialog {
    Q_OBJECT

public:
    TDlgTableOption(const TTableOptionText& text, TPicture picture, QWidget* parent = nullptr);

    void ShowValues(const TProjectValues& values) override;
    bool StoreValues(TProjectValues& values) override;

    QCheckBox* SwitchBox() const { return switch_; }  // nullptr without a switch
    QPushButton* TableButton() const { return button_; }
    QString TableName() const { return QString::fromLatin1(text_.table); }

protected:
    QWidget* FirstField() const override;

private:
    void SwitchClicked(bool on);
    TTableOptionText text_;
    QCheckBox* switch_ = nullptr;
    QPushButton* button_;
};

}  // namespace torvex
