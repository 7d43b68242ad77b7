// What a new player meets on the adventure's first level: the stage
// dialog's Ok from a fixed seed, one shot at the plain aim, the ball gone,
// and a while later the next ball aimed over a field that no longer holds
// any peg the shot hit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "GameDriver.h"
#include "core/MTRand.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AimRule.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/PegInfo.h"

namespace {

constexpr const char* kFirstLevel = "first_ripples";
constexpr uint32_t kSeed = 3;
constexpr int kShotUpdates = 6000;
constexpr int kUpdatesAfterTheShot = 300;

class TurnStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sGame = std::make_unique<Driver::GameDriver>(); }
    static void TearDownTestSuite() { sGame.reset(); }

    bool IsAiming() const
    {
        const Quib::Board* board = mGame.GetBoard();
        const Quib::LogicMgr& logic = *board->mLogicMgr;
        return logic.mState == Quib::LOGIC_PRE_SHOT && logic.mGunLoadLock == 0 && !board->IsPaused();
    }

    // One shot at the plain aim, as a scripted run's "turn" fires it.
    bool Shoot()
    {
        if (!mGame.StepUntil([this] { return IsAiming(); }, kShotUpdates))
            return false;
        const Quib::TPoint<int> aim = Quib::AimRule().AimPoint(*mGame.GetBoard());
        mGame.MoveMouse(aim.mX, aim.mY);
        mGame.Step(Quib::AimRule::kAimUpdates);
        mGame.ClickLeft(aim.mX, aim.mY);
        return mGame.StepUntil([this] { return mGame.GetBoard()->mLogicMgr->mState == Quib::LOGIC_SHOT; }, 100);
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame = *sGame;
};

TEST_F(TurnStart, TheNextBallIsAimedOverAFieldWithoutThePegsTheFirstShotHit)
{
    Quib::BramblewickApp& app = mGame.mApp;
    mGame.mProfile->mTipsShown = 0;
    const Quib::LevelInfo* first = app.mStageMgr->GetLevelInfoByName(kFirstLevel);
    ASSERT_NE(first, nullptr);
    mGame.mProfile->mStage = mGame.mProfile->mMaxStage = app.mAdventureStage = first->mStageNum;
    mGame.mProfile->mLevel = mGame.mProfile->mMaxLevel = app.mAdventureLevel = first->mLevelNum;
    Quib::SRand(kSeed);
    srandom(kSeed);
    app.mGameMode = Quib::GAMEMODE_ADVENTURE;
    app.ShowBoard(false, true, false);
    mGame.AcceptCharacterDialogs();
    Quib::Board* board = mGame.GetBoard();
    ASSERT_NE(board, nullptr);
    const Quib::LogicMgr& logic = *board->mLogicMgr;

    ASSERT_TRUE(Shoot());
    ASSERT_TRUE(mGame.StepUntil([board] { return board->mBalls.empty(); }, kShotUpdates)) << "the ball left";
    mGame.Step(kUpdatesAfterTheShot);
    mGame.WriteScreen("rules/turn-start.png");

    ASSERT_TRUE(IsAiming()) << "the next ball is aimed " << kUpdatesAfterTheShot << " updates after the shot";
    ASSERT_GT(logic.mPegHits.size(), 0u) << "the first shot hit pegs";
    int lit = 0;
    for (const auto& peg : logic.mPegs)
        lit += peg->mPegInfo && peg->mPegInfo->mHit && (peg->mVisible || peg->mCollidable);
    EXPECT_EQ(lit, 0) << "pegs the first shot hit stand on the field while the next ball is aimed";
    EXPECT_TRUE(logic.mHitPegs.empty());
}

} // namespace
