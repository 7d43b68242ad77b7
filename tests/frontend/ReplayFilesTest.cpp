// Replay files on disk: the container the writer makes, the listing with
// each file's header, the proposed name, the name rule, the orderings,
// renaming and deleting by the listed name, a save that cannot be written,
// and the folder opened in the file manager.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ScreenTestSupport.h"
#include "core/FileNameNoCase.h"
#include "framework/widgets/EditWidget.h"
#include "game/board/LogicMgr.h"
#include "game/screens/ReplayFiles.h"
#include "orv/DataWriter.h"
#include "platform/Desktop.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace ScreenTest {

namespace {

namespace fs = std::filesystem;
using Quib::ReplayFiles;
using Bytes = std::vector<uint8_t>;

// Builds a little-endian byte string: Put pushes `size` bytes, lowest byte first. For example,
// Long(0x0102) appends 02 01 00 00 and Short(5) appends 05 00. Each call returns the builder, so a
// header and its shots can be chained in one expression.
class Le {
public:
    Le& Long(uint32_t value) { return Put(value, 4); }
    Le& Short(uint16_t value) { return Put(value, 2); }
    Le& Append(const Bytes& bytes)
    {
        mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const Bytes& Get() const { return mBytes; }

private:
    // Bytes above `size` are dropped by the uint8_t cast, so Short keeps only the low 16 bits of
    // what it passes in.
    Le& Put(uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            mBytes.push_back(uint8_t(value >> (8 * i)));
        return *this;
    }
    Bytes mBytes;
};

Bytes ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixture empties and recreates the replay folder before each test and removes it afterwards,
// so a listing or proposed name never sees files from another test.
class ReplayFilesTest : public ScreenFixture {
protected:
    ReplayFilesTest()
    {
        fs::remove_all(Folder());
        fs::create_directories(Folder());
    }
    ~ReplayFilesTest() override
    {
        // The sort flags are static members of FileInfo that TheThreeOrderings sets. Without this
        // reset, later tests would sort by time or score.
        Quib::ReplayFiles::FileInfo::mSortByTime = false;
        Quib::ReplayFiles::FileInfo::mSortByScore = false;
        fs::remove_all(Folder());
    }

    static std::string Folder() { return ReplayFiles::GetFolder(); }

