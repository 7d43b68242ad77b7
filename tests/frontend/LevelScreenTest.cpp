// The level selection screen: stages that wrap, the hover that outlives a
// left level, locks by unlock stage and their texts, the random level and its
// stamp, scores read at the first hover of a stage visit, a game without a
// profile, and the pictures the board made for levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelSelectTestSupport.h"
#include "game/controls/BrambleButton.h"
#include "game/res/Res.h"
#include "game/screens/LevelScreen.h"

namespace {

using LevelSelectTest::LevelSpec;
using Quib::LevelScreen;

// Helpers that show the level screen at rest and that address its level slots by index.
class LevelScreenTest : public LevelSelectTest::Fixture {
protected:
    LevelScreen& Show()
    {
        // Slides are finished so the screen is still. A failed check does not stop the test, which
        // then reads through the pointer it has just checked.
        mApp.ShowLevelScreen(true);
        EXPECT_TRUE(mGame.FinishSlides());
        EXPECT_NE(mApp.mLevelScreen, nullptr);
        return *mApp.mLevelScreen;
    }

    static std::string SlotName(const LevelScreen& screen, int slot)
    {
        // A slot with no level gives an empty name.
        const Quib::LevelInfo* level = screen.mLevels[size_t(slot)].mLevel;
        return level ? level->mFileName : "";
    }

    void Hover(const LevelScreen& screen, int slot)
    {
        const Quib::BrambleButton* button = screen.mLevels[size_t(slot)].mButton;
        // The mouse goes to the centre of the slot's button.
        mGame.MoveMouse(button->mX + button->mWidth / 2, button->mY + button->mHeight / 2);
    }

