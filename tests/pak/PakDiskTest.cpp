// The pack layer together with the disk: fallback, loose folders, search.
#include "PakTestSupport.h"
#include "core/Common.h"
#include "pak/DiskFile.h"
#include "pak/PakInterface.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

using PakTest::WritePak;
using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Reads through p_fgetc until EOF, so it works the same on pack entries and disk files.
std::string ReadAll(PFILE* file)
{
    std::string out;
    for (int c; (c = p_fgetc(file)) != EOF;)
        out += char(c);
    return out;
}

// Runs each test inside its own temporary folder, since pack names and
// search patterns are relative to the working directory.
class InTempFolder : public ::testing::Test {
protected:
    // mDir is declared first, so the folder exists before mOldDir is taken and the change is made.
    // The destructor goes back before mDir is destroyed, so the folder is no longer the working
    // directory when it is removed.
    InTempFolder() : mOldDir(Quib::GetCurDir()) { EXPECT_EQ(chdir(mDir.Path().c_str()), 0); }
    ~InTempFolder() override { EXPECT_EQ(chdir(mOldDir.c_str()), 0); }

    TempDir mDir;
    std::string mOldDir;
};

// Collects names in the order FindFirstFile and FindNextFile give them. An invalid handle gives an
// empty list and is not closed.
std::vector<std::string> Search(PakInterface& pak, const char* pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE handle = pak.FindFirstFile(pattern, &data);
    if (handle == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(data.cFileName);
    while (pak.FindNextFile(handle, &data));
    EXPECT_TRUE(pak.FindClose(handle));
    return names;
}

} // namespace

using PakDisk = InTempFolder;

TEST_F(PakDisk, FilesNotInAPackComeFromTheDisk)
{
    WriteFile(mDir.File("loose.txt"), "line\r\n");
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(WritePak(mDir.File("p.pak"), {{"packed.txt", "in pack"}})));
    PFILE* file = pak.FOpen("loose.txt", "rb");
    ASSERT_NE(file, nullptr);
    // A file opened from disk carries an open mFP.
    ASSERT_NE(file->mFP, nullptr);
    char buffer[16];
    // The disk keeps every byte: carriage returns are the pack's business only.
    EXPECT_EQ(pak.FRead(buffer, 1, sizeof(buffer), file), 6u);
    EXPECT_TRUE(pak.FEof(file));
    EXPECT_EQ(pak.FSeek(file, 1, SEEK_SET), 0);
    EXPECT_EQ(pak.FTell(file), 1);
    EXPECT_EQ(pak.FGetC(file), 'i');
    EXPECT_EQ(pak.UnGetC('Q', file), 'Q');
    // After the seek to 1, the getc takes 'i' and 'Q' is pushed back, so the line read is 'Q'
    // followed by the remaining "ne\r\n".
    EXPECT_EQ(pak.FGetS(buffer, sizeof(buffer), file), buffer);
    EXPECT_STREQ(buffer, "Qne\r\n");
    EXPECT_EQ(pak.FClose(file), 0);

    // Found in neither the pack nor the disk.
    EXPECT_EQ(pak.FOpen("absent.txt", "rb"), nullptr);
    // Writing never touches a pack: it makes a disk file of the same name.
    file = pak.FOpen("packed.txt", "wb");
    ASSERT_NE(file, nullptr);
    pak.FClose(file);
    EXPECT_TRUE(Quib::FileExists(mDir.File("packed.txt")));
}

TEST_F(PakDisk, RemovedPacksLeaveTheDiskAloneAndNewPacksWork)
{
    WriteFile(mDir.File("both.txt"), "on disk");
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(WritePak(mDir.File("p.pak"), {{"both.txt", "in pack"}, {"packed.txt", "x"}})));
    PFILE* file = pak.FOpen("both.txt", "rb");
    ASSERT_NE(file, nullptr);
    // A pack entry wins over a disk file of the same name.
    EXPECT_EQ(ReadAll(file), "in pack");
    pak.FClose(file);

    // With every pack dropped, both.txt falls back to the disk and packed.txt is found nowhere.
    pak.RemovePakFiles();
    file = pak.FOpen("both.txt", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), "on disk");
    pak.FClose(file);
    EXPECT_EQ(pak.FOpen("packed.txt", "rb"), nullptr);

    // The same pack is added again by its path.
    ASSERT_TRUE(pak.AddPakFile(mDir.File("p.pak")));
    file = pak.FOpen("packed.txt", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), "x");
    pak.FClose(file);
}