    // This does not create the folder. It relies on the constructor, so it fails silently in a
    // test that has removed the folder.
    static void Write(const std::string& fileName, const Bytes& bytes)
    {
        std::ofstream out(Folder() + fileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // The names are sorted byte-wise so that comparisons do not depend on directory order.
    // Uppercase therefore sorts before lowercase, which puts "Best shot.wobt" ahead of
    // "replay5.wobt".
    static std::vector<std::string> FolderNames()
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A board holding sync points of these bytes, and the given score.
    Quib::Board& BoardWith(const std::vector<Bytes>& points, int32_t score)
    {
        // The board owns its sync points as raw pointers, so the ones MakeBoard left are deleted
        // before they are replaced. Each replacement holds exactly the given bytes.
        Quib::Board& board = mGame.MakeBoard();
        for (Quib::DataWriter* point : board.mSyncPoints)
            delete point;
        board.mSyncPoints.clear();
        for (const Bytes& bytes : points) {
            auto* point = new Quib::DataWriter();
            point->OpenMemory(uint32_t(bytes.size()));
            point->WriteBytes(bytes.data(), uint32_t(bytes.size()));
            board.mSyncPoints.push_back(point);
        }
        board.mReplayScore = score;
        return board;
    }

    static Bytes PointBytes(const Quib::DataWriter& point) { return Bytes(point.mData, point.mData + point.mDataLen); }

    // GetFileInfo fills the list and writes the highest replay number it finds to *maxReplayNum.
    // With scoresShown, each entry's display text carries its score.
    std::vector<ReplayFiles::FileInfo> List(int32_t* maxReplayNum, bool scoresShown = false)
    {
        std::vector<ReplayFiles::FileInfo> list;
        ReplayFiles::GetFileInfo(&list, maxReplayNum, scoresShown);
        return list;
    }
};

// The three shots have different lengths, so every length prefix in an expected file is distinct.
const Bytes kShotA = {1, 2, 3};
const Bytes kShotB = {4, 5};
const Bytes kShotC = {6, 7, 8, 9};

// kAllShots writes every sync point and kLastShot only the final one. Index 1 writes the second
// point. Index 5 on a two-point board also lands on the last point.
TEST_F(ReplayFilesTest, TheContainerHoldsTheChosenShots)
{
    struct Case {
        const char* mName;
        std::vector<Bytes> mPoints;
        int32_t mShotIndex;
        std::vector<Bytes> mWritten;
    };
    const std::vector<Case> cases = {
        {"all-shots", {kShotA, kShotB, kShotC}, ReplayFiles::kAllShots, {kShotA, kShotB, kShotC}},
        {"the-last", {kShotA, kShotB, kShotC}, ReplayFiles::kLastShot, {kShotC}},
        {"one-chosen", {kShotA, kShotB, kShotC}, 1, {kShotB}},
        {"index-past-the-end", {kShotA, kShotB}, 5, {kShotB}},
        {"save-all-with-one", {kShotA}, ReplayFiles::kAllShots, {kShotA}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        // A score of -7 checks that a negative score is stored as its 32-bit two's complement.
        Quib::Board& board = BoardWith(test.mPoints, -7);
        const std::string path = ReplayFiles::GetReplayFilePath(test.mName);
        ASSERT_TRUE(ReplayFiles::SaveFile(path, board, test.mShotIndex));
        Le expected;
        // Each expected file is a header of long, long (score) and short (shot count), followed by
        // one length long and the bytes for each shot. For "one-chosen" that is 4+4+2 header bytes
        // plus 4+2 for kShotB, which makes 16 bytes.
        expected.Long(82).Long(uint32_t(-7)).Short(uint16_t(test.mWritten.size()));
        for (const Bytes& shot : test.mWritten)
            expected.Long(uint32_t(shot.size())).Append(shot);
        EXPECT_EQ(ReadAll(path), expected.Get());
    }
}

// A save taken while a shot is under way adds that shot's click data to the last sync point, but
// only in live play. While replaying, the point stays as recorded.
TEST_F(ReplayFilesTest, SavingInTheMiddleOfAShotTakesItsClicksIntoTheLastSyncPoint)
{
    for (bool replaying : {false, true}) {
        SCOPED_TRACE(replaying ? "replaying" : "live");
        Quib::Board& board = BoardWith({kShotA, kShotB}, 0);
        board.mLogicMgr->mState = Quib::LOGIC_SHOT;
        board.mLogicMgr->mReplaying = replaying;
        const std::string path = ReplayFiles::GetReplayFilePath("Shot");
        ASSERT_TRUE(ReplayFiles::SaveFile(path, board, ReplayFiles::kLastShot));
        const Bytes last = PointBytes(*board.mSyncPoints.back());
        // In live play the last point must grow past kShotB's 2 bytes and still start with them.
        // While replaying, it must keep its original size.
        ASSERT_EQ(last.size() > kShotB.size(), !replaying);
        EXPECT_TRUE(std::equal(kShotB.begin(), kShotB.end(), last.begin()));
        EXPECT_EQ(ReadAll(path), Le().Long(82).Long(0).Short(1).Long(uint32_t(last.size())).Append(last).Get());
        // The logic is returned to idle so the board is not left in the middle of a shot.
        board.mLogicMgr->mState = Quib::LOGIC_IDLE;
    }
}

TEST_F(ReplayFilesTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile)
{
    // This is a valid 17-byte file holding one 3-byte shot under score 5.
    const Bytes old = Le().Long(82).Long(5).Short(1).Long(3).Append(kShotA).Get();
    Write("replay1.wobt", old);
    // The new save would need 4+4+2+4+200 = 214 bytes, far more than the 16-byte limit set below.
    Quib::Board& board = BoardWith({Bytes(200, 0x5A)}, 9);
    const std::string path = ReplayFiles::GetReplayFilePath("Replay1");
    EXPECT_EQ(path, Folder() + "replay1.wobt") << "the file of that name in another case";
    {
        // The limit applies only inside this block. The failed save must leave the old file's
        // bytes in place and add no other file to the folder.
        TestSupport::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.Active());
        EXPECT_FALSE(ReplayFiles::SaveFile(path, board, ReplayFiles::kLastShot));
    }
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"replay1.wobt"});

    // Once the limit is lifted, the same path is written again. The folder still holds one file,
    // under its existing lowercase name.
    ASSERT_TRUE(ReplayFiles::SaveFile(path, board, ReplayFiles::kLastShot));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"replay1.wobt"}) << "overwritten, not doubled";
    EXPECT_NE(ReadAll(path), old);
}

