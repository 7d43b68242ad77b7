// Level loading and set-up on the board: level files written through the
// game's own objects, the shared base level and the background, errors,
// what each game mode plays and who plays it, the level pictures and the
// level songs, and every level of the generated content.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "core/Common.h"
#include "framework/graphics/ImageLib.h"
#include "framework/widgets/Dialog.h"
#include "game/board/BoardStatics.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelThumbnail.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/Ball.h"
#include "support/TempDir.h"

namespace BoardTest {

namespace {

namespace fs = std::filesystem;
using Quib::Board;
using Quib::ImageLib::Image;

// Id of the dialog the board opens when a level fails to load, and the trophy id this suite adds
// to the app's trophy map; both are cleared in the destructor.
constexpr int kLoadErrorDialog = 17;
constexpr int kTestChallengeId = 9001;

// Builds an image of width x height pixels, every pixel the given colour, for writing out as a
// level background.
std::unique_ptr<Image> Picture(int width, int height, uint32_t color)
{
    auto image = std::make_unique<Image>();
    image->mWidth = width;
    image->mHeight = height;
    image->mBits = std::make_unique<uint32_t[]>(size_t(width) * size_t(height));
    std::fill_n(image->mBits.get(), width * height, color);
    return image;
}

// Three pegs in a row at y 200, of the given roles.
Driver::LevelBuilder ThreePegs(Quib::PegType a, Quib::PegType b, Quib::PegType c)
{
    Driver::LevelBuilder level;
    level.Peg(200, 200, a).Peg(325, 200, b).Peg(450, 200, c);
    return level;
}

// The content folder of a test: the working directory while it runs, so
// that "levels/NAME.dat" and its background come from here while the
// generated content's packs still give the shared base level.
class LevelLoad : public BoardFixture {
protected:
    // Brick and peg textures are copied once per suite, after the shared driver exists.
    static void SetUpTestSuite()
    {
        BoardFixture::SetUpTestSuite();
        sGame->mApp.CopyBrickTextures();
        sGame->mApp.CopyPegTextures();
    }

    LevelLoad() : mOldCwd(fs::current_path())
    {
        // The working directory becomes the temp folder, so the relative "levels/..." paths
        // written and loaded by the tests resolve there; the old path is kept to restore it.
        fs::create_directories(mData.File("levels"));
        fs::current_path(mData.Path());
        // Static board state is reset so each test starts from the same selections, in quick play
        // at stage 0 level 0, with stages up to 11 open and characters 0 and 1 chosen.
        Quib::ResetBoardStatics();
        Quib::BramblewickApp& app = mGame.mApp;
        app.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        app.mAdventureStage = 0;
        app.mAdventureLevel = 0;
        Quib::PlayerInfo& profile = *mGame.mProfile;
        profile.mMaxStage = 11;
        profile.mMaxLevel = 4;
        profile.mSelCharacter = 0;
        profile.mSelCharacter2 = 1;
    }
    ~LevelLoad() override
    {
        // Cleanup undoes what tests may leave behind: the error dialog, the test trophy, the
        // working directory, and the levels folder under the app data folder where generated level
        // pictures are written.
        mGame.mApp.KillDialog(kLoadErrorDialog);
        mGame.mApp.mTrophyMgr->mTrophyMap.erase(kTestChallengeId);
        fs::current_path(mOldCwd);
        std::error_code ignored;
        fs::remove_all(Quib::GetAppDataFolder() + "levels", ignored);
    }

    static std::string LevelPath(const std::string& name) { return "levels/" + name + ".dat"; }

    // ASSERT inside a void helper only ends this helper, not the calling test.
    void WriteLevel(const std::string& name, Driver::LevelBuilder& level)
    {
        ASSERT_TRUE(Quib::LevelFile::WriteFile(LevelPath(name), level.mObjects));
    }

    void WriteBackground(const std::string& name, int width, int height)
    {
        ASSERT_TRUE(Quib::ImageLib::WritePNGImage("levels/" + name + ".png", Picture(width, height, 0xFF336699).get(), 0));
    }

    Quib::Dialog* LoadErrorDialog() { return mGame.mApp.GetDialog(kLoadErrorDialog); }

    static std::string ThumbnailPath(const std::string& name)
    {
        // The path in the user folder where a generated picture for a level of that name would be
        // written, not a pack level's path.
        return Quib::LevelThumbnail::GetGeneratedPath(name, false);
    }

