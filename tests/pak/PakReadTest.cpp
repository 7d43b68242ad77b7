/*
 * Tests for the pack reader: it must read back what the pack writer stored, match names loosely,
 * seek and read within one entry, give text reads without carriage returns, and reject damaged
 * packs as a whole. Packs come either from the real writer through WritePak, or from RawPak, which
 * lays out the scrambled bytes by hand so a test can build a pack whose directory lies. Every pack
 * is written into a TempDir that belongs to the test or fixture. EntryFixture opens a single entry
 * at position 0 and closes it in TearDown, so each seek or read test starts from a fresh handle.
 */
#include "PakTestSupport.h"
#include "core/Common.h"
#include "pak/PakInterface.h"

#include <gtest/gtest.h>

using PakTest::RawPak;
using PakTest::WritePak;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Holds each of the 256 byte values once, in order, then two CR LF pairs, so a binary read has to
// keep every byte, including the carriage returns that the text reads drop.
std::string AllByteValues()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes + "\r\n\r\n";
}

// Reads in 7-byte chunks, a size that does not divide the entries used. For example, the 260-byte
// entry takes 37 full reads, then one read of 1 byte, then a read that returns 0 and ends the
// loop.
std::string ReadAll(PakInterface& pak, PFILE* file)
{
    std::string out;
    char chunk[7];
    while (size_t n = pak.FRead(chunk, 1, sizeof(chunk), file))
        out.append(chunk, n);
    return out;
}

// One pack with one entry of the given bytes, opened at position 0.
class EntryFixture : public ::testing::Test {
protected:
    void Open(const std::string& bytes)
    {
        ASSERT_TRUE(mPak.AddPakFile(WritePak(mDir.File("t.pak"), {{"e.bin", bytes}})));
        mFile = mPak.FOpen("e.bin", "rb");
        ASSERT_NE(mFile, nullptr);
    }
    // Closes only when Open got a handle, so a test whose Open failed never passes a null handle
    // to FClose.
    void TearDown() override
    {
        if (mFile)
            mPak.FClose(mFile);
    }

    TempDir mDir;
    PakInterface mPak;
    PFILE* mFile = nullptr;
};

} // namespace

TEST(PakRead, EveryEntryOfAWrittenPackReadsBack)
{
    TempDir dir;
    // Covers a binary entry, an empty one, a long run of a single byte that spans many chunks, and
    // a one-letter name.
    std::vector<PakWriterEntry> entries = {
        {"images/foo.png", AllByteValues()},
        {"empty.txt", ""},
        {"levels/sub/Deep.DAT", std::string(100000, '\x6B')},
        {"a", "x"},
    };
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(WritePak(dir.File("main.pak"), entries)));
    for (const PakWriterEntry& entry : entries) {
        SCOPED_TRACE(entry.mName);
        PFILE* file = pak.FOpen(entry.mName.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // The entry is expected to carry no disk handle in mFP.
        EXPECT_EQ(file->mFP, nullptr);
        EXPECT_EQ(ReadAll(pak, file), entry.mData);
        // After a full read, the position must equal the entry size, and FEof must already be set.
        EXPECT_EQ(pak.FTell(file), int(entry.mData.size()));
        EXPECT_TRUE(pak.FEof(file));
        pak.FClose(file);
    }
}

TEST(PakRead, NamesMatchIgnoringCaseAndSeparators)
{
    TempDir dir;
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(WritePak(dir.File("p.pak"), {{"images/foo.png", "FOO"}})));
    // Slashes and backslashes match each other, doubled separators collapse, and "name/.." folds
    // away. A current-directory prefix is removed. A leading "./" or "/" is kept, as FixFileName
    // shows, so those names and a shortened extension find nothing.
    const struct {
        std::string name;
        bool found;
    } cases[] = {
        {"images/foo.png", true},
        {"Images\\Foo.PNG", true},
        {"IMAGES\\\\FOO.png", true},
        {"images//foo.png", true},
        {"images/x/../foo.png", true},
        {"other/../images/foo.png", true},
        {Quib::GetCurDir() + "/images/foo.png", true},
        {Quib::GetCurDir() + "\\IMAGES\\foo.png", true},
        {"./images/foo.png", false},
        {"images/foo.pn", false},
        {"/images/foo.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PFILE* file = pak.FOpen(c.name.c_str(), "rb");
        EXPECT_EQ(file != nullptr, c.found);
        if (file)
            pak.FClose(file);
    }
    // Reading modes are recognised in any case; any other mode goes to the disk.
    for (const char* mode : {"r", "rt", "RB"}) {
        PFILE* file = pak.FOpen("images/foo.png", mode);
        ASSERT_NE(file, nullptr) << mode;
        pak.FClose(file);
    }
    // "r+" is not a reading mode, so the open goes to the disk, where no such file exists.
    EXPECT_EQ(pak.FOpen("images/foo.png", "r+"), nullptr);
}

