// The lightning orb over the bucket: rising while a ball is electrified,
// bobbing and leading the moving bucket, waiting and sinking when the
// charge ends, zapping with its draws from the common generator, dropping
// once the bucket has moved away, fading in fever, and its record.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "EffectSimTestSupport.h"
#include "game/effects/LightningOrb.h"
#include "playfield/RecordTestSupport.h"

namespace {

using EffectSimTest::PointObj;
using Quib::LightningOrb;

class LightningOrbTest : public EffectSimTest::EffectSimTest {
protected:
    void SetUp() override
    {
        EffectSimTest::SetUp();
        mBucket = PointObj(300, 560);
        mBucket->mShape = Quib::SHAPE_HOLE;
        mBucket->mId = "freeball";
        mBucket->mMover = new Quib::Mover();
        mBucket->mMover->mType = 2;
        mBucket->mMover->SetPos(300, 560);
        mBoard.mBucket = mBucket.Get();
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            mOrb.Update();
    }

    // Rises from rest to its hovering height: 1 tick to start, 74 to rise.
    void RiseToHover()
    {
        mBoard.mLightningBallActive = true;
        Ticks(75);
        // An ASSERT inside a helper returns only from the helper, so a caller carries on even when
        // the orb failed to reach hovering.
        ASSERT_EQ(mOrb.mState, LightningOrb::STATE_HOVERING);
    }

    void StartZap()
    {
        // Puts the orb straight into zapping at the hover spot over the bucket, skipping the rise;
        // with the counter at 0, the zap lasts the 52 ticks the tests count.
        mOrb.mState = LightningOrb::STATE_ZAPPING;
        mOrb.mStateCnt = 0;
        mOrb.mX = 300;
        mOrb.mDrawX = 300;
        mOrb.mBaseY = 512;
        mOrb.mY = 512;
    }

    Quib::SmartPtr<Quib::PhysObj> mBucket;
    LightningOrb mOrb{nullptr};
};

TEST_F(LightningOrbTest, RisesFor74TicksThenBobsFivePixelsOver100)
{
    mBoard.mLightningBallActive = true;
    Ticks(1);
    // After the first tick the orb has switched to rising but has not moved. It then climbs one
    // pixel a tick: from 586 to 513 in 73 ticks, then to 512 on the 75th, where it hovers.
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_RISING);
    EXPECT_EQ(mOrb.mY, 586);
    Ticks(73);
    EXPECT_EQ(mOrb.mY, 513);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_RISING);
    Ticks(1);
    EXPECT_EQ(mOrb.mY, 512);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_HOVERING);
    // Both bounds start outside any reachable height, so the first sample sets both.
    float low = 1000;
    float high = 0;
    for (int tick = 1; tick <= 100; ++tick) {
        Ticks(1);
        low = std::min(low, mOrb.mY);
        high = std::max(high, mOrb.mY);
        // Halfway through the 100-tick bob the orb is at its lowest, 5 pixels below the hover
        // height.
        if (tick == 51) {
            EXPECT_EQ(mOrb.mY, 517);
        }
        // Rings keep spawning while it hovers, but no more than four exist at once.
        EXPECT_LE(mOrb.mRings.size(), 4u);
    }
    EXPECT_EQ(low, 512);
    EXPECT_EQ(high, 517);
    EXPECT_FALSE(mOrb.mRings.empty());
    EXPECT_EQ(mOrb.mSparks.mScale, 0.8f);
}

