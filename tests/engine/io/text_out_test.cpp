// Output channels: what reaches the file, and how an existing file is
// replaced without surprising its owner.
#include "io/text_out.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace torvex::io {
namespace {

namespace fs = std::filesystem;
using torvex::test::ReadFile;
using torvex::test::TempDir;
using torvex::test::WriteFile;

TEST(TextOut, WritesEveryRecordInOrderAcrossManyBufferFills) {
    TempDir dir;
    const std::string path = dir.file("report.tx5o");
    std::string expected;
    {
        TextOut out;
        ASSERT_TRUE(out.open(path));
        for (int i = 0; i < 20000; ++i) {  // about 600 KB: several flushes
            out.edit("(I6, 2X, E10.3, F8.2)", {i, i * 0.5, -i / 8.0});
            expected += FormatI(i, 6) + "  " + FormatE(i * 0.5, 10, 3) + FormatF(-i / 8.0, 8, 2) + "\n";
            if (i % 1000 == 0) {
                out.line("  page");
                expected += "  page\n";
            }
        }
        out.freeLine({1, 2.5});
        expected += " 1 2.5\n";
    }  // closing writes the rest
    EXPECT_EQ(ReadFile(path), expected);
}

TEST(TextOut, KeptTextIsWhatTheFileHolds) {
    TempDir dir;
    const std::string path = dir.file("SOILDATA");
    TextOut out;
    ASSERT_TRUE(out.open(path, true));
    for (int i = 0; i < 5000; ++i) out.edit("(I5, 2E10.3)", {i, 1.0 / (i + 1), i * 3.0});
    out.close();
    EXPECT_EQ(out.text(), ReadFile(path));
    EXPECT_GT(out.text().size(), std::size_t{100000});
}

// A report of the user's is replaced by a new file with the old permission
// bits; a symbolic link and a file with a second name are written through,
// so that the link and the other name see the new report.
TEST(TextOut, ReplacesAFileButWritesThroughLinks) {
    TempDir dir;
    const std::string plain = dir.file("plain.tx5o");
    WriteFile(plain, std::string(5000, 'x'));
    ASSERT_EQ(::chmod(plain.c_str(), 0640), 0);
    // A reader that has the old report open (an editor, say) keeps it whole.
    const int reader = ::open(plain.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    const std::string target = dir.file("target.tx5o");
    const std::string link = dir.file("link.tx5o");
    WriteFile(target, "old");
    fs::create_symlink(target, link);

    const std::string first = dir.file("first.tx5o");
    const std::string second = dir.file("second.tx5o");
    WriteFile(first, "old");
    fs::create_hard_link(first, second);

    for (const std::string& path : {plain, link, first}) {
        TextOut out;
        ASSERT_TRUE(out.open(path)) << path;
        out.line("new");
    }
    EXPECT_EQ(ReadFile(plain), "new\n");
    struct stat st {};
    ASSERT_EQ(::stat(plain.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    char old[16] = {};
    EXPECT_EQ(::read(reader, old, sizeof old), static_cast<ssize_t>(sizeof old)) << "the old report was truncated";
    EXPECT_EQ(old[0], 'x');
    ::close(reader);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new\n");

    EXPECT_EQ(ReadFile(first), "new\n");
    EXPECT_EQ(ReadFile(second), "new\n");
}

TEST(TextOut, AClosedChannelWritesNothing) {
    TextOut out;
    out.openMemory();
    out.line("kept");
    out.close();
    out.line("lost");
    out.record() += "lost too";
    out.endRecord();
    out.edit("(I3)", {1});
    EXPECT_EQ(out.text(), "kept\n");
    EXPECT_THROW(out.edit("(I3)", {1.5}), EditError);  // a faulty layout is still reported
}

}  // namespace
}  // namespace torvex::io
