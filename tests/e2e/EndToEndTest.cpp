// The real program, started as a child process on the generated content and
// empty user folders, driven through its menus by a script as a newcomer
// would play (act 1, acts/act1.script): the certificate, the intro, the
// story, level 1-1 won with one shot saved as "Replay1", level 1-2's first
// shot, the game left saved for the main menu, and Quit. Later acts go on in
// the home it leaves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "EndToEnd.h"
#include "core/Common.h"
#include "game/app/SavedGameHeader.h"
#include "game/board/LevelThumbnail.h"
#include "game/catalogue/CatalogueHost.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/ProfileMgr.h"
#include "game/player/StatsMgr.h"
#include "game/player/UserDataFiles.h"
#include "orv/DataReader.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlayer = "Ann Lee";
// The version of the board's state record and of replay files this build writes.
constexpr uint32_t kRecordVersion = 82;

TEST(EndToEnd, AStuckScriptSnapsAndEndsWithStatusTwo)
{
    TestSupport::TempDir folder;
    const E2E::Home home{folder.Path()};
    E2E::ResetHome(home);
    const E2E::ChildRun run = E2E::RunAct(home, "stuck", "wait NoSuchWidget 4\n");
    EXPECT_EQ(run.mStatus, 2) << run.mErr;
    EXPECT_NE(run.mErr.find("script line 1: waited in vain for NoSuchWidget 4"), std::string::npos) << run.mErr;
    EXPECT_TRUE(fs::exists(E2E::SnapPath("stuck")));
}

// The stage catalogue of the generated content, read as the game reads it.
class ContentCatalogue : public Quib::CatalogueHost {
public:
    ContentCatalogue() : mStages(this, nullptr)
    {
        char cwd[4096];
        if (!getcwd(cwd, sizeof(cwd)) || chdir(E2E_DATA_DIR) != 0)
            return;
        mLoaded = mStages.Load(nullptr);
        mLoaded = chdir(cwd) == 0 && mLoaded;
    }
    // The file name of stage's level (both from 0), empty when there is none.
    std::string LevelName(int stage, int level) const
    {
        Quib::StageInfo* info = mLoaded ? mStages.GetStageInfo(stage) : nullptr;
        Quib::LevelInfo* levelInfo = info ? info->GetLevelInfo(level) : nullptr;
        return levelInfo ? levelInfo->mFileName : std::string();
    }

    void Popup(const std::string& text) override { std::fprintf(stderr, "catalogue: %s\n", text.c_str()); }
    bool FileExists(const std::string& path) override { return fs::exists(fs::path(E2E_DATA_DIR) / path); }
    int32_t GetCharacterIdByName(const std::string&) override { return 0; }
    bool GetResourceFolder(std::string* folder) override
    {
        *folder = std::string(E2E_DATA_DIR) + "/";
        return true;
    }
    void ShowLevelPackError() override {}

private:
    Quib::StageMgr mStages;
    bool mLoaded = false;
};

// Act 1 runs once, on a fresh shared home; the tests look at what it left.
class NewPlayer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sRun = std::make_unique<E2E::ChildRun>();
        sDataBefore = E2E::ListFolder(E2E_DATA_DIR);
        const E2E::Home home = E2E::SharedHome();
        E2E::ResetHome(home);
        *sRun = E2E::RunAct(home, "act1", E2E::ActScript("act1"));
        std::printf("act 1 ran %.1f s; snaps in %s/e2e\n", sRun->mSeconds, E2E_ARTEFACTS_DIR);
        for (const std::string& snap : E2E::SnapNames(E2E::ActScript("act1")))
            sSnaps.push_back(E2E::SnapPath(snap));
        E2E::WriteContactSheet(sSnaps, E2E::SnapPath("act1-sheet"));
        // What act 1 left, kept for runs that compare with it.
        E2E::CopyHome(home, E2E::HomeAfterAct1());
        Quib::SetAppDataFolder(home.AppData());
    }
    static void TearDownTestSuite()
    {
        Quib::SetAppDataFolder(std::string());
        sRun.reset();
    }

    static std::unique_ptr<E2E::ChildRun> sRun;
    static E2E::Listing sDataBefore;
    static std::vector<std::string> sSnaps;
};