    // Registers a trophy with the given level list under kTestChallengeId and switches the app to
    // challenge mode on it; a later call replaces the earlier trophy under the same id.
    Quib::TrophyInfo& AddChallenge(const std::vector<std::string>& levels)
    {
        Quib::SmartPtr<Quib::TrophyInfo> trophy = new Quib::TrophyInfo();
        trophy->mId = kTestChallengeId;
        trophy->mLevels = levels;
        mGame.mApp.mTrophyMgr->mTrophyMap[kTestChallengeId] = trophy;
        mGame.mApp.mTrophyId = kTestChallengeId;
        mGame.mApp.mGameMode = Quib::GAMEMODE_CHALLENGE;
        return *trophy;
    }

    // File name of the level the app currently points at, used as a level that is known to exist
    // in the content.
    std::string FirstLevelName() { return mGame.mApp.GetCurLevelInfo()->mFileName; }

    TestSupport::TempDir mData;
    fs::path mOldCwd;
};

TEST_F(LevelLoad, AFileThatCannotBeLoadedLeavesTheBoardCleared)
{
    // The same three pegs are written once as a normal file and once to bytes, so the broken files
    // below differ from a good one only in the way each case names.
    Driver::LevelBuilder good = ThreePegs(Quib::PEG_NORMAL, Quib::PEG_GOAL, Quib::PEG_NORMAL);
    WriteLevel("good", good);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Quib::LevelFile::Write(good.mObjects, bytes));
    std::vector<uint8_t> tooNew = bytes;
    // Only the first byte is altered, which the loader is expected to report with kTooNewText.
    tooNew[0] = 83;
    const std::vector<uint8_t> cutShort(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    const auto write = [](const std::string& path, const std::vector<uint8_t>& data) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), long(data.size()));
    };
    write(LevelPath("too_new"), tooNew);
    write(LevelPath("cut_short"), cutShort);
    // Finite, but beyond what the play field can hold.
    Driver::LevelBuilder hugePeg;
    // Coordinates such as 3e38 are finite floats, so the file writes fine, but loading must reject
    // it.
    hugePeg.Peg(200, 200).Peg(3e38f, 200, Quib::PEG_GOAL);
    WriteLevel("huge_peg", hugePeg);
    Driver::LevelBuilder hugeLine;
    hugeLine.Peg(200, 200, Quib::PEG_GOAL).Line(-3e38f, 100, 3e38f, 100);
    WriteLevel("huge_line", hugeLine);

    struct Case {
        const char* mName;
        const char* mDialogText; // null: no dialog
    };
    const Case cases[] = {
        {"too_new", Quib::LevelFile::kTooNewText},
        {"cut_short", "Invalid Save Game"},
        {"huge_peg", "Invalid Save Game"},
        {"huge_line", "Invalid Save Game"},
        {"missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case first loads the good level, so an empty object list and empty path afterwards
        // show that the failed load cleared the board rather than leaving it untouched.
        ASSERT_TRUE(mBoard.LoadLevel2(LevelPath("good")));
        ASSERT_FALSE(mBoard.mObjects.empty());

        EXPECT_FALSE(mBoard.LoadLevel2(LevelPath(c.mName)));
        EXPECT_TRUE(mBoard.mObjects.empty());
        EXPECT_TRUE(mBoard.mLevelPath.empty());
        Quib::Dialog* dialog = LoadErrorDialog();
        // A file that does not exist fails without opening any dialog; every other failure opens
        // the load-error dialog with a Load Error header and an Ok footer.
        if (!c.mDialogText) {
            EXPECT_EQ(dialog, nullptr);
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mHeader, "Load Error");
        EXPECT_EQ(dialog->mLines, c.mDialogText);
        EXPECT_EQ(dialog->mFooter, "Ok");
        // The dialog is killed so the next case can check it was opened again.
        mGame.mApp.KillDialog(kLoadErrorDialog);
    }
}

TEST_F(LevelLoad, OnlyTheBaseLevelMayBeMissing)
{
    Board::ObjectList list;
    // With the last argument true, a missing file still counts as success and gives no objects;
    // with false a missing file fails, and neither call opens the error dialog.
    EXPECT_TRUE(mBoard.LoadLevelBase(LevelPath("_nowhere"), list, true));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(mBoard.LoadLevelBase(LevelPath("nowhere"), list, false));
    EXPECT_EQ(LoadErrorDialog(), nullptr);
}

