// The results reader on small texts: what the files cannot show in the
// examples.
#include <gtest/gtest.h>

#include "results/results_text.h"
#include "results/run_summary.h"

namespace torvex::results {
namespace {

// One problem of six stations (increment 1) with a single two-sided curve
// at station 2: passive up to 100 for negative y, active limit 10 for
// positive y.
const char* const kPlot =
    " 0\n 2 1\n 2 5\n -1 100\n -0.1 100\n 0 0\n 0.1 -10\n 1 -10\n 1 6 2\n"
    " 0 0.5 0 0 0\n 1 0.3 5 1 0\n 2 0.05 9 -2 3\n 3 -0.02 4 -1 -6\n 4 -0.01 0 0 2\n 5 0 0 0 99\n";

std::string Report(const std::string& title, const std::string& warnings) {
    return "                      TORVEX for Windows, Version 2015.5.5    \n"
           "               Date:  May 05, 2026     Time:  09:00:00\n\n"
           "      " + title + "\n\n     RESULTS -- ITERATION  7\n     --------------------\n" + warnings +
           "\n   STA I      X         DEFL.\n\n\n     END OF ANALYSIS\n";
}

TEST(ResultsReader, MobilisedFractionIsOfTheResistanceOnTheSideTheWallMoved) {
    RunResults run;
    ReadReportText(Report("Wall", ""), run);
    ReadPlotText(kPlot, run);
    ASSERT_EQ(run.problems.size(), 1u);
    const ProblemResults& p = run.problems[0];
    ASSERT_EQ(p.pyCurves.size(), 1u);
    const PyCurve& c = p.pyCurves[0];
    EXPECT_EQ(*c.station, 2);
    EXPECT_DOUBLE_EQ(*c.depth, 2.0);
    // y = 0.05 lies halfway up the active branch: p = -5 of the -10 limit,
    // although the passive side offers 100.
    EXPECT_DOUBLE_EQ(*c.finalDeflection, 0.05);
    EXPECT_DOUBLE_EQ(*c.reaction, -5.0);
    EXPECT_DOUBLE_EQ(*c.mobilised, 0.5);
    EXPECT_FALSE(c.beyondPoints);
    // Maxima leave out the fictitious point below the tip (reaction 99).
    EXPECT_DOUBLE_EQ(p.maxReaction.value, -6.0);
    EXPECT_DOUBLE_EQ(p.maxReaction.depth, 3.0);
    EXPECT_DOUBLE_EQ(p.maxDeflection.value, 0.5);
    EXPECT_EQ(Judge(run), Verdict::Converged);
}

TEST(ResultsReader, ReadsHowTheIterationEnded) {
    struct Case {
        std::string warnings;
        Ending ending;
        bool off;
        Verdict verdict;
    };
    const Case cases[] = {
        {"", Ending::Converged, false, Verdict::Converged},
        {"\n     ***** DEFLECTION OFF Q - W CURVES *****\n", Ending::Converged, true, Verdict::Converged},
        {"\n     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****\n", Ending::IterationLimit, false,
         Verdict::NotConverged},
        {"\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   3  *** STATIONS *****\n"
         "\n     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****\n",
         Ending::DeflectionLimit, false, Verdict::NotConverged},
    };
    for (const Case& c : cases) {
        RunResults run;
        ReadReportText(Report("Wall", c.warnings), run);
        ReadPlotText(kPlot, run);
        ASSERT_EQ(run.problems.size(), 1u) << c.warnings;
        EXPECT_EQ(run.problems[0].ending, c.ending) << c.warnings;
        EXPECT_EQ(run.problems[0].offCurves, c.off) << c.warnings;
        EXPECT_EQ(run.problems[0].iterations, 7);
        EXPECT_EQ(Judge(run), c.verdict) << c.warnings;
    }
}

TEST(ResultsReader, JsonStaysValidForAnyTitle) {
    RunResults run;
    // An older file's Latin-1 title, with a quote and a backslash.
    ReadReportText(Report("Mauer \xE4 \"B\" \\ 1", ""), run);
    ReadPlotText(kPlot, run);
    const std::string json = ResultsJson({run}, "2015.5.5");
    EXPECT_NE(json.find(R"("title":"Mauer ä \"B\" \\ 1")"), std::string::npos) << json;
}

TEST(ResultsReader, ADamagedPlotFileIsReportedNotGuessed) {
    RunResults run;
    ReadReportText(Report("Wall", ""), run);
    ReadPlotText(std::string(kPlot).substr(0, 60), run);
    ASSERT_EQ(run.readProblems.size(), 1u);
    EXPECT_NE(run.readProblems[0].find("ends early"), std::string::npos);
    EXPECT_FALSE(run.problems[0].hasResults);
    EXPECT_EQ(Judge(run), Verdict::Unreadable);
}

}  // namespace
}  // namespace torvex::results
