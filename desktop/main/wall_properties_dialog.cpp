/*
 * Builds the Wall Properties dialog. It is a grid of labelled edits, a button that shows the
 * PileSect table window, and a note row. Each edit is then bound to a TProjectValues member, and
 * the tab order is set to follow the grid rows.
 */
#include "main/wall_properties_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cfloat>

namespace torvex {

TDlgWallProperties::TDlgWallProperties(QWidget* parent)
    : TInputDialog(QString::fromLatin1(kWallPropertiesCaption), parent) {
    setObjectName(QStringLiteral("DlgWallProperties"));
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    grid->setHorizontalSpacing(14);
    // Only the increments edit gets a real range, 1 to 300. The real-valued edits below accept
    // anything from -DBL_MAX to DBL_MAX.
    deIncrements = AddEdit(grid, 0, QStringLiteral("&Increments (nodes)"), QString(), 1, 300, true);
    auto* stiffness = new QLabel(QStringLiteral("Wall Stiffness (EI)"), this);
    btnSect = new QPushButton(QStringLiteral("Enter Section Data"), this);
    btnSect->setObjectName(QStringLiteral("btnSect"));
    // The button stands in column 1 of row 1, where an edit would be, with the stiffness label as
    // its buddy.
    stiffness->setBuddy(btnSect);
    grid->addWidget(stiffness, 1, 0);
    grid->addWidget(btnSect, 1, 1);
    // The free height is bound with kFeetForInches as an extra argument; the other real fields use
    // the plain binding.
    deIncrementLength = AddEdit(grid, 2, QStringLiteral("Increment Length"), QStringLiteral("L"), -DBL_MAX, DBL_MAX);
    deFreeHeight = AddEdit(grid, 3, QStringLiteral("Free Height of Wall"), QStringLiteral("L2"), -DBL_MAX, DBL_MAX);
    deMaxDeflection = AddEdit(grid, 4, QStringLiteral("Maximum Allowable Deflection for computation iteration"),
                              QStringLiteral("L"), -DBL_MAX, DBL_MAX);
    auto* note = new QLabel(QStringLiteral("(Approx.10% of the wall height)  "), this);
    grid->addWidget(note, 5, 0);
    deTolerance = AddEdit(grid, 6, QStringLiteral("Deflection Closure Tolerance"), QStringLiteral("L"), -DBL_MAX, DBL_MAX);
    // The stretch on the empty row 7 takes spare height, so the rows stay packed at the top.
    grid->setRowStretch(7, 1);

    BindInteger(deIncrements, &TProjectValues::Increments);
    BindReal(deIncrementLength, &TProjectValues::IncrementLength);
    BindReal(deFreeHeight, &TProjectValues::FreeHeight, kFeetForInches);
    BindReal(deMaxDeflection, &TProjectValues::MaxDeflection);
    BindReal(deTolerance, &TProjectValues::Tolerance);
    MarkModifiedWhileTyping();

    // The table is looked up at each click. If Table returns null, the click does nothing.
    connect(btnSect, &QPushButton::clicked, this, [] {
        if (TGridTable* t = TProgramData::Instance()->Table(QStringLiteral("PileSect"))) t->Show();
    });
    // The button is placed between the increments and the increment length, matching its grid row.
    setTabOrder(deIncrements, btnSect);
    setTabOrder(btnSect, deIncrementLength);
    setTabOrder(deIncrementLength, deFreeHeight);
    setTabOrder(deFreeHeight, deMaxDeflection);
    setTabOrder(deMaxDeflection, deTolerance);
}

}  // namespace torvex