std::unique_ptr<E2E::ChildRun> NewPlayer::sRun;
E2E::Listing NewPlayer::sDataBefore;
std::vector<std::string> NewPlayer::sSnaps;

TEST_F(NewPlayer, QuitsByItselfCleanlyAfterWinningLevelOneOne)
{
    // Quit and Yes end the program; nothing is closed from outside.
    EXPECT_EQ(sRun->mStatus, 0) << sRun->mErr;
    EXPECT_EQ(E2E::SanitizerReport(sRun->mErr), "");
    // The level played to its end, then the next one's first shot.
    const ContentCatalogue catalogue;
    const std::string first = catalogue.LevelName(0, 0);
    const std::string second = catalogue.LevelName(0, 1);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(sRun->mOut.find("report: mode 1 level " + first + " "), std::string::npos) << sRun->mOut;
    EXPECT_NE(sRun->mOut.find("report: mode 1 level " + second + " "), std::string::npos) << sRun->mOut;
}

TEST_F(NewPlayer, EveryScreenOnTheRoadIsDrawnAndDiffersFromTheOneBefore)
{
    ASSERT_GE(sSnaps.size(), 15u);
    E2E::ExpectLiveSnaps(sSnaps);
    const FrameCompare::Frame sheet = E2E::ReadSnap(E2E::SnapPath("act1-sheet"));
    EXPECT_GT(sheet.width, 0);
}

TEST_F(NewPlayer, ThePlayersFilesReadBack)
{
    const E2E::Home home = E2E::SharedHome();
    const ContentCatalogue catalogue;
    const std::string first = catalogue.LevelName(0, 0);
    const std::string second = catalogue.LevelName(0, 1);

    // The profile: the adventure's stage 0 at level 1 (the second one).
    Quib::ProfileMgr profiles;
    profiles.Load();
    ASSERT_EQ(profiles.mProfiles.count(kPlayer), 1u);
    Quib::PlayerInfo* player = profiles.GetProfile(kPlayer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mStage, 0);
    EXPECT_EQ(player->mLevel, 1);

    // The game left at level 1-2, after its first shot.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Quib::ReadWholeFile(Quib::GetUserDataPath("stage1.sav"), bytes));
    Quib::SavedGameHeader saved;
    ASSERT_TRUE(saved.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(saved.mVersion, kRecordVersion);
    EXPECT_EQ(saved.mLevelName, second);
    EXPECT_NE(saved.mInProgress, 0);

    // The one shot of the instant replay.
    ASSERT_TRUE(Quib::ReadWholeFile(Quib::GetUserDataPath("replays/Replay1.wobt"), bytes));
    Quib::DataReader replay;
    replay.OpenMemory(bytes.data(), uint32_t(bytes.size()), false);
    EXPECT_EQ(replay.ReadLong(), kRecordVersion);
    replay.ReadLong(); // the score
    EXPECT_EQ(replay.ReadShort(), 1);

    // High scores of the won level and its statistics.
    Quib::HighScoreMgr scores;
    EXPECT_TRUE(scores.Load());
    ASSERT_EQ(scores.mTables.count(first), 1u);
    const Quib::HighScoreMgr::ScoreList& table = scores.mTables[first];
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [](const Quib::HighScoreEntry& entry) {
        return entry.mName == kPlayer;
    }));
    Quib::StatsMgr stats;
    ASSERT_TRUE(stats.Load());
    // Level 1-1 won, counted with the levels of the adventure's first run.
    EXPECT_EQ(stats.GetStageStatsForLevel(first)->mWins, 1u);
    EXPECT_EQ(stats.GetStageStatsForLevel(first)->mLosses, 0u);
    // The level's picture came with the content; the board makes none of its own.
    EXPECT_FALSE(fs::exists(Quib::LevelThumbnail::GetGeneratedPath(first, false)));
    EXPECT_TRUE(fs::is_regular_file(home.AppConfig() + "/settings.txt"));
}

TEST_F(NewPlayer, TheDataFolderNeverChanges)
{
    EXPECT_FALSE(sDataBefore.empty());
    EXPECT_TRUE(E2E::ListFolder(E2E_DATA_DIR) == sDataBefore);
}

} // namespace
