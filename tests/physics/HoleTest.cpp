/*
 * Tests the hole playfield object through its public fields and calls. The cases cover its default
 * 100 by 20 box and how SetPos and SetSize move it, the catch test of a ball centre against the
 * box or the inscribed ellipse, and the collision hook with the flash countdown a report starts.
 * They also cover movement taken from an attached Mover and the editor keys. Each test builds its
 * own holes. The only shared state is gContacts, which RecordContact fills once a test installs it
 * as the static collision hook, and which SetUp empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PhysicsTestSupport.h"
#include "game/playfield/EditVal.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Mover.h"

namespace PhysicsTest {
namespace {

using Quib::EditVal;
using Quib::Hole;
using Quib::Mover;
using Quib::PhysObj;
using Quib::SmartPtr;

// A ball as the hole sees it: a centre.
class Dot : public PhysObj {
public:
    Dot(float x, float y) : mX(x), mY(y) {}
    float GetXPos() override { return mX; }
    float GetYPos() override { return mY; }

    float mX;
    float mY;
};

// Every (ball, other) pair handed to the collision hook, in call order.
std::vector<std::pair<PhysObj*, PhysObj*>> gContacts;

// Has the hook's signature so a test can put it in PhysObj::mNotifyCollisionFunc; it only records
// the pair.
void RecordContact(PhysObj* ball, PhysObj* other)
{
    gContacts.emplace_back(ball, other);
}

// Keeps the default 100 by 20 size, so MakeHole(200, 100, ...) gives a box from x 150 to 250 and y
// 90 to 110.
SmartPtr<Hole> MakeHole(float x, float y, bool circular)
{
    SmartPtr<Hole> hole = new Hole();
    hole->SetPos(x, y);
    hole->mCircular = circular;
    return hole;
}

class HoleTest : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // Cleared after the base setup so pairs from an earlier test are not counted.
        gContacts.clear();
    }
};

TEST_F(HoleTest, NewHoleIsATwentyByHundredBoxAroundTheOrigin)
{
    SmartPtr<Hole> hole = new Hole();
    EXPECT_EQ(hole->mShape, Quib::SHAPE_HOLE);
    EXPECT_EQ(hole->GetClass(), 8);
    EXPECT_EQ(hole->mWidth, 100);
    EXPECT_EQ(hole->mHeight, 20);
    // The box is centred on the position: half of 100 each way in x, half of 20 in y.
    EXPECT_EQ(hole->mBoxMinX, -50);
    EXPECT_EQ(hole->mBoxMinY, -10);
    EXPECT_EQ(hole->mBoxMaxX, 50);
    EXPECT_EQ(hole->mBoxMaxY, 10);

    hole->SetPos(100, 50);
    EXPECT_EQ(hole->GetXPos(), 100);
    EXPECT_EQ(hole->GetYPos(), 50);
    EXPECT_EQ(hole->mBoxMinX, 50);
    EXPECT_EQ(hole->mBoxMaxY, 60);
    // Resizing keeps the centre: at (100, 50), 31 by 11 gives 100 - 15.5 = 84.5 and 50 + 5.5 =
    // 55.5, both exact in float, which is why EXPECT_EQ holds.
    hole->SetSize(31, 11);
    EXPECT_EQ(hole->mBoxMinX, 84.5f);
    EXPECT_EQ(hole->mBoxMaxY, 55.5f);
}

TEST_F(HoleTest, CatchesACentreInsideTheBoxOrEllipse)
{
    struct Case {
        const char* name;
        bool circular;
        float dx, dy;
        bool caught;
    };
    // Offsets from the centre of a 100 x 20 hole.
    const Case cases[] = {
        {"Centre", false, 0, 0, true},
        {"OnTheRightEdge", false, 50, 0, true},
        {"OnTheCorner", false, -50, 10, true},
        {"JustOutside", false, 50.01f, 0, false},
        {"BelowIt", false, 0, 10.5f, false},
        {"EllipseAlongTheAxis", true, 49, 0, true},
        {"EllipseCornerOfTheBox", true, 49, 9, false},
        {"EllipseTop", true, 0, -10, true},
    };
    // Box edges count as inside, and so does the ellipse boundary (EllipseTop at dy -10);
    // EllipseCornerOfTheBox lies in the box but outside the ellipse, as (49/50)^2 + (9/10)^2 =
    // 0.9604 + 0.81 = 1.77 > 1.
    for (const Case& c : cases) {
        SmartPtr<Hole> hole = MakeHole(200, 100, c.circular);
        SmartPtr<Dot> ball = new Dot(200 + c.dx, 100 + c.dy);
        EXPECT_EQ(hole->CheckCollision(ball.Get()), c.caught) << c.name;
        // No hook installed: no report and no flash.
        EXPECT_EQ(hole->mFlashTicks, 0) << c.name;
    }
}

TEST_F(HoleTest, CatchIsReportedAndFlashesOnlyWithAHook)
{
    SmartPtr<Hole> hole = MakeHole(200, 100, false);
    // Inside at offset (10, -5); the other point at x 260 lies past the box's right edge at 250.
    SmartPtr<Dot> inside = new Dot(210, 95);
    SmartPtr<Dot> outside = new Dot(260, 95);
    PhysObj::mNotifyCollisionFunc = RecordContact;
    // A miss neither calls the hook nor starts the flash, even with the hook set.
    EXPECT_FALSE(hole->CheckCollision(outside.Get()));
    EXPECT_TRUE(gContacts.empty());
    EXPECT_EQ(hole->mFlashTicks, 0);
    EXPECT_TRUE(hole->CheckCollision(inside.Get()));
    // The ball comes first in the pair and the hole second; the reported catch starts a 100-tick
    // flash.
    ASSERT_EQ(gContacts.size(), 1u);
    EXPECT_EQ(gContacts[0].first, inside.Get());
    EXPECT_EQ(gContacts[0].second, hole.Get());
    EXPECT_EQ(hole->mFlashTicks, 100);
}

TEST_F(HoleTest, FlashAlternatesEveryFifteenTicksStartingLit)
{
    struct Case {
        int32_t ticks;
        bool lit;
    };
    // The table matches lit when ticks / 15 is even and ticks is above zero: 74 / 15 = 4 is lit,
    // 89 / 15 = 5 is dark, and 0 is dark though 0 / 15 is even.
    const Case cases[] = {{100, true}, {90, true},  {89, false}, {75, false}, {74, true},
                          {60, true},  {59, false}, {15, false}, {14, true},  {1, true}, {0, false}};
    SmartPtr<Hole> hole = new Hole();
    for (const Case& c : cases) {
        hole->mFlashTicks = c.ticks;
        EXPECT_EQ(hole->IsFlashLit(), c.lit) << c.ticks;
    }
    // Update counts the flash down by one per call and holds it at zero.
    hole->mFlashTicks = 2;
    for (int32_t expected : {1, 0, 0}) {
        hole->Update();
        EXPECT_EQ(hole->mFlashTicks, expected);
    }
}

TEST_F(HoleTest, MoverCarriesTheHoleAndGivesItsVelocity)
{
    SmartPtr<Hole> hole = MakeHole(100, 50, false);
    auto* mover = new Mover();
    mover->mType = 12;
    mover->mRadius = 100;
    mover->mPeriod = 100;
    mover->SetPos(100, 50);
    // The hole follows the mover: two updates leave x at 102 and the box's left edge at 102 - 50 =
    // 52, and the velocity is the one-unit step of the last update.
    hole->mMover = mover;
    hole->Update();
    hole->Update();
    EXPECT_FLOAT_EQ(hole->GetXPos(), 102);
    EXPECT_FLOAT_EQ(hole->mBoxMinX, 52);
    EXPECT_FLOAT_EQ(hole->mVelX, 1);
    EXPECT_FLOAT_EQ(hole->mVelY, 0);
}

TEST_F(HoleTest, Keys)
{
    struct Case {
        const char* key;
        double value;
        // A pointer to member lets one table check a different int field for each key.
        int32_t Hole::*field;
        int32_t stored;
    };
    // Sizes stay within 1..100000; the rest are plain numbers.
    const Case cases[] = {
        {"poly_width", 0, &Hole::mWidth, 1},          {"poly_width", 200000, &Hole::mWidth, 100000},
        {"poly_height", -5, &Hole::mHeight, 1},       {"poly_height", 40, &Hole::mHeight, 40},
        {"hole_score", 5000, &Hole::mScore, 5000},    {"hole_outdelay", 30, &Hole::mOutDelay, 30},
    };
    for (const Case& c : cases) {
        SmartPtr<Hole> hole = MakeHole(10, 20, false);
        EXPECT_TRUE(hole->EditSetVal(c.key, EditVal(c.value))) << c.key;
        EXPECT_EQ((*hole).*c.field, c.stored) << c.key;
        EditVal value;
        EXPECT_TRUE(hole->EditGetVal(c.key, value)) << c.key;
        // Reading a key back gives the stored value, so a width set to 0 comes back as 1.
        EXPECT_EQ(value.ToNum(), c.stored) << c.key;
        // The box follows the size at once.
        EXPECT_FLOAT_EQ(hole->mBoxMaxX - hole->mBoxMinX, float(hole->mWidth)) << c.key;
        EXPECT_FLOAT_EQ(hole->mBoxMaxY - hole->mBoxMinY, float(hole->mHeight)) << c.key;
        // MakeHole put the centre at x 10, so after a resize min + max is still 20.
        EXPECT_FLOAT_EQ(hole->mBoxMinX + hole->mBoxMaxX, 20) << c.key;
    }
    SmartPtr<Hole> hole = new Hole();
    // Keys that are not sizes: a number sets the circular flag and a string sets the id.
    EXPECT_TRUE(hole->EditSetVal("hole_circular", EditVal(1.0)));
    EXPECT_TRUE(hole->mCircular);
    EXPECT_TRUE(hole->EditSetVal("physobj_id", EditVal(std::string("fever"))));
    EXPECT_EQ(hole->mId, "fever");
    EditVal value;
    // EditGetVal returns false for a key the hole does not handle.
    EXPECT_FALSE(hole->EditGetVal("poly_convex", value));
}

} // namespace
} // namespace PhysicsTest
