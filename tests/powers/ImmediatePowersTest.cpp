// The powers that act at once: multiball, the time bomb, the space blast and
// flower power, each at a green peg of a small board.
#include <algorithm>
#include <vector>

#include "PowersTestSupport.h"
#include "game/effects/Effect.h"
#include "game/effects/EffectMgr.h"
#include "game/kit/BrambleCommon.h"

namespace PowersTest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;
using Quib::PEG_POWERUP;

class ImmediatePowers : public PowerFixture {
protected:
    // The ball added last, which after a multiball hit is the new one.
    Quib::Ball* NewestBall() { return static_cast<Quib::Ball*>(mBoard->mBalls.back().Get()); }
    int BallCount() const { return int(mBoard->mBalls.size()); }
};

TEST_F(ImmediatePowers, MultiballLeavesAwayFromTheBall)
{
    struct Case {
        float mBallX;
        int32_t mShotRand1;
        float mVX;
    };
    // The peg stands at x 300.
    for (const Case& c : {Case{250, 0, 0.75f}, Case{350, 1, -0.75f}, Case{300, 1, 0.75f}, Case{300, 2, -0.75f}}) {
        NewBoard();
        Driver::LevelBuilder level;
        level.Peg(300, 300, PEG_POWERUP).Peg(500, 100, PEG_GOAL);
        StartWith(level, Quib::POWERUP_MULTIBALL);
        // Off-centre balls decide the side: the ball at 250 sends the new ball right (+0.75), and
        // the ball at 350 sends it left. Level with the peg at 300, mShotRand1 decides: 1 gives
        // +0.75 and 2 gives -0.75.
        mLogic->mShotRand1 = c.mShotRand1;
        mBall->SetAbsPos(c.mBallX, 290);
        Touch(Peg(0));

        ASSERT_EQ(BallCount(), 2);
        Quib::Ball* extra = NewestBall();
        EXPECT_EQ(extra->mVelX, c.mVX) << c.mBallX << " " << c.mShotRand1;
        EXPECT_EQ(extra->mVelY, -3.5f);
        EXPECT_EQ(extra->mX, 300);
        EXPECT_FALSE(Peg(0)->mCollidable);
        EXPECT_TRUE(Played(Quib::SOUND_POWERUP_MULTIBALL_ID));
    }
}

TEST_F(ImmediatePowers, MultiballCarriesTheHatAndIsMadnessInFever)
{
    Driver::LevelBuilder level;
    level.Peg(300, 300, PEG_POWERUP).Peg(500, 100, PEG_GOAL);
    StartWith(level, Quib::POWERUP_MULTIBALL);
    // The hat is put on before the hit, and fever is set so that the split counts for the
    // multiball madness style.
    mBall->SetHat(true, true);
    mLogic->mFever = true;
    HitAt(Peg(0));

    ASSERT_EQ(BallCount(), 2);
    EXPECT_TRUE(NewestBall()->mHasHat);
    EXPECT_EQ(Count(Quib::STYLE_MULTIBALLMADNESS), 1);
}

