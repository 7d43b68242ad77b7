/*
 * Tests the emitter's runtime behaviour through the fixture's host and image loader. It covers
 * particles emitted per step under the hardware and software rates, the first update's
 * fast-forward, pool limits, killing by scale, motion, start positions inside the emit area,
 * repeatability under a fixed seed, triggers, image name resolution and the editor keys. Most
 * tests build an emitter with LongLived, set fields, advance it with updateSingle or Steps, then
 * count live particles or inspect particle fields; mHost.mAccelerated switches which rate applies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "EmitterTestSupport.h"
#include "game/playfield/EditVal.h"

namespace PlayfieldTest {
namespace {

using Quib::CurvedVal;
using Quib::EditVal;
using Quib::Emitter;
using Quib::SmartPtr;

// Rises from 0 to 2 over an input of 0..1, stepped by 0.01.
const char kRampCurve[] = "b#0,2,0.01,1,#         ~~";

// Display setting, emission shape and the two rate multipliers, with the live count expected after
// 100 steps from the default rate of 0.1 per step.
struct RateCase {
    const char* name;
    bool accelerated;
    bool circular;
    float hardwareRate;
    float softwareRate;
    int expectedLive; // after 100 steps
};

TEST_F(EmitterTest, EmissionFollowsTheRateAndTheDisplay)
{
    // With acceleration, 0.1 per step over 100 steps gives 10, circular gives 13 and hardware rate
    // 2 gives 20. Without acceleration the software rate scales the rate instead: 0.5 gives 5 and
    // 0 gives none.
    const RateCase cases[] = {
        {"rate 0.1: one per 10 ticks", true, false, 1.0f, 0, 10},
        {"circular: 1.33 times as many", true, true, 1.0f, 0, 13},
        {"hardware rate doubles", true, false, 2.0f, 0, 20},
        {"software rate 0 without acceleration", false, false, 1.0f, 0, 0},
        {"software rate without acceleration", false, false, 1.0f, 0.5f, 5},
        {"software rate ignored with acceleration", true, false, 1.0f, 0.5f, 10},
    };
    for (const RateCase& c : cases) {
        mHost.mAccelerated = c.accelerated;
        SmartPtr<Emitter> emitter = LongLived();
        emitter->mEmitCircular = c.circular;
        emitter->mHardwareRate = c.hardwareRate;
        emitter->mSoftwareRate = c.softwareRate;
        Steps(*emitter, 100);
        EXPECT_EQ(Live(*emitter), c.expectedLive) << c.name;
        // Every step counts as an emission step, even when nothing is emitted.
        EXPECT_EQ(emitter->mEmitUpdateCnt, 100) << c.name;
    }

    // One particle every tenth tick, give or take the rounding of the
    // single-precision running count.
    mHost.mAccelerated = true;
    SmartPtr<Emitter> emitter = LongLived();
    std::vector<int> emittingSteps;
    for (int step = 1; step <= 50; ++step) {
        const int before = Live(*emitter);
        emitter->updateSingle();
        if (Live(*emitter) != before)
            emittingSteps.push_back(step);
    }
    EXPECT_EQ(emittingSteps, (std::vector<int>{10, 20, 31, 41}));
}

TEST_F(EmitterTest, FirstUpdateFastForwards)
{
    struct Case {
        bool accelerated;
        float softwareRate;
        int expectedSteps;
    };
    // When accelerated, the first Update runs 100 fast-forward steps plus its own. Unaccelerated
    // with software rate 0 there is no fast-forward, and rate 0.5 halves it to 50 plus one.
    const Case cases[] = {{true, 0, 101}, {false, 0, 1}, {false, 0.5f, 51}};
    for (const Case& c : cases) {
        mHost.mAccelerated = c.accelerated;
        SmartPtr<Emitter> emitter = new Emitter();
        emitter->mSoftwareRate = c.softwareRate;
        emitter->Update();
        EXPECT_EQ(emitter->mEmitUpdateCnt, c.expectedSteps) << c.accelerated << " " << c.softwareRate;
        EXPECT_EQ(emitter->mFastForwardLeft, 0);
        emitter->Update();
        EXPECT_EQ(emitter->mEmitUpdateCnt, c.expectedSteps + 1) << "fast-forward only once";
    }
    // Asleep, the fast-forward waits for the wake-up; a level cannot ask for
    // an endless one.
    SmartPtr<Emitter> waiting = new Emitter();
    // While asleep, the 100 steps are kept for later.
    waiting->mAsleep = true;
    waiting->Update();
    EXPECT_EQ(waiting->mFastForwardLeft, 100);
    mHost.mAccelerated = true;
    SmartPtr<Emitter> greedy = new Emitter();
    // A huge request is cut to kMaxFastForwardSteps, and the empty pool stores no particle however
    // high the rate.
    greedy->mFastForwardLeft = 2000000000;
    greedy->mHardwareRate = 1e30f;
    greedy->SetMaxParticles(0);
    greedy->Update();
    EXPECT_EQ(greedy->mEmitUpdateCnt, Emitter::kMaxFastForwardSteps + 1);
}

// A pool of 5 at one particle per tick, each living 10 ticks.
TEST_F(EmitterTest, FullPoolMakesNoMoreUntilOneDies)
{
    SmartPtr<Emitter> emitter = LongLived();
    emitter->SetMaxParticles(5);
    emitter->mRateCurve.SetConstant(1);
    emitter->mDuration = 0.1f;
    // From step 10 on, each step's new particle replaces one that dies.
    const int expected[] = {1, 2, 3, 4, 5, 5, 5, 5, 5, 4, 4, 4};
    for (int step = 0; step < 12; ++step) {
        emitter->updateSingle();
        EXPECT_EQ(Live(*emitter), expected[step]) << "step " << step + 1;
    }
    EXPECT_EQ(emitter->mPeakLive, 4);
    EXPECT_EQ(mLoads, std::vector<std::string>{"images/game/feverglowstar"}) << "the image is fetched once";
}

TEST_F(EmitterTest, SetMaxParticlesDropsTheNewest)
{
    SmartPtr<Emitter> emitter = LongLived();
    emitter->mRateCurve.SetConstant(1);
    emitter->SetMaxParticles(10);
    // At rate 1, eight steps give eight particles, the oldest now aged 8.
    Steps(*emitter, 8);
    emitter->SetMaxParticles(3);
    EXPECT_EQ(emitter->mLastLive, 2);
    EXPECT_EQ(emitter->mMaxParticles, 3);
    ASSERT_EQ(emitter->mParticles.size(), 3u);
    // Shrinking keeps the three oldest, ages 8, 7 and 6, in slots 0 to 2, and makes slot 2 the
    // last live one.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(emitter->mParticles[i]->mAge, 8 - i);
    // Growing adds empty slots without moving the live ones; three more steps fill the pool to 6.
    emitter->SetMaxParticles(6);
    EXPECT_EQ(emitter->mLastLive, 2);
    EXPECT_EQ(emitter->mParticles.size(), 6u);
    Steps(*emitter, 3);
    EXPECT_EQ(Live(*emitter), 6);
    emitter->SetMaxParticles(0);
    // An empty pool leaves no live index, so mLastLive is -1.
    EXPECT_EQ(emitter->mLastLive, -1);
}

TEST_F(EmitterTest, ScaleRunningOutKills)
{
    struct Case {
        double scaleVel;
        float scaleRand;
        bool alive;
    };
    // Scale velocity 0 or 0.1 keeps the particle. At -0.5 it is dropped on its first step unless a
    // random start scale of up to 100 lifts it; at -1e9 it is dropped anyway.
    const Case cases[] = {{0, 0, true}, {0.1, 0, true}, {-0.5, 0, false}, {-0.5, 100, true}, {-1e9, 100, false}};
    for (const Case& c : cases) {
        SmartPtr<Emitter> emitter = LongLived();
        emitter->mRateCurve.SetConstant(1);
        emitter->mScaleVelCurve.SetConstant(c.scaleVel);
        emitter->mScaleRand = c.scaleRand;
        srandom(7); // a large random start scale for scaleRand 100
        emitter->updateSingle();
        EXPECT_EQ(Live(*emitter), c.alive ? 1 : 0) << c.scaleVel << " " << c.scaleRand;
    }
}

TEST_F(EmitterTest, ParticlesMoveByVelocityCurveAndAcceleration)
{
    SmartPtr<Emitter> emitter = LongLived();
    emitter->mRateCurve.SetConstant(1);
    emitter->SetMaxParticles(1);
    // Without a random start, the particle starts at the emitter position 300, 200.
    emitter->mRandomStart = false;
    emitter->mPolarVel = 2;
    emitter->mVelRot = 90; // straight down
    emitter->mPolarAcc = 1;
    emitter->mVelXCurve.SetConstant(0.5);
    emitter->mEmitGravity = 0.25f;
    emitter->updateSingle();
    const Quib::GameParticle& p = *emitter->mParticles[0];
    // Moved once by its start velocity and the curve, then accelerated.
    EXPECT_NEAR(p.mPartX, 300.5, 1e-4);
    EXPECT_NEAR(p.mPartY, 202, 1e-4);
    EXPECT_NEAR(p.mPartVelY, 3.25, 1e-4);
    EXPECT_NEAR(p.mAccelX, 0, 1e-6);
}

TEST_F(EmitterTest, StartPositionsStayInTheArea)
{
    struct Case {
        bool circular;
        bool attached;
        float cx, cy; // centre the positions are relative to
    };
    // Unattached positions are centred on the emitter at 300, 200; attached ones are relative to
    // 0, 0.
    const Case cases[] = {{false, false, 300, 200}, {true, false, 300, 200}, {false, true, 0, 0}, {true, true, 0, 0}};
    for (const Case& c : cases) {
        SmartPtr<Emitter> emitter = LongLived();
        emitter->mRateCurve.SetConstant(1);
        emitter->SetSize(40, 20);
        emitter->mEmitCircular = c.circular;
        emitter->mEmitAttached = c.attached;
        Steps(*emitter, 100);
        ASSERT_EQ(Live(*emitter), 100);
        float minX = 1e9f, maxX = -1e9f;
        for (int i = 0; i < 100; ++i) {
            const Quib::GameParticle& p = *emitter->mParticles[i];
            const float dx = p.mPartX - c.cx;
            const float dy = p.mPartY - c.cy;
            minX = std::min(minX, dx);
            maxX = std::max(maxX, dx);
            // For a 40 x 20 area the half axes are 40 * 40 / 40 = 40 and 10, hence dx / 40 and dy
            // / 10.
            if (c.circular) {
                // Inside the ellipse with the half axes w * w / (2h) and h / 2.
                EXPECT_LE(std::hypot(dx / 40, dy / 10), 1.0001) << dx << "," << dy;
            } else {
                // The rectangle is half-open: -20 <= dx < 20 and -10 <= dy < 10.
                EXPECT_TRUE(dx >= -20 && dx < 20 && dy >= -10 && dy < 10) << dx << "," << dy;
            }
        }
        EXPECT_LT(minX, -5) << "spread over the area";
        EXPECT_GT(maxX, 5) << "spread over the area";
    }
}

TEST_F(EmitterTest, SameSeedSameParticles)
{
    // Each run reseeds srandom before building the emitter, so the random rate, scale, speed and
    // direction draws repeat exactly.
    auto run = [this]() {
        srandom(99);
        SmartPtr<Emitter> emitter = LongLived();
        emitter->mRateCurve.SetConstant(3);
        emitter->mRandRate = 2;
        emitter->mScaleRand = 1;
        emitter->mPolarVelRand = 1;
        emitter->mVelRotRand = 360;
        Steps(*emitter, 20);
        std::vector<float> state;
        for (int i = 0; i < Live(*emitter); ++i)
            state.insert(state.end(), {emitter->mParticles[i]->mPartX, emitter->mParticles[i]->mPartY,
                                       emitter->mParticles[i]->mPartScale});
        return state;
    };
    const std::vector<float> first = run();
    // There are more than 60 particles with three floats each, so the comparison covers many
    // draws.
    EXPECT_GT(first.size(), 60u * 3);
    EXPECT_EQ(run(), first);
}

TEST_F(EmitterTest, TriggerStopsOrWakes)
{
    // Trigger-sleeping: running from the start; the trigger stops emission
    // and lets the particles finish.
    SmartPtr<Emitter> sleeper = LongLived();
    sleeper->mRateCurve.SetConstant(1);
    // A duration of 0.05 lets the three particles die within three more steps.
    sleeper->mDuration = 0.05f;
    Steps(*sleeper, 3);
    ASSERT_EQ(Live(*sleeper), 3);
    // Triggering a trigger-sleeping emitter puts it to sleep, but particles already out keep
    // updating.
    sleeper->Trigger();
    EXPECT_TRUE(sleeper->mAsleep);
    Steps(*sleeper, 1);
    EXPECT_EQ(Live(*sleeper), 3) << "particles still living";
    Steps(*sleeper, 3);
    EXPECT_EQ(Live(*sleeper), 0);
    EXPECT_EQ(sleeper->mEmitUpdateCnt, 3) << "asleep, no emission step counts";

    // Waiting: asleep until triggered, then its rate curve runs from the start.
    SmartPtr<Emitter> waiter = LongLived();
    waiter->mTriggerSleep = false;
    waiter->mAsleep = true;
    waiter->mRateCurve.SetCurve(kRampCurve);
    // The input is moved to 0.7 so that the trigger's reset to 0 can be seen.
    waiter->mRateCurve.SetInVal(0.7);
    Steps(*waiter, 5);
    EXPECT_EQ(Live(*waiter), 0);
    waiter->Trigger();
    EXPECT_FALSE(waiter->mAsleep);
    EXPECT_EQ(waiter->mRateCurve.mInVal, 0);
    waiter->updateSingle();
    // Each update advances the curve input by the ramp's 0.01 step.
    EXPECT_NEAR(waiter->mRateCurve.mInVal, 0.01, 1e-9);
}

TEST_F(EmitterTest, ParticleImageName)
{
    struct Case {
        const char* name;
        const char* path; // null: nothing is loaded and nothing emitted
    };
    // A bare name is looked up under images/levels/, while a name already under images/game/ is
    // kept. Names with .. or a leading / load nothing, and the emitter then emits nothing.
    const Case cases[] = {
        {"spark", "images/levels/spark"},
        {"images/game/spark", "images/game/spark"},
        {"../spark", nullptr},
        {"/tmp/spark", nullptr},
    };
    for (const Case& c : cases) {
        mLoads.clear();
        // Clearing the load log and the image cache makes each case's fetch visible.
        mCache.Clear();
        SmartPtr<Emitter> emitter = LongLived();
        emitter->mRateCurve.SetConstant(1);
        emitter->mParticleImageName = c.name;
        emitter->updateSingle();
        EXPECT_EQ(Live(*emitter), c.path ? 1 : 0) << c.name;
        EXPECT_EQ(mLoads, c.path ? std::vector<std::string>{c.path} : std::vector<std::string>{}) << c.name;
    }
}

// Reads a key as text; a missing key fails the test and returns the empty value's string.
std::string GetKey(Emitter& emitter, const std::string& key)
{
    EditVal value;
    EXPECT_TRUE(emitter.EditGetVal(key, value)) << key;
    return value.ToString();
}

TEST_F(EmitterTest, CurveKeysAsStringsOrConstants)
{
    SmartPtr<Emitter> emitter = new Emitter();
    // The default rate is the float 0.1, compared exactly as a double.
    EXPECT_EQ(emitter->mRateCurve.mOutMin, 0.10000000149011612);
    // Constant curves print with five decimals.
    const std::pair<const char*, const char*> defaults[] = {
        {"emitter_rate", "0.10000"}, {"emitter_scale", "1.00000"}, {"emitter_colorb", "1.00000"},
        {"emitter_rotationvel", "0.00000"}, {"emitter_posy", "0.00000"},
    };
    for (const auto& [key, text] : defaults)
        EXPECT_EQ(GetKey(*emitter, key), text) << key;

    ASSERT_TRUE(emitter->EditSetVal("emitter_scale", EditVal(std::string(kRampCurve))));
    EXPECT_FALSE(emitter->mScaleCurve.IsLinear());
    // A curve string is stored as given and read back verbatim.
    EXPECT_EQ(GetKey(*emitter, "emitter_scale"), kRampCurve);
    // A number in a string sets a constant curve; a plain number does the same and prints as
    // 0.25000.
    ASSERT_TRUE(emitter->EditSetVal("emitter_scale", EditVal(std::string("2.5"))));
    EXPECT_TRUE(Emitter::IsConstantCurve(emitter->mScaleCurve, 2.5));
    ASSERT_TRUE(emitter->EditSetVal("emitter_alpha", EditVal(0.25)));
    EXPECT_EQ(GetKey(*emitter, "emitter_alpha"), "0.25000");
}

TEST_F(EmitterTest, KeysAndTheirSideEffects)
{
    struct Case {
        const char* key;
        double value;
        std::function<bool(Emitter&)> check;
    };
    // Width 0 reads as 1 while the box stays 0 wide, and height 1e9 is held to 100000, centred on
    // y 200. Width 60 spans 270 to 330 about x 300. emitter_max -5 gives 0 and 1e9 gives 100000.
    // xpos 10 puts box min x at 10 - 75, half the default width of 150.
    const Case cases[] = {
        {"poly_width", 0, [](Emitter& e) { return e.mEmitWidth == 1 && e.mBoxMaxX - e.mBoxMinX == 0; }},
        {"poly_height", 1e9, [](Emitter& e) { return e.mEmitHeight == 100000 && e.mBoxMinY == 200 - 50000; }},
        {"poly_width", 60, [](Emitter& e) { return e.mBoxMinX == 270 && e.mBoxMaxX == 330; }},
        {"emitter_max", -5, [](Emitter& e) { return e.mMaxParticles == 0 && e.mParticles.empty(); }},
        {"emitter_max", 1e9, [](Emitter& e) { return e.mMaxParticles == 100000; }},
        {"emitter_max", 7, [](Emitter& e) { return e.mParticles.size() == 7u; }},
        {"emitter_triggersleep", 0, [](Emitter& e) { return !e.mTriggerSleep && e.mAsleep; }},
        {"emitter_rateislooping", 0, [](Emitter& e) { return e.mRateCurve.mMode == CurvedVal::MODE_CLAMP; }},
        {"emitter_rateislooping", 1, [](Emitter& e) { return e.mRateCurve.mMode == CurvedVal::MODE_WRAP; }},
        {"emitter_fastforward", 30, [](Emitter& e) { return e.mFastForward == 30; }},
        {"emitter_polarvel", 1.5, [](Emitter& e) { return e.mPolarVel == 1.5f; }},
        {"emitter_orientrottovel", 1, [](Emitter& e) { return e.mOrientRotToVel; }},
        {"physobj_xpos", 10, [](Emitter& e) { return e.GetXPos() == 10 && e.mBoxMinX == 10 - 75; }},
    };
    for (const Case& c : cases) {
        SmartPtr<Emitter> emitter = new Emitter();
        ASSERT_TRUE(emitter->EditSetVal(c.key, EditVal(c.value))) << c.key;
        EXPECT_TRUE(c.check(*emitter)) << c.key << " = " << c.value;
    }

    // An image must be loaded first, so that the rename can be seen to drop it.
    SmartPtr<Emitter> emitter = LongLived();
    emitter->mRateCurve.SetConstant(1);
    emitter->updateSingle();
    ASSERT_NE(emitter->mParticleImage, nullptr);
    EXPECT_TRUE(emitter->EditSetVal("emitter_image", EditVal(std::string("spark"))));
    EXPECT_EQ(emitter->mParticleImage, nullptr) << "a new name drops the image";
    EXPECT_FALSE(emitter->EditSetVal("emitter_nosuchkey", EditVal(1.0)));
    // The type flags mark the object as an emitter.
    EXPECT_EQ(emitter->GetTypeFlags() & Quib::TYPE_EMITTER, Quib::TYPE_EMITTER);
}

} // namespace
} // namespace PlayfieldTest
