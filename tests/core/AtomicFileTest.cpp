/*
 * Exercises AtomicFileWriter, which writes into a temporary file beside the target and replaces
 * the target only when Commit succeeds, along with the free helpers built around it. Each test
 * works in a TempDir. Afterwards it checks the target's content and, through EntriesIn, that the
 * folder holds no leftover temporary file. Failures are forced in three ways: a read-only folder,
 * a file-size limit that binds even root, and a non-empty folder standing where the target should
 * go. The last tests cover the leftover-name pattern, its sweep by RemoveAbandonedTempFiles, and
 * RenameFileAtomically.
 */
#include "core/AtomicFile.h"

#include "core/Common.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using Quib::AtomicFileWriter;
using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Counts entries of every kind directly in the folder, hidden ones included, without descending,
// so a count of 1 shows that only the target remains.
size_t EntriesIn(const std::string& folder)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

TEST(AtomicFileWriter, ReplacesTheTargetOnlyOnCommit)
{
    TempDir dir;
    std::string target = dir.File("save.dat");
    WriteFile(target, "old");
    {
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_TRUE(writer.Write("new "));
        std::string big(200000, 'z'); // larger than the internal buffer
        EXPECT_TRUE(writer.Write(big));
        // The target still reads "old" after both writes, including the one larger than the
        // buffer, so nothing reaches the target before Commit.
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_TRUE(writer.Commit());
    }
    EXPECT_EQ(ReadFile(target).substr(0, 4), "new ");
    // The 4 bytes of "new " plus 200000 of 'z' give 200004.
    EXPECT_EQ(ReadFile(target).size(), 200004u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u); // no temporary file left behind
}

