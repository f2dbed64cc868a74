// The three range tables of the wall: stiffness, loads and springs (with the
// tiebacks), distributed onto the station arrays.
#include <cmath>

#include "core/analysis_stop.h"
#include "core/input.h"
#include "core/report_header.h"

namespace torvex {

namespace {

// Used only where the tieback ANGLE in degrees becomes radians, as ANGLE * kPi4 / 180.
constexpr double kPi4 = 3.1416f;  // pi as the tieback inclination has always used it

// A table's records distributed by the range rule.  A record covers
// stations NODE1 … NODE2; uncontinued records put a uniform value there
// (ends halved), continued records open or extend a linearly varying range.
class RangeTable {
public:
    static constexpr int kValues = 6;  // EI, Q, S, T, R, P
    // Slot i of v is added into the station array at the same place in spread's list (EI, Q, S, T,
    // R, P). Each reader fills only its own slots and leaves the rest zero, so adding them changes
    // nothing.
    struct Record {
        int NODE1 = 0, NODE2 = 0, KINTERP = 1;
        double v[kValues] = {0, 0, 0, 0, 0, 0};
    };

    // The table keeps references to the problem and the reader, so both must outlive it. previous_
    // starts at 0, so the first record is treated as following an uncontinued one.
    RangeTable(Problem& problem, const io::FreeReader& in) : p_(problem), in_(in) {}

    // Adds the record to the arrays and returns its kind 1 … 4.  `which`
    // names the record in messages ("STIFFNESS RECORD 2").
    int add(const Record& r, const std::string& which) {
        checkStation(r.NODE1, which);
        checkStation(r.NODE2, which);
        if (r.KINTERP != 1 && r.KINTERP != 2)
            StopInput("THE CONTINUATION CODE KINTERP OF " + which + " MUST BE 1 OR 2 (READ " +
                          std::to_string(r.KINTERP) + ")",
                      in_.where("KINTERP"));
        const int c = r.KINTERP - 1;
        // The kind combines the previous record's continuation with this one's: 0 then KINTERP 1
        // gives 1 (a uniform range), 0 then 2 gives 2 (opens a range), 1 then 1 gives 3 (closes
        // it), and 1 then 2 gives 4 (closes it and opens the next).
        const int kind = 2 * previous_ + c + 1;
        previous_ = c;
        switch (kind) {
            case 1:
                if (r.NODE2 < r.NODE1) StopStationsNotInOrder({}, in_.where("NODE2"));
                spread(r.NODE1, r.v, r.NODE2, r.v);
                break;
            case 2:
                // An opening record adds nothing yet; its station and values wait for the record
                // that closes the range.
                remember(r.NODE1, r.v);
                break;
            default:  // 3 and 4: close the range opened earlier
                if (r.NODE2 < start_) StopStationsNotInOrder({}, in_.where("NODE2"));
                spread(start_, startValues_, r.NODE2, r.v);
                // Chained ranges share their joint station. Because spread halves both ends of
                // each range, that station gets half from each side.
                if (kind == 4) remember(r.NODE2, r.v);
                break;
        }
        return kind;
    }

private:
    void checkStation(int station, const std::string& which) const {
        // Stations -3 to NINC + 3 are accepted; anything else stops the input with the record's
        // name.
        if (station < -3 || station > p_.NINC + 3)
            StopInput(which + " REFERS TO STATION " + std::to_string(station) + " OUTSIDE THE WALL (STATIONS -3 TO " +
                          std::to_string(p_.NINC + 3) + ")",
                      in_.where());
    }

    void remember(int station, const double* v) {
        start_ = station;
        for (int i = 0; i < kValues; ++i) startValues_[i] = v[i];
    }

    // Adds values varying linearly by station from (a, va) to (b, vb); when
    // a < b the two end stations get half.
    void spread(int a, const double* va, int b, const double* vb) {
        StationArray<double>* arrays[kValues] = {&p_.EI, &p_.Q, &p_.S, &p_.T, &p_.R, &p_.P};
        // A single-station range would divide by zero. A span of 1 keeps j - a at 0, so that
        // station gets va in full.
        const double span = (b == a) ? 1.0 : static_cast<double>(b - a);
        for (int j = a; j <= b; ++j) {
            // Example: a = 2, b = 6, EI going from 100 to 200. Station 4 gets 150, while stations
            // 2 and 6 get 50 and 100.
            const double factor = (a < b && (j == a || j == b)) ? 0.5 : 1.0;
            for (int i = 0; i < kValues; ++i) {
                const double value = va[i] + (vb[i] - va[i]) * (j - a) / span;
                (*arrays[i])[j] += value * factor;
            }
        }
    }