TEST_F(LevelLoad, ABaseLevelComesWithoutTheSharedBaseOrABackground)
{
    // A level whose name starts with an underscore is loaded as a base itself: only its own three
    // objects, none marked as base or background, and no backdrop even though a full-size
    // background file lies next to it.
    Driver::LevelBuilder level = ThreePegs(Quib::PEG_NORMAL, Quib::PEG_NORMAL, Quib::PEG_NORMAL);
    WriteLevel("_test", level);
    WriteBackground("_test", 646, 543);

    ASSERT_TRUE(mBoard.LoadLevel2(LevelPath("_test")));
    ASSERT_EQ(mBoard.mObjects.size(), 3u);
    for (const auto& obj : mBoard.mObjects) {
        EXPECT_FALSE(obj->mBaseObj);
        EXPECT_FALSE(obj->mBackground);
    }
    EXPECT_FALSE(mBoard.mHasBackdrop);
}

TEST_F(LevelLoad, ObjectsComeInTheOrderBaseBackgroundLevel)
{
    Driver::LevelBuilder level = ThreePegs(Quib::PEG_NORMAL, Quib::PEG_GOAL, Quib::PEG_POWERUP);
    WriteLevel("ordered", level);
    WriteBackground("ordered", 646, 543);
    Board::ObjectList base;
    // The shared base level is loaded on its own to learn how many objects, and of which classes,
    // should lead the board's list.
    ASSERT_TRUE(mBoard.LoadLevelBase("levels/_base.dat", base, true));
    ASSERT_FALSE(base.empty());

    ASSERT_TRUE(mBoard.LoadLevel2(LevelPath("ordered")));
    EXPECT_EQ(mBoard.mLevelPath, LevelPath("ordered"));
    // Expected count: the shared base, plus one background object, plus the level's three pegs.
    ASSERT_EQ(mBoard.mObjects.size(), base.size() + 1 + 3);
    // The rules' set-up moves the base's flippers behind everything else.
    const auto isFlipper = [](const Quib::SmartPtr<Quib::PhysObj>& obj) { return obj->mId == "flipper"; };
    auto obj = mBoard.mObjects.begin();
    for (const auto& baseObj : base) {
        if (isFlipper(baseObj))
            continue;
        EXPECT_TRUE((*obj)->mBaseObj);
        EXPECT_FALSE((*obj)->mBackground);
        EXPECT_EQ((*obj)->GetClass(), baseObj->GetClass());
        ++obj;
    }
    // The background sits between the base and the level pegs; it counts as a base object, cannot
    // be collided with, and names its image by the level path without the extension.
    EXPECT_TRUE((*obj)->mBackground);
    EXPECT_TRUE((*obj)->mBaseObj);
    EXPECT_FALSE((*obj)->mCollidable);
    EXPECT_EQ((*obj)->mImageName, "levels/ordered");
    ++obj;
    for (float x : {200.0f, 325.0f, 450.0f}) {
        EXPECT_FALSE((*obj)->mBaseObj);
        EXPECT_FLOAT_EQ((*obj)->GetXPos(), x);
        ++obj;
    }
    for (const auto& baseObj : base) {
        if (!isFlipper(baseObj))
            continue;
        ASSERT_NE(obj, mBoard.mObjects.end());
        EXPECT_TRUE(isFlipper(*obj));
        EXPECT_TRUE((*obj)->mBaseObj);
        ++obj;
    }
}

TEST_F(LevelLoad, TheBackgroundIsPlacedBySizeAndALargeOneIsTheBackdrop)
{
    struct Case {
        int mWidth;
        int mHeight;
        float mX;
        float mY;
        bool mBackdrop;
    };
    // From these sizes: 646 x 543 is centred at (325, 284) and 500 x 450 at (325, 260), both as
    // backdrops; 500 x 400 and 120 x 80 also go to (325, 260) but are not backdrops.
    const Case cases[] = {
        {646, 543, 325, 284, true},
        {500, 450, 325, 260, true},
        {500, 400, 325, 260, false},
        {120, 80, 325, 260, false},
    };
    Driver::LevelBuilder level = ThreePegs(Quib::PEG_NORMAL, Quib::PEG_NORMAL, Quib::PEG_NORMAL);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mWidth << " x " << c.mHeight);
        // Each case writes its files under a new name, so no case reads the level or background of
        // another.
        const std::string name = "sized" + std::to_string(index++);
        WriteLevel(name, level);
        WriteBackground(name, c.mWidth, c.mHeight);
        ASSERT_TRUE(mBoard.LoadLevel2(LevelPath(name)));
        const auto background = std::find_if(mBoard.mObjects.begin(), mBoard.mObjects.end(),
                                             [](const auto& obj) { return obj->mBackground; });
        ASSERT_NE(background, mBoard.mObjects.end());
        EXPECT_FLOAT_EQ((*background)->GetXPos(), c.mX);
        EXPECT_FLOAT_EQ((*background)->GetYPos(), c.mY);
        EXPECT_EQ(mBoard.mHasBackdrop, c.mBackdrop);
    }
}