TEST(PakRead, FixFileNameNormalises)
{
    // Letters are uppercased, backslashes become slashes, repeated separators collapse, and "x/.."
    // pairs fold. A ".." with nothing before it stays, and so does a leading "./". "..b" is an
    // ordinary name. Non-ASCII bytes such as ä pass through unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a/b/../c", "A/C"},
        {"a\\\\b//c", "A/B/C"},
        {"a/../b", "B"},
        {"a/..//b", "B"},
        {"a/../../b", "../B"},
        {"../x", "../X"},
        {"./x", "./X"},
        {"a/..b", "A/..B"},
        {"dir/ä.png", "DIR/ä.PNG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixFileName(c.in), c.out) << c.in;
    // Names are not cut at any length.
    std::string longName = std::string(300, 'x') + "/" + std::string(300, 'y');
    // The expected value is the 601-byte name uppercased; nothing is cut.
    EXPECT_EQ(FixFileName(longName), Quib::StringToUpper(longName));
}

TEST(PakRead, LaterPackOverridesEarlier)
{
    TempDir dir;
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(WritePak(dir.File("one.pak"), {{"same.txt", "first"}, {"only1.txt", "one"}})));
    // Names compare without regard to case, so "SAME.txt" in the later pack replaces "same.txt".
    // "only1.txt" is still served from the first pack.
    ASSERT_TRUE(pak.AddPakFile(WritePak(dir.File("two.pak"), {{"SAME.txt", "second!"}})));
    PFILE* file = pak.FOpen("same.txt", "rb");
    EXPECT_EQ(ReadAll(pak, file), "second!");
    pak.FClose(file);
    file = pak.FOpen("only1.txt", "rb");
    EXPECT_EQ(ReadAll(pak, file), "one");
    pak.FClose(file);
}

TEST(PakRead, ALaterEntryOfTheSameNameInOnePackWins)
{
    TempDir dir;
    std::string path = dir.File("dup.pak");
    // The entries take their data in directory order: a.txt owns "old" and A.TXT owns the next 2
    // bytes, "nw". Both names match "a.txt", and the later entry is the one that opens.
    WriteFile(path, RawPak().Entry("a.txt", 3).Entry("A.TXT", 2).End().Data("oldnw").Scrambled());
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(path));
    PFILE* file = pak.FOpen("a.txt", "rb");
    EXPECT_EQ(ReadAll(pak, file), "nw");
    pak.FClose(file);
}

using PakSeek = EntryFixture;

TEST_F(PakSeek, SeeksClampToTheEntry)
{
    Open(std::string(100, 'z'));
    const struct {
        int32_t start, offset;
        int origin;
        int32_t expected;
    } cases[] = {
        {50, 0, SEEK_END, 100},   {50, -10, SEEK_END, 90}, {50, 5, SEEK_END, 100},
        {50, -5, SEEK_SET, 0},    {50, 150, SEEK_SET, 100}, {50, 20, SEEK_SET, 20},
        {50, 10, SEEK_CUR, 60},   {50, -70, SEEK_CUR, 0},  {50, 60, SEEK_CUR, 100},
        {50, 7, 9, 50},           {50, INT32_MIN, SEEK_CUR, 0}, {50, INT32_MAX, SEEK_END, 100},
    };
    for (const auto& c : cases) {
        mPak.FSeek(mFile, c.start, SEEK_SET);
        EXPECT_EQ(mPak.FSeek(mFile, c.offset, c.origin), 0);
        EXPECT_EQ(mPak.FTell(mFile), c.expected) << c.offset << " from " << c.origin;
        // FEof holds exactly when the position sits at the entry's end.
        EXPECT_EQ(bool(mPak.FEof(mFile)), c.expected == 100);
    }
}

using PakFRead = EntryFixture;

TEST_F(PakFRead, CountsWholeElementsAndCopiesWhatIsLeft)
{
    Open("0123456789ABCDEFGHIJ");
    mPak.FSeek(mFile, 10, SEEK_SET);
    char buffer[13] = "------------";
    // From offset 10 only 10 bytes remain, so of three 4-byte elements only 2 whole ones fit. All
    // 10 bytes are still copied, and the last 2 buffer bytes keep their '-'.
    EXPECT_EQ(mPak.FRead(buffer, 4, 3, mFile), 2u);
    EXPECT_EQ(std::string(buffer, 12), "ABCDEFGHIJ--");
    EXPECT_EQ(mPak.FRead(buffer, 1, 5, mFile), 0u);

    mPak.FSeek(mFile, 0, SEEK_SET);
    // A zero element size reads nothing and leaves the position where it was.
    EXPECT_EQ(mPak.FRead(buffer, 0, 5, mFile), 0u);
    EXPECT_EQ(mPak.FTell(mFile), 0);
    // A request whose byte count overflows reads what is left.
    char all[20];
    // 2 × SIZE_MAX overflows size_t. The read still copies all 20 bytes and counts 10 whole
    // elements.
    EXPECT_EQ(mPak.FRead(all, 2, SIZE_MAX, mFile), 10u);
    EXPECT_EQ(std::string(all, 20), "0123456789ABCDEFGHIJ");
}

using PakText = EntryFixture;

