/*
 * Holds the one edited project: it resets it, reads and writes its files, converts it between
 * English and SI, and tracks unsaved changes. The constructor makes the object the global
 * instance, connects every table's change signals and starts a new project. Open and ReadStageFile
 * capture a message error and still finish through FinishRead. FinishRead pads the tables, clears
 * the modified state and announces the reload, and then the error is rethrown. Table edits
 * schedule one queued CheckModified per burst. It emits modifiedChanged only when the answer
 * differs from the one last announced.
 */
#include "project/program_data.h"

#include "project/data_file_reader.h"
#include "project/data_file_writer.h"
#include "project/word_reader.h"
#include "grid/number_format.h"
#include "grid/unit_codes.h"

#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Set by the constructor. It is cleared only by the destructor of the object it still points to,
// so an older object's destruction cannot clear a newer instance.
TProgramData* gInstance = nullptr;

// Length and force factors of a units switch (b and c): exact only between
// English and SI, in the precision the project has always used.
constexpr double kMetresPerInch = 0.0254;
constexpr double kInchesPerMetre = 39.3701;
constexpr double kKilonewtonsPerPound = 0.00444822246806065;  // 1 / 224.8089
constexpr double kPoundsPerKilonewton = 224.8089;

// Codes held in column 0 of the surcharge table. Any other code leaves its magnitude unscaled.
enum SurchargeType { kPointLoad = 1, kLineLoad = 2, kStripLoad = 3 };

}  // namespace

TProgramData::TProgramData(QObject* parent) : QObject(parent), tables_(new TProjectTables(this)) {
    gInstance = this;
    // The connections are made before New, so the later padding already feeds the modified check.
    // ResetAllChanged then clears the marks that padding left.
    WatchTables();
    New();
    // The curve-set tables, which New leaves alone, start with their minimum rows too.
    tables_->PadAllToMinimum();
    tables_->ResetAllChanged();
}

TProgramData::~TProgramData() {
    if (gInstance == this) gInstance = nullptr;
}

TProgramData* TProgramData::Instance() { return gInstance; }

// ---------------------------------------------------------------- new project

void TProgramData::New() {
    // Resetting the values also puts Units back to English. That is why each table is switched to
    // English as well.
    Values() = TProjectValues{};
    for (TGridTable* t : tables_->All()) {
        if (TProjectTables::IsChartTable(t)) continue;
        t->SetRowCount(0);
        t->SwitchUnits(kUnitsEnglish);
        t->PadToMinimum();
    }
    modified_ = false;
    tables_->ResetAllChanged();
    CheckModified();
    emit unitsChanged(Units);
    emit projectReloaded();
}

// ---------------------------------------------------------------- units