TEST_F(LightningOrbTest, LeadsTheBucketByItsMovementPhase)
{
    struct Case {
        int32_t tick; // of a 200-tick path
        int32_t lead;
        float x;
    };
    // The expected x traces the bucket's offset along its path: 16 left at tick 25, 32 left at 50,
    // centred at 100, 32 right at 150. A lead of 10 adds 10 pixels, and a negative tick gives no
    // offset.
    const Case cases[] = {
        {0, 0, 300},  {25, 0, 284}, {50, 0, 268}, {100, 0, 300},
        {150, 0, 332}, {175, 0, 316}, {150, 10, 342}, {-50, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        mBucket->mMoveUpdateCnt = c.tick;
        EXPECT_EQ(mOrb.GetPosX(0, c.lead, nullptr), c.x);
    }
    mBucket->mMoveUpdateCnt = 150;
    // A path with a zero period, or no path at all, leaves x at the bucket's own 300.
    mBucket->mMover->mPeriod = 0;
    EXPECT_EQ(mOrb.GetPosX(0, 0, nullptr), 300) << "a path without a period";
    mBucket->mMover = nullptr;
    EXPECT_EQ(mOrb.GetPosX(0, 0, nullptr), 300) << "no path";
    Quib::SmartPtr<Quib::PhysObj> hole = PointObj(100, 400);
    // A hole passed in replaces the board's bucket: x is its 100, and the active height is 44
    // above its 400. With nullptr the board's bucket gives 560 - 44 = 516.
    EXPECT_EQ(mOrb.GetPosX(0, 0, hole.Get()), 100);
    EXPECT_EQ(mOrb.GetActivePosY(hole.Get()), 356);
    EXPECT_EQ(mOrb.GetActivePosY(nullptr), 516);
    // With no bucket on the board, both positions fall back to 0.
    mBoard.mBucket = nullptr;
    EXPECT_EQ(mOrb.GetPosX(0, 0, nullptr), 0);
    EXPECT_EQ(mOrb.GetActivePosY(nullptr), 0);
}

TEST_F(LightningOrbTest, HoversAheadOfTheMovingBucket)
{
    mBucket->mMoveUpdateCnt = 150;
    RiseToHover();
    Ticks(10);
    // At phase 150 the orb sits 32 pixels right of the bucket. At phase 50 it is 32 left after a
    // single tick, so x follows the phase with no easing.
    EXPECT_EQ(mOrb.mDrawX, 332);
    EXPECT_EQ(mOrb.mX, 332);
    mBucket->mMoveUpdateCnt = 50;
    Ticks(1);
    EXPECT_EQ(mOrb.mDrawX, 268);
}

TEST_F(LightningOrbTest, WaitsSixtyTicksAfterTheChargeThenSinksAndRisesAgainWhereItIs)
{
    RiseToHover();
    mBoard.mLightningBallActive = false;
    Ticks(1);
    // One tick notices the lost charge and 61 more wait; only then does it sink, still at 512,
    // moving one pixel a tick.
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_CHARGE_LOST);
    Ticks(61);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_SINKING);
    EXPECT_EQ(mOrb.mY, 512);
    Ticks(10);
    EXPECT_EQ(mOrb.mY, 522);
    mBoard.mLightningBallActive = true;
    Ticks(1);
    // A new charge turns it round where it is, so it climbs from 522 rather than from the rest
    // height.
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_RISING);
    Ticks(1);
    EXPECT_EQ(mOrb.mY, 521);
    mBoard.mLightningBallActive = false;
    // One tick to notice, 61 waiting, and one sinking tick that takes it from 521 back to 522.
    // After that, 64 more ticks reach 586, which also becomes its base height.
    Ticks(1 + 61 + 1);
    ASSERT_EQ(mOrb.mState, LightningOrb::STATE_SINKING);
    EXPECT_EQ(mOrb.mY, 522);
    Ticks(63);
    EXPECT_EQ(mOrb.mY, 585);
    Ticks(1);
    EXPECT_EQ(mOrb.mY, 586);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_REST);
    EXPECT_EQ(mOrb.mBaseY, 586);
}

TEST_F(LightningOrbTest, ZapTakesElevenDrawsATickUntilItsCounterPasses50)
{
    StartZap();
    for (int tick = 0; tick <= 51; ++tick) {
        SCOPED_TRACE(tick);
        // DrawsTaken counts the values the common generator hands out inside the call: eleven on
        // every tick while the counter runs from 0 to 51.
        EXPECT_EQ(DrawsTaken([&] { mOrb.Update(); }), 11);
        // The zap jitter keeps the orb within 2 pixels of (300, 512).
        EXPECT_LE(std::abs(mOrb.mDrawX - 300), 2);
        EXPECT_LE(std::abs(mOrb.mY - 512), 2);
    }
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_AFTER_ZAP);
    EXPECT_EQ(DrawsTaken([&] { mOrb.Update(); }), 0);
    // 52 zapping ticks with three crackles each, all on a circle of radius 14 round the orb's home
    // spot.
    EXPECT_EQ(Count(Quib::EFFECT_LIGHTNING_CRACKLE), 52u * 3);
    for (Quib::Effect* crackle : All(Quib::EFFECT_LIGHTNING_CRACKLE)) {
        EXPECT_NEAR(std::hypot(crackle->mX - 300, crackle->mY - 512), 14, 1e-3);
        EXPECT_TRUE(crackle->mColor == 0xFF88FF || crackle->mColor == 0x8888FF);
    }
}

TEST_F(LightningOrbTest, AfterAZapInFeverItFadesAndJumpsToRest)
{
    mBoard.mFever = true;
    StartZap();
    // In fever the zap ends in fading instead of after-zap.
    Ticks(52);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_FADING);
    Ticks(99);
    EXPECT_LE(std::fabs(mOrb.mY - 512), 2);
    Ticks(1);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_REST);
    // After 100 fading ticks it jumps straight to rest at 586, with no sinking.
    EXPECT_EQ(mOrb.mY, 586);
}

