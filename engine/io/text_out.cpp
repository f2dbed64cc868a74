#include "io/text_out.h"

#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace torvex::io {

namespace {

// An output file is replaced by a new file rather than truncated in place
// when that makes no difference to the user: a regular file of ours with a
// single name, which we may write.  On ext4, truncating a file that still
// holds data waits for its pending writes and forces the new data out at
// close (several milliseconds per file, where writing it takes tens of
// microseconds); a new file costs neither.  The new file keeps the old
// permission bits.  Anything else (a link, a file of another user, a
// read-only file) is opened as it is and truncated.
struct Replaced {
    bool removed = false;
    unsigned mode = 0;
};

Replaced RemoveForReplacement(const std::string& path) {
    Replaced r;
#if defined(__unix__) || defined(__APPLE__)
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return r;
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid() || (st.st_mode & S_IWUSR) == 0)
        return r;
    if (::unlink(path.c_str()) != 0) return r;
    r.removed = true;
    r.mode = static_cast<unsigned>(st.st_mode & 07777);
#else
    (void)path;
#endif
    return r;
}

void RestoreMode(std::FILE* file, const Replaced& r) {
#if defined(__unix__) || defined(__APPLE__)
    if (r.removed) ::fchmod(::fileno(file), static_cast<mode_t>(r.mode));
#else
    (void)file;
    (void)r;
#endif
}

}  // namespace

TextOut::~TextOut() { close(); }

bool TextOut::open(const std::string& path, bool keepText) {
    close();
    path_ = path;
    keep_ = keepText;
    buffer_.clear();
    const Replaced replaced = RemoveForReplacement(path);
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) return false;
    RestoreMode(file_, replaced);
    // Large writes go straight to the file: the stream's own buffer would
    // only copy them once more.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    buffer_.reserve(kFlushBytes + 4096);
    return true;
}

void TextOut::openMemory() {
    close();
    memory_ = true;
    keep_ = false;
    buffer_.clear();
}

void TextOut::flush() {
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.clear();
}

void TextOut::close() {
    if (file_ != nullptr) {
        if (keep_) {
            if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        } else {
            flush();
        }
        std::fclose(file_);
        file_ = nullptr;
    }
    memory_ = false;
}

std::string TextOut::takeText() {
    std::string text = std::move(buffer_);
    buffer_.clear();
    return text;
}

void TextOut::line(std::string_view text) {
    if (!isOpen()) return;
    buffer_.append(text);
    buffer_.push_back('\n');
    flushIfFull();
}

void TextOut::endRecord() {
    if (!isOpen()) {  // a closed channel writes nothing
        buffer_.resize(recordStart_);
        return;
    }
    buffer_.push_back('\n');
    flushIfFull();
}

void TextOut::edit(std::string_view editList, const EditArg* values, std::size_t count) {
    if (!isOpen()) {
        // Nothing is written, but a faulty list is still reported.
        std::string discard;
        EditInto(discard, editList, values, count);
        return;
    }
    EditInto(buffer_, editList, values, count);
    flushIfFull();
}

void TextOut::freeLine(std::initializer_list<EditArg> values) {
    if (!isOpen()) return;
    AppendFreeLine(buffer_, values.begin(), values.size());
    buffer_.push_back('\n');
    flushIfFull();
}

void TextOut::blank(int n) {
    for (int i = 0; i < n; ++i) line();
}

}  // namespace torvex::io
