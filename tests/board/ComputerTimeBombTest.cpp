// The computer holding the time bomb: its search picks the tick at which the
// blast pays best, the rules click for it at that tick of the real shot, and
// the blast lights every standing peg within its reach and takes the ball.
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "game/board/AIBall.h"
#include "game/board/AIMgr.h"
#include "game/effects/Effect.h"
#include "game/effects/EffectMgr.h"
#include "game/playfield/PegInfo.h"

namespace BoardTest {
namespace {

constexpr float kBombReach = 80;

class ComputerTimeBomb : public BoardFixture {
protected:
    ComputerTimeBomb()
    {
        mGame.mProfile->mTipsShown = 0;
        mGame.mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        mBoard.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        mGame.AcceptCharacterDialogs();
    }
};

TEST_F(ComputerTimeBomb, TheComputersClickBlowsUpItsBallAndLightsThePegsWithinReach)
{
    // A tight knot of orange pegs in the middle of the field, a fence of blue
    // pegs above it to fly past, and stray pegs far from the knot.
    Driver::LevelBuilder level;
    level.Walls().PegRow(120, 200, 8, 55);
    for (int row = 0; row < 3; ++row)
        level.PegRow(270, 330 + 26 * row, 4, 26, Quib::PEG_GOAL);
    level.Peg(60, 500).Peg(590, 500);
    Driver::LoadLevel(mBoard, level);
    mLogic.InitLevel(true, false, false);
    mLogic.mIsComputer[0] = true;
    mLogic.mAISkill[0] = 10;
    // A charge above one: the turn start spends one, the shot keeps the rest.
    mLogic.mPowerupCharges[Quib::POWERUP_TIMEBOMB][0] = 3;
    ASSERT_TRUE(mGame.StepUntil([this] { return mLogic.mState == Quib::LOGIC_PRE_SHOT; }, 2000));
    ASSERT_GT(mLogic.mPowerupCharges[Quib::POWERUP_TIMEBOMB][0], 0) << "the computer holds the time bomb";

    Quib::AIMgr& ai = *mBoard.mAIMgr;
    ASSERT_TRUE(mGame.StepUntil([&ai] { return ai.mThinking; }, 500)) << "the rules start the search";
    ASSERT_TRUE(mGame.StepUntil([this] { return !mBoard.mBalls.empty(); }, 1500)) << "and it fires";
    const int32_t clickTick = mLogic.mComputerClickTick;
    ASSERT_GT(clickTick, 0) << "the search found a blast worth more than the ball's own flight";
    ASSERT_TRUE(ai.mBestBall);
    EXPECT_EQ(clickTick, ai.mBestBall->mBombTick);

    // Just before the click: the ball still flies.
    ASSERT_TRUE(mGame.StepUntil([this, clickTick] { return mLogic.mStateTick >= clickTick - 1; }, 1500));
    ASSERT_EQ(mLogic.mState, Quib::LOGIC_SHOT);
    ASSERT_EQ(mBoard.mBalls.size(), 1u);
    std::vector<Quib::Effect*> blasts;
    mBoard.mEffectMgr->GetEffectsByType(blasts, Quib::EFFECT_EXPLOSION);
    ASSERT_TRUE(blasts.empty());
    std::vector<Quib::PhysObj*> standing;
    for (const Quib::SmartPtr<Quib::PhysObj>& peg : mLogic.mPegs)
        if (!peg->mPegInfo->mHit)
            standing.push_back(peg.Get());

    mGame.StepUntil([this, clickTick] { return mLogic.mStateTick > clickTick || mLogic.mState != Quib::LOGIC_SHOT; },
                    10);
    mBoard.mEffectMgr->GetEffectsByType(blasts, Quib::EFFECT_EXPLOSION);
    ASSERT_EQ(blasts.size(), 1u) << "the computer's click set the bomb off";
    EXPECT_EQ(blasts[0]->mSize, int32_t(kBombReach));
    EXPECT_TRUE(mBoard.mBalls.empty()) << "the blast takes the ball";
    EXPECT_EQ(mLogic.mClicks.size(), 1u) << "the click is recorded for the replay";

    int32_t lit = 0;
    int32_t orangeLit = 0;
    for (Quib::PhysObj* peg : standing) {
        const Quib::QuibVector2 centre = peg->GetCenter();
        const float dx = centre.x - blasts[0]->mX;
        const float dy = centre.y - blasts[0]->mY;
        if (dx * dx + dy * dy > kBombReach * kBombReach)
            continue;
        EXPECT_TRUE(peg->mPegInfo->mHit) << "a peg within reach at (" << centre.x << ", " << centre.y << ")";
        ++lit;
        orangeLit += peg->mPegInfo->mType == Quib::PEG_GOAL;
    }
    EXPECT_GE(orangeLit, 1) << "the blast was chosen for the orange pegs it reaches";
    EXPECT_GE(lit, orangeLit);
}

} // namespace
} // namespace BoardTest