TEST_F(LevelLoad, AChallengeSetsUpBallsAndScoresLevelByLevel)
{
    struct Case {
        const char* mWhat;
        int mBalls;
        bool mOpponent;
        bool mScoreReset;
        int mBallsLeftBefore; // before the second level
        int mFirstBalls[2];
        int mSecondBalls[2];
        bool mSecondScoreKept;
    };
    // With no ball count set, each player gets 10 balls, or 6 in a duel; with 7 set, only player
    // one gets balls. On the second level a reset challenge gives 1 ball and zeroes the score,
    // while a kept one carries the 3 balls left and the score of 5000.
    const Case cases[] = {
        {"open balls", 0, false, true, 4, {10, 10}, {10, 10}, false},
        {"open balls in a duel", 0, true, true, 4, {6, 6}, {6, 6}, false},
        {"balls left over", 7, false, false, 3, {7, 0}, {3, 0}, true},
        {"none left over", 7, false, true, 0, {7, 0}, {1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        Board& board = mGame.MakeBoard();
        Quib::LogicMgr& logic = *board.mLogicMgr;
        Quib::TrophyInfo& challenge = AddChallenge({FirstLevelName(), FirstLevelName()});
        challenge.mBalls = c.mBalls;
        challenge.mScoreReset = c.mScoreReset;
        challenge.mNumOrange = 12;
        challenge.mStyleShots[Quib::STYLE_LONGSHOT] = 2;
        if (c.mOpponent)
            challenge.mOpponents.push_back(Quib::OpponentInfo{3, 1});

        // Reset builds the level from the trophy: number of orange pegs, required style shots,
        // duel and ball counts.
        board.Reset(false);
        ASSERT_EQ(board.mTrophy, &challenge);
        EXPECT_EQ(logic.mDuel, c.mOpponent);
        EXPECT_EQ(logic.mBallsLeft[0], c.mFirstBalls[0]);
        EXPECT_EQ(logic.mBallsLeft[1], c.mFirstBalls[1]);
        EXPECT_EQ(logic.mNumGoalPegs, 12);
        EXPECT_EQ(logic.mStyleShotsRequired[Quib::STYLE_LONGSHOT], 2);
        EXPECT_EQ(logic.mScore[0], 0);

        logic.mBallsLeft[0] = c.mBallsLeftBefore;
        logic.mScore[0] = 5000;
        // Moves to the second entry of the challenge's level list before resetting again.
        board.mLevelIndex = 1;
        board.Reset(false);
        EXPECT_EQ(logic.mBallsLeft[0], c.mSecondBalls[0]);
        EXPECT_EQ(logic.mBallsLeft[1], c.mSecondBalls[1]);
        EXPECT_EQ(logic.mScore[0], c.mSecondScoreKept ? 5000 : 0);
    }
}

TEST_F(LevelLoad, EachModePlaysItsLevel)
{
    const std::string current = FirstLevelName();
    const std::string currentPath = LevelPath(current);
    struct Case {
        Quib::GameMode mMode;
        bool mDuel;
        bool mComputerFirst;
    };
    const Case cases[] = {
        {Quib::GAMEMODE_ADVENTURE, false, false},
        {Quib::GAMEMODE_QUICKPLAY, false, false},
        {Quib::GAMEMODE_DUEL, true, false},
        {Quib::GAMEMODE_DEMO, false, true},
    };
    // Clearing the level path before each sync makes the mode choose its level anew.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mMode);
        mGame.mApp.mAdventureStage = 0;
        mGame.mApp.mAdventureLevel = 0;
        mBoard.mLevelPath.clear();
        mBoard.mGameMode = c.mMode;
        mBoard.SyncModeOptions();
        EXPECT_EQ(mLogic.mDuel, c.mDuel);
        EXPECT_EQ(mLogic.mIsComputer[0], c.mComputerFirst);
        // The demo plays a random level other than the current one, with the computer as player
        // one, and the app's current level follows that choice.
        if (c.mMode == Quib::GAMEMODE_DEMO) {
            // A random level other than the last.
            EXPECT_NE(mBoard.mLevelPath, currentPath);
            EXPECT_EQ(mBoard.mLevelPath, LevelPath(mGame.mApp.GetCurLevelInfo()->mFileName));
        } else {
            EXPECT_EQ(mBoard.mLevelPath, currentPath);
        }
    }

    // Replay mode switches on the replay viewer and puts the rules into replaying.
    mBoard.mGameMode = Quib::GAMEMODE_REPLAY;
    mBoard.SyncModeOptions();
    EXPECT_TRUE(mBoard.mReplayViewer);
    EXPECT_TRUE(mLogic.mReplaying);
}

TEST_F(LevelLoad, AChallengeEntryNamesPicksOrDrawsItsLevel)
{
    Quib::StageMgr& stages = *mGame.mApp.mStageMgr;
    std::set<std::string> excluded;
    for (const auto& entry : stages.mLevelMap)
        if (entry.second->mExcludeRandom)
            excluded.insert(entry.second->mFileName);
    ASSERT_FALSE(excluded.empty());

    struct Case {
        const char* mEntry;
        bool mMayBeExcluded;
    };
    // Sixty draws each: "Rand2" never gave a level marked as excluded from random picks, while
    // "RAND" is expected to give one at least once.
    for (const Case& c : {Case{"Rand2", false}, Case{"RAND", true}}) {
        SCOPED_TRACE(c.mEntry);
        AddChallenge({c.mEntry});
        bool pickedExcluded = false;
        for (int pick = 0; pick < 60; ++pick) {
            mBoard.mLevelPath.clear();
            mBoard.mGameMode = Quib::GAMEMODE_CHALLENGE;
            mBoard.SyncModeOptions();
            const std::string name = Quib::GetFileName(mBoard.mLevelPath, true);
            ASSERT_NE(stages.GetLevelInfoByName(name), nullptr) << name;
            pickedExcluded = pickedExcluded || excluded.count(name);
        }
        EXPECT_EQ(pickedExcluded, c.mMayBeExcluded);
    }

    // "PICK" takes the app's current level, and any other entry is taken as a level name.
    AddChallenge({"PICK"});
    mBoard.mGameMode = Quib::GAMEMODE_CHALLENGE;
    mBoard.SyncModeOptions();
    EXPECT_EQ(mBoard.mLevelPath, LevelPath(FirstLevelName()));

    AddChallenge({"shell_spiral"});
    mBoard.mGameMode = Quib::GAMEMODE_CHALLENGE;
    mBoard.SyncModeOptions();
    EXPECT_EQ(mBoard.mLevelPath, LevelPath("shell_spiral"));

    // A trophy id not in the map aborts the challenge: both the board and the app fall back to no
    // game mode.
    mGame.mApp.mTrophyId = kTestChallengeId + 1;
    mBoard.mGameMode = Quib::GAMEMODE_CHALLENGE;
    mBoard.SyncModeOptions();
    EXPECT_EQ(mBoard.mGameMode, Quib::GAMEMODE_NONE);
    EXPECT_EQ(mGame.mApp.mGameMode, Quib::GAMEMODE_NONE);
}

TEST_F(LevelLoad, ARandomCharacterDiffersFromTheSlotsLastWhileThereIsAChoice)
{
    Quib::PlayerInfo& profile = *mGame.mProfile;
    profile.mSelCharacter = Quib::PlayerInfo::kRandomCharacter;
    profile.mSelCharacter2 = Quib::PlayerInfo::kRandomCharacter;
    mBoard.mGameMode = Quib::GAMEMODE_QUICKPLAY;

    // With stage 3 open the random pool holds four characters; over 40 games each slot must differ
    // from its own previous pick and all four must turn up.
    profile.mMaxStage = 3;
    std::set<int> seen;
    int last[2] = {-1, -1};
    for (int game = 0; game < 40; ++game) {
        mBoard.SyncCharacterOptions(true);
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_NE(mLogic.mCharacter[slot], last[slot]);
            last[slot] = mLogic.mCharacter[slot];
            seen.insert(last[slot]);
        }
    }
    EXPECT_EQ(seen.size(), 4u);

    // A new profile knows one character only.
    profile.mMaxStage = 0;
    for (int game = 0; game < 3; ++game) {
        mBoard.SyncCharacterOptions(true);
        EXPECT_EQ(mLogic.mCharacter[0], Quib::GetCharacterForStage(0));
    }
}

