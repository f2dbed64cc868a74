/*
 * Implements the shared test helpers: a temporary folder removed on destruction, a scoped change
 * of current folder, whole-file reads and writes, data paths and an FNV-1a fingerprint. A
 * file-scope object also moves a test program linking this file into a private temporary folder
 * before main and removes it at exit.
 */
#include "support/test_support.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace torvex::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvex-test-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so pattern then holds the created path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(path_, ec);
}

ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps bytes unchanged; a missing file yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string DataPath(const std::string& name) { return std::string(TORVEX_TEST_DATA) + "/" + name; }

std::string HashHex(std::string_view bytes) {
    // Standard 64-bit FNV offset basis and prime; each byte is xored in, then multiplied, wrapping
    // modulo 2^64.
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace torvex::test

namespace torvex::test {
namespace {

// The engine writes its scratch files ("SOILDATA", "ERTHPR.001",
// "debug.dat") into the current folder.  Every test program works in a
// private folder of its own so that nothing lands beside the sources.
class PrivateWorkingFolder {
public:
    PrivateWorkingFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "torvex-tests-XXXXXX").string();
        // On failure folder_ stays empty, tests run where started and the destructor does nothing.
        if (ec || mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        std::filesystem::current_path(folder_, ec);
    }
    ~PrivateWorkingFolder() {
        if (folder_.empty()) return;
        std::error_code ec;
        // Leaves the folder first so it is not current while removed.
        std::filesystem::current_path(std::filesystem::temp_directory_path(ec), ec);
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

const PrivateWorkingFolder kWorkingFolder;

}  // namespace
}  // namespace torvex::test
