// A click on the end-of-level reward: a ribbon flies away and the results
// follow on the board; a beaten challenge's badge leads straight on to the
// challenge screen, or to the progress screen when the challenge brought a
// master trophy, and the results stay away.
#include <set>
#include <string>

#include "EndLevelTestSupport.h"
#include "game/app/BramblewickApp.h"
#include "game/effects/Effect.h"
#include "game/effects/EffectMgr.h"
#include "game/screens/ProgressScreen.h"

namespace EndLevelTest {

namespace {

constexpr int kFieldX = 400;
constexpr int kFieldY = 300;

TEST_F(EndLevelFixture, AClickOnTheRewardLeadsOnFromABadgeOnly)
{
    struct Case {
        const char* mName;
        Quib::GameMode mGame;
        Quib::EndLevelMode mMode;
        int32_t mReward;
        bool mNewMasterTrophy;
        const char* mScreen; // where the game is after the click
    };
    const Case cases[] = {
        {"an aced ribbon", Quib::GAMEMODE_QUICKPLAY, Quib::ENDLEVEL_LEVEL_OVER, Quib::LogicMgr::END_REWARD_ACED,
         false, "Board"},
        {"a challenge's badge", Quib::GAMEMODE_CHALLENGE, Quib::ENDLEVEL_CHALLENGE_BEATEN,
         Quib::LogicMgr::END_REWARD_MASTER_BADGE, false, "TrophyScreen"},
        {"a badge that brought a master trophy", Quib::GAMEMODE_CHALLENGE, Quib::ENDLEVEL_CHALLENGE_BEATEN,
         Quib::LogicMgr::END_REWARD_MASTER_BADGE, true, "ProgressScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mBoard = &mGame.MakeBoard();
        mLogic = mBoard->mLogicMgr;
        mDialog = mBoard->mEndLevelDialog;
        Play(c.mGame);
        Init(c.mMode);
        mDialog->mNewMasterTrophy = c.mNewMasterTrophy;
        mLogic->SetState(Quib::LOGIC_LEVEL_DONE);
        mLogic->AddEndReward(c.mReward, false);
        mGame.MoveMouse(kFieldX, kFieldY);
        mGame.Step(5);
        ASSERT_EQ(mLogic->mStateTick, 0) << "the reward waits for the click";

        mGame.ClickLeft(kFieldX, kFieldY);
        EXPECT_EQ(mLogic->mStateTick, 100);
        EXPECT_TRUE(mGame.ShownScreens().count(c.mScreen));
        if (c.mReward == Quib::LogicMgr::END_REWARD_MASTER_BADGE) {
            const Quib::Effect* badge = mBoard->mEffectMgr->GetEffectByType(Quib::EFFECT_MASTER_BADGE);
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->mLife, badge->mUpdateCnt + 20);
        }
        if (mApp.mProgressScreen) {
            EXPECT_EQ(mApp.mProgressScreen->mCloseTo, Quib::ProgressScreen::CLOSE_TO_CREDITS);
        }

        const bool onTheBoard = std::string(c.mScreen) == "Board";
        const Quib::EndLevelDialog* dialog = mDialog;
        EXPECT_EQ(mGame.StepUntil([&] { return mGame.IsInTree(dialog); }, 100), onTheBoard)
            << "the results follow only on the board";
        EXPECT_EQ(mGame.ShownScreens(), (std::set<std::string>{c.mScreen}));
        if (mBoard == mGame.GetBoard())
            mBoard->mTrophy = nullptr;
        Clean();
    }
}

} // namespace

} // namespace EndLevelTest
