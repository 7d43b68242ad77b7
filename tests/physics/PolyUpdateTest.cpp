/*
 * Checks Poly's behaviour from tick to tick with a recording StandInBoard installed: the
 * movetoggle logic that NotifyCollision starts, the grow and shrink animations, bubble effects and
 * editor keys. SetUp puts known values into the global bubble and flip sound ids, installs the
 * board and seeds the shared generator. TearDown restores the sounds before the base fixture
 * resets the class-wide settings. The bubble tests replay the same seed through a separate MTRand
 * to check each draw in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "game/playfield/EditVal.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"
#include "game/res/Res.h"

namespace PhysicsTest {
namespace {

using Quib::EditVal;
using Quib::Mover;
using Quib::Poly;
using Quib::SmartPtr;

// Distinct ids go into SOUND_BUBBLES and SOUND_FLIP so that recorded sounds can be told apart.
constexpr int32_t kBubbleSound = 106;
constexpr int32_t kFlipSound = 107;

SmartPtr<Poly> MakeRect(float x, float y, float w, float h)
{
    SmartPtr<Poly> poly = new Poly();
    poly->InitFromRect(x, y, w, h);
    return poly;
}

class PolyUpdateTest : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // The sound ids are globals, saved here and put back in TearDown.
        mSavedSounds[0] = Quib::SOUND_BUBBLES;
        mSavedSounds[1] = Quib::SOUND_FLIP;
        Quib::SOUND_BUBBLES = kBubbleSound;
        Quib::SOUND_FLIP = kFlipSound;
        Quib::SetBoardServices(&mBoard);
        // A fixed seed keeps every draw from the shared generator the same from run to run.
        Quib::SRand(1234);
    }
    void TearDown() override
    {
        // Restored before the base TearDown resets the class-wide settings and clears the board.
        Quib::SOUND_BUBBLES = mSavedSounds[0];
        Quib::SOUND_FLIP = mSavedSounds[1];
        PhysicsTest::TearDown();
    }

    // A toggle as levels store it: standing still on a horizontal swing of
    // radius 50 and period 200 about its centre (30, 30).
    SmartPtr<Poly> MakeToggle()
    {
        // Centre (30, 30); SetMoveUpdateCnt(0) then puts the toggle at the start of its swing, x =
        // 30 + 50 = 80, as the first test checks.
        SmartPtr<Poly> poly = MakeRect(10, 20, 41, 21);
        poly->mLogic = "movetoggle";
        poly->mMoving = false;
        poly->mImageDX = 4;
        auto* mover = new Mover();
        mover->mType = 2;
        mover->mRadius = 50;
        mover->mPeriod = 200;
        mover->SetPos(30, 30);
        poly->mMover = mover;
        poly->SetMoveUpdateCnt(0);
        return poly;
    }

    StandInBoard mBoard;
    int32_t mSavedSounds[2] = {};
};

TEST_F(PolyUpdateTest, ToggleTravelsToTheOtherPhaseAndTurnsItsImageOnTheWay)
{
    SmartPtr<Poly> poly = MakeToggle();
    EXPECT_FLOAT_EQ(poly->mCenterX, 80);

    struct Leg {
        int32_t startTick;
        float phase;
        float endX;
    };
    // From the start of the cycle to half way, then back.
    const Leg legs[] = {{0, 0.5f, -20}, {100, 0, 80}};
    bool mirror = false;
    for (const Leg& leg : legs) {
        ASSERT_EQ(poly->mMoveUpdateCnt, leg.startTick);
        mBoard.mSounds.clear();
        // The first contact while the toggle stands still starts the leg: 100 pending ticks and
        // one bubble sound on the board.
        poly->NotifyCollision(nullptr);
        EXPECT_TRUE(poly->mMoving);
        EXPECT_EQ(poly->mPendingMoveTicks, 100);
        EXPECT_EQ(mBoard.mSounds, std::vector<int32_t>{kBubbleSound});
        // A contact while travelling changes nothing.
        poly->NotifyCollision(nullptr);
        EXPECT_EQ(mBoard.mSounds.size(), 1u);

        for (int tick = 1; tick <= 100; ++tick) {
            poly->Update();
            if (tick == 60) {
                // 40 ticks before arriving the image turns round.
                mirror = !mirror;
                EXPECT_EQ(mBoard.mSounds.back(), kFlipSound);
            }
            ASSERT_EQ(poly->mImageMirror, mirror) << "tick " << tick;
            // mImageDX keeps its size of 4 and takes the sign of the mirror.
            ASSERT_EQ(poly->mImageDX, mirror ? -4 : 4) << "tick " << tick;
        }
        EXPECT_FALSE(poly->mMoving);
        EXPECT_NEAR(poly->mCenterX, leg.endX, 1e-3f);
        // GetFutureX(0) agrees with the centre once the leg is over.
        EXPECT_NEAR(poly->GetFutureX(0), leg.endX, 1e-3f);
    }
}

TEST_F(PolyUpdateTest, ToggleContactSetsTheMirrorForTheDirection)
{
    struct Case {
        int32_t tick;
        bool mirrorBefore;
        bool mirrorAfter;
        int32_t pending;
    };
    // Ten ticks or fewer into the cycle count as its start.
    const Case cases[] = {{9, true, false, 91}, {10, false, true, 190}, {150, true, true, 50}};
    // At tick 9 the toggle counts as at the start, so it travels 100 - 9 = 91 ticks to half way
    // and clears the mirror. At ticks 10 and 150 it travels to the end of the cycle, 200 - 10 =
    // 190 and 200 - 150 = 50 ticks, with the mirror set.
    for (const Case& c : cases) {
        SmartPtr<Poly> poly = MakeToggle();
        poly->SetMoveUpdateCnt(c.tick);
        poly->mImageMirror = c.mirrorBefore;
        poly->NotifyCollision(nullptr);
        EXPECT_EQ(poly->mImageMirror, c.mirrorAfter) << c.tick;
        // mImageDX goes from 4 to -4 only when the mirror changed.
        EXPECT_EQ(poly->mImageDX, c.mirrorBefore == c.mirrorAfter ? 4 : -4) << c.tick;
        EXPECT_EQ(poly->mPendingMoveTicks, c.pending) << c.tick;
    }
}

TEST_F(PolyUpdateTest, ContactsLeaveOtherPolygonsAlone)
{
    struct Case {
        const char* name;
        const char* logic;
        bool moving;
        int32_t period;
        bool mover;
    };
    // Each case breaks one condition for starting a toggle: another logic name, already moving, a
    // zero period, or no mover.
    const Case cases[] = {{"OtherLogic", "spinner", false, 200, true},
                          {"Moving", "movetoggle", true, 200, true},
                          {"NoPeriod", "movetoggle", false, 0, true},
                          {"NoMover", "movetoggle", false, 200, false}};
    for (const Case& c : cases) {
        SmartPtr<Poly> poly = MakeToggle();
        poly->mLogic = c.logic;
        poly->mMoving = c.moving;
        poly->mMover->mPeriod = c.period;
        if (!c.mover)
            poly->mMover = nullptr;
        // None of these starts a leg, flips the image or makes a sound.
        poly->NotifyCollision(nullptr);
        EXPECT_EQ(poly->mPendingMoveTicks, 0) << c.name;
        EXPECT_FALSE(poly->mImageMirror) << c.name;
        EXPECT_TRUE(mBoard.mSounds.empty()) << c.name;
    }
}

TEST_F(PolyUpdateTest, ShrinkKeepsThePolygonVisibleUntilItEnds)
{
    SmartPtr<Poly> poly = MakeRect(0, 0, 41, 21);
    // The shrink stops collisions at once and marks the grow type as shrinking with a 20-tick
    // count. The polygon stays visible through tick 19 and is hidden on tick 20.
    poly->mGrowType = 3;
    poly->SetActiveWithGrowAnim(false);
    EXPECT_FALSE(poly->mCollidable);
    EXPECT_TRUE(poly->mVisible);
    EXPECT_EQ(poly->mGrowCount, 20);
    EXPECT_EQ(poly->mGrowType, 3 | Quib::GROW_SHRINKING);
    for (int tick = 1; tick <= 20; ++tick) {
        poly->Update();
        ASSERT_EQ(poly->mVisible, tick < 20) << tick;
    }
    EXPECT_EQ(poly->mGrowCount, 0);
    EXPECT_EQ(poly->mFlashCount, 0);
    // Already gone: nothing to animate.
    poly->SetActiveWithGrowAnim(false);
    EXPECT_EQ(poly->mGrowCount, 0);
    EXPECT_FALSE(poly->mVisible);
}

TEST_F(PolyUpdateTest, GrowAndItsFlash)
{
    struct Case {
        const char* name;
        int32_t growType;
        bool flashAfterGrow;
        int32_t flashAtEnd; // after the 20 ticks of growing
    };
    // A 99-tick flash waits for the grow only when GROW_FLASH_AFTER and mFlashAfterGrow are both
    // set.
    const Case cases[] = {{"Plain", 2, true, 0},
                          {"Flash", 2 | Quib::GROW_FLASH_AFTER, true, 99},
                          {"FlashRefused", 2 | Quib::GROW_FLASH_AFTER, false, 0}};
    for (const Case& c : cases) {
        SmartPtr<Poly> poly = MakeRect(0, 0, 41, 21);
        // Starting hidden with a leftover shrinking flag: the grow clears the flag, and the
        // polygon collides and shows at once.
        poly->SetActive(false);
        poly->mGrowType = c.growType | Quib::GROW_SHRINKING;
        poly->mFlashAfterGrow = c.flashAfterGrow;
        poly->SetActiveWithGrowAnim(true);
        EXPECT_TRUE(poly->mCollidable) << c.name;
        EXPECT_TRUE(poly->mVisible) << c.name;
        EXPECT_EQ(poly->mGrowType, c.growType) << c.name;
        for (int tick = 1; tick <= 20; ++tick) {
            poly->Update();
            // Held at its start while the growing lasts.
            ASSERT_EQ(poly->mFlashCount, c.flashAtEnd) << c.name << " tick " << tick;
        }
        EXPECT_TRUE(poly->mVisible) << c.name;
        // The flash then counts down to 0 over its 99 ticks.
        for (int tick = 1; tick <= c.flashAtEnd; ++tick)
            poly->Update();
        EXPECT_EQ(poly->mFlashCount, 0) << c.name;
        // Shown already: a second appearance does not grow again.
        poly->SetActiveWithGrowAnim(true);
        EXPECT_EQ(poly->mGrowCount, 0) << c.name;
    }
}

TEST_F(PolyUpdateTest, GrowInterruptsAShrink)
{
    SmartPtr<Poly> poly = MakeRect(0, 0, 41, 21);
    // Five ticks into a 20-tick shrink, a grow restarts the count at 20 with the shrinking flag
    // cleared, and the polygon stays visible afterwards.
    poly->SetActiveWithGrowAnim(false);
    for (int tick = 0; tick < 5; ++tick)
        poly->Update();
    poly->SetActiveWithGrowAnim(true);
    EXPECT_EQ(poly->mGrowCount, 20);
    EXPECT_EQ(poly->mGrowType & Quib::GROW_SHRINKING, 0);
    for (int tick = 0; tick < 25; ++tick)
        poly->Update();
    EXPECT_TRUE(poly->mVisible);
}

TEST_F(PolyUpdateTest, BubblesDrawTheirPlacesAndDelaysInOrder)
{
    struct Case {
        const char* name;
        bool mirror;
        int32_t sound;
        int32_t x0;
    };
    // Box (100, 200)-(150, 220), centre y 210.
    const Case cases[] = {{"Left", false, 7, 100}, {"Mirrored", true, -1, 150}};
    for (const Case& c : cases) {
        SmartPtr<Poly> poly = MakeRect(100, 200, 51, 21);
        poly->mImageMirror = c.mirror;
        // A fresh board for each case; its reserved bubble store keeps the handed-out counters in
        // place.
        mBoard = StandInBoard();
        Quib::SRand(99);
        // Seeded like the shared generator, the reference replays the draws in the order
        // AddBubbles makes them.
        Quib::MTRand reference(99);
        poly->AddBubbles(c.sound);

        EXPECT_EQ(mBoard.mSounds, c.sound >= 0 ? std::vector<int32_t>{c.sound} : std::vector<int32_t>{})
            << c.name;
        if (c.sound >= 0) {
            // The sound is asked for with pitch, pan and delay 0, repeat interval 30 and volume
            // -1, in the order the board records them.
            EXPECT_EQ(mBoard.mLastSoundArgs, (std::vector<float>{0, 0, 0, 30, -1})) << c.name;
        }
        // The first draw picks 2 to 4 bubbles.
        const uint32_t count = reference.Next() % 3 + 2;
        ASSERT_EQ(mBoard.mBubbles.size(), count) << c.name;
        for (uint32_t i = 0; i < count; ++i) {
            // For each bubble: x within ±10 of the left side, or of the right side when mirrored,
            // then y within ±10 of 210, then the board's own draw, then a start delay of 0 to 19
            // stored negated in the counter.
            const int32_t x = int32_t(reference.Next() % 21) + c.x0 - 10;
            const int32_t y = int32_t(reference.Next() % 21) + 210 - 10;
            // The bubble's own draw comes before the delay's.
            EXPECT_EQ(mBoard.mBubbleDraws[i], reference.Next()) << c.name << " " << i;
            const int32_t start = -int32_t(reference.Next() % 20);
            EXPECT_EQ(mBoard.mBubbles[i].x, float(x)) << c.name << " " << i;
            EXPECT_EQ(mBoard.mBubbles[i].y, float(y)) << c.name << " " << i;
            EXPECT_EQ(mBoard.mBubbles[i].startCounter, start) << c.name << " " << i;
        }
        // The next draw still matches, so no draws were taken beyond these.
        EXPECT_EQ(Quib::Rand(), reference.Next()) << c.name;
    }
}

TEST_F(PolyUpdateTest, NoBubblesInTheOpponentsCopyOrWithoutABoard)
{
    // With simCopy true the board is present; with it false there is no board. In both cases
    // AddBubbles makes no sound, no bubble and no draw.
    for (bool simCopy : {true, false}) {
        SmartPtr<Poly> poly = MakeRect(100, 200, 51, 21);
        poly->mSimCopy = simCopy;
        Quib::SetBoardServices(simCopy ? &mBoard : nullptr);
        Quib::SRand(5);
        poly->AddBubbles(3);
        EXPECT_TRUE(mBoard.mSounds.empty()) << simCopy;
        EXPECT_TRUE(mBoard.mBubbles.empty()) << simCopy;
        // Not one draw from the rules' generator.
        EXPECT_EQ(Quib::Rand(), Quib::MTRand(5).Next()) << simCopy;
    }
}

double GetNum(Poly& poly, const std::string& key)
{
    EditVal value;
    EXPECT_TRUE(poly.EditGetVal(key, value)) << key;
    return value.ToNum();
}

TEST_F(PolyUpdateTest, Keys)
{
    SmartPtr<Poly> poly = MakeRect(10, 20, 41, 21);
    // The size keys report the width and height passed to InitFromRect, 41 and 21.
    EXPECT_EQ(GetNum(*poly, "poly_width"), 41);
    EXPECT_EQ(GetNum(*poly, "poly_height"), 21);
    struct SizeCase {
        const char* key;
        double value;
        double width;
        double height;
    };
    // Resized about the centre, within 1..100000.
    const SizeCase sizes[] = {
        {"poly_width", 61, 61, 21}, {"poly_height", 0, 61, 1}, {"poly_width", 2e5, 100000, 1}};
    // Height 0 is raised to 1 and width 2e5 is cut to 100000, while the centre stays at (30, 30).
    for (const SizeCase& c : sizes) {
        EXPECT_TRUE(poly->EditSetVal(c.key, EditVal(c.value))) << c.key;
        EXPECT_EQ(GetNum(*poly, "poly_width"), c.width) << c.key;
        EXPECT_EQ(GetNum(*poly, "poly_height"), c.height) << c.key;
        EXPECT_FLOAT_EQ(poly->mCenterX, 30) << c.key;
        EXPECT_FLOAT_EQ(poly->mCenterY, 30) << c.key;
    }

    // Any negative direction is taken as -1.
    EXPECT_TRUE(poly->EditSetVal("poly_normaldir", EditVal(-7.0)));
    EXPECT_EQ(poly->mNormalDir, -1);
    EXPECT_EQ(GetNum(*poly, "poly_normaldir"), -1);
    EXPECT_TRUE(poly->EditSetVal("poly_scale", EditVal(2.0)));
    EXPECT_EQ(poly->mScale, 2);
    // A negative scale is ignored, leaving 2.
    EXPECT_TRUE(poly->EditSetVal("poly_scale", EditVal(-2.0)));
    EXPECT_EQ(poly->mScale, 2);

    // Degrees outside, radians inside; a turned rectangle has no size.
    EXPECT_TRUE(poly->EditSetVal("poly_rotation", EditVal(450.0)));
    // 450 degrees wraps to 90 and is stored as π/2.
    EXPECT_NEAR(poly->mRotation, 3.1415927f / 2, 1e-6f);
    EXPECT_NEAR(GetNum(*poly, "poly_rotation"), 90, 1e-4);
    EditVal value;
    EXPECT_FALSE(poly->EditGetVal("poly_width", value));
    // An unknown key is refused as well.
    EXPECT_FALSE(poly->EditGetVal("poly_depth", value));

    // A polygon's turn stays the angle offset of its path.
    poly->mMover = new Mover();
    poly->mMover->mType = 8;
    // On a type 8 mover, setting mover_rotation to 10 leaves the mover's rotation equal to the
    // polygon's π/2.
    EXPECT_TRUE(poly->EditSetVal("mover_rotation", EditVal(10.0)));
    EXPECT_EQ(poly->mMover->mRotation, poly->mRotation);
}

} // namespace
} // namespace PhysicsTest