    // Between the slots, over no button.
    void HoverNothing() { mGame.MoveMouse(400, 296); }
};

TEST_F(LevelScreenTest, TheStageButtonsWrapAtBothEndsAndTheProfileRemembersTheStage)
{
    // Stage 2's first slot holds name 10, so these plain stages hold five levels each.
    SetPlainStages(3);
    mProfile.mLevelSelectStage = 2;
    LevelScreen& screen = Show();
    ASSERT_EQ(screen.mStage, 2);
    EXPECT_EQ(SlotName(screen, 0), LevelSelectTest::kLevelNames[10]);

    // Next from the last stage wraps to stage 0 and Back from stage 0 wraps to the last stage; the
    // profile's stage follows each move.
    mGame.Click(screen.mNextButton);
    EXPECT_EQ(screen.mStage, 0);
    EXPECT_EQ(SlotName(screen, 0), LevelSelectTest::kLevelNames[0]);
    EXPECT_EQ(mProfile.mLevelSelectStage, 0);

    mGame.Click(screen.mBackButton);
    EXPECT_EQ(screen.mStage, 2);
    EXPECT_EQ(mProfile.mLevelSelectStage, 2);
}

TEST_F(LevelScreenTest, ALeftLevelKeepsItsInformationForTenUpdates)
{
    SetPlainStages(1);
    LevelScreen& screen = Show();
    Hover(screen, 1);
    mGame.Step();
    // One step is needed before the hover registers.
    ASSERT_EQ(screen.mHoverLevel, 1);
    HoverNothing();
    // After the mouse leaves, the level stays hovered for nine more updates and is cleared on the
    // tenth.
    for (int update = 1; update < 10; ++update) {
        mGame.Step();
        ASSERT_EQ(screen.mHoverLevel, 1) << "update " << update;
    }
    mGame.Step();
    EXPECT_EQ(screen.mHoverLevel, -1);
}

TEST_F(LevelScreenTest, ALevelWithAnUnlockStageOpensOnceTheAdventureHasPassedIt)
{
    // beacon unlocks with stage 3 and beehive has no unlock stage. A maximum stage of 3 does not
    // yet open beacon, because it needs a maximum stage of 4.
    SetStages({{LevelSpec{"beacon", 3}, LevelSpec{"beehive"}}});
    mProfile.mMaxStage = 3;
    mProfile.mMaxLevel = 0;
    LevelScreen& screen = Show();
    EXPECT_FALSE(screen.CanSelectLevel(0));
    EXPECT_TRUE(screen.CanSelectLevel(1)) << "an adventure level of a stage passed";

    // Pressing and releasing a locked level's button starts no board.
    mGame.Press(screen.mLevels[0].mButton);
    mGame.Release(screen.mLevels[0].mButton);
    EXPECT_EQ(mApp.mBoard, nullptr) << "a locked level does not start";

    mProfile.mMaxStage = 4;
    EXPECT_TRUE(screen.CanSelectLevel(0));
    // Slots outside the stage are never selectable.
    EXPECT_FALSE(screen.CanSelectLevel(5));
    EXPECT_FALSE(screen.CanSelectLevel(-1));
}

TEST(LevelScreenLocks, TheLockTextNamesTheStageThatUnlocks)
{
    // Stages are zero-based and are spelled out one-based up to twelve. Stage 12 asks for the
    // whole adventure, -1 names the level itself, and 13 is written in digits as "13".
    const std::vector<std::pair<int, std::string>> cases = {
        {-1, "Complete this level\nin adventure mode to unlock!"},
        {0, "Complete stage one\nin adventure mode to unlock!"},
        {3, "Complete stage four\nin adventure mode to unlock!"},
        {11, "Complete stage twelve\nin adventure mode to unlock!"},
        {12, "Complete adventure mode to unlock!"},
        {13, "Complete stage 13\nin adventure mode to unlock!"},
    };
    for (const auto& [stage, text] : cases)
        EXPECT_EQ(LevelScreen::GetLockText(stage), text) << "unlock stage " << stage;
}

TEST_F(LevelScreenTest, ARandomLevelFromAnotherStageIsRememberedAndStamped)
{
    // The profile has reached only the first level of the second stage.
    SetStages({{}, {LevelSpec{"beacon"}, LevelSpec{"beehive"}}, {LevelSpec{"blossom"}}});
    // Only stage 1, level 0 (beacon) has been reached, so the random button must pick it even
    // though stage 2 is showing.
    mProfile.mMaxStage = 1;
    mProfile.mMaxLevel = 0;
    mProfile.mLevelSelectStage = 2;
    Quib::LevelInfo* chosen = mApp.mStageMgr->GetStageInfo(1)->GetLevelInfo(0);
    ASSERT_EQ(chosen->mLastUseTime, Quib::LevelInfo::kNeverUsed);
    LevelScreen& screen = Show();
    ASSERT_EQ(screen.mStage, 2);

    mGame.Click(screen.mRandomButton);
    ASSERT_NE(mApp.mBoard, nullptr);
    EXPECT_EQ(mApp.mAdventureStage, 1);
    EXPECT_EQ(mApp.mAdventureLevel, 0);
    // Playing the random level moves the profile's remembered stage to that level's stage and
    // stamps its last-use time.
    EXPECT_EQ(mProfile.mLevelSelectStage, 1);
    EXPECT_NE(chosen->mLastUseTime, Quib::LevelInfo::kNeverUsed);
}

TEST_F(LevelScreenTest, ScoresAreReadOncePerStageVisitAtTheFirstHover)
{
    SetPlainStages(2);
    mProfile.mMaxStage = 12;
    // Erasing the tables lets a table's presence show whether the screen read it.
    for (const std::string& name : LevelSelectTest::kLevelNames)
        mApp.mHighScoreMgr->mTables.erase(name);
    LevelScreen& screen = Show();
    const std::string first = SlotName(screen, 0);
    // Drawing alone reads no scores.
    DrawAlone(screen);
    EXPECT_EQ(mApp.mHighScoreMgr->mTables.count(first), 0u) << "nothing hovered, nothing read";

    // A hover followed by a step reads the hovered level's table and no other.
    Hover(screen, 0);
    mGame.Step();
    DrawAlone(screen);
    ASSERT_NE(screen.mLevels[0].mScores, nullptr);
    EXPECT_EQ(mApp.mHighScoreMgr->mTables.count(first), 1u);
    EXPECT_FALSE(screen.mLevels[0].mScoresNotLoaded);
    EXPECT_TRUE(screen.mLevels[1].mScoresNotLoaded) << "only the hovered level is read";
    EXPECT_EQ(mApp.mHighScoreMgr->mTables.count(SlotName(screen, 1)), 0u);

    // A new visit of the stage reads again.
    mGame.Click(screen.mNextButton);
    mGame.Click(screen.mBackButton);
    EXPECT_TRUE(screen.mLevels[0].mScoresNotLoaded);
    EXPECT_EQ(screen.mLevels[0].mScores, nullptr);
}

TEST_F(LevelScreenTest, WithoutAProfileEveryLevelIsPlayableAndNoBadgeOrTotalIsDrawn)
{
    // With a profile, beacon (unlock stage 12) is locked. The cleared and aced lists give the
    // screen badges and totals to draw.
    SetStages({{LevelSpec{"beacon", 12}, LevelSpec{"beehive"}, LevelSpec{"blossom", -1}}});
    mProfile.mLevelsCleared = {"beacon", "beehive"};
    mProfile.mLevelsAced = {"beacon"};
    mProfile.mMainLevelsCleared = mProfile.mLevelsCleared;
    mProfile.mMainLevelsAced = mProfile.mLevelsAced;
    TestSupport::StandInImages images;
    const uint32_t aced = images.BindSolid(Quib::IMAGE_LS_TINYACED, 20, 20);
    const uint32_t ribbon = images.BindSolid(Quib::IMAGE_LS_TINYBLUERIBBON, 20, 20);

    {
        LevelScreen& screen = Show();
        auto frame = DrawAlone(screen);
        EXPECT_GT(TestSupport::BoundsOf(*frame, aced).mWidth, 0) << "with a profile: badges and totals";
        EXPECT_GT(TestSupport::BoundsOf(*frame, ribbon).mWidth, 0);
        EXPECT_FALSE(screen.CanSelectLevel(0));
    }

    // Without a profile, all five slots are selectable, including the two past the stage's three
    // levels, and no badge is drawn.
    mApp.mPlayerInfo = nullptr;
    LevelScreen& screen = Show();
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_TRUE(screen.CanSelectLevel(slot)) << "slot " << slot;
    auto frame = DrawAlone(screen);
    EXPECT_EQ(TestSupport::BoundsOf(*frame, aced).mWidth, 0);
    EXPECT_EQ(TestSupport::BoundsOf(*frame, ribbon).mWidth, 0);
    // The random button starts nothing when there is no profile.
    mGame.Click(screen.mRandomButton);
    EXPECT_EQ(mApp.mBoard, nullptr) << "no random level without a profile";
}

TEST_F(LevelScreenTest, APictureTheBoardMadeShowsAndAShippedPictureWins)
{
    // Red pictures for every level, as the board writes them; only
    // "random_level" has one shipped with the content.
    SetStages({{LevelSpec{"made_for_pack", -1, true}, LevelSpec{"made_for_catalogue"},
                LevelSpec{"random_level", -1, true}, LevelSpec{"no_picture", -1, true}}});
    WriteGeneratedPicture("made_for_pack", true, 0xFFFF0000);
    WriteGeneratedPicture("made_for_catalogue", false, 0xFFFF0000);
    WriteGeneratedPicture("random_level", true, 0xFFFF0000);
    // No profile is used, so locks cannot hide any slot.
    mApp.mPlayerInfo = nullptr;
    LevelScreen& screen = Show();

    for (int slot : {0, 1}) {
        // The pixel at (100, 88) is red in the board-made pictures for slots 0 and 1.
        auto* picture = dynamic_cast<Quib::MemoryImage*>(screen.mLevels[size_t(slot)].mImage);
        ASSERT_NE(picture, nullptr) << "slot " << slot;
        EXPECT_TRUE(TestSupport::IsNear(TestSupport::PixelAt(*picture, 100, 88), 0xFFFF0000)) << "slot " << slot;
    }
    auto* shipped = dynamic_cast<Quib::MemoryImage*>(screen.mLevels[2].mImage);
    ASSERT_NE(shipped, nullptr);
    // For random_level, the shipped picture is shown in place of the red one the board made.
    EXPECT_FALSE(TestSupport::IsNear(TestSupport::PixelAt(*shipped, 100, 88), 0xFFFF0000));
    // A level with no picture, shipped or made, gets no image.
    EXPECT_EQ(screen.mLevels[3].mImage, nullptr);
    EXPECT_TRUE(screen.mLevels[3].mButton->mVisible) << "a level without a picture is still offered";
}

} // namespace