TEST(AtomicFileWriter, FailureOrAbandonKeepsTheOldFile)
{
    TempDir dir;
    std::string target = dir.File("save.dat");
    WriteFile(target, "old");
    {
        AtomicFileWriter writer(target);
        writer.Write("partial");
        // Destroyed without Commit, as when a save throws half-way.
    }
    EXPECT_EQ(ReadFile(target), "old");
    {
        AtomicFileWriter writer(target);
        writer.Write("bad");
        writer.Fail();
        // After Fail the writer refuses further writes and Commit, so the target keeps "old".
        EXPECT_FALSE(writer.Write("more"));
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFileWriter, ReportsAFolderItCannotWrite)
{
    TempDir dir;
    std::string locked = dir.File("locked");
    Quib::MkDir(locked);
    WriteFile(locked + "/save.dat", "old");
    // Mode 0555 takes write permission off the folder, so no temporary file can be created beside
    // the target.
    chmod(locked.c_str(), 0555);
    AtomicFileWriter writer;
    bool opened = writer.Open(locked + "/save.dat");
    // Write permission is restored before the skip check, so the folder is writable again on every
    // path out of the test.
    chmod(locked.c_str(), 0755);
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    EXPECT_FALSE(opened);
    EXPECT_FALSE(writer.Write("x"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(ReadFile(locked + "/save.dat"), "old");
}

TEST(AtomicFileWriter, FailedWritesKeepTheOldFile)
{
    // A file-size limit makes writes fail even for root, which writes anywhere.
    TempDir dir;
    std::string target = dir.File("save.dat");
    WriteFile(target, "old");
    bool directWrote, directCommitted, bufferedWrote, bufferedCommitted;
    AtomicFileWriter buffered;
    {
        // The limit holds only while this object is in scope, so both writers must write and
        // commit inside the block.
        TestSupport::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Active());
        AtomicFileWriter direct(target); // a write larger than the buffer goes straight to the file
        directWrote = direct.Write(std::string(200000, 'z'));
        directCommitted = direct.Commit();
        buffered.Open(target); // small writes fail only when Commit flushes them
        bufferedWrote = buffered.Write(std::string(5000, 'y'));
        // The 5000 bytes sat in the buffer, so Write reported success; the failure shows only when
        // Commit flushes, and it leaves the writer marked Failed.
        bufferedCommitted = buffered.Commit();
    }
    EXPECT_FALSE(directWrote);
    EXPECT_FALSE(directCommitted);
    EXPECT_TRUE(bufferedWrote);
    EXPECT_FALSE(bufferedCommitted);
    EXPECT_TRUE(buffered.Failed());
    EXPECT_EQ(ReadFile(target), "old");
    // Both failed writers have removed their temporary files.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFileWriter, FailedRenameReportsAndCleansUp)
{
    TempDir dir;
    // A non-empty folder in the target's place makes the final rename fail.
    std::string target = dir.File("slot");
    // Writing keep.txt makes slot a non-empty folder, which the final rename cannot replace.
    WriteFile(target + "/keep.txt", "kept");
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.Write("data"));
    // Commit reports the failed rename; the folder and its file stay, and the temporary file is
    // removed, leaving one entry.
    EXPECT_FALSE(writer.Commit());
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(ReadFile(target + "/keep.txt"), "kept");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFileWriter, MakesItsTemporaryFileBesideATargetInTheRootFolder)
{
    // Not in the working folder, from where the final rename could cross file systems.
    TempDir dir;
    std::string previous = Quib::GetCurDir();
    // Changing into the empty TempDir lets EntriesIn(".") show whether anything was created in the
    // working folder.
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    {
        // Whether or not this open succeeds, nothing may appear in the working folder.
        AtomicFileWriter writer("/bramblewick-atomic-probe");
        EXPECT_EQ(EntriesIn("."), 0u);
    }
    ASSERT_EQ(chdir(previous.c_str()), 0);
}

TEST(AtomicFileWriter, CreatesMissingFolders)
{
    TempDir dir;
    std::string target = dir.File("a/b/c.txt");
    // Both missing folders, a and b, are created on the way.
    EXPECT_TRUE(Quib::WriteFileAtomically(target, "hello", 5));
    EXPECT_EQ(ReadFile(target), "hello");
}

TEST(AtomicFileWriter, LeftoversOfAKilledWriterAreFoundByTheirPattern)
{
    TempDir dir;
    std::string target = dir.File("users.dat");
    AtomicFileWriter open(target);
    ASSERT_TRUE(open.Write("half"));
    // What a writer killed now would leave: its temporary file has the pattern.
    std::string leftover;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        leftover = entry.path().filename().string();
    EXPECT_TRUE(Quib::IsAtomicTempFileName(leftover)) << leftover;
    // Abandon removes the temporary file so it does not count in the sweep below.
    open.Abandon();

    // The accepted names have a leading dot, a non-empty name, a dot, and exactly six letters or
    // digits. The rejected ones break one of these rules: five or seven characters, a missing
    // leading dot, an empty name, a hyphen, or an underscore separator.
    const char* const ours[] = {".users.dat.a1B2c3", ".x.000000", "..d.ZZZZZZ"};
    const char* const others[] = {"users.dat", ".users.dat", ".users.dat.a1B2c", ".users.dat.a1B2c3d",
                                  "users.dat.a1B2c3", "..a1B2c3", ".users.dat.a1-2c3", ".users.dat_a1B2c3"};
    for (const char* name : ours) {
        EXPECT_TRUE(Quib::IsAtomicTempFileName(name)) << name;
        WriteFile(dir.File(name), "half");
    }
    for (const char* name : others) {
        EXPECT_FALSE(Quib::IsAtomicTempFileName(name)) << name;
        WriteFile(dir.File(name), "mine");
    }
    // Only files go: a folder of that name is not a writer's.
    std::filesystem::create_directory(dir.File(".folder.abcdef"));
    // A matching name in a subfolder is out of reach, because the sweep does not descend.
    WriteFile(dir.File("sub/.inner.abcdef"), "below");

    // The 3 is the three names in ours; the look-alike folder and the file in sub are kept.
    EXPECT_EQ(Quib::RemoveAbandonedTempFiles(dir.Path()), 3);
    for (const char* name : others)
        EXPECT_EQ(ReadFile(dir.File(name)), "mine") << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.File(".folder.abcdef")));
    EXPECT_EQ(ReadFile(dir.File("sub/.inner.abcdef")), "below");
    // A missing folder yields 0 rather than an error.
    EXPECT_EQ(Quib::RemoveAbandonedTempFiles(dir.File("missing")), 0);
}

TEST(AtomicFileWriter, RenamesReplaceTheTarget)
{
    TempDir dir;
    WriteFile(dir.File("a"), "first");
    WriteFile(dir.File("b"), "older");
    EXPECT_TRUE(Quib::RenameFileAtomically(dir.File("a"), dir.File("b")));
    EXPECT_EQ(ReadFile(dir.File("b")), "first");
    EXPECT_FALSE(std::filesystem::exists(dir.File("a")));
    // With a already moved away, the second rename fails and b keeps its content.
    EXPECT_FALSE(Quib::RenameFileAtomically(dir.File("a"), dir.File("b")));
    EXPECT_EQ(ReadFile(dir.File("b")), "first");
}
