// A small English project that uses every element the 3-D view draws: two
// soil layers, water on both sides, a spring range, concentrated loads, a
// held tip, a tieback and a point, a line and a strip surcharge.
#pragma once

#include "desktop/project/project_fixtures.h"
#include "project/program_data.h"

namespace torvex::test {

inline void MakeEveryGlyphProject(TProgramData& p) {
    p.New();
    p.Increments = 40;
    p.IncrementLength = 6;  // in: a 20-ft wall
    p.FreeHeight = 120;     // in
    p.WidthActive = 36;     // in: 3-ft panels
    p.WidthPy = 24;
    p.WaterDepthBackfill = 60;
    p.WaterDepthExcavation = 150;
    p.GeneratePyOption = true;
    p.ApplySprings = p.ApplyConcentratedLoads = p.ApplyRestraints = p.ApplyTiebacks = p.ApplySurcharges = true;
    TProjectTables& t = p.Tables();
    t.NewSoil->SetRowCount(2);
    SetLayer(t.NewSoil, 0, 4, 12, {0.07, 32, 90, 0}, {0.07, 32, 90, 0});        // sand to 12 ft
    SetLayer(t.NewSoil, 1, 1, 30, {0.07, 5, 0.01, 100, 0}, {0.07, 5, 0.01, 100, 0});  // soft clay to 30 ft
    t.SoilStrength->SetRowCount(1);
    SetRow(t.SoilStrength, 0, {1, 2, 2, 1000, 0});  // a strut at node 2
    t.BoundCond->SetRowCount(1);
    SetRow(t.BoundCond, 0, {1, 0, 0, 2000, 10000, 5000});  // lateral, moment and axial at the top
    t.SoilLayer->SetRowCount(2);
    SetRow(t.SoilLayer, 0, {1, 40, 0, 0});     // the tip held in place
    SetRow(t.SoilLayer, 1, {2, 30, 0, 0.01});  // a slope at node 30
    t.TiebackTable1->SetRowCount(1);
    SetRow(t.TiebackTable1, 0, {6, 1.44, 29000000, 20, 20, 6});  // 6 ft deep, 20 ft long at 20 degrees, every 6 ft
    t.SurchargeTable->SetRowCount(3);
    SetRow(t.SurchargeTable, 0, {1, 1000, 60, 0});   // point load 5 ft behind the wall
    SetRow(t.SurchargeTable, 1, {2, 100, 120, 0});   // line load at 10 ft
    SetRow(t.SurchargeTable, 2, {3, 1, 240, 60});    // strip 5 ft wide centred 20 ft behind
}

}  // namespace torvex::test
