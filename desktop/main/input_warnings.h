// Plausibility warnings: inputs that the analysis accepts but that seldom
// mean what the engineer intended (layer bottoms that go up, a node beyond
// the wall tip, a p-y curve that folds back, an excavation level between two
// nodes ...).  They never block a run; they come on top of the short input
// check that does.
#pragma once

#include <QList>
#include <QString>

class TProgramData;

namespace torvex {

struct TInputWarning {
    QString where;  // "Soil Layers, row 3, Depth at Bottom of the Layer"
    QString text;   // what looks wrong, with values and units
    // Where to take the user: a table cell (table name, 0-based row and
    // column) or, when table is empty, a dialog field by its dialog name.
    QString table;
    int row = -1;
    int column = -1;
    QString dialog;
    QString field;

    bool operator==(const TInputWarning&) const = default;
};

// Every warning for the project as it stands, in the order of the Data menu.
QList<TInputWarning> PlausibilityWarnings(const TProgramData& project);

}  // namespace torvex