    Problem& p_;
    const io::FreeReader& in_;  // the record just read, for messages
    // 0 or 1: KINTERP - 1 of the last record added. start_ and startValues_ hold the open range
    // and mean something only while this is 1.
    int previous_ = 0;
    int start_ = 0;
    double startValues_[kValues] = {0, 0, 0, 0, 0, 0};
};

// Echo of one range record: the station columns by kind, CONTD = KINTERP - 1.
void EchoRecord(io::TextOut& out, int kind, int NODE1, int NODE2, int KINTERP, const double (&v)[6]) {
    const int contd = KINTERP - 1;
    std::vector<io::EditArg> args;
    const char* layout = "(5X, 2I4, I3, 1X, 6E10.3)";
    // An opening record shows only its FROM station. Closing records shift NODE2 into the TO
    // column with 9X.
    if (kind == 2) {
        layout = "(5X, I4, 4X, I3, 1X, 6E10.3)";
        args = {NODE1, contd};
    } else if (kind == 3 || kind == 4) {
        layout = "(9X, I4, I3, 1X, 6E10.3)";
        args = {NODE2, contd};
    } else {
        args = {NODE1, NODE2, contd};
    }
    for (double x : v) args.emplace_back(x);
    out.edit(layout, args);
}

// Writes the banner, the legend and the column titles, with a unit line under each value column.
void WriteStiffnessHeading(RunContext& run) {
    io::TextOut& out = run.report;
    const UnitLabels& u = run.labels;
    WriteBanner(out, "STIFFNESS AND LOAD DATA");
    out.line("      EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,");
    out.line("      S - STIFFNESS OF TRANSVERSE RESISTANCE,");
    out.line("      T - TORQUE,              P - AXIAL LOAD,");
    out.line("      R - STIFFNESS OF TORSIONAL RESISTANCE.");
    out.blank();
    out.line("     FROM TO CONTD     EI         Q        S'        T         R         P");
    out.blank();
    // Each unit right-justified under its 10-character value column.
    out.edit("(17X, A4, A1, A2, A2, A1, 6X, A4, 3X, A4, A1, A2, 3X, A3, A1, A3, 3X, A3, A1, A3, 6X, A4)",
             {u.FORCE4, UnitLabels::DASH, u.LEN2, UnitLabels::POW, UnitLabels::TWO, u.FORCE4, u.FORCE4,
              UnitLabels::SLASH, u.LEN2, u.LEN3, UnitLabels::DASH, u.FORCE3, u.LEN3, UnitLabels::DASH, u.FORCE3,
              u.FORCE4});
}

// Reads a record that carries only a count. It rejects a negative count and checks that that many
// records remain before any of them is read.
int CountOf(io::FreeReader& in, const char* record) {
    in.beginRead(record);
    const int n = in.readInt(record);
    if (n < 0) StopInput(std::string("THE COUNT ") + record + " IS NEGATIVE (" + std::to_string(n) + ")", in.where());
    CheckRecordsLeft(in, n, record, in.where());
    return n;
}

// The count comes from CONTROL, not from a record of its own. Each stiffness record fills only the
// EI slot.
void ReadStiffness(RunContext& run) {
    Problem& p = run.problem;
    io::FreeReader& in = run.data;
    RangeTable table(p, in);
    CheckRecordsLeft(in, p.NSTIFF, "NSTIFF OF RECORD CONTROL", p.control.where("NSTIFF"));
    for (int k = 1; k <= p.NSTIFF; ++k) {
        in.beginRead("STIFFNESS");
        RangeTable::Record r;
        r.NODE1 = in.readInt("NODE1");
        r.NODE2 = in.readInt("NODE2");
        r.KINTERP = in.readInt("KINTERP");
        r.v[0] = in.readReal("EI");
        const int kind = table.add(r, "STIFFNESS RECORD " + std::to_string(k));
        EchoRecord(run.report, kind, r.NODE1, r.NODE2, r.KINTERP, {r.v[0], 0, 0, 0, 0, 0});
    }
}

void ReadLoads(RunContext& run) {
    Problem& p = run.problem;
    io::FreeReader& in = run.data;
    const int n = CountOf(in, "NCONC");
    RangeTable table(p, in);
    for (int k = 1; k <= n; ++k) {
        in.beginRead("CONCLOAD");
        RangeTable::Record r;
        // Unlike the other tables, a load record starts with KINTERP.
        r.KINTERP = in.readInt("KINTERP");
        r.NODE1 = in.readInt("NODE1");
        r.NODE2 = in.readInt("NODE2");
        const double q = in.readReal("Q");
        const double t = in.readReal("T");
        const double axial = in.readReal("P");
        r.v[1] = q;
        r.v[3] = t;
        r.v[5] = -axial;  // compression is stored with the sign reversed
        const int kind = table.add(r, "CONCLOAD RECORD " + std::to_string(k));
        // A nonzero torque also becomes a couple at NODE1, stored as T / (2 INCLEN). For example,
        // T = 120 with INCLEN = 6 gives 10.
        if (t != 0.0) p.couples.push_back({r.NODE1, t / (2.0 * p.INCLEN)});
        // The echo shows EI at NODE1 as the stiffness table already built it, and P as read,
        // before the sign change.
        EchoRecord(run.report, kind, r.NODE1, r.NODE2, r.KINTERP, {p.EI[r.NODE1], q, 0, t, 0, axial});
    }
}

// Springs and then tiebacks pass through one table, numbered together. A tieback read right after
// a continued spring record therefore closes that spring's range.
void ReadSprings(RunContext& run) {
    Problem& p = run.problem;
    io::FreeReader& in = run.data;
    const int n = CountOf(in, "NSPRING");
    if (p.NTIE < 0)
        StopInput("THE COUNT NTIE OF RECORD CONTROL IS NEGATIVE (" + std::to_string(p.NTIE) + ")",
                  p.control.where("NTIE"));
    // The sum is formed in long long so that two large counts do not overflow before the check.
    CheckRecordsLeft(in, static_cast<long long>(n) + p.NTIE, "NSPRING + NTIE (" + std::to_string(n) + " + " +
                         std::to_string(p.NTIE) + ")", p.control.where("NTIE"));
    RangeTable table(p, in);
    const int total = n + p.NTIE;
    for (int k = 1; k <= total; ++k) {
        RangeTable::Record r;
        std::string which = "SPRING RECORD " + std::to_string(k);
        if (k <= n) {
            in.beginRead("SPRING");
            r.NODE1 = in.readInt("NODE1");
            r.NODE2 = in.readInt("NODE2");
            r.KINTERP = in.readInt("KINTERP");
            r.v[2] = in.readReal("S");
            r.v[4] = in.readReal("R");
        } else {
            in.beginRead("TIEBACK");
            const double DEPTH = in.readReal("DEPTH");
            const double AREA = in.readReal("AREA");
            const double EMOD = in.readReal("EMOD");
            const double LUNB = in.readReal("LUNB");
            const double ANGLE = in.readReal("ANGLE");
            const double SPACING = in.readReal("SPACING");
            which = "TIEBACK " + std::to_string(k - n) + " AT DEPTH " + ShownReal(DEPTH);
            if (!(SPACING > 0.0))
                StopInput(which + ": THE SPACING MUST BE GREATER THAN 0 (READ " + ShownReal(SPACING) + ")",
                          in.where("SPACING"));
            if (!(LUNB > 0.0))
                StopInput(which + ": THE UNBONDED LENGTH MUST BE GREATER THAN 0 (READ " + ShownReal(LUNB) + ")",
                          in.where("LUNB"));
            if (!(p.WA > 0.0))
                StopInput(which + ": THE WIDTH WA OF RECORD WALL MUST BE GREATER THAN 0 (READ " + ShownReal(p.WA) + ")",
                          in.where());
            const double theta = ANGLE * kPi4 / 180.0;
            // English: depth, free length and spacing in feet, the wall in
            // inches.  SI: metres throughout.  Consistent ("other") units:
            // the SI formula without conversion factors.
            if (p.UNITS == 1) {
                // English units: DEPTH in feet times 12 gives inches, and dividing by INCLEN gives
                // a station.
                r.NODE1 = NEAREST(DEPTH * 12.0 / p.INCLEN, which);
                r.v[2] = AREA * EMOD * std::cos(theta) / ((SPACING * 12.0 / p.WA) * (LUNB * 12.0));
            } else {
                r.NODE1 = NEAREST(DEPTH / p.INCLEN, which);
                // The stiffness is AREA * EMOD * cos(theta) / ((SPACING / WA) * LUNB). For
                // example, in SI with 0.001, 200e6, 0 degrees, 2, 1 and 5 this gives 2e5 / 10 =
                // 2e4.
                r.v[2] = AREA * EMOD * std::cos(theta) / ((SPACING / p.WA) * LUNB);
            }
            // A tieback is an uncontinued one-station record, so spread adds its whole S at that
            // station.
            r.NODE2 = r.NODE1;
            r.KINTERP = 1;
        }
        const int kind = table.add(r, which);
        EchoRecord(run.report, kind, r.NODE1, r.NODE2, r.KINTERP, {p.EI[r.NODE1], 0, r.v[2], 0, r.v[4], 0});
        const bool single = r.NODE1 == r.NODE2;
        // Only a one-station first or last record sets these depths. With a single record, both
        // are set from it.
        if (k == 1 && single) run.ties.ZTIE1 = r.NODE1 * p.INCLEN;
        if (k == total && single) run.ties.ZTIEN = r.NODE1 * p.INCLEN;
    }
    // NSPR counts springs and tiebacks together.
    run.ties.NSPR = total;
}

}  // namespace

// The tables are read in this order from one reader. The load and spring echoes show EI as the
// stiffness table has already distributed it.
bool ReadStiffnessAndLoads(RunContext& run) {
    Problem& p = run.problem;
    WriteStiffnessHeading(run);
    if (p.NSTIFF < 0)
        StopInput("THE COUNT NSTIFF OF RECORD CONTROL IS NEGATIVE (" + std::to_string(p.NSTIFF) + ")",
                  p.control.where("NSTIFF"));
    // With no stiffness records, the heading stands alone, followed by a blank line and a line of
    // 20 blanks, and false is returned without reading the other tables.
    if (p.NSTIFF == 0) {
        run.report.blank();
        run.report.line(std::string(20, ' '));
        return false;
    }
    ReadStiffness(run);
    ReadLoads(run);
    ReadSprings(run);
    return true;
}

}  // namespace torvex
