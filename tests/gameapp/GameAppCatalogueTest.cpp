// The application's stage and challenge catalogues: loaded in Init after the
// profiles with the level packs last, answering the catalogues' questions,
// naming the level being played for the high scores, counting what the
// master trophies measure against, and telling the player of a broken pack
// only while the main menu is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameAppTestSupport.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/BrambleDialog.h"
#include "game/player/HighScoreMgr.h"
#include "pak/PakWriter.h"

using namespace GameAppTest;
using AppTest::AppEnvironment;

namespace {

// Two stages, a challenge page that the challenge file's load clears, and a
// challenge on a level file with a character of the test cast.
const char* const kStages = R"(
Stage
{
  Name: "Shore"
  Level: pebble, "Pebble", 40000
  Level: shell, "Shell", 45000
}
Stage
{
  Name: "Cliffs"
  Level: ledge
}
Page "Read Too Early"
{
  Trophy Early { Id: 99 }
}
)";

const char* const kTrophies = R"(
Page Main
{
  Trophy "On the Shore"
  {
    Id: 1
    Levels: pebble, rand
    Characters: Tester
  }
}
)";

const char* const kPack = R"(
Stage
{
  Name: Isles
  Level: isle, "The Isle", 90000, 3
}
Page "Isle Trials"
{
  Trophy "Isle Run" { Id: 101
  Levels: isle }
}
)";

// The player data's questions of the catalogue, asked from outside.
class CountingApp : public TestGameApp {
public:
    using BramblewickApp::GetAdventureStageCount;
    using BramblewickApp::GetStageLevelCount;
};

class CatalogueApp : public ::testing::Test {
protected:
    CatalogueApp()
    {
        WriteContent(mEnv.DataFolder());
        ClearResourceGlobals();
        mEnv.WriteDataFile("levels/stages.cfg", kStages);
        mEnv.WriteDataFile("levels/trophy.cfg", kTrophies);
        mEnv.WriteDataFile("levels/pebble.dat", "a level");
        std::string error;
        std::filesystem::create_directories(mEnv.DataFolder() + "/levelpacks");
        EXPECT_TRUE(WritePakFile(mEnv.DataFolder() + "/levelpacks/isles.pak",
                                       {{"isles.cfg", kPack}, {"levels/isle.dat", "a level"}}, &error))
            << error;
    }

    AppEnvironment mEnv;
    CountingApp mApp;
};

TEST_F(CatalogueApp, InitLoadsTheStagesTheChallengesAndThenThePacks)
{
    mApp.Init();
    ASSERT_TRUE(mEnv.mDesktop.GetAlerts().empty()) << mEnv.mDesktop.GetAlerts().front().message;
    EXPECT_EQ(mApp.mStageMgr->GetNumStages(true), 2);
    EXPECT_EQ(mApp.mStageMgr->GetNumStages(false), 3);
    EXPECT_EQ(mApp.mStageMgr->mLoadedPacks.size(), 1u);
    // The stage file's page came before the challenge file and is gone; the
    // pack's came after it.
    EXPECT_EQ(mApp.mTrophyMgr->GetTrophyInfoById(99), nullptr);
    ASSERT_NE(mApp.mTrophyMgr->GetTrophyInfoById(1), nullptr);
    ASSERT_NE(mApp.mTrophyMgr->GetTrophyInfoById(101), nullptr);
    // The cast's one character leads the first stage.
    EXPECT_EQ(mApp.mTrophyMgr->GetTrophyInfoById(1)->mCharacters, std::vector<int32_t>{0});

    const Quib::PlayerInfo::CatalogueCounts counts = mApp.GetCatalogueCounts();
    EXPECT_EQ(counts.mChallenges, 1);
    EXPECT_EQ(counts.mLevels, 3);
}

TEST_F(CatalogueApp, TheLevelBeingPlayedGivesItsAceScoreToTheHighScores)
{
    mApp.Init();
    const struct {
        int mStage, mLevel;
        const char* mName; // null: no such level
    } cases[] = {{0, 1, "shell"}, {1, 0, "ledge"}, {2, 0, "isle"}, {0, 2, nullptr}, {3, 0, nullptr}, {-1, 0, nullptr}};
    for (const auto& c : cases) {
        mApp.mAdventureStage = c.mStage;
        mApp.mAdventureLevel = c.mLevel;
        Quib::LevelInfo* level = mApp.GetCurLevelInfo();
        SCOPED_TRACE(std::to_string(c.mStage) + "/" + std::to_string(c.mLevel));
        if (c.mName) {
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->mFileName, c.mName);
        } else {
            EXPECT_EQ(level, nullptr);
        }
    }
    // A new level table is scaled to the ace score of the level in play.
    mApp.mAdventureStage = 0;
    mApp.mAdventureLevel = 1;
    Quib::HighScoreMgr::ScoreList* scores = mApp.mHighScoreMgr->GetScores("shell", false);
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->front().mScore, 45000);
}

TEST_F(CatalogueApp, ThePlayerDataCountsStagesAndLevelsOfTheCatalogue)
{
    mApp.Init();
    EXPECT_EQ(mApp.GetAdventureStageCount(true), 2);
    EXPECT_EQ(mApp.GetAdventureStageCount(false), 3);
    EXPECT_EQ(mApp.GetStageLevelCount(0), 2);
    EXPECT_EQ(mApp.GetStageLevelCount(2), 1);
    EXPECT_EQ(mApp.GetStageLevelCount(3), -1);
}

TEST_F(CatalogueApp, ABrokenPackIsAnnouncedOnlyWhileTheMainMenuIsShown)
{
    mApp.Init();
    mApp.LoadingThreadProc();
    std::string error;
    ASSERT_TRUE(WritePakFile(mEnv.DataFolder() + "/levelpacks/broken.pak",
                                   {{"broken.cfg", "Stage\n{\nColour: red\n}\n"}}, &error));
    mApp.mStageMgr->LoadLevelPacks(true);
    EXPECT_EQ(mApp.GetDialog(42), nullptr);
    EXPECT_EQ(mApp.mStageMgr->mFailedPacks.size(), 1u);
    // The catalogues stay as they were.
    EXPECT_EQ(mApp.mStageMgr->GetNumStages(false), 3);

    ASSERT_TRUE(WritePakFile(mEnv.DataFolder() + "/levelpacks/broken2.pak",
                                   {{"broken2.cfg", "Stage\n{\nColour: red\n}\n"}}, &error));
    Quib::Widget menuStandIn;
    mApp.mMainMenu = reinterpret_cast<Quib::MainMenu*>(&menuStandIn);
    mApp.mStageMgr->LoadLevelPacks(true);
    mApp.mMainMenu = nullptr;
    auto* dialog = dynamic_cast<Quib::BrambleDialog*>(mApp.GetDialog(42));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->mShowChain);
    EXPECT_GT(dialog->mScrollDirection, 0);
    EXPECT_EQ(mApp.mStageMgr->mFailedPacks.size(), 2u);
}

} // namespace
