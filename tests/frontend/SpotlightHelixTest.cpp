// The trophy room's spotlight and helix on their own: the spot's wander,
// settle, travel, hold and fade, probed through its position and the
// darkness it draws; the helix's particles and the two halves of its trails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "AppTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/res/Res.h"
#include "game/screens/HelixEffect.h"
#include "game/screens/SpotlightEffect.h"
#include "support/GraphicsPrint.h"
#include "support/ProbeImages.h"

using namespace Quib;
using TestSupport::BoundsWhere;
using TestSupport::PixelAt;

namespace {

// Opaque white, the background for the spotlight's darkness readings; the low byte read below is
// its blue channel, 0xFF here.
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Opaque black, the background the helix trails are drawn on, so any pixel that is not this colour
// belongs to a trail.
constexpr uint32_t kBlack = 0xFF000000;
// Far below the screen: every place the spot wanders to is far from it.
const QuibVector2 kFarTarget(400, 1000);

// Straight-line distance between two points, through std::hypot of the coordinate differences.
float Distance(const QuibVector2& a, const QuibVector2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

class EffectTest : public ::testing::Test {
public:
    EffectTest()
    {
        // Plain solid images let drawing run and make the drawn shapes measurable by colour alone.
        mImages.BindSolid(IMAGE_TROPHY_SPOTLIGHT, 100, 100);
        mImages.BindSolid(IMAGE_TROPHY_PARTICLE_WHITE_MED_ROUND, 50, 50);
    }

    // Updates until the spot leaves its state; how many updates it stayed.
    int UpdatesIn(SpotlightEffect::EState state, int limit = 2000)
    {
        int updates = 0;
        // The limit ends the loop for a spot that never leaves the state; the result then equals
        // the limit, which fails any exact-count expectation.
        while (mSpot.mState == state && updates < limit) {
            mSpot.Update();
            ++updates;
        }
        return updates;
    }

    // The darkness the spot draws over a white screen, read far from the spot.
    uint32_t DrawnCorner()
    {
        // A fresh white canvas on each call, so one reading never includes an earlier draw; (5, 5)
        // is the corner far from where the spot stands.
        auto canvas = TestSupport::SolidImage(800, 600, kWhite);
        Graphics g(canvas.get());
        mSpot.Draw(&g);
        return PixelAt(*canvas, 5, 5);
    }

protected:
    // Members are built in declaration order, so the environment and app exist before the images
    // are bound and the spotlight is constructed.
    AppTest::AppEnvironment mEnv;
    AppTest::TestApp mApp;
    TestSupport::StandInImages mImages;
    SpotlightEffect mSpot;
};

struct SpotCase {
    const char* mName;
    std::function<void(EffectTest&, SpotlightEffect&)> mCheck;
};

TEST_F(EffectTest, SpotlightWandersSettlesTravelsHoldsAndFades)
{
    const SpotCase cases[] = {
        {"wanders 170 to 194 updates, then settles for 31 before travelling",
         [](EffectTest& t, SpotlightEffect& spot) {
             // Each seed gives srandom a different wander length, and all six must fall between
             // 170 and 194 updates.
             for (long seed = 1; seed <= 6; ++seed) {
                 srandom(unsigned(seed));
                 spot.Start(kFarTarget, 0.5f);
                 const int least = spot.mMinWanderTicks;
                 EXPECT_GE(least, 170);
                 EXPECT_LE(least, 194);
                 // The last wander update is the one that decides to settle.
                 EXPECT_EQ(t.UpdatesIn(SpotlightEffect::STATE_WANDER), least + 1);
                 // Settling lasts 31 updates, and the one that ends it switches the spot to
                 // travelling.
                 EXPECT_EQ(t.UpdatesIn(SpotlightEffect::STATE_SETTLE), 31);
                 EXPECT_EQ(spot.mState, SpotlightEffect::STATE_TRAVEL);
             }
         }},
        {"goes on wandering while within 200 pixels of its target",
         [](EffectTest& t, SpotlightEffect& spot) {
             // Where the spot stands when it may first settle becomes the
             // target of the same wander.
             srandom(7);
             spot.Start(kFarTarget, 0.5f);
             // With the far target the wander ends after this many updates, at the point recorded
             // next.
             const int first = t.UpdatesIn(SpotlightEffect::STATE_WANDER);
             const QuibVector2 there = spot.mPos;
             // Reseeding with 7 replays the same random wander, so the spot passes the same point
             // at the same update; there it is now near its target and must wander on.
             srandom(7);
             spot.Start(there, 0.5f);
             const int wandered = t.UpdatesIn(SpotlightEffect::STATE_WANDER);
             EXPECT_GT(wandered, first);
             EXPECT_EQ(spot.mState, SpotlightEffect::STATE_SETTLE);
             // It settles only once it is more than 200 pixels from the target.
             EXPECT_GT(Distance(spot.mPos, there), 200.0f);
         }},
        {"Start fades the darkness in again; a travel from a hold keeps it",
         [](EffectTest& t, SpotlightEffect& spot) {
             // Scale 0 and 60 updates let the darkness fade in fully; the blue byte under 0x80
             // shows the white corner has been darkened.
             spot.Start(kFarTarget, 0);
             for (int i = 0; i < 60; ++i)
                 spot.Update();
             const uint32_t full = t.DrawnCorner();
             EXPECT_LT(full & 0xFF, 0x80u);
             // Going from HOLD to TRAVEL with a new target must not restart the fade: the corner
             // keeps the same darkness after an update.
             spot.setState(SpotlightEffect::STATE_HOLD);
             spot.mTargetPos = QuibVector2(100, 100);
             spot.setState(SpotlightEffect::STATE_TRAVEL);
             spot.Update();
             EXPECT_EQ(t.DrawnCorner(), full);
             // Start restarts the fade-in, so one update later the corner is lighter than when
             // fully dark.
             spot.Start(kFarTarget, 0);
             spot.Update();
             EXPECT_GT(t.DrawnCorner() & 0xFF, full & 0xFF);
         }},
        {"a travel of 625 pixels holds after 100 updates where the curve stands at 0.8",
         [](EffectTest& t, SpotlightEffect& spot) {
             // The move is (375, 500), 625 pixels long. The numbers fit a travel of distance / 5
             // updates: 125 here, so at tick 100, when it holds, the curve has reached 100 / 125 =
             // 0.8.
             spot.mPos = QuibVector2(100, 50);
             spot.mTargetPos = QuibVector2(475, 550);
             spot.mTargetScale = 0.4f;
             spot.setState(SpotlightEffect::STATE_TRAVEL);
             EXPECT_EQ(t.UpdatesIn(SpotlightEffect::STATE_TRAVEL), 101); // the ticks 0 to 100
             const double v = spot.mTravelCurve.GetOutVal(0.8);
             EXPECT_LT(v, 0.999);
             EXPECT_NEAR(spot.mPos.x, 100 + 375 * v, 0.01);
             EXPECT_NEAR(spot.mPos.y, 50 + 500 * v, 0.01);
             // The scale follows the same curve value from 0 after Reset toward the 0.4 target.
             EXPECT_NEAR(spot.mScale, 0.4 * v, 1e-4);
             // On holding, the start scale takes the scale reached, so a later travel goes on from
             // there.
             EXPECT_EQ(spot.mStartScale, spot.mScale);
         }},
        {"a travel of 250 pixels arrives after 50 updates and holds at the 100th",
         [](EffectTest& t, SpotlightEffect& spot) {
             // The move is (150, 200), 250 pixels: 50 updates of travel, which ends before the
             // hold at tick 100.
             spot.mPos = QuibVector2(300, 300);
             spot.mTargetPos = QuibVector2(450, 500);
             spot.setState(SpotlightEffect::STATE_TRAVEL);
             for (int i = 0; i < 50; ++i)
                 spot.Update();
             // After the ticks 0 to 49 it is still short of the target.
             EXPECT_LT(spot.mPos.y, 499.9f);
             spot.Update(); // tick 50
             EXPECT_NEAR(spot.mPos.x, 450, 0.01);
             EXPECT_NEAR(spot.mPos.y, 500, 0.01);
             // The ticks 51 to 100 follow, and the spot stays on the target while it waits to
             // hold.
             EXPECT_EQ(t.UpdatesIn(SpotlightEffect::STATE_TRAVEL), 50);
             EXPECT_EQ(spot.mState, SpotlightEffect::STATE_HOLD);
             EXPECT_NEAR(spot.mPos.y, 500, 0.01);
         }},
        {"a travel to where the spot stands has arrived and still takes 100 updates",
         [](EffectTest& t, SpotlightEffect& spot) {
             // A move of zero length: the spot is at its place and at its target scale after the
             // first update, yet it still travels until tick 100, 101 updates in all as above.
             spot.mPos = QuibVector2(-100, -100);
             spot.mTargetPos = spot.mPos;
             spot.mTargetScale = 0.5f;
             spot.setState(SpotlightEffect::STATE_TRAVEL);
             spot.Update();
             EXPECT_EQ(spot.mPos.x, -100);
             EXPECT_EQ(spot.mPos.y, -100);
             EXPECT_NEAR(spot.mScale, 0.5f, 1e-6);
             EXPECT_EQ(t.UpdatesIn(SpotlightEffect::STATE_TRAVEL), 100);
             EXPECT_EQ(spot.mPos.x, -100);
         }},
        {"the fade-out plays the fade-in backwards for 50 updates; off draws nothing",
         [](EffectTest& t, SpotlightEffect& spot) {
             // After Reset the spot is off and draws nothing, so the white corner stays white.
             spot.Reset();
             EXPECT_EQ(t.DrawnCorner(), kWhite);
             spot.Start(kFarTarget, 0);
             // The readings before each update, ticks 0 to 50, become the reference the fade-out
             // is compared with in reverse.
             uint32_t fadeIn[51] = {};
             for (int tick = 0; tick <= 50; ++tick) {
                 fadeIn[tick] = t.DrawnCorner();
                 spot.Update();
             }
             spot.setState(SpotlightEffect::STATE_FADE_OUT);
             for (int tick = 0; tick < 50; ++tick) {
                 // Fade-out tick t must match fade-in tick 50 - t; IsNear allows a little rounding
                 // difference in the blend.
                 EXPECT_TRUE(TestSupport::IsNear(t.DrawnCorner(), fadeIn[50 - tick])) << tick;
                 spot.Update();
             }
             // A reading that is not white shows the comparisons covered darkened frames and not
             // only white ones.
             EXPECT_NE(fadeIn[40], kWhite);
             // After its 50 updates of fading out the spot draws nothing.
             for (int tick = 50; tick < 60; ++tick) {
                 EXPECT_EQ(t.DrawnCorner(), kWhite) << tick;
                 spot.Update();
             }
         }},
    };
    for (const SpotCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Every case begins from a reset spot, whatever the previous case left behind.
        mSpot.Reset();
        c.mCheck(*this, mSpot);
    }
}

// Where one particle's trail lands in each pass, drawn alone on black.
TRect<int> DrawnTrail(const HelixEffect::ParticleInfo& particle, bool front)
{
    // A fresh helix holding just this particle, so every lit pixel comes from its trail in the
    // pass asked for.
    HelixEffect helix;
    helix.mParticles.push_back(particle);
    auto canvas = TestSupport::SolidImage(800, 600, kBlack);
    Graphics g(canvas.get());
    helix.Draw(&g, front);
    // Bounds of the non-black pixels; their height is 0 when the pass drew nothing, which Kind
    // reads as no trail.
    return BoundsWhere(*canvas, [](uint32_t pixel) { return pixel != kBlack; });
}

HelixEffect::ParticleInfo Particle(int phase, int age)
{
    HelixEffect::ParticleInfo particle;
    particle.mAge = age;
    // 149 is the longest life the spawn test below accepts.
    particle.mLife = 149;
    particle.mPhase = phase;
    return particle;
}

enum class Trail { None, Short, Full };

// A trail's dots hang 1.2 pixels apart and its head is 11 pixels tall: a
// few dots make a trail under 20 pixels tall, the 50 of a full one (then it
// has faded away) one over 45.
Trail Kind(const TRect<int>& drawn)
{
    if (drawn.mHeight == 0)
        return Trail::None;
    // Trail(-1) is none of the three kinds, so a height from 20 to 45 fails every comparison in
    // the test.
    return drawn.mHeight < 20 ? Trail::Short : drawn.mHeight > 45 ? Trail::Full : Trail(-1);
}

TEST_F(EffectTest, HelixTrailsStopAtTheFirstDotOfTheOtherHalf)
{
    struct Case {
        const char* mName;
        HelixEffect::ParticleInfo mParticle;
        Trail mBack;
        Trail mFront;
    };
    const Case cases[] = {
        {"behind all along", Particle(38, 60), Trail::Full, Trail::None},
        {"head behind, turning to the front after four dots", Particle(0, 36), Trail::Short, Trail::None},
        {"head in front, turning behind after two dots", Particle(40, 60), Trail::None, Trail::Short},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The back pass (front false) and the front pass each draw only the trail dots on their
        // own half.
        EXPECT_EQ(Kind(DrawnTrail(c.mParticle, false)), c.mBack);
        EXPECT_EQ(Kind(DrawnTrail(c.mParticle, true)), c.mFront);
    }
}

TEST_F(EffectTest, HelixSpawnsOnlyWhenAskedAndEmptiesWithoutSpawning)
{
    // A fixed seed makes the spawned particles and their count the same on every run.
    srandom(3);
    HelixEffect helix;
    for (int i = 0; i < 100; ++i)
        helix.Update(true);
    ASSERT_GE(helix.mParticles.size(), 6u);
    for (const HelixEffect::ParticleInfo& particle : helix.mParticles) {
        EXPECT_GE(particle.mLife, 100);
        EXPECT_LE(particle.mLife, 149);
        // Each spawned life lies in 100 to 149 and each phase below 100.
        EXPECT_LT(particle.mPhase, 100);
    }
    // Without spawning the particles live out their lives, the oldest first.
    size_t count = helix.mParticles.size();
    int updates = 0;
    // The 200-update bound ends the loop for a helix that never empties; without spawning the
    // count may only shrink.
    while (!helix.mParticles.empty() && updates < 200) {
        helix.Update(false);
        EXPECT_LE(helix.mParticles.size(), count);
        count = helix.mParticles.size();
        ++updates;
    }
    EXPECT_TRUE(helix.mParticles.empty());
    // With lives of at most 149 every particle is gone within 150 updates.
    EXPECT_LE(updates, 150);
}

} // namespace
