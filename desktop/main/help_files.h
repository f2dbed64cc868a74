// The Help menu's files.  The commands look up the names the program has
// always used; on this platform each name stands for a file written from the
// notes in docs/ at build time and installed in share/torvex/help:
//
//   Help command        name looked up                   file opened
//   "&Contents"         "TORVEX_2015.chm"                torvex-user-guide.html
//   "&User's Manual"    "TORVEX 2015 Users Manual.pdf"   torvex-users-manual.pdf
//   "&Technical Manual" "TorvexTechnicalManual.bat"      torvex-technical-manual.pdf
#pragma once

#include <QString>

namespace torvex {

struct HelpFileName {
    const char* lookedUp;  // the name the Help command asks for
    const char* shipped;   // the file that stands for it here
};

inline constexpr HelpFileName kHelpFiles[] = {
    {"TORVEX_2015.chm", "torvex-user-guide.html"},
    {"TORVEX 2015 Users Manual.pdf", "torvex-users-manual.pdf"},
    {"TorvexTechnicalManual.bat", "torvex-technical-manual.pdf"},
};

// The file a Help command opens for a program in `programFolder`: a file of
// the looked-up name in the program folder, else the shipped file in the
// program folder or in the help folder relative to it.  Empty when none
// exists (the command then does nothing).
QString FindHelpFile(const QString& lookedUp, const QString& programFolder);

}  // namespace torvex
