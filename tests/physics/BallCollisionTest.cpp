// How a ball answers a contact: bounce and roll against surfaces, round pegs
// and other balls, the super-ball states, the fireball passing pegs, the
// swept test of a round body, the pass limit, and which pairs may collide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "BallTestSupport.h"
#include "game/playfield/Line.h"

namespace BallTest {
namespace {

using Quib::Ball;
using Quib::PhysObj;
using Quib::QuibVector2;
using Quib::SmartPtr;

class BallCollisionTest : public BallTest {
protected:
    void SetUp() override
    {
        BallTest::SetUp();
        // Installed after the base setup so that contacts are recorded into gContacts, which the
        // tests clear and inspect.
        InstallHook();
    }
};

// One contact against a segment: the incoming velocity, the surface normal, the surface's own and
// spin velocities, the wall settings and super-ball state, then the expected velocity, whether the
// contact counts as a roll (mTicksSinceRoll reset), and whether it is reported.
struct SurfaceCase {
    const char* name;
    QuibVector2 vel;
    QuibVector2 normal;
    QuibVector2 objVel;
    QuibVector2 spinVel;
    float bouncy;
    float maxBounceVel;
    int superball;
    QuibVector2 want;
    bool rolled;
    bool reported;
};

TEST_F(BallCollisionTest, SurfaceContactsBounceRollOrPass)
{
    const QuibVector2 up(0, -1);
    const QuibVector2 left(-1, 0);
    // A fast hit reflects at 0.82 of its speed: 3 becomes -2.46, and 1 against a wall becomes
    // -0.82. Super-ball states 1 and 2 reflect at 0.91 and 0.955 instead. With bouncy 1, the 3 is
    // capped at maxBounceVel 2. A slow contact rolls: its normal speed is replaced by the
    // surface's, 0 or -0.2. A separating ball keeps its velocity and is not reported.
    const SurfaceCase cases[] = {
        {"bounce", {0, 3}, up, {}, {}, 0, 0, 0, {0, -2.46f}, false, true},
        {"roll", {0, 1}, up, {}, {}, 0, 0, 0, {0, 0}, true, true},
        {"roll on a rising segment", {0.5f, 1}, up, {0, -0.2f}, {}, 0, 0, 0, {0.5f, -0.2f}, true, true},
        {"wall factor", {1, 0}, left, {}, {}, 0, 0, 0, {-0.82f, 0}, false, true},
        {"maximum bounce speed", {3, 0}, left, {}, {}, 1, 2, 0, {-2, 0}, false, true},
        {"super ball 1", {0, 3}, up, {}, {}, 0, 0, 1, {0, -3 * 0.91f}, false, true},
        {"super ball 2", {0, 3}, up, {}, {}, 0, 0, 2, {0, -3 * 0.955f}, false, true},
        {"separating", {0, -1}, up, {}, {}, 0, 0, 0, {0, -1}, false, false},
        // Spin against the ball keeps only its part along the normal.
        {"roll with spin", {1, 0.5f}, up, {}, {0.3f, -0.4f}, 0, 0, 0, {1, -0.4f}, true, true},
        {"roll with spin away", {1, 0.5f}, up, {}, {0.3f, 0.4f}, 0, 0, 0, {1, 0}, true, true},
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        gContacts.clear();
        SmartPtr<Ball> ball = MakeBall(0, 0, c.vel.x, c.vel.y);
        ball->SetSuperballState(c.superball);
        SmartPtr<PhysObj> wall = new PhysObj();
        wall->mBouncy = c.bouncy;
        wall->mMaxBounceVel = c.maxBounceVel;
        QuibVector2 vel = c.vel;
        QuibVector2 normal = c.normal;
        QuibVector2 contact(5, 7);
        QuibVector2 objVel = c.objVel;
        QuibVector2 spinVel = c.spinVel;
        ball->DoLineCollision(vel, wall.Get(), normal, contact, objVel, spinVel);
        EXPECT_NEAR(ball->mVelX, c.want.x, 1e-5);
        EXPECT_NEAR(ball->mVelY, c.want.y, 1e-5);
        // The ball is placed at the contact point on every call, even when nothing is reported.
        EXPECT_EQ(ball->mX, 5);
        EXPECT_EQ(ball->mY, 7);
        EXPECT_EQ(ball->mTicksSinceRoll == 0, c.rolled);
        EXPECT_EQ(ball->mTicksSinceHit == 0, c.reported);
        EXPECT_EQ(gContacts.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(ball->mLastNormal.y, c.normal.y);
    }
}

TEST_F(BallCollisionTest, MovingSurfacePushesTheBallAndStopResetClearsTheStuckCount)
{
    SmartPtr<Ball> ball = MakeBall(0, 0);
    ball->mStuckCount = 40;
    SmartPtr<PhysObj> paddle = new PhysObj();
    paddle->mBallStopReset = true;
    QuibVector2 vel(0, 3);
    QuibVector2 normal(0, -1);
    QuibVector2 contact(0, 0);
    QuibVector2 objVel(0, -1);
    QuibVector2 spinVel(0, 0);
    ball->DoLineCollision(vel, paddle.Get(), normal, contact, objVel, spinVel);
    // Reflected and scaled, then pushed by the paddle's motion times (b + 1).
    EXPECT_NEAR(ball->mVelY, -3 * 0.82f - 1.82f, 1e-5);
    EXPECT_NEAR(ball->mY, -1.82f, 1e-5);
    // The impact speed is the closing speed along the normal: 3 down against a paddle moving 1 up.
    EXPECT_FLOAT_EQ(ball->mImpactSpeed, 4);
    // mBallStopReset clears the stuck count, here from 40 to 0.
    EXPECT_EQ(ball->mStuckCount, 0);
}

TEST_F(BallCollisionTest, FireballOnlyReportsPegs)
{
    SmartPtr<Ball> ball = MakeBall(0, 0, 0, 3);
    ball->mFireball = true;
    SmartPtr<Ball> peg = MakePeg(0, 12);
    ball->DoBallPegCollision(peg.Get());
    QuibVector2 vel(0, 3), normal(0, -1), contact(9, 9), objVel, spinVel;
    ball->DoLineCollision(vel, peg.Get(), normal, contact, objVel, spinVel);
    // A fireball keeps its velocity and position, and even the contact point (9, 9) is not
    // applied; both the peg contact and the line contact are still reported.
    EXPECT_EQ(ball->mVelY, 3);
    EXPECT_EQ(ball->mX, 0);
    EXPECT_EQ(gContacts.size(), 2u);
}

TEST_F(BallCollisionTest, RoundPegsReflectFastContactsAndLetSlowOnesRoll)
{
    struct Case {
        float speed;
        float pegBouncy;
        int superball;
        float want;
        bool rolled;
    } cases[] = {
        {4, 0, 0, -3.2f, false}, // j = 3.6, doubled
        {1, 0, 0, 0.1f, true},   // j = 0.9, kept
        {4, 0.5f, 0, 0, false},
        {4, 0, 1, 4 - 2 * 4 * 0.95f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.pegBouncy << " " << c.superball);
        gContacts.clear();
        SmartPtr<Ball> ball = MakeBall(0, 0, 0, c.speed);
        ball->SetSuperballState(c.superball);
        SmartPtr<Ball> peg = MakePeg(0, 11.5f);
        peg->mBouncy = c.pegBouncy;
        ball->DoBallPegCollision(peg.Get());
        EXPECT_NEAR(ball->mVelY, c.want, 1e-5);
        EXPECT_EQ(ball->mVelX, 0);
        EXPECT_EQ(ball->mTicksSinceRoll == 0, c.rolled);
        // The overlap is removed along the line of centres.
        EXPECT_NEAR(ball->mY, -0.5f, 1e-6);
        EXPECT_EQ(ball->mLastNormal.y, -1);
        EXPECT_EQ(gContacts.size(), 1u);
    }
}

// Only relative velocity matters: a peg rising at 2 into a resting ball closes at 2, so j is 1.8,
// and doubled it sends the ball to -3.6.
TEST_F(BallCollisionTest, MovingPegVelocityCountsInTheContact)
{
    SmartPtr<Ball> ball = MakeBall(0, 0, 0, 0);
    SmartPtr<Ball> peg = MakePeg(0, 12);
    peg->SetVelocity(0, -2);
    ball->DoBallPegCollision(peg.Get());
    EXPECT_NEAR(ball->mVelY, -2 * 0.9f * 2, 1e-5);
}

TEST_F(BallCollisionTest, TwoBallsShareMomentumAndArePushedApartSymmetrically)
{
    SmartPtr<Ball> a = MakeBall(0, 0, 2, 0);
    SmartPtr<Ball> b = MakeBall(11.9f, 0);
    // a closes at 2, and b takes 1.9 of it, leaving a with 0.1. The 0.1 overlap, 12 minus 11.9, is
    // split evenly, 0.05 each way. Both impact speeds are 3.8, and the single contact names a
    // first.
    EXPECT_TRUE(a->CheckBallCollision(b.Get()));
    EXPECT_NEAR(a->mVelX, 0.1f, 1e-5);
    EXPECT_NEAR(b->mVelX, 1.9f, 1e-5);
    EXPECT_NEAR(a->mX, -0.05f, 1e-5);
    EXPECT_NEAR(b->mX, 11.95f, 1e-5);
    EXPECT_FLOAT_EQ(a->mImpactSpeed, 3.8f);
    EXPECT_FLOAT_EQ(b->mImpactSpeed, 3.8f);
    ASSERT_EQ(gContacts.size(), 1u);
    EXPECT_EQ(gContacts[0].first, a.Get());

    SmartPtr<Ball> far = MakeBall(11.995f, 20);
    SmartPtr<Ball> near = MakeBall(0, 20);
    // Just under 12 apart, but still no contact.
    EXPECT_FALSE(near->CheckBallCollision(far.Get()));
}

TEST_F(BallCollisionTest, BallCollisionDispatchesByKind)
{
    SmartPtr<Ball> peg = MakePeg(0, 12);
    SmartPtr<Ball> other = MakePeg(0, 0);
    // A peg against a peg records nothing. A peg hitting a ball gives the same -3.2 as the ball
    // hitting the peg, with the ball recorded first.
    other->DoBallCollision(peg.Get());
    EXPECT_TRUE(gContacts.empty());

    SmartPtr<Ball> ball = MakeBall(0, 0, 0, 4);
    peg->DoBallCollision(ball.Get());
    EXPECT_NEAR(ball->mVelY, -3.2f, 1e-5);
    ASSERT_EQ(gContacts.size(), 1u);
    EXPECT_EQ(gContacts[0].first, ball.Get());
}

TEST_F(BallCollisionTest, SweptTestOfARoundBody)
{
    struct Case {
        const char* name;
        QuibVector2 pos, vel;
        float bound;
        bool hit;
        float time;
    } cases[] = {
        {"overlap", {0, 5}, {0, 0}, 0.5f, true, 0},
        {"head-on", {0, -20}, {0, 10}, 1, true, (20 - 11.99f) / 10},
        {"too far for the tick", {0, -40}, {0, 10}, 1, false, 1},
        {"later than the bound", {0, -20}, {0, 10}, 0.5f, false, 0.5f},
        {"passes beside", {20, -20}, {0, 10}, 1, false, 1},
        {"moving away", {0, -20}, {0, -10}, 1, false, 1},
        {"standing still", {0, -20}, {0, 0}, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<Ball> peg = MakePeg(0, 0);
        float time = c.bound;
        QuibVector2 contact(-99, -99);
        EXPECT_EQ(peg->CheckCollision(c.pos, c.vel, 6, time, contact), c.hit);
        EXPECT_NEAR(time, c.time, 1e-5);
        if (c.hit) {
            EXPECT_NEAR(contact.x, c.pos.x + c.time * c.vel.x, 1e-4);
            EXPECT_NEAR(contact.y, c.pos.y + c.time * c.vel.y, 1e-4);
        }
    }
}

TEST_F(BallCollisionTest, ContactPassMovesThroughTheTickAndReportsTheFirstContact)
{
    SmartPtr<Ball> ball = MakeBall(0, -20, 0, 10);
    SmartPtr<Ball> peg = MakePeg(0, 0);
    std::vector<PhysObj*> candidates{peg.Get()};
    QuibVector2 first(-1, -1);
    EXPECT_TRUE(ball->DoCollideUpdate(candidates, &first));
    EXPECT_TRUE(ball->mMovedThisTick);
    EXPECT_TRUE(ball->mCollidedThisTick);
    EXPECT_TRUE(ball->mHasCollided);
    // The first contact is reported at the point where it happened, before the bounce.
    EXPECT_NEAR(first.y, -11.99f, 1e-4);
    // Bounced at 0.8 of its speed, then travelled the rest of the tick.
    const float time = (20 - 11.99f) / 10;
    EXPECT_NEAR(ball->mVelY, -8, 1e-4);
    EXPECT_NEAR(ball->mY, -11.99f - 0.01f - 8 * (1 - time), 1e-3);
    // The drawn position is the pushed-out contact point, -12, not where the rest of the tick
    // carried the ball.
    EXPECT_EQ(ball->mDrawY, -11.99f - 0.01f);

    SmartPtr<Ball> free = MakeBall(100, 100, 1, 2);
    std::vector<PhysObj*> none;
    // With no candidates, the ball moves by its full velocity, and the pass returns false.
    EXPECT_FALSE(free->DoCollideUpdate(none, nullptr));
    EXPECT_EQ(free->mX, 101);
    EXPECT_EQ(free->mY, 102);
}

TEST_F(BallCollisionTest, FireballPassesTwoPegsThenBouncesOffASegmentInOneTick)
{
    SmartPtr<Ball> ball = MakeBall(0, -60, 0, 15);
    ball->SetFireball(true);
    SmartPtr<Ball> first = MakePeg(0, -44, 3);
    SmartPtr<Ball> second = MakePeg(0, -38, 3);
    SmartPtr<Quib::Line> floor = new Quib::Line(-50, -35, 50, -35);
    // The candidates are out of order on purpose: contacts are still reported by time. Passed pegs
    // are removed from the list, and only the floor remains.
    std::vector<PhysObj*> candidates{second.Get(), floor.Get(), first.Get()};
    EXPECT_TRUE(ball->DoCollideUpdate(candidates, nullptr));
    ASSERT_EQ(gContacts.size(), 3u);
    EXPECT_EQ(gContacts[0].second, first.Get());
    EXPECT_EQ(gContacts[1].second, second.Get());
    EXPECT_EQ(gContacts[2].second, floor.Get());
    EXPECT_EQ(candidates, std::vector<PhysObj*>{floor.Get()});
    EXPECT_NEAR(ball->mVelY, -15 * 0.82f, 1e-4);
    // Bounced at the segment with a fifteenth of the tick left.
    EXPECT_NEAR(ball->mY, -46 - 12.3f * (1 - 14.0f / 15), 0.02);
}

TEST_F(BallCollisionTest, WedgedBallStopsAfterTwentyContacts)
{
    SmartPtr<Ball> ball = MakeBall(0, 0, 0, 0);
    SmartPtr<Ball> left = MakePeg(-11, 0);
    SmartPtr<Ball> right = MakePeg(11, 0);
    std::vector<PhysObj*> candidates{left.Get(), right.Get()};
    // Overlapping both pegs by 1, the ball is pushed between them until the pass gives up at 20
    // contacts.
    EXPECT_TRUE(ball->DoCollideUpdate(candidates, nullptr));
    EXPECT_EQ(gContacts.size(), 20u);
    // Pushed back and forth between the two, ending where the last push left it.
    EXPECT_NEAR(std::fabs(ball->mX), 1, 1e-5);
}

// Among round pegs only, the ball takes its own contact pass; with a
// segment among the candidates it takes the pass for any shape. Falling into the notch between
// two pegs and resting there against both, it must move to the same bits
// either way, tick after tick.
TEST_F(BallCollisionTest, WedgedBallMovesAlikeInTheRoundAndTheGeneralPass)
{
    SmartPtr<Ball> left = MakePeg(-8, 0);
    SmartPtr<Ball> right = MakePeg(8.5f, -1);
    SmartPtr<Quib::Line> far = new Quib::Line(-50, 500, 50, 500);
    SmartPtr<Ball> round = MakeBall(0.5f, -14);
    SmartPtr<Ball> general = MakeBall(0.5f, -14);
    std::vector<PhysObj*> pegs{left.Get(), right.Get()};
    std::vector<PhysObj*> mixed{left.Get(), right.Get(), far.Get()};
    int restingTicks = 0;
    // Gravity of 0.2 is added by hand each tick. memcmp compares exact bits, so even 0 against -0
    // or the smallest rounding difference fails. The far segment at y 500 is there only to force
    // the general pass.
    for (int tick = 0; tick < 300; ++tick) {
        for (Ball* ball : {round.Get(), general.Get()})
            ball->SetVelocity(ball->mVelX, ball->mVelY + 0.2f);
        gContacts.clear();
        round->DoCollideUpdate(pegs, nullptr);
        const auto roundContacts = gContacts;
        gContacts.clear();
        general->DoCollideUpdate(mixed, nullptr);
        restingTicks += roundContacts.size() >= 2u;
        ASSERT_EQ(roundContacts.size(), gContacts.size()) << "tick " << tick;
        for (size_t i = 0; i < gContacts.size(); ++i)
            ASSERT_EQ(roundContacts[i].second, gContacts[i].second) << "tick " << tick;
        const float got[] = {round->mX, round->mY, round->mVelX, round->mVelY, round->mBoxMinX, round->mBoxMaxY,
                             round->mLastNormal.x, round->mLastNormal.y, round->mImpactSpeed};
        const float want[] = {general->mX, general->mY, general->mVelX, general->mVelY, general->mBoxMinX,
                              general->mBoxMaxY, general->mLastNormal.x, general->mLastNormal.y,
                              general->mImpactSpeed};
        ASSERT_EQ(0, std::memcmp(got, want, sizeof(got))) << "tick " << tick;
    }
    // More than 250 ticks touching both pegs shows that the ball really rested in the notch, so
    // the equality was tested where it matters.
    EXPECT_GT(restingTicks, 250);
}

TEST_F(BallCollisionTest, StaticAndInactiveBallsTakeNoContactPass)
{
    SmartPtr<Ball> peg = MakePeg(0, 0);
    SmartPtr<Ball> held = MakeBall(0, -20, 0, 10);
    held->SetActive(false);
    SmartPtr<Ball> target = MakePeg(0, 0);
    std::vector<PhysObj*> candidates{target.Get()};
    // A peg takes no contact pass, and a ball made inactive neither moves nor reports.
    EXPECT_FALSE(peg->DoCollideUpdate(candidates, nullptr));
    EXPECT_FALSE(held->DoCollideUpdate(candidates, nullptr));
    EXPECT_FALSE(held->mMovedThisTick);
    EXPECT_EQ(held->mY, -20);
}

TEST_F(BallCollisionTest, CollidableWithFollowsTheKindOfBall)
{
    SmartPtr<Ball> ball = MakeBall(0, 0);
    SmartPtr<Ball> other = MakeBall(0, 0);
    SmartPtr<Ball> peg = MakePeg(0, 0);
    SmartPtr<Ball> hitPeg = MakePeg(0, 0);
    hitPeg->mPegInfo->SetHit(true);
    SmartPtr<Ball> rock = MakePeg(0, 0, 6, false);
    SmartPtr<Ball> hat = MakeBall(0, 0);
    hat->mIsHat = true;
    hat->mCollidable = false;

    EXPECT_TRUE(ball->IsCollidableWith(peg.Get()));
    EXPECT_TRUE(peg->IsCollidableWith(ball.Get()));
    EXPECT_FALSE(peg->IsCollidableWith(rock.Get()));
    other->mCollidable = false;
    EXPECT_FALSE(ball->IsCollidableWith(other.Get()));
    EXPECT_TRUE(peg->IsCollidableWith(other.Get()));

    // For its first 11 updates the hat collides with nothing. After that it collides only with
    // pegs that are unhit and collidable, and never with the peg made by MakePeg with false.
    for (int age = 0; age <= 10; ++age) {
        EXPECT_FALSE(hat->IsCollidableWith(peg.Get())) << age;
        hat->Update();
    }
    EXPECT_TRUE(hat->IsCollidableWith(peg.Get()));
    EXPECT_FALSE(hat->IsCollidableWith(hitPeg.Get()));
    EXPECT_FALSE(hat->IsCollidableWith(rock.Get()));
    peg->mCollidable = false;
    EXPECT_FALSE(hat->IsCollidableWith(peg.Get()));
}

TEST_F(BallCollisionTest, HatBallReportsUnhitPegsWithoutBouncing)
{
    SmartPtr<Ball> hat = MakeBall(0, 0);
    hat->mIsHat = true;
    hat->mFireball = true;
    hat->mCollidable = false;
    hat->SetRadius(20);
    for (int age = 0; age < 11; ++age)
        hat->Update();
    SmartPtr<Ball> peg = MakePeg(0, 15);
    std::vector<PhysObj*> candidates{peg.Get()};
    // The hat overlaps the peg by 6, 20 + 6 - 15 - 5 if the peg radius is 6. It reports the
    // contact but is neither moved nor slowed, and the pass returns false.
    EXPECT_FALSE(hat->DoCollideUpdate(candidates, nullptr));
    ASSERT_EQ(gContacts.size(), 1u);
    EXPECT_EQ(gContacts[0].second, peg.Get());
    EXPECT_EQ(hat->mX, 0);
    EXPECT_EQ(hat->mY, 0);
    EXPECT_EQ(hat->mVelY, 0);
}

TEST_F(BallCollisionTest, MovingBallLooksAheadForTheFeverCheck)
{
    SmartPtr<Ball> ball = MakeBall(0, -30, 0, 10);
    SmartPtr<Ball> peg = MakePeg(0, 0);
    SmartPtr<PhysObj> plain = new PhysObj();
    // The peg is 30 below. With a third argument of 0 it is not reached; with 10 it is. A plain
    // PhysObj never counts, however far the check looks ahead.
    EXPECT_FALSE(ball->CheckCollision(peg.Get(), 1, 0));
    EXPECT_TRUE(ball->CheckCollision(peg.Get(), 1, 10));
    EXPECT_FALSE(ball->CheckCollision(plain.Get(), 1, 10));
}

} // namespace
} // namespace BallTest
