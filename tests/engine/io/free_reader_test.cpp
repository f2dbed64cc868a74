// Free-format reading of the engine's input: separators, reads that span
// lines, text lines, line ends, number forms and the messages of bad input.
#include "io/free_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace torvex::io {
namespace {

FreeReader ReaderOf(std::string_view text) {
    FreeReader reader;
    reader.openText(text, "problem.tx5d");
    return reader;
}

// Blanks, commas and tabs all act as separators; the doubled comma in "4,,5" and the comma between
// tabs yield no extra value. So the six integers come out in order, followed by the two reals.
TEST(FreeReader, SeparatesValuesByBlanksCommasAndTabs) {
    FreeReader reader = ReaderOf("  1, 2\t3 ,4,,5\t,\t6 -7.5,8.25\n");
    reader.beginRead("VALUES");
    std::vector<long long> integers;
    // readInteger returns long long, so the values are compared against a long long vector.
    for (int i = 0; i < 6; ++i) integers.push_back(reader.readInteger("n"));
    EXPECT_EQ(integers, (std::vector<long long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(reader.readReal("x"), -7.5);
    EXPECT_EQ(reader.readReal("y"), 8.25);
}

TEST(FreeReader, ContinuesAReadOverLinesAndSkipsTheRestOfTheLastLine) {
    FreeReader reader = ReaderOf("1 2\n\n   \n3 4 5\n6\n");
    reader.beginRead("FIRST");
    EXPECT_EQ(reader.readInt("a"), 1);
    EXPECT_EQ(reader.readInt("b"), 2);
    // lineNumber counts from 1 and names the line the last value came from.
    EXPECT_EQ(reader.lineNumber(), 1);
    EXPECT_EQ(reader.readInt("c"), 3);  // empty and blank lines are passed over
    EXPECT_EQ(reader.lineNumber(), 4);
    reader.beginRead("SECOND");  // 4 and 5 are left on line 4 and skipped
    EXPECT_EQ(reader.readInt("d"), 6);
    EXPECT_EQ(reader.lineNumber(), 5);
    EXPECT_TRUE(reader.atEnd());
}

TEST(FreeReader, TextReadTakesTheWholeNextLine) {
    FreeReader reader = ReaderOf("  Wall A, stage 1  \n1 2 rest of line\nSecond title\n\n7\n");
    // readLine returns the line verbatim, with leading and trailing blanks and commas, and no
    // separator splitting.
    EXPECT_EQ(reader.readLine("TITLE"), "  Wall A, stage 1  ");  // blanks and commas kept
    reader.beginRead("COUNTS");
    EXPECT_EQ(reader.readInt("n"), 1);
    EXPECT_EQ(reader.readLine("TITLE"), "Second title");  // not the remainder of line 2
    EXPECT_EQ(reader.lineNumber(), 3);
    EXPECT_EQ(reader.readLine("EMPTY"), "");
    EXPECT_FALSE(reader.atEnd());
    reader.beginRead("LAST");
    EXPECT_EQ(reader.readInt("m"), 7);
}

TEST(FreeReader, AcceptsLfCrLfAndCrLineEnds) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"LF", "Title\n1 2 9\n3\n"},
        {"CR LF", "Title\r\n1 2 9\r\n3\r\n"},
        {"CR", "Title\r1 2 9\r3\r"},
        {"mixed, no final line end", "Title\r\n1 2 9\r3"},
    };
    // Every style, including the mixed one without a final line end, must give the same title,
    // values and final line number.
    for (const auto& c : cases) {
        FreeReader reader = ReaderOf(c.text);
        EXPECT_EQ(reader.readLine("TITLE"), "Title") << c.what;
        reader.beginRead("A");
        EXPECT_EQ(reader.readInt("a"), 1) << c.what;
        EXPECT_EQ(reader.readInt("b"), 2) << c.what;
        reader.beginRead("B");
        EXPECT_EQ(reader.readInt("c"), 3) << c.what;
        // A line number of 3 in every style shows that CR LF counts as one line end, not two.
        EXPECT_EQ(reader.lineNumber(), 3) << c.what;
        EXPECT_TRUE(reader.atEnd()) << c.what;
    }
}