TEST_F(LevelLoad, ADuelNamesTheFriendOrTheComputer)
{
    struct Case {
        bool mComputer;
        const char* mSecondName;
    };
    Quib::PlayerInfo& profile = *mGame.mProfile;
    profile.mDuelName2 = "Kip";
    // The second player's name comes from the profile when a friend plays and is "Computer" when
    // the computer plays, without overwriting the stored friend's name.
    for (const Case& c : {Case{false, "Kip"}, Case{true, "Computer"}}) {
        SCOPED_TRACE(c.mComputer);
        profile.mComputerPlayer = c.mComputer;
        mBoard.mGameMode = Quib::GAMEMODE_DUEL;
        mBoard.SyncModeOptions();
        EXPECT_EQ(mBoard.GetPlayerName(1), c.mSecondName);
        EXPECT_EQ(mLogic.mIsComputer[1], c.mComputer);
    }
    EXPECT_EQ(profile.mDuelName2, "Kip") << "the friend's name is kept for the next game";
}

TEST_F(LevelLoad, AChallengeForcesOnlyACharacterOfTheGrid)
{
    struct Case {
        int32_t mStage;
        bool mForced;
    };
    // -2 is how the catalogue keeps "None".
    const Case cases[] = {{3, true}, {0, true}, {11, true}, {-2, false}, {12, false}};
    Quib::PlayerInfo& profile = *mGame.mProfile;
    profile.mMaxStage = 11;
    profile.mSelCharacter = Quib::GetCharacterForStage(1);
    Quib::TrophyInfo trophy;
    for (const Case& c : cases) {
        trophy.mCharacters = {c.mStage};
        mBoard.mGameMode = Quib::GAMEMODE_CHALLENGE;
        mBoard.mTrophy = &trophy;
        mBoard.mLevelIndex = 0;
        // The forced flag is cleared before each sync so each case shows whether this sync set it.
        mBoard.mCharacterForced = false;
        mBoard.SyncCharacterOptions(true);
        EXPECT_EQ(mBoard.mCharacterForced, c.mForced) << c.mStage;
        EXPECT_EQ(mLogic.mCharacter[0], Quib::GetCharacterForStage(c.mForced ? c.mStage : 1)) << c.mStage;
    }
    // The trophy is local to this test, so the board must not keep a pointer to it afterwards.
    mBoard.mTrophy = nullptr;
}

