/*
 * Checks the player profile's user file and its rules. FilledProfile sets every stored field and
 * UserFileBytes writes that profile by hand, so SaveDetails must produce those bytes and
 * LoadDetails must read them back unchanged. Variants of those bytes must reset the profile, mark
 * it dirty and move the file aside unless it is newer. The remaining tests drive level unlocking,
 * the retry bonus, adventure and challenge scores, tips, master trophies and saved-game names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "game/player/PlayerInfo.h"
#include "game/player/UserDataFiles.h"
#include "orv/DataSync.h"

namespace PlayerTest {
namespace {

using Quib::PlayerInfo;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

constexpr uint32_t kFileId = 7;

// A profile with every stored field away from its reset value.
PlayerInfo FilledProfile()
{
    PlayerInfo p;
    p.mFileId = kFileId;
    p.mMaxStage = 3;
    p.mMaxLevel = 2;
    p.mLevelSelectStage = 4;
    p.mStage = 3;
    p.mLevel = 1;
    p.mSelCharacter = 5;
    p.mSelCharacter2 = 6;
    p.mDuelName2 = "Kip";
    p.mTrophyPage = 2;
    p.mTrophiesDone = {9, 4};
    p.mAdventureHighScores = {700, 500, 500};
    p.mTrophyTopScores = {{9, 30}, {4, 1200}};
    p.mLastReplayName = "best.wobt";
    p.mReservedA = false;
    p.mComputerPlayer = false;
    p.mShowDuelRules = false;
    p.mColorblind = true;
    p.mShowStageIntro = false;
    p.mReplaySortByDate = true;
    p.mReplaySortByScore = true;
    p.mReservedB = true;
    p.mComputerSkill = 2;
    p.mFlipperClicks = 0x107; // only the low byte is kept
    p.mReservedCountA = 8;
    p.mReservedCountB = 9;
    p.mLevelsCleared = {"cove", "Bay"};
    p.mAdventureWins = 2;
    p.mLeaveGameCount = 3;
    p.mTipsShown = 0x80000002;
    p.mFaeriesCaptured = 11;
    p.mAdventureScore = 123456;
    p.mLevelAttempts = 4;
    p.mAdventureRetries = 6;
    // mShots is the first of the adventure stats block's seven values and mStyleShots[23] is that
    // block's last word; mBestFever and mScoreFreeBalls[2] are the third and seventh of the totals
    // block's seven.
    p.mAdventureStats.mShots = 21;
    p.mAdventureStats.mStyleShots[23] = 5;
    p.mTotalStats.mBestFever = 31;
    p.mTotalStats.mScoreFreeBalls[2] = 32;
    p.mEndTipCount = 0x1012C; // only the low 16 bits are kept
    for (int i = 0; i < 10; ++i)
        p.mCharacterTipCounts[i] = i + 1;
    p.mGeneralTipCount = 400;
    p.mLevelsAced = {"Bay"};
    p.mProgressStage = 3;
    p.mTrophyWins = {1, 0, 1, 0};
    p.mTrophyShown = {1, 0, 1, 0};
    p.mMainLevelsCleared = {"cove"};
    p.mMainLevelsAced = {"Bay"};
    p.mMainTrophiesDone = {4};
    p.mSeenDecals = {"lamp"};
    return p;
}

// A stats block: a byte 1, seven 32-bit values, the count 24 and 24 style-shot values, all zero
// but the last.
std::string GameStatsBytes(const std::vector<uint32_t>& seven, uint32_t lastStyleShot)
{
    Bytes bytes;
    bytes.U8(1);
    for (uint32_t value : seven)
        bytes.U32(value);
    bytes.U32(24);
    for (int k = 0; k < 23; ++k)
        bytes.U32(0);
    return bytes.U32(lastStyleShot).mData;
}

struct FileShape {
    // The defaults match FilledProfile; tests change the version, the declared win count or the
    // shown flags to build files the loader must refuse or repair.
    uint32_t version = 28;
    uint32_t winsCount = 4;
    uint32_t shown[4] = {1, 0, 1, 0};
};

// FilledProfile's user file, by hand.
std::string UserFileBytes(const FileShape& shape = FileShape())
{
    Bytes b;
    b.U32(shape.version).U32(3).U32(2).U32(4).U32(3).U32(1).U32(5).U32(6);
    b.Str("Kip").U32(2);
    // Sets are written in ascending order: trophies 4 then 9 though filled as 9,4, adventure
    // scores 500, 500, 700 keeping the repeat, and top scores by id.
    b.U32(2).U32(4).U32(9);
    b.U32(3).U32(500).U32(500).U32(700);
    b.U32(2).U32(4).U32(1200).U32(9).U32(30);
    b.Str("best.wobt");
    b.U8(0xE8); // colour-blind, both replay sorts and the second reserved flag
    // Skill goes as 32 bits, then the flipper clicks' low byte 7 and both reserved counts as
    // single bytes.
    b.U32(2).U8(7).U8(8).U8(9);
    b.U32(2).Str("Bay").Str("cove");
    b.U32(2).U8(3);
    b.U32(0x80000002).U32(11).U32(123456).U32(4).U32(6);
    b.Add(GameStatsBytes({21, 0, 0, 0, 0, 0, 0}, 5));
    b.Add(GameStatsBytes({0, 0, 31, 0, 0, 0, 32}, 0));
    // 0x1012C keeps its low 16 bits, 0x12C, which is 300.
    b.U16(300);
    for (int i = 0; i < 10; ++i)
        b.U8(uint8_t(i + 1));
    b.U16(400).U16(0);
    b.U32(1).Str("Bay");
    b.U32(3);
    const uint32_t wins[5] = {1, 0, 1, 0, 1};
    // The declared count is written as given but at most five values follow, so 100001 promises
    // far more than the file holds.
    b.U32(shape.winsCount);
    for (uint32_t i = 0; i < shape.winsCount && i < 5; ++i)
        b.U32(wins[i]);
    b.U32(4);
    for (uint32_t shown : shape.shown)
        b.U32(shown);
    b.U32(1).Str("cove");
    b.U32(1).Str("Bay");
    b.U32(1).U32(4);
    b.U32(1).Str("lamp");
    return b.mData;
}

class PlayerInfoTest : public PlayerFolderTest {
protected:
    std::string UserFileName() const { return UserFile("user7.dat"); }
};

TEST_F(PlayerInfoTest, UserFileByteForByte)
{
    PlayerInfo filled = FilledProfile();
    // Saving clears mDirty; after loading, only 7 and 300 are left of the wider values, BAY finds
    // Bay, and saving the loaded profile gives the same bytes again.
    filled.SaveDetails();
    EXPECT_FALSE(filled.mDirty);
    ASSERT_EQ(ReadFile(UserFileName()), UserFileBytes());

    PlayerInfo loaded;
    loaded.mFileId = kFileId;
    loaded.LoadDetails();
    EXPECT_EQ(loaded.mFlipperClicks, 7);
    EXPECT_EQ(loaded.mEndTipCount, 300);
    EXPECT_EQ(loaded.mLevelsCleared.count("BAY"), 1u);
    std::remove(UserFileName().c_str());
    loaded.SaveDetails();
    EXPECT_EQ(ReadFile(UserFileName()), UserFileBytes());
}

TEST_F(PlayerInfoTest, TrophiesWonBeforeCountAsShownAfterLoading)
{
    FileShape shape;
    // Trophies 0 and 2 are won but unshown; after loading nothing is left to display, so won
    // trophies count as shown, and progress stage 3 shows the file was read.
    shape.shown[0] = shape.shown[2] = 0;
    WriteFile(UserFileName(), UserFileBytes(shape));
    PlayerInfo loaded;
    loaded.mFileId = kFileId;
    loaded.LoadDetails();
    EXPECT_EQ(loaded.GetTrophyWinCount(), 2);
    EXPECT_EQ(loaded.GetNextTrophyToDisplay(), -1);
    EXPECT_EQ(loaded.mProgressStage, 3);
}

TEST_F(PlayerInfoTest, UnusableFilesGiveAResetProfile)
{
    const std::string full = UserFileBytes();
    FileShape v27, v29, hugeCount, three, five;
    v27.version = 27;
    v29.version = 29;
    hugeCount.winsCount = 100001;
    three.winsCount = 3;
    five.winsCount = 5;
    struct Case {
        const char* name;
        std::string bytes;
        bool newer; // kept under its name; any other is set aside
    };
    const Case cases[] = {
        {"Version27", UserFileBytes(v27), false},
        {"Version29", UserFileBytes(v29), true},
        {"Short", full.substr(0, full.size() - 3), false},
        {"VectorCountOver100000", UserFileBytes(hugeCount), false},
        {"ThreeTrophies", UserFileBytes(three), false},
        {"FiveTrophies", UserFileBytes(five), false},
    };
    const std::string setAside = Quib::DamagedFileName(UserFileName());
    for (const Case& c : cases) {
        std::remove(setAside.c_str());
        WriteFile(UserFileName(), c.bytes);
        // Starting filled and clean shows that the load itself reset the fields and set mDirty.
        PlayerInfo p = FilledProfile();
        p.mDirty = false;
        p.LoadDetails();
        EXPECT_EQ(p.mStage, -1) << c.name;
        EXPECT_EQ(p.mMaxStage, 0) << c.name;
        EXPECT_TRUE(p.mTrophiesDone.empty()) << c.name;
        EXPECT_TRUE(p.mLevelsCleared.empty()) << c.name;
        EXPECT_TRUE(p.mSeenDecals.empty()) << c.name;
        EXPECT_EQ(p.mTotalStats.mBestFever, 0) << c.name;
        EXPECT_EQ(p.mTrophyWins, std::vector<int32_t>(4, 0)) << c.name;
        EXPECT_EQ(p.GetNextTrophyToDisplay(), -1) << c.name;
        EXPECT_TRUE(p.mDirty) << c.name;
        // A newer file stays under its own name and any other moves to the damaged name intact;
        // SaveIfDirty returns true only when the file is not newer, and leaves that copy as it
        // was.
        EXPECT_EQ(ReadFile(c.newer ? UserFileName() : setAside), c.bytes) << c.name;
        // The reset profile is saved afresh only where nothing unread lies.
        EXPECT_EQ(p.SaveIfDirty(), !c.newer) << c.name;
        EXPECT_EQ(ReadFile(c.newer ? UserFileName() : setAside), c.bytes) << c.name;
    }

    // With no file at all, LoadDetails keeps the profile as it was.
    std::remove(UserFileName().c_str());
    PlayerInfo untouched = FilledProfile();
    untouched.LoadDetails();
    EXPECT_EQ(untouched.mMaxStage, 3);
}

TEST_F(PlayerInfoTest, NewProfile)
{
    PlayerInfo p;
    EXPECT_EQ(p.mStage, -1);
    EXPECT_FALSE(p.IsLevelUnlocked(0, 0));
    EXPECT_EQ(p.GetMaxLevel(), 0);
    EXPECT_TRUE(p.mComputerPlayer);
    EXPECT_EQ(p.mComputerSkill, -1);
    EXPECT_EQ(p.mSelCharacter, 0);
    EXPECT_EQ(p.mSelCharacter2, 1);
    EXPECT_TRUE(p.mShowStageIntro);
    EXPECT_TRUE(p.mShowDuelRules);
    EXPECT_TRUE(p.mDirty);
    EXPECT_EQ(p.mTrophyWins.size(), 4u);
    EXPECT_EQ(p.GetNextTrophyToDisplay(), -1);
    EXPECT_EQ(p.GetAdventureEfficiencyBonus(), 10000000);
}

TEST_F(PlayerInfoTest, LevelsUnlockUpToTheFurthestPosition)
{
    struct Case {
        int maxStage, maxLevel, stage, level;
        bool unlocked;
    };
    // Open levels lie before the furthest stage and level reached: with 3/2 reached, 3/1 and 2/9
    // are open but 3/2 and 4/0 are not. With stage 12 reached, stage 14 level 9 is open as well.
    const Case cases[] = {
        {12, 0, 11, 4, true}, {12, 0, 14, 9, true}, {3, 2, 3, 0, true}, {3, 2, 3, 1, true},
        {3, 2, 3, 2, false},  {3, 2, 2, 9, true},    {3, 2, 4, 0, false},
    };
    for (const Case& c : cases) {
        PlayerInfo p;
        p.mMaxStage = c.maxStage;
        p.mMaxLevel = c.maxLevel;
        EXPECT_EQ(p.IsLevelUnlocked(c.stage, c.level), c.unlocked) << c.maxStage << "/" << c.maxLevel << " "
                                                                   << c.stage << "/" << c.level;
    }
}

TEST_F(PlayerInfoTest, EfficiencyBonusFallsWithRetries)
{
    // Each retry takes 200000 from 10000000, so 49 gives 200000; from 50 on, the bonus holds at
    // 100000, even for two billion retries.
    const std::pair<int, int> cases[] = {
        {0, 10000000}, {1, 9800000}, {49, 200000}, {50, 100000}, {51, 100000}, {2000000000, 100000}};
    for (const auto& [retries, bonus] : cases) {
        PlayerInfo p;
        p.mAdventureRetries = retries;
        EXPECT_EQ(p.GetAdventureEfficiencyBonus(), bonus) << retries;
    }
    PlayerInfo p;
    p.IncAdvAttempts();
    p.IncAdvAttempts();
    EXPECT_EQ(p.mLevelAttempts, 2);
    EXPECT_EQ(p.mAdventureRetries, 2);
}

TEST_F(PlayerInfoTest, TenBestAdventureScores)
{
    PlayerInfo p;
    // Eleven scores leave ten, with 100 dropped; begin() holds the smallest.
    for (int score = 100; score <= 1100; score += 100)
        p.SubmitAdventureHighScore(score);
    EXPECT_EQ(p.mAdventureHighScores.size(), 10u);
    EXPECT_EQ(*p.mAdventureHighScores.begin(), 200);

    struct Case {
        int score;
        bool dirty;
        int smallest;
    };
    // Run in order on those ten: 50 and a tie with the smallest change nothing and leave the
    // profile clean, 250 replaces 200, and 5000 pushes out 250.
    const Case cases[] = {{50, false, 200}, {200, false, 200}, {250, true, 250}, {5000, true, 300}};
    for (const Case& c : cases) {
        p.mDirty = false;
        p.SubmitAdventureHighScore(c.score);
        EXPECT_EQ(p.mDirty, c.dirty) << c.score;
        EXPECT_EQ(p.mAdventureHighScores.size(), 10u) << c.score;
        EXPECT_EQ(*p.mAdventureHighScores.begin(), c.smallest) << c.score;
    }
}

TEST_F(PlayerInfoTest, ChallengeTopScores)
{
    struct Case {
        int id, score;
        bool lowerIsBetter;
        int stored;
        bool dirty;
    };
    // Run in order on one profile: 0 is not stored and an unknown id reads 0; id 7 keeps its
    // highest, id 8 with lowerIsBetter keeps its lowest and ignores -1, and mDirty is set only on
    // a change.
    const Case cases[] = {
        {7, 0, false, 0, false},   {7, 500, false, 500, true}, {7, 400, false, 500, false},
        {7, 600, false, 600, true}, {8, 50, true, 50, true},    {8, 40, true, 40, true},
        {8, 45, true, 40, false},  {8, -1, true, 40, false},
    };
    PlayerInfo p;
    for (const Case& c : cases) {
        p.mDirty = false;
        p.CheckTrophyTopScore(c.id, c.score, c.lowerIsBetter);
        EXPECT_EQ(p.GetTrophyTopScore(c.id), c.stored) << c.id << " " << c.score;
        EXPECT_EQ(p.mDirty, c.dirty) << c.id << " " << c.score;
    }
}

TEST_F(PlayerInfoTest, TipsAndTipCounts)
{
    PlayerInfo p;
    // 33 sets the same flag as 1, making the word 2, so SetTip(1) reports it already set.
    EXPECT_TRUE(p.SetTip(33));
    EXPECT_EQ(p.mTipsShown, 2u);
    EXPECT_FALSE(p.SetTip(1));
    EXPECT_TRUE(p.IsTipSet(1));

    // The three calls leave the end count at 3, the general count at 2, and only slot 9 of the
    // character counts raised.
    p.IncTip(-1);
    p.IncTip(9);
    p.IncTip(10);
    EXPECT_EQ(p.mEndTipCount, 3);
    EXPECT_EQ(p.mGeneralTipCount, 2);
    EXPECT_EQ(p.mCharacterTipCounts[9], 1);
    EXPECT_EQ(p.mCharacterTipCounts[0], 0);
}

TEST_F(PlayerInfoTest, MasterTrophiesAreAwardedOnce)
{
    PlayerInfo p;
    p.mFileId = kFileId;
    p.mAdventureWins = 1;
    p.mMainLevelsCleared = {"a", "b"};
    const PlayerInfo::CatalogueCounts counts{5, 3};
    // One adventure win earns the first trophy: the call returns the number newly won, marks it
    // for display and saves. A second call wins nothing and writes no file; three levels cleared
    // and aced and five trophies done then win the other three.
    EXPECT_EQ(p.RefreshTrophyWins(counts), 1);
    EXPECT_EQ(p.mTrophyWins, (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(p.GetNextTrophyToDisplay(), 0);
    EXPECT_TRUE(std::filesystem::exists(UserFileName()));

    std::remove(UserFileName().c_str());
    EXPECT_EQ(p.RefreshTrophyWins(counts), 0);
    EXPECT_FALSE(std::filesystem::exists(UserFileName()));

    p.mMainLevelsCleared.insert("c");
    p.mMainLevelsAced = {"a", "b", "c"};
    p.mMainTrophiesDone = {1, 2, 3, 4, 5};
    EXPECT_EQ(p.RefreshTrophyWins(counts), 3);
    EXPECT_EQ(p.GetTrophyWinCount(), 4);
}

TEST_F(PlayerInfoTest, SavedGameNames)
{
    PlayerInfo p;
    p.mFileId = kFileId;
    struct Case {
        int mode;
        std::string name;
    };
    // Modes 1 to 4 name a save file carrying the id; 0, 5 and 6 name none.
    const Case cases[] = {{0, ""}, {1, "stage7.sav"}, {2, "arcade7.sav"}, {3, "duel7.sav"}, {4, "trophy7.sav"},
        {5, ""}, {6, ""}};
    for (const Case& c : cases) {
        const std::string expected = c.name.empty() ? std::string() : UserFile(c.name);
        EXPECT_EQ(p.GetSavedGameName(Quib::GameMode(c.mode)), expected) << c.mode;
    }

    WriteFile(UserFile("stage7.sav"), "saved");
    WriteFile(UserFileName(), "details");
    // Mode 5 names no file, so nothing is deleted; RestartAdventure removes the stage save, keeps
    // the user file and sets stage 0.
    p.DeleteSavedGame(Quib::GameMode(5));
    EXPECT_TRUE(std::filesystem::exists(UserFile("stage7.sav")));
    p.RestartAdventure();
    EXPECT_FALSE(std::filesystem::exists(UserFile("stage7.sav")));
    EXPECT_TRUE(std::filesystem::exists(UserFileName()));
    EXPECT_EQ(p.mStage, 0);
}

TEST_F(PlayerInfoTest, KilledWriterLeavesOldUserFile)
{
    PlayerInfo p = FilledProfile();
    p.SaveDetails();
    const std::string before = ReadFile(UserFileName());
    for (int i = 0; i < 100; ++i)
        p.mSeenDecals.push_back("decal" + std::to_string(i));
    // A hundred decals make this save larger; the interrupted save must leave the first save's
    // bytes in place.
    EXPECT_TRUE(KilledWhileSaving([&] { p.SaveDetails(); }, 600));
    EXPECT_EQ(ReadFile(UserFileName()), before);
}

} // namespace
} // namespace PlayerTest
