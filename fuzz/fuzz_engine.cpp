// The engine on a whole data file, through its entry, as the desktop program
// and the runner call it: the entry must return 0 and the report must end
// with "END OF ANALYSIS", whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "core/entry.h"
#include "fuzz_support.h"

namespace {

torvex::ClockTime FixedClock() { return {2015, 5, 5, 12, 0, 0}; }

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    torvex::fuzz::EnterPrivateFolder();
    const std::string names = "2015.5.5\r\nreserved\r\nreserved\r\n0\r\ninput.tx5d\r\ninput.tx5o\r\ninput.tx5p\r\ninput.tx5r\r\n";
    torvex::fuzz::WriteFile("NAMES.dat.keep", names.data(), names.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The engine reads NAMES.dat afresh for every run.
    const std::string names = ReadAll("NAMES.dat.keep");
    torvex::fuzz::WriteFile("NAMES.dat", names.data(), names.size());
    torvex::fuzz::WriteFile("input.tx5d", data, size);
    const int result = torvex::RunEngine(torvex::kInterfaceVersion, FixedClock);
    if (result != 0) torvex::fuzz::Finding("the entry returned " + std::to_string(result));
    const std::string report = ReadAll("input.tx5o");
    const std::size_t end = report.find_last_not_of(" \r\n");
    const std::string last = "END OF ANALYSIS";
    if (end == std::string::npos || end + 1 < last.size() || report.compare(end + 1 - last.size(), last.size(), last) != 0)
        torvex::fuzz::Finding("the report does not end with END OF ANALYSIS");
    return 0;
}