TEST_F(LevelLoad, ALevelGetsItsPictureOnceInTheUserFolder)
{
    Driver::LevelBuilder level = ThreePegs(Quib::PEG_NORMAL, Quib::PEG_GOAL, Quib::PEG_POWERUP);
    WriteLevel("pictured", level);
    // The content folder is read-only for the player.
    fs::permissions(mData.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool loaded = mBoard.LoadLevel2(LevelPath("pictured"));
    fs::permissions(mData.Path(), fs::perms::owner_all);
    ASSERT_TRUE(loaded);

    const std::string path = ThumbnailPath("pictured");
    const std::unique_ptr<Image> picture(Quib::ImageLib::GetPNGImage(path));
    ASSERT_NE(picture, nullptr);
    // The generated picture is 200 x 177 and fully opaque, is stored in the user folder rather
    // than in the content folder, and is the one FindPicture returns.
    EXPECT_EQ(picture->mWidth, 200);
    EXPECT_EQ(picture->mHeight, 177);
    const uint32_t* bits = picture->GetBits();
    EXPECT_TRUE(std::all_of(bits, bits + 200 * 177, [](uint32_t pixel) { return pixel >> 24 == 0xFF; }));
    EXPECT_FALSE(fs::exists(mData.File("levels/cached_thumbnails")));
    EXPECT_EQ(Quib::LevelThumbnail::FindPicture("pictured", false), path);

    // The picture is overwritten with text; a second load must leave it as it is, so a picture is
    // made only when none exists.
    std::ofstream(path, std::ios::trunc) << "kept";
    ASSERT_TRUE(mBoard.LoadLevel2(LevelPath("pictured")));
    std::ifstream kept(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST_F(LevelLoad, AShippedPictureIsNeverReplaced)
{
    Driver::LevelBuilder level = ThreePegs(Quib::PEG_NORMAL, Quib::PEG_NORMAL, Quib::PEG_NORMAL);
    WriteLevel("shipped", level);
    // A picture already in the content's cached_thumbnails folder stops any picture being
    // generated, and FindPicture returns that one.
    fs::create_directories(mData.File("levels/cached_thumbnails"));
    std::ofstream(mData.File("levels/cached_thumbnails/shipped.jp2")) << "picture";

    ASSERT_TRUE(mBoard.LoadLevel2(LevelPath("shipped")));
    EXPECT_FALSE(fs::exists(ThumbnailPath("shipped")));
    EXPECT_EQ(Quib::LevelThumbnail::FindPicture("shipped", false), "levels/cached_thumbnails/shipped.jp2");
}

// A board that keeps the picture it draws at the level's set-up.
class PictureBoard : public Board {
public:
    using Board::Board;
    // The drawn pixels are stored before the base behaviour runs, so the test can compare them
    // with the shipped file.
    void MakeThumbnail() override
    {
        mPicture = DrawThumbnail();
        Board::MakeThumbnail();
    }

    std::vector<uint32_t> mPicture;
};

TEST_F(LevelLoad, TheShippedPictureIsTheOneTheBoardDrawsForThePlayer)
{
    Quib::BramblewickApp& app = mGame.mApp;
    // The adventure's first level and a level pack's first.
    std::vector<int> stages{0};
    // Stage 0 stands for the adventure; the loop adds the first stage whose first level comes from
    // a level pack.
    for (int stage = 0; stage < app.mStageMgr->GetNumStages(false) && stages.size() < 2; ++stage) {
        if (app.mStageMgr->GetStageInfo(stage)->mLevels.front()->mIsLevelPack)
            stages.push_back(stage);
    }
    ASSERT_EQ(stages.size(), 2u);
    for (int stage : stages) {
        const Quib::LevelInfo& info = *app.mStageMgr->GetStageInfo(stage)->mLevels.front();
        SCOPED_TRACE(info.mFileName);
        app.mAdventureStage = stage;
        app.mAdventureLevel = info.mLevelNum;
        auto* board = new PictureBoard(&app);
        mGame.AdoptBoard(board);
        board->Reset(false);

        // The shipped picture lies in the content folder for that kind of level, matches the drawn
        // pixels exactly, and no generated copy is written.
        const std::string shipped = Quib::LevelThumbnail::FindPicture(info.mFileName, info.mIsLevelPack);
        EXPECT_EQ(shipped, Quib::LevelThumbnail::GetFolder(info.mIsLevelPack) + info.mFileName + ".png");
        const std::unique_ptr<Image> picture(Quib::ImageLib::GetPNGImage(shipped));
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(board->mPicture.size(), size_t(picture->mWidth) * size_t(picture->mHeight));
        EXPECT_TRUE(std::equal(board->mPicture.begin(), board->mPicture.end(), picture->GetBits()));
        EXPECT_FALSE(fs::exists(Quib::LevelThumbnail::GetGeneratedPath(info.mFileName, info.mIsLevelPack)));
    }
}

TEST_F(LevelLoad, APictureShowsEveryPegInThePlainColour)
{
    Driver::LevelBuilder coloured = ThreePegs(Quib::PEG_GOAL, Quib::PEG_POWERUP, Quib::PEG_SCORE);
    Driver::LevelBuilder plain = ThreePegs(Quib::PEG_NORMAL, Quib::PEG_NORMAL, Quib::PEG_NORMAL);
    WriteLevel("coloured", coloured);
    WriteLevel("plain", plain);
    ASSERT_TRUE(mBoard.LoadLevel2(LevelPath("coloured")));
    ASSERT_TRUE(mBoard.LoadLevel2(LevelPath("plain")));

    const std::unique_ptr<Image> a(Quib::ImageLib::GetPNGImage(ThumbnailPath("coloured")));
    const std::unique_ptr<Image> b(Quib::ImageLib::GetPNGImage(ThumbnailPath("plain")));
    ASSERT_TRUE(a && b);
    // The middle peg: play-area (325, 200) in the picture.
    const int x = (325 - 20) * 200 / 610;
    const int y = (200 - 15) * 177 / 540;
    const uint32_t peg = b->GetBits()[y * 200 + x];
    // In the plain level the peg pixel's lowest byte must exceed its third byte, and the picture
    // of the coloured level must match it pixel for pixel, so peg roles never change a picture.
    EXPECT_GT(peg & 0xFF, (peg >> 16) & 0xFF) << std::hex << peg;
    EXPECT_TRUE(std::equal(a->GetBits(), a->GetBits() + 200 * 177, b->GetBits()));
}

TEST_F(LevelLoad, TenSongsPlayOnceEachInTheRunsOrder)
{
    Quib::GameMusic& music = mGame.mApp.mGameMusic;
    // Filler songs are added until there are at least ten to draw from.
    while (music.LevelSongCount() < 10)
        music.AddLevelSong(std::vector<uint8_t>(16, 0));

    // A board that is not visible starts no song.
    mBoard.mVisible = false;
    music.mCurMusic = -1;
    mBoard.PlayMusic();
    EXPECT_EQ(music.mCurMusic, -1);
    mBoard.mVisible = true;

    std::vector<int> order;
    for (int song = 0; song < 20; ++song) {
        mBoard.PlayMusic();
        // Song n is played as music index 1 + 6 * n, so the index must be one above a multiple of
        // 6, and (index - 1) / 6 gives the song.
        ASSERT_EQ((music.mCurMusic - 1) % 6, 0);
        order.push_back((music.mCurMusic - 1) / 6);
    }
    std::vector<int> sorted(order.begin(), order.begin() + 10);
    std::sort(sorted.begin(), sorted.end());
    // The first ten songs are each played once; the next ten repeat them in the same order.
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(std::equal(order.begin(), order.begin() + 10, order.begin() + 10));
}

TEST_F(LevelLoad, ALevelFileFromAnyFolderPlays)
{
    TestSupport::TempDir elsewhere;
    Driver::LevelBuilder level = ThreePegs(Quib::PEG_NORMAL, Quib::PEG_GOAL, Quib::PEG_NORMAL);
    const std::string path = elsewhere.File("downloaded.dat");
    ASSERT_TRUE(Quib::LevelFile::WriteFile(path, level.mObjects));

    // A level from a path outside the content folder loads as a level file and keeps its full
    // path; its three pegs are the only non-base objects.
    EXPECT_FALSE(mBoard.mPlayingLevelFile);
    ASSERT_TRUE(mBoard.LoadLevel(path));
    EXPECT_TRUE(mBoard.mPlayingLevelFile);
    EXPECT_EQ(mBoard.mLevelPath, path);
    EXPECT_EQ(std::count_if(mBoard.mObjects.begin(), mBoard.mObjects.end(),
                            [](const auto& obj) { return !obj->mBaseObj; }),
              3);
}

TEST_F(LevelLoad, EveryLevelOfTheContentLoadsAndSetsUp)
{
    Quib::BramblewickApp& app = mGame.mApp;
    int levels = 0;
    // Every level of every stage is reset on a new board and must have its path, a backdrop, at
    // least one peg of its own, and a picture that can be found; two updates are then run on it.
    for (int stage = 0; stage < app.mStageMgr->GetNumStages(false); ++stage) {
        for (const auto& info : app.mStageMgr->GetStageInfo(stage)->mLevels) {
            SCOPED_TRACE(info->mFileName);
            app.mAdventureStage = stage;
            app.mAdventureLevel = info->mLevelNum;
            Board& board = mGame.MakeBoard();
            board.Reset(false);
            EXPECT_EQ(board.mLevelPath, LevelPath(info->mFileName));
            EXPECT_TRUE(board.mHasBackdrop);
            EXPECT_TRUE(std::any_of(board.mObjects.begin(), board.mObjects.end(),
                                    [](const auto& obj) { return obj->mPegInfo && !obj->mBaseObj; }));
            EXPECT_FALSE(Quib::LevelThumbnail::FindPicture(info->mFileName, info->mIsLevelPack).empty());
            mGame.Step(2);
            ++levels;
        }
    }
    // At least 60 levels are expected across all stages.
    EXPECT_GE(levels, 60);
}

} // namespace

} // namespace BoardTest
