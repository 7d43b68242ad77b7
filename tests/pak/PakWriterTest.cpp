/*
 * Tests for WritePakFile and the standalone writer tool. The bytes written are compared against a
 * RawPak layout. Names that the reader could not match back must be refused, and a refusal must
 * leave an existing file untouched. The tool is run as a child process over a folder, and its
 * output is read back through PakInterface.
 */
#include "PakTestSupport.h"
#include "core/Common.h"
#include "pak/PakInterface.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

using PakTest::RawPak;
using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

extern char** environ;

namespace {

// Puts the tool path in front as argv[0] and builds a null-terminated array pointing into args.
// args is taken by value so that data() is writable and stays alive until the spawn. Returns the
// exit code, or -1 if the spawn fails or the child does not exit normally.
int RunPakWriter(std::vector<std::string> args)
{
    args.insert(args.begin(), PAKWRITER_PATH);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, PAKWRITER_PATH, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadEntry(PakInterface& pak, const std::string& name)
{
    PFILE* file = pak.FOpen(name.c_str(), "rb");
    if (!file)
        return "<missing>";
    // Sizes the buffer from the entry's mSize so that one FRead fetches the whole entry. A null
    // record gives an empty string.
    std::string out(size_t(file->mRecord ? file->mRecord->mSize : 0), '\0');
    pak.FRead(out.data(), 1, out.size(), file);
    pak.FClose(file);
    return out;
}

} // namespace

TEST(PakWriter, WritesSortedEntriesWithFixedTimes)
{
    TempDir dir;
    std::vector<PakWriterEntry> entries = {{"b/Z.txt", "zz"}, {"a.txt", "A\r\n"}, {"B/y.txt", ""}};
    // The entries are sorted without regard to case: "a.txt", then "B/y.txt", then "b/Z.txt".
    // Every entry carries kPakWriterFileTime.
    std::string expected = RawPak()
                               .Entry("a.txt", 3, kPakWriterFileTime)
                               .Entry("B/y.txt", 0, kPakWriterFileTime)
                               .Entry("b/Z.txt", 2, kPakWriterFileTime)
                               .End()
                               .Data("A\r\nzz")
                               .Scrambled();
    std::string error;
    ASSERT_TRUE(WritePakFile(dir.File("one.pak"), entries, &error)) << error;
    EXPECT_EQ(ReadFile(dir.File("one.pak")), expected);

    // Reversing the input yields the same bytes, so the output does not depend on input order.
    std::reverse(entries.begin(), entries.end());
    ASSERT_TRUE(WritePakFile(dir.File("two.pak"), entries, &error)) << error;
    EXPECT_EQ(ReadFile(dir.File("two.pak")), expected);
}

TEST(PakWriter, RefusesEntriesThatCannotBeReadBack)
{
    const struct {
        std::vector<PakWriterEntry> entries;
        const char* reason;
    } cases[] = {
        {{{"", "x"}}, "not a plain relative path"},
        {{{"/abs.txt", "x"}}, "not a plain relative path"},
        {{{"a\\b.txt", "x"}}, "not a plain relative path"},
        {{{"a//b.txt", "x"}}, "not a plain relative path"},
        {{{"a/../b.txt", "x"}}, "not a plain relative path"},
        {{{std::string(256, 'n'), "x"}}, "longer than 255 bytes"},
        {{{"Same.txt", "1"}, {"other", ""}, {"same.TXT", "2"}}, "differ only in case"},
    };
    TempDir dir;
    std::string path = dir.File("keep.pak");
    WriteFile(path, "old");
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WritePakFile(path, c.entries, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // None of the refused writes touched the existing file.
    EXPECT_EQ(ReadFile(path), "old");

    std::string error;
    // 255 bytes is the longest name allowed, and a leading "./" is accepted. The reader keeps
    // "./", so the entry opens as "./DOT".
    ASSERT_TRUE(WritePakFile(path, {{std::string(255, 'n'), "x"}, {"./dot", "y"}}, &error)) << error;
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(path));
    EXPECT_EQ(ReadEntry(pak, std::string(255, 'N')), "x");
    EXPECT_EQ(ReadEntry(pak, "./DOT"), "y");
}

TEST(PakWriter, ToolPacksAFolder)
{
    TempDir dir;
    WriteFile(dir.File("content/images/Foo.png"), std::string("\0\r\n\xFF", 4));
    WriteFile(dir.File("content/levels/a.dat"), "level");
    // An old pack inside the folder is not packed into the new one.
    WriteFile(dir.File("content/out.pak"), "stale");
    // The output path lies inside the folder being packed.
    ASSERT_EQ(RunPakWriter({dir.File("content/out.pak"), dir.File("content")}), 0);

    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(dir.File("content/out.pak")));
    EXPECT_EQ(ReadEntry(pak, "IMAGES/foo.png"), std::string("\0\r\n\xFF", 4));
    EXPECT_EQ(ReadEntry(pak, "levels/a.dat"), "level");
    EXPECT_EQ(ReadEntry(pak, "out.pak"), "<missing>");

    // A missing folder argument exits with 2, a folder that does not exist exits with 1, and
    // neither creates the output file.
    EXPECT_EQ(RunPakWriter({dir.File("x.pak")}), 2);
    EXPECT_EQ(RunPakWriter({dir.File("x.pak"), dir.File("no-such-folder")}), 1);
    EXPECT_FALSE(Quib::FileExists(dir.File("x.pak")));
}
