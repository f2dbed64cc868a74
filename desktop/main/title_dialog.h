// The "Project Title" dialog: one line of at most 80 characters.
#pragma once

#include "main/input_dialog.h"

class QLineEdit;

namespace torvex {

inline constexpr const char kTitleCaption[] = "Project Title";
inline constexpr int kTitleMaxLength = 80;

class TDlgTitle : public TInputDialog {
    Q_OBJECT

public:
    explicit TDlgTitle(QWidget* parent = nullptr);

    void ShowValues(const TProjectValues& values) override;
    // Stores the text only when it differs from the title (the project is
    // then marked as modified).
    bool StoreValues(TProjectValues& values) override;

    QLineEdit* TitleEdit() const { return edit_; }

protected:
    QWidget* FirstField() const override;

private:
    QLineEdit* edit_;
    bool typed_ = false;  // the user typed since the title was shown
};

}  // namespace torvex