// The listing is built from a varied set of files. Replay3 has score 500 and zero shots. The files
// with first longs of 70 and 69 have their scores read as 7 and 0 respectively. "short.wobt" is
// too short for a score. "x.WOBT" has an uppercase extension, and "notes.txt" is not a replay and
// is left out.
TEST_F(ReplayFilesTest, TheListingReadsEachHeaderAndProposesTheNextNumber)
{
    Write("Replay3.wobt", Le().Long(82).Long(500).Short(0).Get());
    Write("replay10.wobt", Le().Long(70).Long(7).Get());
    Write("Replays.wobt", Le().Long(69).Long(1234).Get());
    Write("Replay-4.wobt", Le().Long(82).Long(40).Get());
    Write("short.wobt", {82, 0, 0});
    Write("x.WOBT", Le().Long(82).Long(uint32_t(-3)).Get());
    Write("notes.txt", Le().Long(82).Long(99).Get());
    struct Expected {
        const char* mFileName;
        const char* mRealName;
        int32_t mScore;
        const char* mScoredLine;
    };
    // mFileName drops the extension and capitalises the first letter, while mRealName keeps the
    // name on disk. The scored line is "score -- name", but a score of 0 or below shows the name
    // alone, as for Replays, Short and X.
    const std::vector<Expected> expected = {
        {"Replay-4", "Replay-4.wobt", 40, "40 -- Replay-4"}, {"Replay3", "Replay3.wobt", 500, "500 -- Replay3"},
        {"Replays", "Replays.wobt", 0, "Replays"},           {"Replay10", "replay10.wobt", 7, "7 -- Replay10"},
        {"Short", "short.wobt", 0, "Short"},                 {"X", "x.WOBT", -3, "X"},
    };
    int32_t maxReplayNum = 0;
    const auto plain = List(&maxReplayNum);
    const auto scored = List(&maxReplayNum, true);
    ASSERT_EQ(plain.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].mRealName);
        EXPECT_EQ(plain[i].mFileName, expected[i].mFileName);
        EXPECT_EQ(plain[i].mRealName, expected[i].mRealName);
        EXPECT_EQ(plain[i].mScore, expected[i].mScore);
        EXPECT_FALSE(plain[i].mIsDir);
        EXPECT_EQ(plain[i].mDisplayText, expected[i].mFileName);
        EXPECT_EQ(scored[i].mDisplayText, expected[i].mScoredLine);
    }
    // The highest number comes from replay10, whatever its case. The proposed name is that number
    // plus one, giving Replay11.
    EXPECT_EQ(maxReplayNum, 10);
    EXPECT_EQ(ReplayFiles::GetProposedName(maxReplayNum), "Replay11");
}

TEST_F(ReplayFilesTest, AnEmptyOrMissingFolderProposesReplay1)
{
    // A missing folder is treated like an empty one: nothing is listed, the highest number stays 0
    // so Replay1 is proposed, and DoReplaysExist is false.
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "empty");
        if (missing)
            fs::remove_all(Folder());
        int32_t maxReplayNum = 0;
        EXPECT_TRUE(List(&maxReplayNum).empty());
        EXPECT_EQ(ReplayFiles::GetProposedName(maxReplayNum), "Replay1");
        EXPECT_EQ(mApp.DoReplaysExist(), false);
    }
}

TEST_F(ReplayFilesTest, AHugeNumberInANameStillProposesAName)
{
    // An empty file still counts for naming. Its number, 99999999999, does not fit in int32_t.
    Write("Replay99999999999.wobt", {});
    int32_t maxReplayNum = 0;
    List(&maxReplayNum);
    // The number is clamped to INT32_MAX. The proposal then adds one without wrapping and yields
    // "Replay2147483648".
    EXPECT_EQ(maxReplayNum, INT32_MAX);
    EXPECT_EQ(ReplayFiles::GetProposedName(maxReplayNum), "Replay2147483648");
}

