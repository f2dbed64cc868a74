// The single-instance child windows of the Data menu and the profile view:
// each is created on first use as a child window of the main window's area
// and brought to the front afterwards; closing destroys it.
#pragma once

#include "drawings/pile_side.h"
#include "main/input_dialog.h"

#include <QObject>
#include <QPointer>
#include <map>

class QMdiArea;
class QWidget;

namespace torvex {

enum class DialogKind { Title, WallProperties, WallConfiguration, Springs, ConcentratedLoads, Tieback, Surcharge };

class TInputWindows : public QObject {
    Q_OBJECT

public:
    TInputWindows(QMdiArea* area, QObject* parent);

    // Shows the dialog (created on first use) and returns it.
    TInputDialog* Open(DialogKind kind);
    // The dialog while it exists, else nullptr.
    TInputDialog* Find(DialogKind kind) const;
    // Shows the profile view (created on first use).
    TPileSide* OpenProfile();
    TPileSide* Profile() const { return profile_; }

private:
    QMdiArea* area_;
    std::map<DialogKind, QPointer<TInputDialog>> dialogs_;
    QPointer<TPileSide> profile_;
};

}  // namespace torvex