TEST_F(ImmediatePowers, TimeBombBlowsUpOneBallPerClick)
{
    Driver::LevelBuilder level;
    // Around the first ball at (100, 300): 60, 79 and 81 units away; a
    // second ball far off at (500, 300) with one peg next to it.
    level.Peg(160, 300).Peg(100, 379).Peg(181, 300).Peg(520, 300).Peg(300, 100, PEG_GOAL);
    StartWith(level, Quib::POWERUP_TIMEBOMB);
    Charge(Quib::POWERUP_TIMEBOMB) = 1;
    mBall->SetAbsPos(100, 300);
    Driver::AddBall(*mBoard, 500, 300, 0, 0);

    // The first click blows up only the first ball. The blast's size is 80, so the pegs 60 and 79
    // units away are hit and the one at 81 is not. The peg beside the far ball waits.
    mLogic->MouseDown(0, 0, 1, false, false);
    EXPECT_EQ(BallCount(), 1);
    EXPECT_TRUE(IsHit(0));
    EXPECT_TRUE(IsHit(1));
    EXPECT_FALSE(IsHit(2));
    EXPECT_FALSE(IsHit(3));
    // Each peg's sound a little higher than the one before.
    EXPECT_EQ(Pitches(Quib::SOUND_PEGHIT_ID), (std::vector<float>{-12, -11}));
    EXPECT_TRUE(Played(Quib::SOUND_EXPLODE_ID));
    const Quib::Effect* blast = mBoard->mEffectMgr->GetEffectByType(Quib::EFFECT_EXPLOSION);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->mSize, 80);

    // A release and a fresh press blow up the remaining ball and its neighbour peg, and the charge
    // still reads 1 afterwards.
    mLogic->MouseUp(0, 0, 1, false);
    mLogic->MouseDown(0, 0, 1, false, false);
    EXPECT_EQ(BallCount(), 0);
    EXPECT_TRUE(IsHit(3));
    EXPECT_EQ(Charge(Quib::POWERUP_TIMEBOMB), 1);

    // With no balls left, a further time bomb removes nothing.
    mLogic->DoTimeBomb();
    EXPECT_EQ(BallCount(), 0);
}

TEST_F(ImmediatePowers, SpaceBlastReachesHundredUnits)
{
    Driver::LevelBuilder level;
    // Pegs 99 units to the right, 101 below, and about 70.7 away on the diagonal. The blast's
    // 100-unit reach takes the first and third.
    level.Peg(300, 300, PEG_POWERUP).Peg(399, 300).Peg(300, 401).Peg(250, 250).Peg(500, 100, PEG_GOAL);
    StartWith(level, Quib::POWERUP_SPACEBLAST);
    HitAt(Peg(0));

    EXPECT_TRUE(IsHit(1));
    EXPECT_FALSE(IsHit(2));
    EXPECT_TRUE(IsHit(3));
    EXPECT_EQ(mBoard->mShakeTicks, 20);
    EXPECT_TRUE(Played(Quib::SOUND_POWERUP_SPACEBLAST_ID));
    EXPECT_FALSE(mLogic->mHadRecursiveExploder);
}

TEST_F(ImmediatePowers, ANestedSpaceBlastComesLaterAndLouder)
{
    Driver::LevelBuilder level;
    // The second green peg is 80 units away. The last peg is 170 units from the first blast and 90
    // from the second, so only the nested blast reaches it.
    level.Peg(300, 300, PEG_POWERUP).Peg(380, 300, PEG_POWERUP).Peg(470, 300).Peg(500, 100, PEG_GOAL);
    StartWith(level, Quib::POWERUP_SPACEBLAST);
    HitAt(Peg(0));

    EXPECT_TRUE(IsHit(1));
    EXPECT_TRUE(IsHit(2)); // reached by the second blast only
    EXPECT_TRUE(mLogic->mHadRecursiveExploder);
    // The exploder count is back to 0 once the nested blast has run. The shake (50 instead of 20),
    // the louder explode pitch and the second burst's 30-tick delay mark the nesting.
    EXPECT_EQ(mLogic->mDoExploderCount, 0);
    EXPECT_EQ(mBoard->mShakeTicks, 50);
    EXPECT_TRUE(PlayedAt(Quib::SOUND_EXPLODE_ID, -24));
    std::vector<Quib::Effect*> bursts;
    mBoard->mEffectMgr->GetEffectsByType(bursts, Quib::EFFECT_SPACE_BURST);
    std::vector<int32_t> delays;
    for (const Quib::Effect* burst : bursts)
        delays.push_back(-burst->mUpdateCnt);
    std::sort(delays.begin(), delays.end());
    EXPECT_EQ(delays, (std::vector<int32_t>{0, 30}));
}

