/*
 * Turns a project into the engine's text data file. TProblemWriter writes one problem into a
 * shared QString as CRLF-terminated lines: title, control codes, wall and table records,
 * earth-pressure records, soil layers, then curves. DataFileText writes the single problem and,
 * when LongTerm is set, a "9" NEXT line and the long-term problem, ending with "0". StageFileText
 * writes one stage problem followed by its number. Writing also changes the project: tables of
 * disabled options are emptied, the codes are stored, and the last PileSect row is marked. A value
 * that is not finite aborts with EValueError naming it, and WriteWholeFile saves the bytes through
 * QSaveFile.
 */
#include "project/data_file_writer.h"

#include "grid/column_types.h"
#include "grid/number_format.h"
#include "grid/unit_codes.h"
#include "project/program_data.h"
#include "project/project_errors.h"
#include "project/soil_properties.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cmath>

namespace {

// Fills a property slot that has no column or is not carried. Its trailing blanks stand in for the
// separator written after real values.
constexpr char kPlaceHolder[] = "0.0  ";  // a value the engine reads and ignores
constexpr int kLongTermNext = 9;
constexpr char kLongTermFollows[] = "9";
constexpr char kEndOfFile[] = "0";
constexpr char kTab = '\t';
constexpr char kBlank = ' ';

QString Int(int value) { return QString::number(value); }

class TProblemWriter {
public:
    // LongTerm reads LongDist and LongSoil and drops the earth-pressure coefficient. Stage renames
    // the title from stage 2 on. Both cap KOUTPT at 2.
    enum class Kind { Single, LongTerm, Stage };

    TProblemWriter(TProgramData& project, QString& out) : d_(project), t_(project.Tables()), out_(out) {}

    void Write(Kind kind, int stage);

private:
    // Every record ends in CRLF, whatever the platform.
    void Line(const QString& text) { out_ += text + QStringLiteral("\r\n"); }
    QString IntCell(TGridTable* t, int col, int row) const { return Int(t->Cell(col, row).Integer()); }
    // Overflow is checked after the unit factor is applied. A cell of 1e308 times 12 becomes
    // infinite, and the error shows 1e308 with the table's unit, the column caption, the 1-based
    // row and the window title.
    QString RealCell(TGridTable* t, int col, int row, double factor = 1.0) const {
        // The value as the table holds it, named by its column and row; a
        // conversion to the file's unit may overflow a value that is finite.
        const double shown = t->Cell(col, row).Real();
        const double value = shown * factor;
        if (!std::isfinite(value)) {
            QString caption = t->Column(col)->Captions().join(QLatin1Char(' ')).simplified();
            // A caption ending in a comma, such as "Depth,", is shown as "Depth".
            if (caption.endsWith(QLatin1Char(','))) caption.chop(1);
            // The value as the table shows it, with the table's unit.
            const auto* real = dynamic_cast<const TFloatColumn*>(t->Column(col));
            const QString unit = real != nullptr ? torvex::ColumnUnitLabel(real->UnitCode(), t->Units()) : QString();
            Refuse(shown, QStringLiteral("\"%1\" in row %2 of %3").arg(caption).arg(row + 1).arg(t->WindowTitle().simplified()),
                   unit);
        }
        return FileReal(value);
    }
    // A project value, named as the user knows it.
    static QString Real(double value, const char* name) {
        if (!std::isfinite(value)) Refuse(value, QString::fromLatin1(name));
        return FileReal(value);
    }
    // Refuse always throws. The unit is appended only to a finite value, so infinity or NaN is
    // shown bare.
    [[noreturn]] static void Refuse(double value, const QString& what, const QString& unit = QString()) {
        QString shown = torvex::FormatGeneral(value, 8, QStringLiteral("."));
        if (std::isfinite(value) && !unit.trimmed().isEmpty()) shown += QLatin1Char(' ') + unit.trimmed();
        throw EValueError(QString::fromLatin1(kValueNotWritable).arg(what, shown));
    }
    // Cells of a row in the given column order, integer and choice columns
    // as integers, separated by TABs.
    void Rows(TGridTable* t, std::initializer_list<int> columns);

    int PrepareCodes(Kind kind);
    void WriteLayers(TGridTable* layers, bool longTerm);
    void WriteProperties(TGridTable* parameters, int soilType, int row, bool longTerm);

