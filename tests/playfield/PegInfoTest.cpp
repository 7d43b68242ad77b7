/*
 * Checks the per-tick timers that a peg's PegInfo advances each time its owning object updates:
 * flashes and blinks, crumbling after a third hit, glow easing towards a target, and lightning
 * sparks. The fixture makes one BoxObj marked as a peg, and Run drives it by calling Update once
 * per tick. The tests read and set PegInfo fields directly. Table cases share that one peg, so
 * each case either resets it or sets every field it depends on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "PlayfieldTestSupport.h"

namespace PlayfieldTest {
namespace {

using Quib::PegInfo;
using Quib::SmartPtr;

class PegTimersTest : public PlayfieldTest {
protected:
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        // Built after the base SetUp has reset the class-wide settings.
        mPeg = new BoxObj();
        mPeg->SetIsPeg(true);
    }

    // Dereferences mPegInfo without a check, so every test depends on SetIsPeg(true) in SetUp
    // having set it.
    PegInfo& Info() { return *mPeg->mPegInfo; }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            mPeg->Update();
    }

    SmartPtr<BoxObj> mPeg;
};

// The end of a blink clears the period to 0, while the end of a pulse leaves the period at 1.
TEST_F(PegTimersTest, FlashesEndOnTime)
{
    struct Case {
        const char* name;
        bool blink;
        int ticks;
        int count;
        int period;
    };
    // Three blinks run 149 ticks; a pulse counts 1 to 100 and then stops.
    const Case cases[] = {
        {"BlinkLastTick", true, 148, 1, PegInfo::kBlinkPeriod},
        {"BlinkOver", true, 149, 0, 0},
        {"PulseLastTick", false, 99, 100, 1},
        {"PulseOver", false, 100, 0, 1},
    };
    for (const Case& c : cases) {
        if (c.blink)
            Info().DoFlashBlink(3);
        else
            Info().DoFlash(1);
        Run(c.ticks);
        EXPECT_EQ(Info().mFlashCnt, c.count) << c.name;
        EXPECT_EQ(Info().mFlashPeriod, c.period) << c.name;
        // Clears the flash so the next case does not start from the previous one's count.
        Info().Reset();
    }
}

TEST_F(PegTimersTest, CrumblingPegVanishesAfterItsThirdHit)
{
    struct Case {
        bool crumble;
        int count;
        int ticks;
        int countAfter;
        bool active;
    };
    // From a count of 3 each tick adds one: 3 + 97 = 100 turns the peg off, while 3 + 96 = 99 does
    // not. A peg that is not crumbling keeps its count however long it runs.
    const Case cases[] = {
        {true, 2, 50, 2, true},   // hits count to 3; ticks do not
        {true, 3, 96, 99, true},  //
        {true, 3, 97, 100, false}, // 97 ticks after the third hit
        {false, 3, 200, 3, true},
    };
    for (const Case& c : cases) {
        // An earlier case may have switched the peg off, so each case turns it back on first.
        mPeg->SetActive(true);
        Info().mCrumble = c.crumble;
        Info().mCrumbleCnt = c.count;
        Run(c.ticks);
        EXPECT_EQ(Info().mCrumbleCnt, c.countAfter) << c.count << " + " << c.ticks;
        EXPECT_EQ(mPeg->mCollidable, c.active) << c.count << " + " << c.ticks;
        EXPECT_EQ(mPeg->mVisible, c.active) << c.count << " + " << c.ticks;
    }
    // IncCrumble stops at 3: from 2 it returns 3, and again 3.
    Info().mCrumbleCnt = 2;
    EXPECT_EQ(Info().IncCrumble(), 3);
    EXPECT_EQ(Info().IncCrumble(), 3);
}

TEST_F(PegTimersTest, GlowStepsTowardsItsTarget)
{
    Info().mGlowTarget = PegInfo::kSparkGlow;
    for (int tick = 1; tick <= 30; ++tick) {
        mPeg->Update();
        // Rises 0.04 a tick, so it reaches 1.0 at tick 25 and stays there through tick 30.
        EXPECT_NEAR(Info().mGlow, std::min(0.04f * float(tick), 1.0f), 1e-5f) << "rising, tick " << tick;
    }
    EXPECT_EQ(Info().mGlow, 1.0f);
    Info().mGlowTarget = 0.5f;
    Run(10);
    // It falls at the same rate: 1.0 − 10 × 0.04 = 0.6.
    EXPECT_NEAR(Info().mGlow, 0.6f, 1e-5f);
    Run(3);
    // Three more steps would give 0.48, but the glow stops at its target instead of passing it.
    EXPECT_EQ(Info().mGlow, 0.5f);
    Info().mGlowTarget = 0;
    Run(13);
    EXPECT_EQ(Info().mGlow, 0.0f);
}

TEST_F(PegTimersTest, SparksAreBornAtFullGlowAndDieOut)
{
    // Fixed seed so spark lifetimes repeat from run to run.
    srandom(7);
    Info().mGlowTarget = PegInfo::kSparkGlow;
    mPeg->Update();
    ASSERT_TRUE(Info().mSparks);
    EXPECT_FLOAT_EQ(Info().mSparks->mScale, 0.5f);
    int most = 0;
    for (int tick = 0; tick < 400; ++tick) {
        mPeg->Update();
        for (const auto& spark : Info().mSparks->mSparks)
            EXPECT_LE(spark.second, 40);
        most = std::max(most, Info().mSparks->GetNumSparks());
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 3);

    Info().mGlowTarget = 0;
    int last = Info().mSparks->GetNumSparks();
    int ticks = 0;
    while (Info().mSparks) {
        mPeg->Update();
        ++ticks;
        // Stops the loop if the sparks never die out.
        ASSERT_LE(ticks, 40);
        if (Info().mSparks) {
            EXPECT_LE(Info().mSparks->GetNumSparks(), last);
            last = Info().mSparks->GetNumSparks();
        }
    }
}

} // namespace
} // namespace PlayfieldTest
