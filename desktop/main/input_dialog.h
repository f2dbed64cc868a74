// TInputDialog: the frame shared by the input dialogs. A dialog holds no
// data of its own: it shows the project's values when it becomes the active
// child window and stores them back when it is left or closed. A numeric
// entry that fails its check keeps the dialog in front and stores nothing.
//
// Numeric fields are bound to project fields once (BindReal, BindInteger);
// ShowValues and StoreValues then copy between a TProjectValues and the
// edits, so the same dialog can edit any set of project values.
#pragma once

#include "grid/data_edit.h"
#include "project/program_data.h"

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <vector>

class QGridLayout;
class QLabel;
class QMdiArea;

namespace torvex {

// How an English project's stored value is shown: shown = stored x num / den.
// Feet shown for inches stored are {1, 12}; lb/ft^2 for lb/in^2 are {144, 1}.
struct TEnglishScale {
    double num = 1.0;
    double den = 1.0;
};
inline constexpr TEnglishScale kFeetForInches{1.0, 12.0};
inline constexpr TEnglishScale kPerSquareFootForPerSquareInch{144.0, 1.0};

// A numeric edit of a dialog. The project's value it shows is no entry: it
// is checked only once the user has changed it (a value read from a file
// outside the field's range is shown, and kept, as it is). It remembers the
// text that last passed or failed its check, so leaving the dialog does not
// repeat a message already shown.
class TDialogEdit : public TDataEdit {
    Q_OBJECT

public:
    explicit TDialogEdit(QWidget* parent = nullptr) : TDataEdit(parent) {}
    // Shows a project value.
    void ShowText(const QString& text);
    bool Untouched() const { return text() == shownText_; }
    // The exit check, run again only when the text changed since the last one
    // or the last one failed (a limit written by it then passes).
    bool Check();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Remember();
    QString shownText_;
    QString checkedText_;
    bool checkedValid_ = false;
    bool checked_ = false;
};

class TInputDialog : public QWidget {
    Q_OBJECT

public:
    explicit TInputDialog(const QString& caption, QWidget* parent = nullptr);

    // Project values into the fields (converted for display) and back;
    // StoreValues returns whether any value changed.
    virtual void ShowValues(const TProjectValues& values);
    virtual bool StoreValues(TProjectValues& values);
    // The same with the program's project.
    void ShowProject();
    void StoreProject();

    // The leave step: checks the focused numeric entry; when it is invalid the
    // dialog comes back to the front and false is returned with nothing
    // stored; otherwise every field is stored into the project.
    bool Leave();

    // Shows the dialog as a child window of area: created there on first use
    // (focus in the first field), brought to the front afterwards.
    void ShowIn(QMdiArea* area);
    QMdiSubWindow* SubWindow() const { return sub_; }
    const QList<TDialogEdit*>& Edits() const { return edits_; }

signals:
    // Values went into the project.
    void stored();

protected:
    // A captioned numeric edit in row `row` of grid (label in column 0, edit
    // in column 1), with its unit code and accepted range.
    TDialogEdit* AddEdit(QGridLayout* grid, int row, const QString& caption, const QString& unitCode,
                         double minVal, double maxVal, bool integerOnly = false);
    void BindReal(TDialogEdit* edit, double TProjectValues::*field, TEnglishScale english = {});
    void BindInteger(TDialogEdit* edit, int TProjectValues::*field);
    // Typing into any numeric edit marks the project as modified at once.
    void MarkModifiedWhileTyping();
    // A store that changes a value marks the project as modified.
    void MarkModifiedOnStore() { marksOnStore_ = true; }
    // The first field: it gets the focus when the dialog opens.
    virtual QWidget* FirstField() const;

    void closeEvent(QCloseEvent* event) override;

private:
    struct Binding {
        TDialogEdit* edit = nullptr;
        double TProjectValues::*real = nullptr;
        int TProjectValues::*integer = nullptr;
        TEnglishScale english;
    };
    void Activated();
    void Deactivated();
    void BringBack();
    TEnglishScale ScaleFor(const Binding& b, int units) const;

    QList<TDialogEdit*> edits_;
    std::vector<Binding> bindings_;
    QPointer<QMdiSubWindow> sub_;
    bool holdingInvalid_ = false;
    bool marksOnStore_ = false;
    bool leftForAnotherApplication_ = false;  // left with an invalid entry: keep the typed text
};

}  // namespace torvex
