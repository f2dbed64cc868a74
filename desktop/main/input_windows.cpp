/*
 * Keeps at most one input dialog per kind and one profile view, all as child windows of the MDI
 * area. Both are held by QPointer, so a window that has been destroyed reads as null and is
 * created again on the next Open. Storing in any dialog refreshes the profile view if one is open.
 */
#include "main/input_windows.h"

#include "drawings/pile_side.h"
#include "main/concentrated_loads_dialog.h"
#include "main/springs_dialog.h"
#include "main/surcharge_dialog.h"
#include "main/tieback_dialog.h"
#include "main/title_dialog.h"
#include "main/wall_configuration_dialog.h"
#include "main/wall_properties_dialog.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace torvex {

namespace {

// Each enumerator of DialogKind has its own case; only a value outside the enum reaches the final
// return.
TInputDialog* Create(DialogKind kind) {
    switch (kind) {
        case DialogKind::Title: return new TDlgTitle;
        case DialogKind::WallProperties: return new TDlgWallProperties;
        case DialogKind::WallConfiguration: return new TDlgWallConfig;
        case DialogKind::Springs: return new TDlgSprings;
        case DialogKind::ConcentratedLoads: return new TDlgConcentratedLoads;
        case DialogKind::Tieback: return new TDlgTieback;
        case DialogKind::Surcharge: return new TDlgSurcharge;
    }
    return nullptr;
}

}  // namespace

TInputWindows::TInputWindows(QMdiArea* area, QObject* parent) : QObject(parent), area_(area) {}

TInputDialog* TInputWindows::Find(DialogKind kind) const {
    const auto it = dialogs_.find(kind);
    // The QPointer goes null once its dialog is destroyed, so Find also returns nullptr for a
    // closed dialog.
    return it == dialogs_.end() ? nullptr : it->second.data();
}

TInputDialog* TInputWindows::Open(DialogKind kind) {
    TInputDialog* dialog = Find(kind);
    if (dialog == nullptr) {
        dialog = Create(kind);
        // This overwrites an entry whose pointer has gone null.
        dialogs_[kind] = dialog;
        // An open profile view shows what the dialog stored.
        connect(dialog, &TInputDialog::stored, this, [this] {
            if (profile_ != nullptr) profile_->Refresh();
        });
    }
    dialog->ShowIn(area_);
    return dialog;
}

TPileSide* TInputWindows::OpenProfile() {
    if (profile_ == nullptr) {
        profile_ = new TPileSide;
        QMdiSubWindow* sub = area_->addSubWindow(profile_);
        // Closing the view deletes it, which nulls profile_, so the next call builds a new one.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(760, 620);
    }
    // The parent widget is the MDI subwindow that holds the view.
    profile_->parentWidget()->show();
    area_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(profile_->parentWidget()));
    profile_->update();
    return profile_;
}

}  // namespace torvex
