// The effect manager: lifetimes and start delays, layers, the common
// movement with its gravity cap, slow motion, the walk over effects added
// on the way, and the bubbles a polygon asks the board for.
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <vector>

#include "core/MTRand.h"
#include "core/Saturate.h"
#include "game/effects/EffectKind.h"
#include "game/effects/EffectMgr.h"
#include "game/playfield/Poly.h"
#include "support/StandInBoard.h"

namespace {

using Quib::Effect;
using Quib::EffectKind;
using Quib::EffectMgr;
using Quib::EffectType;

// Puts routines in place of a kind's for the length of a test.
class ScopedKind {
public:
    // Swaps in the given routines and keeps the kind they replaced, which ReplaceEffectKind
    // returns. The member order puts mType before mReplaced, so both are set in the order the
    // initializer list names them.
    ScopedKind(EffectType type, const EffectKind& kind) : mType(type), mReplaced(Quib::ReplaceEffectKind(type, kind))
    {
    }
    // Puts the saved kind back. This also runs when an ASSERT leaves the test early, so later
    // tests see the real kind.
    ~ScopedKind() { Quib::ReplaceEffectKind(mType, mReplaced); }
    // Copying is deleted so that only one object restores the kind, and only once.
    ScopedKind(const ScopedKind&) = delete;
    ScopedKind& operator=(const ScopedKind&) = delete;

private:
    EffectType mType;
    EffectKind mReplaced;
};

// The x of every effect the recording routines saw, in order.
std::vector<float> gSeen;

// Has the signature of both a kind's tick step and its slow-motion step, so one routine can stand
// in for either.
void RecordEffect(Effect& effect, EffectMgr&)
{
    gSeen.push_back(effect.mX);
}

// Never touches the graphics pointer, so tests can draw with nullptr.
void RecordDraw(Effect& effect, Quib::Graphics*)
{
    gSeen.push_back(effect.mX);
}

// Sums the effects over every layer's list.
size_t CountAll(EffectMgr& mgr)
{
    size_t count = 0;
    for (const std::list<Effect>& effects : mgr.mEffectLists)
        count += effects.size();
    return count;
}

// One lifetime case: an effect of the given type, life, counter, y and vertical speed, added at x
// 300 on layer 0.
struct LifeCase {
    const char* name;
    EffectType type;
    int32_t life;
    int32_t counter;
    float y;
    float vy;
    int updatesAlive; // still there after this many updates
    bool endsNext;    // and gone after one more
};

// For example, "a start delay comes first" has counter -5 and life 10. It survives 15 updates (5
// of waiting, then 10 of life) and is gone on the 16th.
TEST(EffectLife, EndsOnTheUpdateThatPassesItsLifeOrWhenItsKindEndsIt)
{
    const LifeCase cases[] = {
        {"life 100", Quib::EFFECT_STREAK, 100, 0, 300, 0, 100, true},
        {"life 0 is endless", Quib::EFFECT_STREAK, 0, 0, 300, 0, 5000, false},
        {"a start delay comes first", Quib::EFFECT_STREAK, 10, -5, 300, 0, 15, true},
        {"a bubble rises out of the top", Quib::EFFECT_BUBBLE, 0, 0, -15, -1, 7, true},
        {"a hat falls out of the bottom", Quib::EFFECT_HAT, 0, 0, 629, 2, 2, true},
        {"a fever star falls out of the bottom", Quib::EFFECT_FEVER_STAR, 0, 0, 629, 2, 2, true},
    };
    for (const LifeCase& c : cases) {
        // A fresh manager for each case, so no effects or counters carry over between cases.
        EffectMgr mgr;
        Effect* effect = mgr.AddEffect(c.type, 300, c.y, 0);
        // These fields are set after AddEffect, so they replace whatever defaults the manager gave
        // the new effect.
        effect->mLife = c.life;
        effect->mUpdateCnt = c.counter;
        effect->mVY = c.vy;
        for (int i = 0; i < c.updatesAlive; ++i)
            mgr.Update(false);
        ASSERT_EQ(CountAll(mgr), 1u) << c.name;
        mgr.Update(false);
        EXPECT_EQ(CountAll(mgr), c.endsNext ? 0u : 1u) << c.name;
    }
}

TEST(EffectLife, AStartDelayHoldsDrawingAndMovingBackExceptForTheExtremeFeverLetters)
{
    gSeen.clear();
    ScopedKind drawn(Quib::EFFECT_STREAK, EffectKind{.mDraw = RecordDraw});
    // Copies the real letter kind and replaces only its tick step. Its other settings, including
    // whatever lets it run during a start delay, stay as they are.
    EffectKind letters = Quib::GetEffectKind(Quib::EFFECT_EXTREME_FEVER);
    letters.mUpdate = RecordEffect;
    ScopedKind drifting(Quib::EFFECT_EXTREME_FEVER, letters);
    EffectMgr mgr;
    Effect* waiting = mgr.AddEffect(Quib::EFFECT_STREAK, 10, 0, 1);
    waiting->mUpdateCnt = -5;
    waiting->mVX = 1;
    Effect* letter = mgr.AddEffect(Quib::EFFECT_EXTREME_FEVER, 20, 0, 3);
    letter->mUpdateCnt = -5;

    // Four ticks take the streak's counter from -5 to -1. Each tick draws layers -2 through 4.
    for (int tick = 1; tick <= 4; ++tick) {
        mgr.Update(false);
        for (int32_t layer = -2; layer <= 4; ++layer)
            mgr.Draw(nullptr, layer);
    }
    // Four ticks of the letter's step; the streak stood still and unseen.
    EXPECT_EQ(gSeen, (std::vector<float>{20, 20, 20, 20}));
    EXPECT_EQ(waiting->mX, 10);
    // Its counter reaches 0: it moves and shows.
    mgr.Update(false);
    mgr.Draw(nullptr, 1);
    // On the fifth update the letter records 20 again. The streak's counter reaches 0, it moves by
    // its vx from 10 to 11, and drawing layer 1 records 11.
    EXPECT_EQ(gSeen, (std::vector<float>{20, 20, 20, 20, 20, 11}));
}

// Priorities are clamped to layers -1..3, and layer L lives in mEffectLists[L + 1]. So 7 goes to
// list 4 and -4 goes to list 0.
TEST(EffectLayers, PrioritiesAreClampedAndAnEffectMovesBetweenLayersByCopy)
{
    EffectMgr mgr;
    const struct {
        int32_t priority;
        int32_t layer;
    } clamps[] = {{7, 3}, {-4, -1}, {2, 2}};
    for (const auto& c : clamps) {
        Effect* effect = mgr.AddEffect(Quib::EFFECT_SMOKE, 0, 0, c.priority);
        EXPECT_EQ(effect->mLayer, c.layer) << c.priority;
        EXPECT_EQ(effect->mLife, 100);
        EXPECT_EQ(&mgr.mEffectLists[size_t(c.layer + 1)].back(), effect) << c.priority;
    }

    // The last argument true puts the effect at the front of its layer's list instead of the back.
    Effect* front = mgr.AddEffect(Quib::EFFECT_FLECK, 1, 2, 1, true);
    Effect* neighbour = mgr.AddEffect(Quib::EFFECT_EMBER, 3, 4, 1);
    EXPECT_EQ(&mgr.mEffectLists[2].front(), front);
    // Asking for the layer the effect is already on returns the same pointer.
    EXPECT_EQ(mgr.SetPriority(front, 1), front);

    front->mKind = 5;
    front->mCacheImage = std::make_unique<Quib::Image>();
    // Moving to another layer copies the effect to the back of the new list and returns the copy.
    // The old pointer must not be used afterwards.
    Effect* moved = mgr.SetPriority(front, -1);
    EXPECT_EQ(moved->mLayer, -1);
    EXPECT_EQ(moved->mKind, 5);
    EXPECT_EQ(moved->mCacheImage, nullptr) << "the copy builds its own image";
    EXPECT_EQ(&mgr.mEffectLists[0].back(), moved);
    EXPECT_EQ(mgr.mEffectLists[2].size(), 1u);
    EXPECT_EQ(&mgr.mEffectLists[2].front(), neighbour) << "other effects stay where they are";
    EXPECT_EQ(mgr.SetPriority(moved, -7), moved) << "priority -7 is layer -1";
}

// The ember on layer -1 is found before the one on layer 2 because the layers are walked from
// lowest to highest.
TEST(EffectLayers, LookupWalksTheLayersInOrderAndErasingCounts)
{
    EffectMgr mgr;
    Effect* upper = mgr.AddEffect(Quib::EFFECT_EMBER, 1, 0, 2);
    Effect* lower = mgr.AddEffect(Quib::EFFECT_EMBER, 2, 0, -1);
    mgr.AddEffect(Quib::EFFECT_SMOKE, 3, 0, 0);
    EXPECT_EQ(mgr.GetEffectByType(Quib::EFFECT_EMBER), lower);
    std::vector<Effect*> found{nullptr};
    mgr.GetEffectsByType(found, Quib::EFFECT_EMBER);
    // GetEffectsByType appends its results, so the nullptr already in the vector stays first.
    EXPECT_EQ(found, (std::vector<Effect*>{nullptr, lower, upper}));

    EXPECT_EQ(mgr.EraseAllOfType(Quib::EFFECT_FLECK), 0);
    EXPECT_EQ(CountAll(mgr), 3u);
    // EraseAllOfType returns how many effects it removed, here the two embers.
    EXPECT_EQ(mgr.EraseAllOfType(Quib::EFFECT_EMBER), 2);
    EXPECT_EQ(mgr.GetEffectByType(Quib::EFFECT_EMBER), nullptr);
    mgr.Clear();
    EXPECT_EQ(CountAll(mgr), 0u);
}

// Each effect starts at y 0, so after one update mY equals the starting vy: it moves before
// gravity is applied.
TEST(EffectMotion, MovesByTheVelocityBeforeGravityWhichOnlyCapsWhenPositive)
{
    const struct {
        float gravity;
        float vy;
        float vyAfter;
    } cases[] = {{0.5f, 9.8f, 10}, {0.5f, 3, 3.5f}, {-0.5f, 12, 12}, {0, 12, 12}};
    for (const auto& c : cases) {
        EffectMgr mgr;
        Effect* effect = mgr.AddEffect(Quib::EFFECT_SMOKE, 0, 0, 0);
        effect->mGravity = c.gravity;
        effect->mVY = c.vy;
        mgr.Update(false);
        EXPECT_EQ(effect->mY, c.vy) << c.gravity << " " << c.vy;
        EXPECT_EQ(effect->mVY, c.vyAfter) << c.gravity << " " << c.vy;
    }
}

TEST(EffectMotion, SlowMotionMovesByTheRateAndCountsOnlyOnFullTicks)
{
    gSeen.clear();
    ScopedKind sparks(Quib::EFFECT_FEVER_SPARK,
        EffectKind{.mUpdate = RecordEffect, .mSlowMoStep = RecordEffect, .mHeldInSlowMo = true});
    EffectMgr mgr;
    Effect* slowed = mgr.AddEffect(Quib::EFFECT_SMOKE, 0, 0, 0);
    Effect* fast = mgr.AddEffect(Quib::EFFECT_SMOKE, 0, 0, 0);
    Effect* spark = mgr.AddEffect(Quib::EFFECT_FEVER_SPARK, 100, 0, 0);
    for (Effect* effect : {slowed, fast})
        effect->mVX = 4;
    fast->mIgnoreSlowMo = true;

    // A rate of 250: every fourth tick is a full one.
    for (int tick = 1; tick <= 8; ++tick) {
        if (tick % 4 == 0)
            mgr.Update(true);
        mgr.UpdateSlowMo(250 / 1000.0f);
    }
    // Eight slow-motion steps of vx 4 times 0.25 move the slowed effect by 8. Its counter counts
    // only the two full ticks.
    EXPECT_EQ(slowed->mX, 8);
    EXPECT_EQ(slowed->mUpdateCnt, 2);
    // The effect that ignores slow motion takes a whole step on each slow-motion call (8 times 4 =
    // 32). It is not stepped again on full ticks, since its counter stays at 8 and does not reach
    // 10.
    EXPECT_EQ(fast->mX, 32);
    EXPECT_EQ(fast->mUpdateCnt, 8);
    // The spark steers on every slow-motion step and skips its tick step.
    EXPECT_EQ(gSeen.size(), 8u);
    EXPECT_EQ(spark->mUpdateCnt, 2);
}

// Spawns, on its first tick, one effect at the back of a later layer and
// one at the front of its own.
void SpawnStep(Effect& effect, EffectMgr& mgr)
{
    // The counter is already 1 when the kind's step sees the first tick, so the counter is raised
    // before the step runs.
    if (effect.mUpdateCnt != 1)
        return;
    mgr.AddEffect(Quib::EFFECT_SMOKE, 1, 0, 3);
    mgr.AddEffect(Quib::EFFECT_SMOKE, 2, 0, effect.mLayer, true);
}

TEST(EffectMotion, EffectsAddedDuringAnUpdateAreUpdatedWhenTheirPlaceIsStillAhead)
{
    ScopedKind spawning(Quib::EFFECT_SPARKLE, EffectKind{.mUpdate = SpawnStep});
    EffectMgr mgr;
    Effect* parent = mgr.AddEffect(Quib::EFFECT_SPARKLE, 0, 0, 0);
    mgr.Update(false);
    ASSERT_EQ(CountAll(mgr), 3u);
    // The smoke added at priority 3 sits in list 4, which the update walks after list 1, so it was
    // stepped in the same update.
    EXPECT_EQ(mgr.mEffectLists[4].back().mUpdateCnt, 1) << "a later layer is walked after";
    EXPECT_EQ(mgr.mEffectLists[1].front().mUpdateCnt, 0) << "the front of the list was passed";
    EXPECT_EQ(&mgr.mEffectLists[1].back(), parent);
}

// A copy takes the references but never the cached image. CopyFrom also drops the cached image the
// target already had.
TEST(EffectCopy, ACopyNeverTakesTheCachedImageAndResetKeepsTheReferences)
{
    Quib::SmartPtr<Quib::PhysObj> obj = new Quib::PhysObj();
    Effect effect;
    effect.mType = Quib::EFFECT_FEVER_RAY;
    effect.mLayer = 2;
    effect.mObj2 = obj;
    effect.mCacheImage = std::make_unique<Quib::Image>();
    Effect copy(effect);
    EXPECT_EQ(copy.mType, Quib::EFFECT_FEVER_RAY);
    EXPECT_EQ(copy.mObj2, obj);
    EXPECT_EQ(copy.mCacheImage, nullptr);
    copy.mCacheImage = std::make_unique<Quib::Image>();
    copy.CopyFrom(effect);
    EXPECT_EQ(copy.mCacheImage, nullptr);

    // Reset clears the type, the layer and the cached image, but leaves the object references in
    // place.
    effect.Reset();
    EXPECT_EQ(effect.mType, Quib::EFFECT_NONE);
    EXPECT_EQ(effect.mLayer, 0);
    EXPECT_EQ(effect.mCacheImage, nullptr);
    EXPECT_EQ(effect.mObj2, obj);
}

// The board's view forwards the polygon's bubbles to the effect manager.
class PolygonBubbles : public ::testing::Test {
protected:
    void SetUp() override
    {
        mBoard.mEffectMgr = &mMgr;
        Quib::SetBoardServices(&mBoard);
    }
    void TearDown() override { Quib::SetBoardServices(nullptr); }

