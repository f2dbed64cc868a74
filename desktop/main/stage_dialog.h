// "Staged Construction Options": whether the project is analysed in
// construction stages, and how many (2 to 5).
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QToolButton;
class QPlainTextEdit;
class TDataEdit;

namespace torvex {

inline constexpr const char kStageDialogCaption[] = "Staged Construction Options";

class TDlgStagedConstruction : public QDialog {
    Q_OBJECT

public:
    // stageCount: the project's number of stages (1 = staged construction
    // off). accept: applies the number chosen; false keeps the dialog open.
    TDlgStagedConstruction(int stageCount, std::function<bool(int)> accept, QWidget* parent = nullptr);

    QCheckBox* CheckBox() const { return check_; }
    TDataEdit* CountEdit() const { return edit_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }
    QPlainTextEdit* Note() const { return note_; }
    // The number of stages shown, to the nearest integer, within 1..5.
    int Count() const;

    void StepUp();
    void StepDown();
    void done(int result) override;

private:
    void SetCount(int n);
    void SetStagedEnabled(bool on);

    QCheckBox* check_;
    TDataEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    QPlainTextEdit* note_;
    std::function<bool(int)> accept_;
};

}  // namespace torvex
