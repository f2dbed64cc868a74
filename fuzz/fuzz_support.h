// Helpers shared by the fuzz targets: a private working folder and whole-file
// writes.  A fuzz target stops the process (abort) on any broken promise, so
// libFuzzer records the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace torvex::fuzz {

// A fresh folder of this process under TMPDIR (or /tmp), made the current
// folder; the files of one input are written and read there.
inline std::string EnterPrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/torvex-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("torvex fuzz: private folder");
        std::abort();
    }
    return pattern;
}

inline void WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "torvex fuzz finding: %s\n", what.c_str());
    std::abort();
}

}  // namespace torvex::fuzz