namespace {

// Length and force factors of a switch from one units system to another.
struct TUnitFactors {
    double length = 1.0;
    double force = 1.0;
};

TUnitFactors UnitFactors(int from, int to) {
    if (from == kUnitsEnglish && to == kUnitsSI) return {kMetresPerInch, kKilonewtonsPerPound};
    if (from == kUnitsSI && to == kUnitsEnglish) return {kInchesPerMetre, kPoundsPerKilonewton};
    // Any pair that involves other units, or the same system twice, gives factors of 1 and so
    // converts nothing.
    return {};
}

// A surcharge magnitude's factor: its unit follows the load type.
double SurchargeFactor(int loadType, TUnitFactors f) {
    switch (loadType) {
    case kPointLoad: return f.force;
    // English to SI, a line load scales by 0.00444822 / 0.0254, about 0.1751 kN/m per lb/in. A
    // strip load divides by 0.0254 once more, about 6.895 kN/m² per lb/in².
    case kLineLoad: return f.force / f.length;
    case kStripLoad: return f.force / f.length / f.length;
    default: return 1.0;
    }
}

// unitCode: the value's unit in the project's present units system.
QString TooLargeMessage(double value, const QString& unitCode, int units, const QString& where) {
    QString shown = torvex::FormatGeneral(value, 8);
    if (!unitCode.isEmpty()) shown += QLatin1Char(' ') + torvex::ColumnUnitLabel(unitCode, units);
    return QStringLiteral("The units cannot be switched: the value %1 (%2) would be too large a number in the new "
                          "units.\rPlease correct it first.")
        .arg(shown, where);
}

// A column's caption lines as one name: "Total Unit Weight".
QString ColumnName(const TColumn* column) {
    QStringList lines;
    for (int i = 0; i < column->CaptionLineCount(); ++i) lines << column->CaptionLine(i).trimmed();
    QString name = lines.join(QLatin1Char(' ')).simplified();
    // For example, the lines "Total Unit" and "Weight," become "Total Unit Weight".
    if (name.endsWith(QLatin1Char(','))) name.chop(1);
    return name;
}

// The first value of a table, or of a table it owns, that a switch to the
// given units would carry beyond the largest number; empty when none.
QString TableOverflow(TGridTable* t, int units) {
    for (int col = 0; col < t->ColumnCount(); ++col) {
        TColumn* column = t->Column(col);
        for (int row = 0; row < t->RowCount(); ++row) {
            // A Table-kind column holds a sub-table per row. It is searched recursively in the
            // sub-table's own units, and the first problem found ends the search.
            if (column->Kind() == ColumnKind::Table) {
                if (TGridTable* sub = column->GetSubTable(row)) {
                    const QString problem = TableOverflow(sub, units);
                    if (!problem.isEmpty()) return problem;
                }
                continue;
            }
            const auto* real = dynamic_cast<const TFloatColumn*>(column);
            if (real == nullptr) continue;
            const double value = column->GetReal(row);
            // The factor comes from each table's own units and the column's unit code. A product
            // that becomes infinite means the converted value cannot be held.
            if (!std::isfinite(value * torvex::UnitConversionFactor(t->Units(), units, real->UnitCode())))
                return TooLargeMessage(value, real->UnitCode(), t->Units(), QStringLiteral("%1, %2, row %3")
                                                  .arg(t->WindowTitle().trimmed(), ColumnName(column))
                                                  .arg(row + 1));
        }
    }
    return {};
}

}  // namespace

QString TProgramData::UnitSwitchProblem(int units) const {
    // Codes outside 1 to 3 are clamped, the same way SwitchUnits does, so both judge the same
    // target system.
    units = std::clamp(units, 1, 3);
    const TUnitFactors f = UnitFactors(Units, units);
    const struct {
        double value;
        double factor;
        const char* unitCode;
        const char* name;
    } scalars[] = {
        {IncrementLength, f.length, "L", "increment length"},
        {MaxDeflection, f.length, "L", "maximum deflection"},
        {Tolerance, f.length, "L", "tolerance"},
        {FreeHeight, f.length, "L", "free height"},
        {WidthActive, f.length, "L", "wall width for earth pressure"},
        {WidthPy, f.length, "L", "width for p-y curves"},
        {WaterDepthBackfill, f.length, "L", "water depth in the backfill"},
        {WaterDepthExcavation, f.length, "L", "water depth in the excavation"},
        {LegacySurchargeDistance, f.length, "L", "surcharge distance"},
        {LegacyStripWidth, f.length, "L", "strip load width"},
        {LegacyPointLoad, f.force, "F", "point load"},
        {LegacyLineLoad, f.force / f.length, "F/L", "line load"},
        {UniformSurcharge, f.force / f.length / f.length, "F/L^2", "uniform surcharge"},
        {LegacyStripLoad, f.force / f.length / f.length, "F/L^2", "strip load"},
    };
    // Each scalar is tested with the same factor SwitchUnits would apply to it. The first value
    // that would overflow names the failure.
    for (const auto& s : scalars)
        if (!std::isfinite(s.value * s.factor))
            return TooLargeMessage(s.value, QString::fromLatin1(s.unitCode), Units, QString::fromLatin1(s.name));
    for (TGridTable* t : tables_->All()) {
        if (TProjectTables::IsChartTable(t)) continue;
        const QString problem = TableOverflow(t, units);
        if (!problem.isEmpty()) return problem;
    }
    TGridTable* surcharges = tables_->SurchargeTable;
    for (int row = 0; row < surcharges->RowCount(); ++row) {
        const double value = surcharges->Cell(1, row).Real();
        // The magnitude column has no unit code of its own. Its factor is taken from the row's
        // load type, the same way SwitchUnits scales it.
        if (!std::isfinite(value * SurchargeFactor(surcharges->Cell(0, row).Integer(), f)))
            return TooLargeMessage(value, QString(), Units, QStringLiteral("%1, row %2").arg(surcharges->WindowTitle().trimmed()).arg(row + 1));
    }
    return {};
}

