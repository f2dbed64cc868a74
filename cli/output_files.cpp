/*
 * Helpers for result files: whole-file writes through a temporary file, a path form for spotting
 * one file under different names, and unique CSV name stems.
 */
#include "output_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace torvex::cli {

namespace fs = std::filesystem;

// The temporary file is created beside the target, with six characters filled in by mkstemp, so
// the rename stays within one file system.
std::string WriteWhole(const std::string& path, const std::string& text) {
    std::string temporary = path + ".partial-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        std::remove(temporary.c_str());
        return "cannot write " + path + ": " + std::strerror(errno);
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // Saved because fclose may change errno; a write or flush error that came first is the one
    // reported.
    const int error = errno;
    if (std::fclose(file) != 0 || !written) {
        std::remove(temporary.c_str());
        return "cannot write " + path + ": " + std::strerror(written ? errno : error);
    }
    // mkstemp makes the file private; results are ordinary files.
    std::error_code ec;
    // Sets mode 0644 whatever the umask; a failure here is ignored and leaves the private mode.
    fs::permissions(temporary,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace, ec);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temporary.c_str());
        return "cannot write " + path + ": " + why;
    }
    return {};
}

std::string Canonical(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    // If weakly_canonical fails, a lexically normalised absolute path is used instead.
    if (ec) p = fs::absolute(path, ec).lexically_normal();
    return p.string();
}

std::string CsvStem(const std::string& dataPath, std::set<std::string>& taken) {
    const std::string base = fs::path(dataPath).stem().string();
    std::string stem = base;
    // Numbering starts at 2: a second pile.tx5d from another folder gets pile_2, a third gets
    // pile_3.
    for (int n = 2; taken.count(stem) != 0; ++n) stem = base + "_" + std::to_string(n);
    taken.insert(stem);
    return stem;
}

}  // namespace torvex::cli