TEST_F(ImmediatePowers, FlowerPowerTakesTheNearestFifthOfTheOrangePegs)
{
    struct Case {
        int mOrange;
        int mHit;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 2}, Case{25, 5}}) {
        NewBoard();
        Driver::LevelBuilder level;
        level.Peg(20, 300, PEG_POWERUP);
        // Orange pegs ever farther to the right, listed from the far end.
        for (int i = c.mOrange - 1; i >= 0; --i)
            level.Peg(60 + 22.0f * float(i), 300, PEG_GOAL);
        StartWith(level, Quib::POWERUP_FLOWERPOWER);
        HitAt(Peg(0));

        for (int i = 0; i < c.mOrange; ++i) {
            const int distanceRank = c.mOrange - 1 - i;
            EXPECT_EQ(IsHit(1 + i), distanceRank < c.mHit) << c.mOrange << " orange, peg " << i;
        }
        EXPECT_TRUE(Played(Quib::SOUND_POWERUP_FLOWERPOWER_ID));
    }
}

TEST_F(ImmediatePowers, FlowerPowerTakesEqualDistancesInListOrder)
{
    Driver::LevelBuilder level;
    // Four orange pegs 50 units from the green one; two are taken.
    level.Peg(300, 300, PEG_POWERUP).Peg(300, 350, PEG_GOAL).Peg(250, 300, PEG_GOAL).Peg(350, 300, PEG_GOAL).Peg(
        300, 250, PEG_GOAL);
    StartWith(level, Quib::POWERUP_FLOWERPOWER);
    HitAt(Peg(0));

    EXPECT_TRUE(IsHit(1));
    EXPECT_TRUE(IsHit(2));
    EXPECT_FALSE(IsHit(3));
    EXPECT_FALSE(IsHit(4));
    EXPECT_TRUE(Peg(1)->mPegInfo->mShowFlower);
}

TEST_F(ImmediatePowers, ThePraiseCameoShowsAwayFromTheBallsOncePerShot)
{
    struct Case {
        std::vector<float> mBallsX;
        bool mFlippers;
        int32_t mKind; // the corner, -1 for none
    };
    // A lone ball at 100 gives corner 1, and one at 500 gives corner 0. Balls on both sides give
    // no cameo, while balls at 300 and 450 give corner 1. A charged flipper power also prevents
    // the cameo.
    const Case cases[] = {
        {{100}, false, 1}, {{500}, false, 0}, {{100, 500}, false, -1}, {{300, 450}, false, 1}, {{100}, true, -1},
    };
    for (const Case& c : cases) {
        NewBoard();
        Driver::LevelBuilder level;
        level.Peg(500, 100, PEG_GOAL);
        StartWith(level, Quib::POWERUP_GUIDE);
        mBall->SetAbsPos(c.mBallsX.front(), 300);
        for (size_t i = 1; i < c.mBallsX.size(); ++i)
            Driver::AddBall(*mBoard, c.mBallsX[i], 300, 0, 0);
        Charge(Quib::POWERUP_FLIPPERS) = c.mFlippers ? 1 : 0;
        // Called twice in one shot: the second call adds nothing, so at most the first call's two
        // effects exist, each waiting 30 ticks (mUpdateCnt -30).
        mLogic->DoFenzo();
        mLogic->DoFenzo();

        std::vector<Quib::Effect*> cameos;
        mBoard->mEffectMgr->GetEffectsByType(cameos, Quib::EFFECT_FENZO);
        if (c.mKind < 0) {
            EXPECT_TRUE(cameos.empty()) << c.mBallsX.front();
            continue;
        }
        ASSERT_EQ(cameos.size(), 2u) << c.mBallsX.front(); // one record behind the field, one in front
        EXPECT_EQ(cameos.front()->mKind, c.mKind) << c.mBallsX.front();
        EXPECT_EQ(cameos.front()->mUpdateCnt, -30);
        EXPECT_TRUE(mLogic->mFenzoDone);
    }
}

} // namespace

} // namespace PowersTest