void TProgramData::SwitchUnits(int units) {
    units = std::clamp(units, 1, 3);
    const TUnitFactors f = UnitFactors(Units, units);
    const double b = f.length, c = f.force;
    // Factors of 1, meaning same system or other units, leave every scalar as it is. Units is
    // still set.
    if (b != 1.0 || c != 1.0) {
        for (double* length : {&IncrementLength, &MaxDeflection, &Tolerance, &FreeHeight, &WidthActive, &WidthPy,
                               &WaterDepthBackfill, &WaterDepthExcavation, &LegacySurchargeDistance,
                               &LegacyStripWidth})
            *length *= b;
        LegacyPointLoad *= c;
        LegacyLineLoad *= c / b;
        UniformSurcharge *= c / b / b;
        LegacyStripLoad *= c / b / b;
    }
    Units = units;
    // Chart tables are left in their own units here, as in New and Open.
    for (TGridTable* t : tables_->All())
        if (!TProjectTables::IsChartTable(t)) t->SwitchUnits(units);

    // The magnitude column has no unit code: its unit follows the load type.
    TGridTable* surcharges = tables_->SurchargeTable;
    for (int row = 0; row < surcharges->RowCount(); ++row) {
        const double factor = SurchargeFactor(surcharges->Cell(0, row).Integer(), f);
        // This runs after the tables' own switch. The surcharge table's switch therefore converts
        // only columns with a unit code, and this loop scales the magnitudes.
        if (factor != 1.0) surcharges->Cell(1, row).SetReal(surcharges->Cell(1, row).Real() * factor);
    }
    emit unitsChanged(Units);
}

// ---------------------------------------------------------------- modified state

bool TProgramData::IsModified() const { return modified_ || tables_->AnyChanged(); }

void TProgramData::SetModified() {
    modified_ = true;
    CheckModified();
}

void TProgramData::ClearModified() {
    modified_ = false;
    tables_->ResetAllChanged();
    CheckModified();
}

void TProgramData::WatchTables() {
    for (TGridTable* t : tables_->All()) {
        connect(t, &TGridTable::cellChanged, this, &TProgramData::ScheduleModifiedCheck);
        connect(t, &TGridTable::structureChanged, this, &TProgramData::ScheduleModifiedCheck);
    }
}

// A table's window marks the table after the value has changed: look once
// the current event is done, and only once for a burst of changes.
void TProgramData::ScheduleModifiedCheck() {
    // A burst of changes, such as a paste, schedules only one check. The flag is reset when the
    // check runs.
    if (checkPending_) return;
    checkPending_ = true;
    // A queued call waits until the current event is done. By then the table has set its change
    // mark, as the comment above notes.
    QMetaObject::invokeMethod(this, &TProgramData::CheckModified, Qt::QueuedConnection);
}