TEST_F(PakText, GetCDropsCarriageReturnsAndUnGetCStepsBack)
{
    // The carriage return at the very end is skipped as well, so the stream ends right after 'b'.
    Open("a\r\nb\r");
    std::string got;
    for (int c; (c = mPak.FGetC(mFile)) != EOF;)
        got += char(c);
    EXPECT_EQ(got, "a\nb");
    EXPECT_EQ(mPak.FGetC(mFile), EOF);

    mPak.FSeek(mFile, 0, SEEK_SET);
    // At position 0 there is nowhere to step back to. The character is returned, but the position
    // stays at 0 and the next read yields the entry's own 'a'.
    EXPECT_EQ(mPak.UnGetC('q', mFile), 'q');
    EXPECT_EQ(mPak.FTell(mFile), 0);
    EXPECT_EQ(mPak.FGetC(mFile), 'a');
    mPak.UnGetC('a', mFile);
    EXPECT_EQ(mPak.FGetC(mFile), 'a');
}

TEST_F(PakText, GetSReadsLinesWithoutCarriageReturns)
{
    Open("one\r\ntwo\nlonger line\nend");
    char buffer[8];
    // An 8-byte buffer holds 7 characters plus the terminator, so "longer line\n" comes back in
    // two pieces. "\r\n" comes back as "\n", and the final "end" has no newline.
    const char* expected[] = {"one\n", "two\n", "longer ", "line\n", "end"};
    for (const char* line : expected) {
        ASSERT_EQ(mPak.FGetS(buffer, sizeof(buffer), mFile), buffer);
        EXPECT_STREQ(buffer, line);
    }
    EXPECT_EQ(mPak.FGetS(buffer, sizeof(buffer), mFile), nullptr);

    mPak.FSeek(mFile, 0, SEEK_SET);
    buffer[0] = 'x';
    // A size of 1 leaves room only for the terminator: the call returns the buffer as an empty
    // string and does not move. A size of 0 returns null.
    EXPECT_EQ(mPak.FGetS(buffer, 1, mFile), buffer);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(mPak.FTell(mFile), 0);
    EXPECT_EQ(mPak.FGetS(buffer, 0, mFile), nullptr);
}

TEST(PakRead, DamagedPacksAreRejectedWhole)
{
    const std::string good = RawPak().Entry("a.txt", 3).Entry("b.txt", 4).End().Data("aaabbbb").Scrambled();
    const struct {
        const char* what;
        std::string bytes;
        const char* message; // part of the report, or null for none
    } cases[] = {
        {"data cut short", good.substr(0, good.size() - 1), "\"b.txt\" (4 bytes at offset"},
        {"size past the end", RawPak().Entry("a.txt", 3).Entry("b.txt", 40).End().Data("aaabbbb").Scrambled(),
         "passes the end of the file"},
        {"size of 2^31", RawPak().Entry("big", 0x80000000u).End().Scrambled(), "claims 2147483648 bytes"},
        {"size of 2^32-1", RawPak().Entry("a", 0).Entry("big", 0xFFFFFFFFu).End().Scrambled(), "claims"},
        {"directory cut inside an entry", RawPak().Entry("a.txt", 0).Entry("b.txt", 0).Scrambled(40),
         "the directory ends inside an entry"},
        {"no end byte, data promised", RawPak().Entry("a.txt", 0).Entry("b.txt", 1).Scrambled(),
         "passes the end"},
        {"wrong magic", RawPak(0xBAC04AC1u).End().Scrambled(), nullptr},
        {"wrong version", RawPak(PakFormat::kMagic, 1).End().Scrambled(), nullptr},
        {"header cut", good.substr(0, 6), nullptr},
        {"empty file", "", nullptr},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir.File("bad.pak");
        WriteFile(path, c.bytes);
        // A fresh reader for each case, so no entry from an earlier case can answer the FOpen
        // below.
        PakInterface pak;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(pak.AddPakFile(path));
        std::string output = testing::internal::GetCapturedStderr();
        if (c.message) {
            EXPECT_NE(output.find("Damaged pack file " + path + ": "), std::string::npos) << output;
            EXPECT_NE(output.find(c.message), std::string::npos) << output;
        }
        // Even a.txt, which was parsed before the damage, must not be served from a pack that was
        // rejected.
        EXPECT_EQ(pak.FOpen("a.txt", "rb"), nullptr);
    }
    PakInterface pak;
    // A pack file that does not exist is also refused.
    EXPECT_FALSE(pak.AddPakFile(dir.File("missing.pak")));
}

TEST(PakRead, ADirectoryEndingWithTheFileHoldsOnlyEmptyEntries)
{
    TempDir dir;
    std::string path = dir.File("open.pak");
    // Without an end byte, the directory runs to the end of the file. Entries of size 0 need no
    // data, so this pack is accepted, unlike the "no end byte, data promised" case above.
    WriteFile(path, RawPak().Entry("a.txt", 0).Entry("b.txt", 0).Scrambled());
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(path));
    PFILE* file = pak.FOpen("b.txt", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(pak.FEof(file));
    EXPECT_EQ(pak.FGetC(file), EOF);
    pak.FClose(file);
}