TEST_F(LightningOrbTest, DropsOnlyOnceTheBucketIsAndWillBeFarAway)
{
    mOrb.mState = LightningOrb::STATE_AFTER_ZAP;
    mOrb.mDrawX = 300;
    mOrb.mY = 512;
    // Far now, but back within 50 ticks.
    mBucket->mBoxMinX = mBucket->mBoxMaxX = 401;
    // The box at 401 is 101 pixels from the orb's 300, but the mover, still at 300, keeps the orb
    // in place.
    Ticks(30);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_AFTER_ZAP);
    // Near now, far in 50 ticks.
    mBucket->mBoxMinX = mBucket->mBoxMaxX = 300;
    mBucket->mMover->SetPos(401, 560);
    // The 30 ticks above already put the counter past 16, so here only the mover's far position
    // holds the orb.
    Ticks(5);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_AFTER_ZAP);
    // Far now and then, but only after 16 ticks in the state.
    mOrb.mStateCnt = 0;
    mBucket->mBoxMinX = mBucket->mBoxMaxX = 401;
    Ticks(16);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_AFTER_ZAP);
    Ticks(1);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_DROPPING);
    // It falls faster and faster.
    Ticks(1);
    // The fall speed grows, 0.04 then 0.08, so y reads 512.04 then 512.12. If it keeps growing by
    // 0.04 a tick, the 74 pixels to 586 take about 61 ticks, under the 65 bound.
    EXPECT_FLOAT_EQ(mOrb.mY, 512.04f);
    Ticks(1);
    EXPECT_FLOAT_EQ(mOrb.mY, 512.12f);
    int ticks = 2;
    while (mOrb.mState == LightningOrb::STATE_DROPPING && ticks < 200) {
        Ticks(1);
        ++ticks;
    }
    EXPECT_EQ(mOrb.mY, 586);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_REST);
    EXPECT_LT(ticks, 65);
}

TEST_F(LightningOrbTest, StandsStillWithoutBucketOrOnHeldTicks)
{
    mBoard.mLightningBallActive = true;
    // A held slow-motion tick and a missing bucket each stop the orb: though the charge is on, it
    // stays at rest with its counter at 0.
    mBoard.mSlowMoHoldTick = true;
    Ticks(5);
    mBoard.mSlowMoHoldTick = false;
    mBoard.mBucket = nullptr;
    Ticks(5);
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_REST);
    EXPECT_EQ(mOrb.mStateCnt, 0);
    // Even without board services installed, the updates leave the counter at 0.
    Quib::SetBoardServices(nullptr);
    Ticks(5);
    EXPECT_EQ(mOrb.mStateCnt, 0);
}

TEST_F(LightningOrbTest, ResetKeepsRingsSparksAndPulse)
{
    RiseToHover();
    Ticks(30);
    // Reset puts the orb back at rest at 586 with x and counter at 0, but the rings and pulse
    // counter captured here must come through unchanged.
    const std::vector<int32_t> rings = mOrb.mRings;
    const int32_t pulse = mOrb.mPulseCnt;
    mOrb.Reset();
    EXPECT_EQ(mOrb.mState, LightningOrb::STATE_REST);
    EXPECT_EQ(mOrb.mY, 586);
    EXPECT_EQ(mOrb.mX, 0);
    EXPECT_EQ(mOrb.mStateCnt, 0);
    EXPECT_EQ(mOrb.mRings, rings);
    EXPECT_EQ(mOrb.mPulseCnt, pulse);
}

TEST_F(LightningOrbTest, RecordRoundTripAndNoneBeforeVersion76)
{
    LightningOrb orb(nullptr);
    orb.mState = 6;
    orb.mX = -17;
    orb.mBaseY = 511.5f;
    orb.mDrawX = 315;
    orb.mY = 530.25f;
    orb.mVY = 0.84f;
    orb.mActiveY = 500;
    orb.mRestY = 590;
    orb.mStateCnt = 12;
    orb.mPulseCnt = 77;
    orb.mRingCnt = 51;
    orb.mRings = {3, 50, 88};
    const std::vector<uint8_t> bytes = PlayfieldTest::WriteRecord(orb);
    // Eleven four-byte fields, from the state to the ring counter, then a four-byte ring count and
    // one four-byte entry per ring: 44 + 4 + 12 = 60.
    EXPECT_EQ(bytes.size(), 4u * 11 + 4 + 3 * 4);
    LightningOrb read(nullptr);
    // A stale ring here shows that reading replaces the list rather than adding to it.
    read.mRings = {1};
    PlayfieldTest::ReadRecord(read, bytes);
    // Writing what was read gives the same bytes, so every field survives the round trip.
    EXPECT_EQ(PlayfieldTest::WriteRecord(read), bytes);
    EXPECT_EQ(read.mState, 6u);
    EXPECT_EQ(read.mRings, orb.mRings);
    EXPECT_EQ(read.mVY, 0.84f);

    // Version 75 comes before 76, so no record is written.
    EXPECT_TRUE(PlayfieldTest::WriteRecord(orb, 75).empty());
}

} // namespace