    TProgramData& d_;
    TProjectTables& t_;
    QString& out_;
};

// Columns are written in the listed order, so SoilStrength's {1, 2, 0, 3, 4} puts column 1 first.
// An empty table writes no line.
void TProblemWriter::Rows(TGridTable* t, std::initializer_list<int> columns) {
    for (int row = 0; row < t->RowCount(); ++row) {
        QString line;
        for (int col : columns) {
            if (!line.isEmpty()) line += QLatin1Char(kTab);
            const ColumnKind kind = t->Column(col)->Kind();
            line += kind == ColumnKind::Real ? RealCell(t, col, row) : IntCell(t, col, row);
        }
        Line(line);
    }
}

// Empties the tables of options that are off and works out the codes.
int TProblemWriter::PrepareCodes(Kind kind) {
    // This must run before the control line, whose counts are read from the tables emptied here.
    if (!d_.ApplyConcentratedLoads) t_.BoundCond->SetRowCount(0);
    if (!d_.ApplyRestraints) t_.SoilLayer->SetRowCount(0);
    if (!d_.ApplyExternalPy) t_.PYCurves2->SetRowCount(0);

    int koutpt = 0;
    // A user-given pressure wins with code 1 and switches generation off. Otherwise a generated
    // pressure or p-y option uses EarthPressureOption, and otherwise the code is 0. For example,
    // option 3 in a long-term problem is written as 2.
    if (d_.UserEarthPressure || d_.EarthPressureOption == 1) {
        koutpt = 1;
        d_.GenerateEarthPressure = false;
    } else if (d_.GenerateEarthPressure || d_.GeneratePyOption) {
        koutpt = d_.EarthPressureOption;
    }
    // Only the single problem keeps the trapezoidal distribution.
    if (kind != Kind::Single && koutpt >= 2) koutpt = 2;
    d_.Koutpt = koutpt;
    // KPYOP is 2 for generated curves, 1 for external curves and 0 for none.
    d_.Kpyop = d_.GeneratePyOption ? 2 : (d_.ApplyExternalPy ? 1 : 0);
    d_.MeiCount = d_.ApplyMei ? t_.MEICurves2->RowCount() : 0;
    d_.TiebackCount = d_.ApplyTiebacks ? t_.TiebackTable1->RowCount() : 0;
    if (!d_.ApplyPyModifiers) t_.PYMod->SetRowCount(0);
    return koutpt;
}

void TProblemWriter::Write(Kind kind, int stage) {
    // Stage 1 and the other kinds keep the project title. Stage 3 gets kStageTitle followed by
    // "3".
    QString title = kind == Kind::Stage && stage >= 2 ? QString::fromLatin1(kStageTitle) + Int(stage) : d_.Title;
    // The title is one record: a line break inside it would shift every record after it.
    title.replace(QLatin1Char('\r'), QLatin1Char(kBlank)).replace(QLatin1Char('\n'), QLatin1Char(kBlank));
    Line(title);

    const int koutpt = PrepareCodes(kind);
    const int kpyop = d_.Kpyop;
    const QChar b(kBlank), t(kTab);

    // Fields come in the order the reader reads them: units, restraint, section and modifier
    // counts, KOUTPT, KPYOP, curve sets, stages, MEI sets and tiebacks.
    Line(Int(d_.Units) + b + Int(t_.SoilLayer->RowCount()) + t + Int(t_.PileSect->RowCount()) + t +
         Int(t_.PYMod->RowCount()) + t + Int(koutpt) + t + Int(kpyop) + b + Int(t_.PYCurves2->RowCount()) + b +
         Int(d_.StageCount) + b + Int(d_.MeiCount) + b + Int(d_.TiebackCount));
    // The width is always written here, though the reader takes it only in the 2015 layout.
    Line(Int(d_.Increments) + b + Real(d_.IncrementLength, "The increment length") + t +
         Real(d_.MaxDeflection, "The maximum allowable deflection") + t + Real(d_.Tolerance, "The tolerance") + t +
         Real(d_.FreeHeight, "The free height") + t + Real(d_.WidthActive, "The width for earth pressure"));

    if (d_.ApplyRestraints) Rows(t_.SoilLayer, {0, 1, 2, 3});
    // The last section ends the wall: nothing follows to interpolate to.
    if (t_.PileSect->RowCount() > 0) t_.PileSect->Cell(2, t_.PileSect->RowCount() - 1).SetInteger(1);
    Rows(t_.PileSect, {0, 1, 2, 3});

    // Loads and springs have their own count lines. Restraints, sections and tiebacks are counted
    // only in the control line.
    Line(Int(t_.BoundCond->RowCount()));
    Rows(t_.BoundCond, {0, 1, 2, 3, 4, 5});
    if (!d_.ApplySprings) t_.SoilStrength->SetRowCount(0);
    Line(Int(t_.SoilStrength->RowCount()));
    Rows(t_.SoilStrength, {1, 2, 0, 3, 4});
    if (!d_.ApplyTiebacks) t_.TiebackTable1->SetRowCount(0);
    Rows(t_.TiebackTable1, {0, 1, 2, 3, 4, 5});

    if (d_.ApplyPyModifiers) {
        TGridTable* mods = t_.PYMod;
        // Depths in English tables go from feet to inches, so 2 ft becomes 24; the reader divides
        // them back.
        const double feet = mods->Units() == kUnitsEnglish ? kInchesPerFoot : 1.0;
        for (int row = 0; row < mods->RowCount(); ++row)
            Line(RealCell(mods, 0, row, feet) + t + RealCell(mods, 1, row) + t + RealCell(mods, 2, row));
    }

    if (koutpt == 1) {
        TGridTable* dist = kind == Kind::LongTerm ? t_.LongDist : t_.DistLoad;
        // The depth is multiplied and the load divided: 10 ft and 120 per foot are written as 120
        // and 10.
        const double feet = dist->Units() == kUnitsEnglish ? kInchesPerFoot : 1.0;
        Line(Int(dist->RowCount()));
        for (int row = 0; row < dist->RowCount(); ++row)
            Line(RealCell(dist, 0, row, feet) + t + RealCell(dist, 1, row, 1.0 / feet));
    }

    // Same condition the reader uses to expect these records.
    if (koutpt >= 2 || kpyop == 2) {
        Line(Real(d_.FreeHeight, "The free height") + t + Real(d_.WidthActive, "The width for earth pressure") + t +
             Real(d_.WidthPy, "The width for soil resistance") + t +
             Real(d_.WaterDepthBackfill, "The water depth behind the wall") + t +
             Real(d_.WaterDepthExcavation, "The water depth in the excavation") + t +
             Real(d_.ActivePressureFactor, "The active pressure factor") + t + Int(d_.EarthPressureFlag) + t +
             Real(d_.BackfillSlope, "The backfill slope"));
        Line(Real(d_.UniformSurcharge, "The uniform surcharge") + t +
             Real(d_.LegacySurchargeDistance, "The surcharge distance") + t +
             Real(d_.LegacyPointLoad, "The point load") + t + Real(d_.LegacyLineLoad, "The line load") + t +
             Real(d_.LegacyStripLoad, "The strip load") + t + Real(d_.LegacyStripWidth, "The strip width"));
        // The legacy surcharge values are always written. The table rows follow their own count
        // line.
        if (!d_.ApplySurcharges) t_.SurchargeTable->SetRowCount(0);
        Line(Int(t_.SurchargeTable->RowCount()));
        Rows(t_.SurchargeTable, {0, 1, 2, 3});
        WriteLayers(kind == Kind::LongTerm ? t_.LongSoil : t_.NewSoil, kind == Kind::LongTerm);
    }

    if (d_.ApplyExternalPy) {
        TGridTable* sets = t_.PYCurves2;
        for (int row = 0; row < sets->RowCount(); ++row) {
            TGridTable* curve = sets->Cell(1, row).SubTable();
            // A set without a curve table is written with 0 points and no point lines.
            const int points = curve != nullptr ? curve->RowCount() : 0;
            Line(IntCell(sets, 0, row) + t + Int(points) + t + RealCell(sets, 2, row) + t + RealCell(sets, 3, row));
            if (curve != nullptr) Rows(curve, {0, 1});
        }
    }
    if (d_.ApplyMei) {
        TGridTable* sets = t_.MEICurves2;
        for (int row = 0; row < sets->RowCount(); ++row) {
            TGridTable* curve = sets->Cell(2, row).SubTable();
            const int points = curve != nullptr ? curve->RowCount() : 0;
            Line(IntCell(sets, 0, row) + t + IntCell(sets, 1, row) + t + Int(points));
            if (curve != nullptr) Rows(curve, {0, 1});
        }
    }
}

// The depth is converted by the project's units rather than the table's: 5 ft becomes 60 with
// English units.
void TProblemWriter::WriteLayers(TGridTable* layers, bool longTerm) {
    const double feet = d_.Units == kUnitsEnglish ? kInchesPerFoot : 1.0;
    Line(Int(layers->RowCount()));
    for (int row = 0; row < layers->RowCount(); ++row) {
        const int soilType = layers->Cell(0, row).Integer();
        Line(Int(soilType) + kBlank + RealCell(layers, 1, row, feet) + kBlank);
        TGridTable* parameters = layers->Cell(2, row).SubTable();
        WriteProperties(parameters, soilType, 0, longTerm);  // top of the layer
        WriteProperties(parameters, soilType, 1, longTerm);  // bottom
    }
}

// Writes kPropertyValues slots, each followed by a blank. Unit weight and, where cohesion is the
// second value, cohesion are divided by the inches-per-foot volume or area factors. A missing
// table, row or column writes 0.
void TProblemWriter::WriteProperties(TGridTable* parameters, int soilType, int row, bool longTerm) {
    const TSoilPropertyLayout layout = SoilPropertyLayout(soilType);
    const bool english = d_.Units == kUnitsEnglish;
    QString line;
    for (int i = 0; i < kPropertyValues; ++i) {
        const int col = layout.column[std::size_t(i)];
        const bool carried = !(longTerm && i == 5 && SixthIsEarthPressureCoefficient(soilType));
        if (col < 0 || !carried) {
            line += QLatin1String(kPlaceHolder);
            continue;
        }
        double value = 0.0;
        if (parameters != nullptr && row < parameters->RowCount() && col < parameters->ColumnCount())
            value = parameters->Cell(col, row).Real();
        if (english && i == 0) value /= kCubicInchesPerCubicFoot;  // unit weight
        if (english && i == 1 && layout.cohesionSecond) value /= kSquareInchesPerSquareFoot;
        // The layer is named by its table number, or 0 when there is no table.
        if (!std::isfinite(value))
            Refuse(value, QStringLiteral("A soil property of layer %1").arg(parameters != nullptr ? parameters->Number() : 0));
        line += FileReal(value) + QLatin1Char(kBlank);
    }
    Line(line);
}

}  // namespace

