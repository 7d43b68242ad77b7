/*
 * Checks PlayerSession's level stepping, its furthest-position merge and queries, and the start-up
 * and exit steps that pick, name and save a profile. Tests run a StandInSession, which has twelve
 * stages of five levels plus any pack stages, in PlayerFolderTest's fresh folder. Start-up calls
 * SelectProfile, NameStatistics and MergeProfilePosition in that order, reading settings from the
 * fixture's map; exit is SaveProfileSettings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "game/kit/GameMode.h"
#include "game/player/PlayerSession.h"
#include "game/player/ProfileMgr.h"
#include "game/player/StatsMgr.h"

namespace PlayerTest {
namespace {

using Quib::PlayerInfo;
using Quib::ProfileMgr;

class PlayerSessionTest : public PlayerFolderTest {
protected:
    // Reads settings from a map, as the application's settings store does.
    Quib::PlayerSession::ReadSetting Settings() const
    {
        // Captures this, so mSettings is read at each call, not when Settings() is made; a missing
        // key returns false and leaves *value untouched.
        return [this](const std::string& key, std::string* value) {
            const auto found = mSettings.find(key);
            if (found == mSettings.end())
                return false;
            *value = found->second;
            return true;
        };
    }

    std::map<std::string, std::string> mSettings;
};

TEST_F(PlayerSessionTest, IncLevel)
{
    // One IncLevel step: position, step, mode and the profile's furthest position before, then
    // what the profile and the session should hold after.
    struct Case {
        const char* name;
        int stage, level, delta;
        bool profile;
        int mode;
        int maxStage, maxLevel; // the profile's furthest position before
        // After:
        int newStage, newLevel;
        int newMaxStage, newMaxLevel;
        int wins;
        bool intro;
        int character;
        // The session's own furthest position after, starting from 1/5 and merged with the
        // profile's.
        int appMaxStage, appMaxLevel;
    };
    // LastLevelOfLastStage moves 11/4 to 12/0 with one adventure win and the stage intro;
    // BackFromTheFirstLevel steps 0/0 back to 11/4; a new stage changes the character from 3 to 2
    // only in adventure mode; EarlierStageKeepsTheApplications raises the profile to 0/2 while the
    // session keeps 1/5.
    const Case cases[] = {
        {"LastLevelOfLastStage", 11, 4, 1, true, Quib::GAMEMODE_ADVENTURE, 11, 4, 12, 0, 12, 0, 1, true, 0, 12, 0},
        {"BackFromTheFirstLevel", 0, 0, -1, true, Quib::GAMEMODE_ADVENTURE, 11, 4, 11, 4, 11, 4, 0, false, 3, 11, 4},
        {"NextLevel", 2, 1, 1, true, Quib::GAMEMODE_ADVENTURE, 2, 1, 2, 2, 2, 2, 0, false, 3, 2, 2},
        {"NewStageTakesItsCharacter", 2, 4, 1, true, Quib::GAMEMODE_ADVENTURE, 2, 4, 3, 0, 3, 0, 0, true, 2, 3, 0},
        {"NewStageInQuickPlay", 2, 4, 1, true, Quib::GAMEMODE_QUICKPLAY, 2, 4, 3, 0, 3, 0, 0, true, 3, 3, 0},
        {"BehindTheFurthest", 1, 0, 1, true, Quib::GAMEMODE_ADVENTURE, 5, 3, 1, 1, 5, 3, 0, false, 3, 5, 3},
        {"EarlierStageKeepsTheApplications", 0, 1, 1, true, Quib::GAMEMODE_ADVENTURE, 0, 1, 0, 2, 0, 2, 0, false, 3,
            1, 5},
        {"WithoutAProfile", 11, 4, 1, false, Quib::GAMEMODE_ADVENTURE, 0, 0, 12, 0, 0, 0, 0, false, 0, 1, 5},
    };
    for (const Case& c : cases) {
        StandInSession session;
        session.mGameMode = c.mode;
        session.mAdventureStage = c.stage;
        session.mAdventureLevel = c.level;
        PlayerInfo profile;
        // File id 3 sends the profile's details to user3.dat, removed first so the final exists
        // check shows IncLevel saved them; the six attempts are expected back at zero.
        profile.mFileId = 3;
        profile.mMaxStage = c.maxStage;
        profile.mMaxLevel = c.maxLevel;
        profile.mSelCharacter = 3;
        profile.mLevelAttempts = 6;
        if (c.profile)
            session.mPlayerInfo = &profile;
        std::remove(UserFile("user3.dat").c_str());

        session.IncLevel(c.delta);
        // Every case, with or without a profile, expects exactly one ResetBoardAttempts call.
        EXPECT_EQ(session.mBoardResets, 1) << c.name;
        EXPECT_EQ(session.mAdventureStage, c.newStage) << c.name;
        EXPECT_EQ(session.mAdventureLevel, c.newLevel) << c.name;
        EXPECT_EQ(session.mMaxStage, c.appMaxStage) << c.name;
        EXPECT_EQ(session.mMaxLevel, c.appMaxLevel) << c.name;
        if (!c.profile)
            continue;
        EXPECT_EQ(profile.mStage, c.newStage) << c.name;
        EXPECT_EQ(profile.mLevel, c.newLevel) << c.name;
        EXPECT_EQ(profile.mMaxStage, c.newMaxStage) << c.name;
        EXPECT_EQ(profile.mMaxLevel, c.newMaxLevel) << c.name;
        EXPECT_EQ(profile.mAdventureWins, c.wins) << c.name;
        EXPECT_EQ(profile.mShowStageIntro, c.intro) << c.name;
        EXPECT_EQ(profile.mSelCharacter, c.character) << c.name;
        EXPECT_EQ(profile.mLevelAttempts, 0) << c.name;
        EXPECT_TRUE(std::filesystem::exists(UserFile("user3.dat"))) << c.name;
    }
}

TEST_F(PlayerSessionTest, IncLevelOutsideTheStages)
{
    StandInSession session;
    session.mAdventureStage = 12;
    session.mAdventureLevel = 2;
    session.IncLevel(1);
    EXPECT_EQ(session.mBoardResets, 0);
    EXPECT_EQ(session.mAdventureLevel, 2);

    // Past the end of a level-pack stage the move is undone.
    session.mPackStages = {3};
    // Level 2 is the last of the pack stage's three, so the step to 3 falls past it.
    session.IncLevel(1);
    EXPECT_EQ(session.mBoardResets, 1);
    EXPECT_EQ(session.mAdventureStage, 12);
    EXPECT_EQ(session.mAdventureLevel, 2);
}

// The merge keeps the further of the given position and the session's 1/5, stage first: 3/2 wins
// on stage, 1/7 on level, 1/2 keeps 1/5, and 0/9 loses despite its level.
TEST_F(PlayerSessionTest, FurthestPositionMerge)
{
    struct Case {
        int stage, level;
        int maxStage, maxLevel;
    };
    // Against the application's 1 and 5.
    const Case cases[] = {{3, 2, 3, 2}, {1, 7, 1, 7}, {1, 2, 1, 5}, {0, 9, 1, 5}};
    for (const Case& c : cases) {
        StandInSession session;
        session.MergeFurthestPosition(c.stage, c.level);
        EXPECT_EQ(session.mMaxStage, c.maxStage) << c.stage << "/" << c.level;
        EXPECT_EQ(session.mMaxLevel, c.maxLevel) << c.stage << "/" << c.level;
    }
}

// GetMaxLevel counts through the profile's furthest position at five levels a stage, 3 * 5 + 2 =
// 17; with no profile it gives 0.
TEST_F(PlayerSessionTest, PositionQueries)
{
    StandInSession session;
    session.mAdventureStage = 3;
    session.mAdventureLevel = 2;
    EXPECT_FALSE(session.OnMaxLevel());
    EXPECT_EQ(session.GetMaxLevel(), 0);

    PlayerInfo profile;
    profile.mMaxStage = 3;
    profile.mMaxLevel = 2;
    session.mPlayerInfo = &profile;
    EXPECT_EQ(session.GetMaxLevel(), 17);
    EXPECT_TRUE(session.OnMaxLevel());
    session.mAdventureLevel = 1;
    EXPECT_FALSE(session.OnMaxLevel());
}

// The fresh folder has no list file, so no profile matches "ghost": nothing is attached, the
// statistics stay unnamed, the position stays 1/5 and exit writes no setting.
TEST_F(PlayerSessionTest, FirstStartWithoutProfiles)
{
    mSettings["CurUser"] = "ghost";
    ProfileMgr profiles;
    profiles.Load();
    Quib::StatsMgr stats;
    StandInSession session;
    session.SelectProfile(profiles, Settings());
    session.NameStatistics(stats);
    session.MergeProfilePosition();
    EXPECT_EQ(session.mPlayerInfo, nullptr);
    EXPECT_TRUE(stats.mName.empty());
    EXPECT_EQ(session.mMaxStage, 1);
    EXPECT_EQ(session.mMaxLevel, 5);

    std::vector<std::string> written;
    session.SaveProfileSettings([&](const std::string& key, const std::string&) { written.push_back(key); });
    EXPECT_TRUE(written.empty());
}

TEST_F(PlayerSessionTest, StartUpPicksTheRememberedProfile)
{
    {
        // amy, bo and cy take file ids 1 to 3; bo's details are saved at 4/1, and cy is deleted
        // before the list is saved.
        ProfileMgr profiles;
        profiles.AddProfile("amy");
        PlayerInfo* bo = profiles.AddProfile("bo");
        bo->mMaxStage = 4;
        bo->mMaxLevel = 1;
        bo->SaveDetails();
        profiles.AddProfile("cy");
        profiles.DeleteProfile("cy");
        profiles.Save();
    }
    struct Case {
        const char* curUser; // null: no setting
        const char* chosen;
        int maxStage;
    };
    // Names match regardless of case; a deleted or absent name falls back to amy. bo's 4 shows its
    // saved details were loaded, while amy, with none saved, leaves the session's stage 1.
    const Case cases[] = {{"BO", "bo", 4}, {"cy", "amy", 1}, {nullptr, "amy", 1}};
    for (const Case& c : cases) {
        mSettings.clear();
        if (c.curUser)
            mSettings["CurUser"] = c.curUser;
        ProfileMgr profiles;
        profiles.Load();
        Quib::StatsMgr stats;
        StandInSession session;
        session.SelectProfile(profiles, Settings());
        session.NameStatistics(stats);
        session.MergeProfilePosition();
        ASSERT_NE(session.mPlayerInfo, nullptr);
        EXPECT_EQ(session.mPlayerInfo->mName, c.chosen);
        EXPECT_EQ(stats.mName, c.chosen);
        EXPECT_EQ(session.mMaxStage, c.maxStage);
    }
}

// A store that already has a name keeps it.
TEST_F(PlayerSessionTest, ExitRemembersAndSavesTheProfile)
{
    ProfileMgr profiles;
    StandInSession session;
    session.mPlayerInfo = profiles.AddProfile("amy");
    Quib::StatsMgr stats;
    stats.mName = "first";
    session.NameStatistics(stats);
    EXPECT_EQ(stats.mName, "first");

    std::map<std::string, std::string> written;
    const auto write = [&](const std::string& key, const std::string& value) { written[key] = value; };
    // Exit stores the profile's name as CurUser and saves its details to user1.dat, amy being the
    // first profile added.
    session.SaveProfileSettings(write);
    EXPECT_EQ(written["CurUser"], "amy");
    EXPECT_TRUE(std::filesystem::exists(UserFile("user1.dat")));

    // With nothing changed since, a second exit is expected not to write the details again.
    std::remove(UserFile("user1.dat").c_str());
    session.SaveProfileSettings(write);
    EXPECT_FALSE(std::filesystem::exists(UserFile("user1.dat")));
}

} // namespace
} // namespace PlayerTest