    EffectMgr mMgr;
    TestSupport::StandInBoard mBoard;
};

TEST_F(PolygonBubbles, RiseFromTheBoardsEffectsWithTheirDrawsInOrder)
{
    constexpr float kSpeeds[] = {0.67f, 0.83f, 1.0f, 1.07f, 0.76f, 0.93f};
    Quib::SmartPtr<Quib::Poly> poly = new Quib::Poly();
    poly->InitFromRect(100, 200, 51, 21);
    const int32_t x0 = Quib::SaturateToInt32(double(poly->mBoxMinX));
    const int32_t y0 = Quib::SaturateToInt32(double(poly->mCenterY));
    for (uint32_t seed : {1u, 77u, 4242u}) {
        mMgr.Clear();
        Quib::SRand(seed);
        poly->AddBubbles(-1);

        // Seeded like the global generator, so it repeats the same draws in the same order.
        Quib::MTRand reference(seed);
        // Two to four bubbles.
        const uint32_t count = reference.Next() % 3 + 2;
        const std::list<Effect>& bubbles = mMgr.mEffectLists[1];
        ASSERT_EQ(bubbles.size(), count) << seed;
        for (const Effect& bubble : bubbles) {
            // Each bubble starts within 10 of the polygon's left edge and its centre y.
            EXPECT_EQ(bubble.mX, float(int32_t(reference.Next() % 21) + x0 - 10)) << seed;
            EXPECT_EQ(bubble.mY, float(int32_t(reference.Next() % 21) + y0 - 10)) << seed;
            EXPECT_EQ(bubble.mVY, -kSpeeds[reference.Next() % 6]) << seed;
            // A size of 3 is drawn again once, so 3 is kept only when it comes up twice.
            int32_t size = int32_t(reference.Next() % 4);
            if (size == 3)
                size = int32_t(reference.Next() % 4);
            EXPECT_EQ(bubble.mSize, size) << seed;
            // A start delay of 0 to 19 ticks, stored as a counter of 0 down to -19.
            EXPECT_EQ(bubble.mUpdateCnt, -int32_t(reference.Next() % 20)) << seed;
            EXPECT_EQ(bubble.mType, Quib::EFFECT_BUBBLE);
            EXPECT_EQ(bubble.mLife, 0);
        }
        // The next global draw matches the reference's, so AddBubbles used exactly the draws
        // counted above.
        EXPECT_EQ(Quib::Rand(), reference.Next()) << seed;
    }
}

} // namespace