TEST_F(PakDisk, LooseFilesMatchIgnoringCaseLikePackEntries)
{
    WriteFile(mDir.File("Images/Sub/Foo.png"), "foo");
    // The names differ from the disk in case, separator and a doubled slash. Each is also tried as
    // an absolute path inside the folder.
    const char* names[] = {"Images/Sub/Foo.png", "images/sub/FOO.PNG", "IMAGES\\sub\\foo.png", "images//Sub/foo.png"};
    PakInterface pak;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        for (const std::string& path : {std::string(name), mDir.Path() + "/" + name}) {
            PFILE* file = pak.FOpen(path.c_str(), "rb");
            ASSERT_NE(file, nullptr) << path;
            char buffer[4] = {};
            EXPECT_EQ(pak.FRead(buffer, 1, 3, file), 3u);
            EXPECT_STREQ(buffer, "foo");
            pak.FClose(file);
        }
    }
    // Only the extension differs, and nothing matches it.
    EXPECT_EQ(pak.FOpen("images/sub/foo.jpg", "rb"), nullptr);
    // Only reading resolves case; a write makes the name it was given.
    PFILE* file = pak.FOpen("images/new.txt", "wb");
    // No folder named "images" in that case exists, and writes are not resolved.
    EXPECT_EQ(file, nullptr);
    file = pak.FOpen("Images/NEW.txt", "wb");
    ASSERT_NE(file, nullptr);
    pak.FClose(file);
    EXPECT_TRUE(Quib::FileExists("Images/NEW.txt"));
}

TEST_F(PakDisk, CaseResolutionPrefersTheExactName)
{
    WriteFile(mDir.File("dir/File.txt"), "upper");
    WriteFile(mDir.File("dir/file.txt"), "lower");
    WriteFile(mDir.File("dir/FILE.TXT"), "all");
    // An exact name wins over the other matches.
    EXPECT_EQ(ResolvePathNoCase("dir/file.txt"), "dir/file.txt");
    EXPECT_EQ(ResolvePathNoCase("DIR\\FILE.TXT"), "dir/FILE.TXT");
    // Without an exact match, the first match in byte order wins. "FILE.TXT" comes before
    // "File.txt" because 'I' (0x49) sorts before 'i' (0x69).
    EXPECT_EQ(ResolvePathNoCase("Dir/fILE.txt"), "dir/FILE.TXT"); // first by byte order
    // "." and ".." stay as written; only real names are matched against the folder.
    EXPECT_EQ(ResolvePathNoCase("dir/./../DIR/file.txt"), "dir/./../dir/file.txt");
    // No match gives an empty string.
    EXPECT_EQ(ResolvePathNoCase("dir/missing.txt"), "");
    // The trailing slash is dropped from the resolved folder.
    EXPECT_EQ(ResolvePathNoCase(mDir.Path() + "/DIR/"), mDir.Path() + "/dir");
}

// Content folders are listed once and their listings kept; files added to or
// removed from a folder afterwards (saves, replays) must still be seen.
TEST_F(PakDisk, CaseResolutionSeesFilesAddedAndRemovedAfterAFolderWasListed)
{
    WriteFile(mDir.File("old/Kept.txt"), "k");
    WriteFile(mDir.File("old/Gone.txt"), "g");
    // A folder untouched for a while, as the content folder is.
    const timespec past[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "old", past, 0), 0);
    EXPECT_EQ(ResolvePathNoCase("old/kept.txt"), "old/Kept.txt");
    EXPECT_EQ(ResolvePathNoCase("old/new.txt"), "");

    WriteFile(mDir.File("old/NEW.txt"), "n");
    ASSERT_EQ(unlink("old/Gone.txt"), 0);
    // A listing made before the change must still show the added file and hide the removed one.
    EXPECT_EQ(ResolvePathNoCase("old/new.txt"), "old/NEW.txt");
    EXPECT_EQ(ResolvePathNoCase("old/gone.txt"), "");
    // Even when its modification time is put back as it was.
    ASSERT_EQ(rename("old/NEW.txt", "old/Newer.txt"), 0);
    // Putting the old time back means the folder's modification time now matches the one it had
    // when first listed, yet the renamed file must still be found.
    ASSERT_EQ(utimensat(AT_FDCWD, "old", past, 0), 0);
    EXPECT_EQ(ResolvePathNoCase("old/NEWER.TXT"), "old/Newer.txt");
    EXPECT_EQ(ResolvePathNoCase("old/new.txt"), "");
}

