// Level packs written by the pack writer and found in the content folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "StageCatalogueSupport.h"
#include "pak/PakWriter.h"

using namespace Quib;
using CatalogueTest::Catalogues;

namespace {

// A temporary folder serves as the host's content folder, with an empty levelpacks folder, one
// base stage holding level "home" and one trophy; any popup during this set-up fails the test.
class LevelPackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cat.mHost.mFolder = cat.mDir.Path();
        std::filesystem::create_directory(cat.mDir.File("levelpacks"));
        ASSERT_TRUE(cat.ReadStages("Stage\n{\nLevel: home\n}\n"));
        cat.ReadTrophies("Page Main\n{\nTrophy T\n{\nId: 1\n}\n}\n");
        ASSERT_TRUE(cat.mHost.mPopups.empty()) << cat.LastPopup();
    }

    // The pack holds the config under the given name and one level file; the path is returned so
    // tests can compare it with the loaded and failed lists.
    std::string WritePack(const std::string& file, const std::string& cfgName, const std::string& cfg)
    {
        const std::string path = cat.mDir.File("levelpacks/" + file);
        std::string error;
        EXPECT_TRUE(WritePakFile(path, {{cfgName, cfg}, {"levels/tidepool.dat", "level bytes"}}, &error)) << error;
        return path;
    }

    Catalogues cat;
};

const char* const kGoodPack = R"(
Stage
{
  Name: "Tide Pools"
  Level: tidepool, "The Tide Pool", 50000, 3
  Dialog: 1, "Mind the crabs.", "A Word", 2
}
Page "Tide Challenges"
{
  Trophy "Pool Party"
  {
    Id: 9001
    Levels: tidepool
  }
}
)";

TEST_F(LevelPackTest, PackIsReadOnceAndItsLevelsAreFoundThroughThePackLayer)
{
    const std::string path = WritePack("tides.pak", "tides.cfg", kGoodPack);
    cat.mStages.LoadLevelPacks();
    ASSERT_TRUE(cat.mHost.mPopups.empty()) << cat.LastPopup();
    EXPECT_EQ(cat.mStages.mLoadedPacks, std::vector<std::string>{path});
    EXPECT_TRUE(cat.mStages.mFailedPacks.empty());

    LevelInfo* level = cat.mStages.GetLevelInfoByName("tidepool");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->mIsLevelPack);
    // The Level line's fourth field gives the unlock stage, and the Dialog line's first field
    // gives the dialog stage.
    EXPECT_EQ(level->mUnlockStage, 3);
    EXPECT_EQ(level->mDialogStage, 1);
    EXPECT_TRUE(cat.mHost.FileExists("levels/tidepool.dat"));
    EXPECT_EQ(cat.mStages.GetNumStages(true), 1);
    // With false the count covers both the base stage and the pack's stage.
    EXPECT_EQ(cat.mStages.GetNumStages(false), 2);
    ASSERT_NE(cat.mTrophies.GetTrophyInfoById(9001), nullptr);
    EXPECT_EQ(cat.mTrophies.GetNumTrophies(true), 1);

    // A second scan with no new files reads nothing.
    cat.mStages.LoadLevelPacks();
    EXPECT_EQ(cat.mStages.mLoadedPacks.size(), 1u);
    EXPECT_EQ(cat.mStages.GetNumStages(false), 2);
}

TEST_F(LevelPackTest, BrokenPackChangesNothingAndIsListedAsFailed)
{
    const std::string path = WritePack("broken.pak", "broken.cfg", std::string(kGoodPack) + "Stage\n{\nOops: 1\n}\n");
    cat.mStages.LoadLevelPacks();
    EXPECT_EQ(cat.mStages.mFailedPacks, std::vector<std::string>{path});
    EXPECT_TRUE(cat.mStages.mLoadedPacks.empty());
    EXPECT_EQ(cat.LastPopup(), "Stage error: Unexpected Key - Oops (broken.cfg:18)");
    EXPECT_EQ(cat.mHost.mPackErrors, 1);
    // Nothing from the pack's good first part stays: one stage, no tidepool and one trophy.
    EXPECT_EQ(cat.mStages.GetNumStages(false), 1);
    EXPECT_NE(cat.mStages.GetLevelInfoByName("home"), nullptr);
    EXPECT_EQ(cat.mStages.GetLevelInfoByName("tidepool"), nullptr);
    EXPECT_EQ(cat.mTrophies.GetNumTrophies(false), 1);

    cat.mStages.LoadLevelPacks();
    // A pack listed as failed is not read again, so no second popup appears.
    EXPECT_EQ(cat.mHost.mPopups.size(), 1u);
}

TEST_F(LevelPackTest, OnlyReadablePakFilesAreRead)
{
    // Neither file gets read: one lacks the .pak ending, and the other is not a pack at all.
    WritePack("other.pak2", "other.cfg", kGoodPack);
    CatalogueTest::WriteFile(cat.mDir.File("levelpacks/junk.pak"), "not a pack");
    cat.mStages.LoadLevelPacks();
    EXPECT_TRUE(cat.mStages.mLoadedPacks.empty());
    // A file that is no pack yet is tried again later, not marked failed.
    EXPECT_TRUE(cat.mStages.mFailedPacks.empty());
    EXPECT_TRUE(cat.mHost.mPopups.empty());
    EXPECT_EQ(cat.mStages.GetNumStages(false), 1);
}

} // namespace