TEST_F(ReplayFilesTest, TheThreeOrderings)
{
    // Each file is made one day older than the one before it. b is 24 hours old with score 30,
    // Alpha 48 hours with score 10, and charlie 72 hours with score 20.
    const std::vector<std::pair<const char*, int32_t>> files = {{"b", 30}, {"Alpha", 10}, {"charlie", 20}};
    int64_t age = 0;
    for (const auto& [name, score] : files) {
        const std::string path = Folder() + name + ".wobt";
        Write(std::string(name) + ".wobt", Le().Long(82).Long(uint32_t(score)).Get());
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * ++age));
    }
    struct Case {
        bool mByTime;
        bool mByScore;
        std::vector<std::string> mOrder;
    };
    // The default order is by name regardless of case. By time, the newest comes first. By score,
    // the highest comes first: 30, 20, 10. With both flags set, the time order wins.
    const std::vector<Case> cases = {
        {false, false, {"Alpha", "B", "Charlie"}},
        {true, false, {"B", "Alpha", "Charlie"}},
        {false, true, {"B", "Charlie", "Alpha"}},
        {true, true, {"B", "Alpha", "Charlie"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "time " << test.mByTime << " score " << test.mByScore);
        int32_t maxReplayNum = 0;
        auto list = List(&maxReplayNum);
        // The flags are set before std::sort because FileInfo's comparison reads them on each
        // call.
        ReplayFiles::FileInfo::mSortByTime = test.mByTime;
        ReplayFiles::FileInfo::mSortByScore = test.mByScore;
        std::sort(list.begin(), list.end());
        std::vector<std::string> order;
        for (const ReplayFiles::FileInfo& info : list)
            order.push_back(info.mFileName);
        EXPECT_EQ(order, test.mOrder);
    }
}

TEST_F(ReplayFilesTest, ANameBeginsWithALetterOrDigit)
{
    struct Case {
        const char* mText;
        int32_t mCaret;
        int32_t mAnchor;
        const char* mAccepted;
        const char* mRefused;
    };
    // The first character of a name must be a letter or digit. A character typed at the start, or
    // over a selection beginning at 0, follows that rule. Elsewhere, space, underscore, hyphen and
    // parentheses are also accepted. Path and wildcard characters, quotes and control characters
    // are always refused. An anchor of -1 means nothing is selected.
    const std::vector<Case> cases = {
        {"", 0, -1, "aZ09", " _-()./\\:*"},
        {"Abc", 0, -1, "a7", " _-()"},
        {"Abc", 3, 0, "b", " _-()"}, // the whole text selected from its start
        {"Abc", 3, -1, "a7 _-()", "./\\:*\"?\x01"},
        {"Abc", 1, 3, " (", "/"},
    };
    // A standalone field is enough here, because AllowChar reads only its text, caret and anchor.
    Quib::EditWidget field(0, nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << '"' << test.mText << "\" caret " << test.mCaret);
        field.mText = test.mText;
        field.mCaret = test.mCaret;
        field.mSelectionAnchor = test.mAnchor;
        for (const char* c = test.mAccepted; *c; ++c)
            EXPECT_TRUE(ReplayFiles::AllowChar(field, *c)) << *c;
        for (const char* c = test.mRefused; *c; ++c)
            EXPECT_FALSE(ReplayFiles::AllowChar(field, *c)) << *c;
    }
}

TEST_F(ReplayFilesTest, RenamingAndDeletingGoByTheListedName)
{
    const Bytes three = Le().Long(82).Long(3).Get();
    const Bytes five = Le().Long(82).Long(5).Get();
    Write("replay3.wobt", three);
    Write("replay5.wobt", five);
    std::string renamedTo;

    // A rename that changes only the case, or gives an empty name, counts as unchanged. A name
    // held by another file is reported as taken. In each of these cases both files keep their
    // names and bytes.
    EXPECT_EQ(ReplayFiles::RenameFile("Replay3", "REPLAY3", &renamedTo), ReplayFiles::RENAME_UNCHANGED);
    EXPECT_EQ(ReplayFiles::RenameFile("Replay3", "", &renamedTo), ReplayFiles::RENAME_UNCHANGED);
    EXPECT_EQ(ReplayFiles::RenameFile("Replay3", "Replay5", &renamedTo), ReplayFiles::RENAME_TAKEN);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"replay3.wobt", "replay5.wobt"}));
    EXPECT_EQ(ReadAll(Folder() + "replay3.wobt"), three);
    EXPECT_EQ(ReadAll(Folder() + "replay5.wobt"), five);

    // The file "Replay3" is found as replay3.wobt. The new name gets its first letter capitalised
    // and is returned through renamedTo, and the contents move with it.
    ASSERT_EQ(ReplayFiles::RenameFile("Replay3", "best shot", &renamedTo), ReplayFiles::RENAME_DONE);
    EXPECT_EQ(renamedTo, "Best shot");
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Best shot.wobt", "replay5.wobt"}));
    EXPECT_EQ(ReadAll(Folder() + "Best shot.wobt"), three);

    // Renaming a listed name with no file fails. Erasing a missing file or an empty path changes
    // nothing.
    EXPECT_EQ(ReplayFiles::RenameFile("Replay4", "Gone", &renamedTo), ReplayFiles::RENAME_FAILED);
    ReplayFiles::EraseFile(ReplayFiles::GetReplayFilePath("Replay5"));
    ReplayFiles::EraseFile(ReplayFiles::GetReplayFilePath("Replay4"));
    ReplayFiles::EraseFile("");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Best shot.wobt"});
}