TEST_F(PakDisk, SearchListsPackEntriesThenTheDisk)
{
    WriteFile(mDir.File("Music/disk1.ogg"), "d1");
    WriteFile(mDir.File("Music/disk2.txt"), "d2");
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(WritePak(mDir.File("p.pak"), {{"music/b.ogg", "bb"},
                                                             {"music/A.ogg", "a"},
                                                             {"music/sub/c.xm", "ccc"},
                                                             {"other/d.ogg", "dddd"}})));

    using Names = std::vector<std::string>;
    // Pack entries come first, with "A.ogg" before "b.ogg" although they were written the other
    // way round. The '*' also reaches music/sub/c.xm. The disk listing follows, with "." and "..".
    EXPECT_EQ(Search(pak, "music/*.*"), (Names{"A.ogg", "b.ogg", "c.xm", ".", "..", "disk1.ogg", "disk2.txt"}));
    // The disk folder is found whatever the case of the pattern.
    EXPECT_EQ(Search(pak, "MUSIC\\*.ogg"), (Names{"A.ogg", "b.ogg", "disk1.ogg"}));
    // Pack entries match in any folder, so other/d.ogg is found. The working directory on disk
    // holds no .ogg file.
    EXPECT_EQ(Search(pak, "*.ogg"), (Names{"A.ogg", "b.ogg", "d.ogg"}));
    // Without a '*' only the disk is searched.
    EXPECT_EQ(Search(pak, "music/b.ogg"), Names{});
    EXPECT_EQ(Search(pak, "music/disk1.ogg"), Names{"disk1.ogg"});
    EXPECT_EQ(Search(pak, "nothing/*.*"), Names{});

    WIN32_FIND_DATA data;
    HANDLE handle = pak.FindFirstFile("music/sub/*", &data);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "c.xm");
    // A pack entry has no attributes, its size is its byte count ("ccc" is 3), and all three times
    // are the writer's fixed time.
    EXPECT_EQ(data.dwFileAttributes, 0u);
    EXPECT_EQ(data.nFileSizeLow, 3u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    for (const FILETIME& time : {data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime})
        EXPECT_EQ(Win32Emulation::CompareFileTime(&time, &kPakWriterFileTime), 0);
    EXPECT_FALSE(pak.FindNextFile(handle, &data));
    EXPECT_TRUE(pak.FindClose(handle));
    // The directory attribute marks a match whose matched tail holds a separator.
    handle = pak.FindFirstFile("*/sub/c.xm", &data);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, uint32_t(FILE_ATTRIBUTE_DIRECTORY));
    pak.FindClose(handle);

    // Invalid handles are refused rather than followed.
    EXPECT_FALSE(pak.FindNextFile(INVALID_HANDLE_VALUE, &data));
    EXPECT_FALSE(pak.FindClose(nullptr));
}

TEST_F(PakDisk, FreeFunctionsReachTheProcessInterface)
{
    ASSERT_NE(GetPakPtr(), nullptr);
    // Constructing another PakInterface does not replace the process interface.
    EXPECT_EQ(GetPakPtr(), gPakInterface);
    PakInterface second;
    EXPECT_EQ(GetPakPtr(), gPakInterface);

    // A name no other test uses, since packs added here stay for the whole run.
    ASSERT_TRUE(gPakInterface->AddPakFile(
        WritePak(mDir.File("global.pak"), {{"pak-disk-test/text.txt", "ab\r\ncd"}})));
    // In text mode "\r\n" reads as "\n", so the 6-byte entry reads as 5 characters.
    PFILE* file = p_fopen("Pak-Disk-Test\\TEXT.txt", "rt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), "ab\ncd");
    EXPECT_TRUE(p_feof(file));
    // Positions count raw bytes: 6 - 2 = 4.
    EXPECT_EQ(p_fseek(file, -2, SEEK_END), 0);
    EXPECT_EQ(p_ftell(file), 4);
    EXPECT_EQ(p_fseek64_wrap(file, (int64_t(1) << 32) + 1, SEEK_SET), 0);
    EXPECT_EQ(p_ftell(file), 1);
    p_ungetc('x', file);
    // Pushing back a character at position 1 moves the position back to 0.
    EXPECT_EQ(p_ftell(file), 0);
    char buffer[8] = {};
    // Six bytes hold three whole items of 2 bytes. Here the carriage return is kept.
    EXPECT_EQ(p_fread(buffer, 2, 4, file), 3u);
    EXPECT_EQ(std::string(buffer, 6), "ab\r\ncd");
    EXPECT_EQ(p_fclose(file), 0);
    // A null file gives -1.
    EXPECT_EQ(p_fseek64_wrap(nullptr, 0, SEEK_SET), -1);

    WriteFile(mDir.File("Loose.bin"), "disk");
    // The free functions resolve the case of disk names too.
    file = p_fopen("loose.BIN", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), "disk");
    p_fclose(file);
    // Not in the pack and not on disk.
    EXPECT_EQ(p_fopen("pak-disk-test/none.txt", "rb"), nullptr);
}