// The decimal point is always ".", whatever the locale.
QString FileReal(double value) { return torvex::FormatGeneral(value, 8, QStringLiteral(".")); }

QByteArray DataFileText(TProgramData& project) {
    QString out;
    TProblemWriter writer(project, out);
    writer.Write(TProblemWriter::Kind::Single, 1);
    // The code the file's NEXT carries: the graphs name their curves by it.
    project.NextCode = project.LongTerm ? kLongTermNext : 0;
    if (!project.LongTerm) {
        out += QLatin1String(kEndOfFile) + QStringLiteral("\r\n");
        return out.toUtf8();
    }
    out += QLatin1String(kLongTermFollows) + QStringLiteral("\r\n");
    writer.Write(TProblemWriter::Kind::LongTerm, 1);
    out += QLatin1String(kEndOfFile) + QStringLiteral("\r\n");
    return out.toUtf8();
}

// The stage number is written as the closing NEXT record, which ReadStageProblem reads back as the
// NEXT code.
QByteArray StageFileText(TProgramData& project, int stage) {
    QString out;
    TProblemWriter writer(project, out);
    writer.Write(TProblemWriter::Kind::Stage, stage);
    out += QString::number(stage) + QStringLiteral("\r\n");
    return out.toUtf8();
}

// A write that stopped short: on a full disk the system's own text is often
// "Unknown error", so the message says what happened and names the file.
static QString IncompleteWrite(const QString& path, const QString& systemMessage, qint64 needed) {
    // The disk counts as full when its free space is below the size of the whole file. Otherwise
    // the system text is added, unless it is empty or "Unknown error".
    const QString name = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (storage.isValid() && storage.bytesAvailable() < needed)
        return QString::fromLatin1(kSaveDiskFull).arg(name);
    const bool known = !systemMessage.isEmpty() && systemMessage != QLatin1String("Unknown error");
    return QString::fromLatin1(kSaveIncomplete).arg(name, known ? QStringLiteral(" (%1)").arg(systemMessage) : QString());
}

// An open failure throws the system's text. Any later failure cancels the QSaveFile, so the
// existing file at the path is not replaced.
void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw EFileError(file.errorString());
    // The buffered write reports success; a failure shows only when the
    // buffer goes to disk. Flushed here, so that a short write is never
    // committed over the user's file (commit alone misses it).
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError ||
        !file.commit()) {
        const QString message = IncompleteWrite(path, file.errorString(), bytes.size());
        file.cancelWriting();
        throw EFileError(message);
    }
}
