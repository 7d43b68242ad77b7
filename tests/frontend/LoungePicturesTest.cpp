// Pictures of the lounge as a player sees it, on the generated content:
// the welcome of a newcomer and of a returning player, a keepsake's tip,
// the statistics of quick play and challenges, and the farewell with the
// sad figure and the bicycle, and the menu's signs announcing new levels
// and the unlocked challenges. They land in the artefacts
// folder of the build tree, to be looked at.
#include "LoungeTestSupport.h"
#include "game/screens/MainMenu.h"

namespace LoungeTest {

namespace {

using Quib::InstituteLounge;

class LoungePictures : public LoungeFixture {
protected:
    // With the real fonts.
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"LoadingThread", "MainMenu", "LevelSelect", "Trophy"});
    }

    void Settle(InstituteLounge& lounge, int updates)
    {
        for (int i = 0; i < updates; ++i) {
            mGame.Step();
            lounge.UpdateSpeech();
        }
    }
};

TEST_F(LoungePictures, WritesTheLoungeAsAPlayerSeesIt)
{
    WinAllTrophies();
    InstituteLounge& lounge = ShowLounge();
    lounge.RefreshDecals(false);
    ASSERT_GT(lounge.mDecals.size(), 10u);
    mGame.MoveMouse(790, 590);
    lounge.SetCurBubble(InstituteLounge::TIP_WELCOME, "", 0, true);
    Settle(lounge, 60);
    EXPECT_TRUE(mGame.WriteScreen("lounge-welcome-newcomer.png"));
    mProfile.mStage = 2;
    lounge.SetCurBubble(InstituteLounge::TIP_WELCOME, "", 0, true);
    Settle(lounge, 60);
    EXPECT_TRUE(mGame.WriteScreen("lounge-welcome-back.png"));

    // The keepsake of the middle stage, under the pointer.
    const InstituteLounge::DecalData* keepsake = nullptr;
    for (const auto& decal : lounge.mDecals) {
        if (decal->mStage == 5 && decal->mHoverRect.mWidth > 0)
            keepsake = decal.get();
    }
    ASSERT_NE(keepsake, nullptr);
    mGame.MoveMouse(keepsake->mHoverRect.mX + keepsake->mHoverRect.mWidth / 2,
                    keepsake->mHoverRect.mY + keepsake->mHoverRect.mHeight / 2);
    Settle(lounge, 80);
    EXPECT_EQ(lounge.mCurBubbleText, keepsake->mTipText);
    EXPECT_TRUE(mGame.WriteScreen("lounge-keepsake-tip.png"));

    mGame.MoveMouse(790, 590);
    mProfile.mMainLevelsAced = {"a", "b"};
    mProfile.mMainLevelsCleared = {"a", "b", "c", "d", "e"};
    lounge.SetCurBubble(InstituteLounge::TIP_QUICKPLAY, "", 0, true);
    for (int i = 0; i < 60; ++i)
        mGame.Step();
    EXPECT_TRUE(mGame.WriteScreen("lounge-quickplay.png"));

    mProfile.mMainTrophiesDone = {1, 2, 3};
    lounge.SetCurBubble(InstituteLounge::TIP_CHALLENGE, "", 0, true);
    for (int i = 0; i < 60; ++i)
        mGame.Step();
    EXPECT_TRUE(mGame.WriteScreen("lounge-challenge.png"));

    // The farewell, with the sad figure and the bicycle at the window.
    mProfile.mTrophyWins.assign(Quib::NUM_TROPHIES, 0);
    lounge.RefreshDecals(false);
    lounge.SetCurBubble(InstituteLounge::TIP_QUIT, "", 0, true);
    lounge.mTick = 2200;
    for (int i = 0; i < 60; ++i) {
        lounge.mSadTimer = 20;
        mGame.Step();
    }
    EXPECT_TRUE(mGame.WriteScreen("lounge-farewell.png"));
}

TEST_F(LoungePictures, WritesTheMenuAnnouncingNewLevelsAndTheUnlockedChallenges)
{
    mProfile.mMaxStage = 3;
    mGame.MoveMouse(300, 300);
    mApp.ShowMainMenu();
    ASSERT_TRUE(mGame.FinishSlides());
    Quib::MainMenu& menu = *mApp.mMainMenu;
    menu.FinishNewLevelsDetectedDialog();
    // Both labels at full strength on the same frame.
    ASSERT_TRUE(mGame.StepUntil(
        [&] { return menu.mNewLevelsCurve.GetOutVal() > 0.95 && menu.mUnlockedCurve.GetOutVal() > 0.95; }, 400));
    EXPECT_TRUE(mGame.WriteScreen("menu-new-levels.png"));
}

} // namespace

} // namespace LoungeTest