void TProgramData::CheckModified() {
    checkPending_ = false;
    // Sub-tables come and go with their rows; watch the ones there are now.
    for (TGridTable* t : tables_->All())
        for (int col = 0; col < t->ColumnCount(); ++col) {
            if (t->Column(col)->Kind() != ColumnKind::Table) continue;
            for (int row = 0; row < t->RowCount(); ++row)
                if (TGridTable* sub = t->Cell(col, row).SubTable())
                    connect(sub, &TGridTable::cellChanged, this, &TProgramData::ScheduleModifiedCheck,
                            Qt::UniqueConnection);
        }
    const bool modified = IsModified();
    // Listeners hear only real transitions. Repeated checks with the same answer emit nothing.
    if (modified == announcedModified_) return;
    announcedModified_ = modified;
    emit modifiedChanged(modified);
}

// ---------------------------------------------------------------- files

void TProgramData::Save(const QString& path) {
    const QByteArray text = DataFileText(*this);
    // If writing throws, the steps below do not run, so the project stays modified and keeps its
    // stage layout.
    WriteWholeFile(path, text);
    // The file just written is in the 2015 layout, so later stage files follow it.
    StageFileLayout = kLayout2015;
    ClearModified();
}

void TProgramData::WriteStageFile(const QString& path, int stage) {
    const QByteArray text = StageFileText(*this, stage);
    WriteWholeFile(path, text);
    StageFileLayout = kLayout2015;
    ClearModified();
}

int TProgramData::LayoutForFileName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The extension is compared in lower case, so ".TX4D" also gives layout 2.
    if (suffix == QLatin1String("tx4d")) return kLayout2013;
    if (suffix == QLatin1String("txd")) return kLayout30;
    return kLayout2015;
}

int TProgramData::LayoutForFilter(int filterIndex) {
    // Filters 1 to 3 map to their own layout. Every other index, including 4 for 2.0, gives layout
    // 2.0.
    return filterIndex >= kLayout2015 && filterIndex <= kLayout30 ? filterIndex : kLayout20;
}

int TProgramData::LayoutForOpenDialog(int filterIndex, const QString& path) {
    // The layouts have distinct extensions; the oldest shares ".txd" with the
    // 3.0 layout and is read only when its own filter is chosen.
    if (filterIndex == int(kOpenFilters.size())) return LayoutForFileName(path);
    return LayoutForFilter(filterIndex);
}

void TProgramData::OpenByName(const QString& path) { Open(path, LayoutForFileName(path)); }

void TProgramData::Open(const QString& path, int layout) {
    // Codes outside 1 to 4 fall back to the 2.0 layout, the same as LayoutForFilter does.
    if (layout < kLayout2015 || layout > kLayout20) layout = kLayout20;
    Values() = TProjectValues{};
    // Set after the values are reset, which would otherwise put back the new-project name.
    FileName = path;
    tables_->EmptyAll();
    for (TGridTable* t : tables_->All())
        if (!TProjectTables::IsChartTable(t)) t->SwitchUnits(kUnitsEnglish);
    // Announced before reading so views show English units for the emptied project.
    emit unitsChanged(Units);

    // Only message errors are captured. The captured error lets FinishRead pad and reset the
    // project before it is rethrown to the caller.
    std::exception_ptr failure;
    try {
        TWordReader reader(path);
        ReadDataFile(*this, reader, layout);
    } catch (const TMessageError&) {
        failure = std::current_exception();
    }
    // Stage files from a 2015 data file use the 2015 layout. Any older layout reads its stage
    // files as 2013.
    StageFileLayout = layout == kLayout2015 ? kLayout2015 : kLayout2013;
    ReadWithErrors = bool(failure);
    FinishRead();
    if (failure) std::rethrow_exception(failure);
}

void TProgramData::ReadStageFile(const QString& path) {
    std::exception_ptr failure;
    try {
        TWordReader reader(path);
        // The tables are not emptied first, so the stage's problem is read on top of the current
        // project.
        ReadStageProblem(*this, reader, StageFileLayout);
    } catch (const TMessageError&) {
        failure = std::current_exception();
    }
    FinishRead();
    if (failure) std::rethrow_exception(failure);
}

void TProgramData::FinishRead() {
    // Padding comes before clearing, so the rows added for the minimum do not count as changes.
    tables_->PadAllToMinimum();
    ClearModified();
    emit projectReloaded();
}