TEST_F(ReplayFilesTest, OpenFolderShowsTheFolderBesideTheGameOnAThreadOfItsOwn)
{
    // The folder is removed first, so OpenFolder has to create it before the file manager is given
    // its path.
    fs::remove_all(Folder());
    mApp.SwitchScreenMode(false);
    ASSERT_FALSE(mApp.mIsWindowed);
    // URLs opened before this point are counted so the checks below see only the new ones.
    const size_t opened = mGame.mEnv.mDesktop.GetOpenedURLs().size();
    EXPECT_EQ(ReplayFiles::OpenFolder(&mApp), 0);
    // OpenFolder does its work on a thread. Joining it clears gOpenFolderThread and makes the
    // opened URL and the folder visible to the checks.
    Quib::JoinOpenFolderThread();
    EXPECT_EQ(Quib::gOpenFolderThread.load(), nullptr);
    ASSERT_EQ(mGame.mEnv.mDesktop.GetOpenedURLs().size(), opened + 1);
    EXPECT_EQ(mGame.mEnv.mDesktop.GetOpenedURLs().back(), Folder());
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_FALSE(Quib::TakeOpenFolderFailure(nullptr));
    // The game stays in view, in a window beside the file manager, and keeps its sound.
    EXPECT_FALSE(mApp.mMinimized);
    EXPECT_TRUE(mApp.mIsWindowed);
    EXPECT_FALSE(mApp.IsMuted());

    std::string failed;
    // A path that does not exist is refused at once with -1. No thread is started, no URL is
    // opened, and the failed path is kept to be reported.
    EXPECT_EQ(Quib::MyOpenPath(Folder() + "no such folder"), -1);
    EXPECT_EQ(Quib::gOpenFolderThread.load(), nullptr);
    EXPECT_EQ(mGame.mEnv.mDesktop.GetOpenedURLs().size(), opened + 1);
    EXPECT_TRUE(Quib::TakeOpenFolderFailure(&failed));
    EXPECT_EQ(failed, Folder() + "no such folder");
    EXPECT_FALSE(Quib::TakeOpenFolderFailure(&failed)) << "told once";
}

// When two entries differ only in case, the exact name is chosen first. Otherwise the
// case-insensitive match is returned under its on-disk spelling. An empty string means no match or
// no folder.
TEST(FileNameNoCase, FindsTheEntryWhateverItsCase)
{
    TestSupport::TempDir dir;
    const std::string folder = dir.Path() + "/";
    for (const char* name : {"Level.DAT", "level.dat", "other.dat"})
        std::ofstream(folder + name) << name;
    EXPECT_EQ(Quib::FindFileNoCase(folder, "level.dat"), "level.dat") << "the exact name first";
    EXPECT_EQ(Quib::FindFileNoCase(folder, "LEVEL.dat"), "Level.DAT");
    EXPECT_EQ(Quib::FindFileNoCase(folder, "Other.Dat"), "other.dat");
    EXPECT_EQ(Quib::FindFileNoCase(folder, "none.dat"), "");
    EXPECT_EQ(Quib::FindFileNoCase(folder + "missing/", "level.dat"), "");
    // GetPathNoCase joins the folder with the found entry, or with the given name when nothing
    // matches. PatternNoCase turns each letter into a bracket of both cases and leaves wildcards
    // as they are.
    EXPECT_EQ(Quib::GetPathNoCase(folder, "OTHER.DAT"), folder + "other.dat");
    EXPECT_EQ(Quib::GetPathNoCase(folder, "New.dat"), folder + "New.dat");
    EXPECT_EQ(Quib::PatternNoCase("*.dat*"), "*.[dD][aA][tT]*");
}

} // namespace

} // namespace ScreenTest