TEST(FreeReader, SplitLinesKeepsEmptyLinesButAddsNoneForAFinalLineEnd) {
    // CR LF is one break and a lone CR or LF is one each, so "a\r\rb" has an empty middle line. A
    // final break closes the last line without opening another, so "\n" gives one empty line and
    // "" gives none.
    EXPECT_EQ(SplitLines("a\r\n\r\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitLines("a\r\rb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitLines("a"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitLines("\n"), (std::vector<std::string>{""}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(FreeReader, ReadingPastTheEndNamesTheLineRecordAndItem) {
    FreeReader reader = ReaderOf("Title\n1 2\n\n");
    reader.readLine("TITLE");
    reader.beginRead("NODES");
    reader.readInt("first");
    reader.readInt("second");
    try {
        reader.readInt("NINC");
        FAIL() << "no error at the end of the data";
    } catch (const InputError& e) {
        EXPECT_EQ(e.file(), "problem.tx5d");
        EXPECT_EQ(e.line(), 3);
        const std::string message = e.what();
        EXPECT_NE(message.find("item 3"), std::string::npos) << message;
        EXPECT_NE(message.find("NINC"), std::string::npos) << message;
        EXPECT_NE(message.find("NODES"), std::string::npos) << message;
    }
    try {
        reader.readLine("TITLE2");
        FAIL() << "no error for a text read at the end";
    } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("TITLE2"), std::string::npos) << e.what();
    }
}

TEST(FreeReader, TextWhereANumberBelongsNamesTheLineAndItem) {
    const struct {
        bool integer;
        const char* text;
    } cases[] = {{true, "1\n2 abc 4\n"}, {false, "1\n2 abc 4\n"}};
    for (const auto& c : cases) {
        FreeReader reader = ReaderOf(c.text);
        reader.beginRead("SOIL");
        reader.readInt("KSOIL");
        reader.readInt("LAYERS");
        try {
            if (c.integer) {
                reader.readInt("NPTS");
            } else {
                reader.readReal("DEPTH");
            }
            FAIL() << "\"abc\" was accepted as a number";
        } catch (const InputError& e) {
            EXPECT_EQ(e.line(), 2);
            const std::string message = e.what();
            EXPECT_NE(message.find("item 3"), std::string::npos) << message;
            EXPECT_NE(message.find(c.integer ? "NPTS" : "DEPTH"), std::string::npos) << message;
            EXPECT_NE(message.find("\"abc\""), std::string::npos) << message;
        }
    }
}

TEST(FreeReader, IntegersAcceptOnlyDigitsWithASign) {
    // The accepted values reach both ends of the 32-bit signed range, and each is checked against
    // std::stoll of the same text.
    for (const char* good : {"0", "+5", "-7", "2147483647", "-2147483648"}) {
        FreeReader reader = ReaderOf(good);
        reader.beginRead("N");
        EXPECT_EQ(reader.readInteger("n"), std::stoll(good)) << good;
    }
    // readInt must reject decimal points, exponents, trailing letters, a lone sign, and values
    // past the 32-bit limit such as 2147483648, one above the maximum.
    for (const char* bad : {"3.0", "3.", "1E3", "3x", "+", "-", "2147483648", "99999999999999999999"}) {
        FreeReader reader = ReaderOf(bad);
        reader.beginRead("N");
        EXPECT_THROW(reader.readInt("n"), InputError) << bad;
    }
}

// Besides E and e, the letters D, d and Q mark an exponent, and a signed exponent may stand
// without a letter: "1.5+03" is 1.5 times 10 to the 3, so 1500. Underflow gives 0, while the
// smallest subnormal and the largest double come back exactly.
TEST(FreeReader, RealsAcceptTheListDirectedForms) {
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"3", 3.0},          {"-3", -3.0},        {"1.5D3", 1500.0},   {"1.5d3", 1500.0},
        {"1.5E-3", 0.0015},  {"1.5e+3", 1500.0},  {".5", 0.5},         {"5.", 5.0},
        {"-.5", -0.5},       {"+2.5", 2.5},       {"1.5+03", 1500.0},  {"1.5-3", 0.0015},
        {"0.1", 0.1},        {"1.5Q2", 150.0},    {"1e-400", 0.0},     {"4.9e-324", 4.9e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto& c : good) {
        FreeReader reader = ReaderOf(c.text);
        reader.beginRead("X");
        EXPECT_EQ(reader.readReal("x"), c.value) << c.text;
    }
    // Rejected forms include a bare point, an exponent with no digits, overflow past the largest
    // double, the words inf and nan, and repeated points or signs.
    for (const char* bad : {"abc", ".", "1.5E", "1.5E3x", "1e999", "1..5", "--1", "inf", "nan", "1.5.3", "e5"}) {
        FreeReader reader = ReaderOf(bad);
        reader.beginRead("X");
        EXPECT_THROW(reader.readReal("x"), InputError) << bad;
    }
}

TEST(FreeReader, ReadsEveryRealAsTheCorrectlyRoundedValue) {
    // The engine's own E and F fields, long mantissas, far exponents and
    // integers, each against strtod (exact in the C locale); the plain
    // forms take a shortcut, the rest the general parser.
    std::mt19937_64 random(1016);
    std::string text;
    std::vector<std::string> tokens;
    char buffer[64];
    // Each value is a 53-bit random fraction in [0,1), scaled by a power of ten from 1e-35 to 1e34
    // and made negative for every third i. It is printed in the layout chosen by i mod 6, so E, F,
    // long-mantissa and integer forms all occur.
    for (int i = 0; i < 20000; ++i) {
        const double v = std::ldexp(static_cast<double>(random() >> 11), -53) *
                         std::pow(10.0, static_cast<int>(random() % 70) - 35) * (i % 3 == 0 ? -1 : 1);
        const char* layouts[] = {"%.3E", "%.2f", "%.17g", "%.15e", "%.9f", "%.0f"};
        std::snprintf(buffer, sizeof buffer, layouts[i % 6], v);
        tokens.emplace_back(buffer);
    }
    // Fixed edge cases follow. 9007199254740993 is 2 to the 53 plus 1 and lies halfway between two
    // doubles, so it must round to even as strtod does.
    for (const char* t : {"0.123E-01", "-0.0", "+.5", "5.", "1e22", "1e23", "123456789012345", "1234567890123456",
                          "0.000000000000000000000001", "9007199254740993", "1E+0022", "4.9E-324"})
        tokens.emplace_back(t);
    for (const std::string& t : tokens) text += t + "\n";
    FreeReader reader;
    // Each token sits on its own line, so each beginRead moves on to the next token.
    reader.openText(text, "reals");
    for (const std::string& t : tokens) {
        reader.beginRead("REAL");
        const double expected = std::strtod(t.c_str(), nullptr);
        const double actual = reader.readReal("x");
        // Comparing bit patterns separates -0.0 from 0.0 and demands strtod's rounding down to the
        // last bit. ASSERT stops at the first mismatch so thousands of failures are not printed.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected)) << t;
    }
}

TEST(FreeReader, ReadsRealsTheSameUnderADecimalCommaLocale) {
    // The name is copied into a string at once, because a later setlocale call may overwrite the
    // storage the returned pointer refers to.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    bool changed = false;
    // Locale names differ between systems, so the first name setlocale accepts is kept.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "German_Germany.1252"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            changed = true;
            break;
        }
    }
    if (!changed) GTEST_SKIP() << "no locale with a decimal comma is installed";
    FreeReader reader = ReaderOf("1.5 2.25E1\n");
    reader.beginRead("X");
    const double a = reader.readReal("a");
    const double b = reader.readReal("b");
    // The old locale is restored before the checks, so later tests run under it whatever these
    // expectations report.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, 22.5);
}

TEST(FreeReader, OpensFilesFromDisk) {
    const torvex::test::TempDir dir;
    FreeReader reader;
    // A missing file makes open return false and leaves the reader not open; the same object is
    // then reused for a real file.
    EXPECT_FALSE(reader.open(dir.file("missing.tx5d")));
    EXPECT_FALSE(reader.isOpen());

    torvex::test::WriteFile(dir.file("wall.tx5d"), "Wall\r\n 10 0.5\r\n");
    // The file has CR LF ends and a leading blank before the first number, and name() returns the
    // path exactly as it was passed.
    ASSERT_TRUE(reader.open(dir.file("wall.tx5d")));
    EXPECT_EQ(reader.name(), dir.file("wall.tx5d"));
    EXPECT_EQ(reader.readLine("TITLE"), "Wall");
    reader.beginRead("GEOMETRY");
    EXPECT_EQ(reader.readInt("NINC"), 10);
    EXPECT_EQ(reader.readReal("INCLEN"), 0.5);
    EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace torvex::io
