// The broad phase: which pairs form, their order, the walk that hands each
// ball its candidates, removal (also in the middle of the walk), and the
// single-ball query with its cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "BallTestSupport.h"
#include "core/MTRand.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/Hole.h"

namespace BallTest {
namespace {

using Quib::Ball;
using Quib::CollisionMgr;
using Quib::PhysObj;
using Quib::QuibVector2;
using Quib::SmartPtr;

// An object of a kind the contact pass ignores, with a box of its own.
SmartPtr<PhysObj> MakeBox(float minX, float minY, float maxX, float maxY)
{
    // The box is set directly, not from a position, so it is the only thing the manager sees of
    // this object.
    SmartPtr<PhysObj> obj = new PhysObj();
    obj->mShape = Quib::SHAPE_EMITTER;
    obj->mBoxMinX = minX;
    obj->mBoxMinY = minY;
    obj->mBoxMaxX = maxX;
    obj->mBoxMaxY = maxY;
    return obj;
}

// True if obj appears in any x or y end point or in any pair; used to show that removal leaves
// nothing behind.
bool Refers(const CollisionMgr& mgr, const PhysObj* obj)
{
    auto inEnds = [obj](const std::vector<CollisionMgr::EndPoint>& ends) {
        return std::any_of(ends.begin(), ends.end(), [obj](const auto& end) { return end.mObj == obj; });
    };
    const bool inPairs = std::any_of(mgr.mPairs.begin(), mgr.mPairs.end(),
        [obj](const auto& pair) { return pair.mBall == obj || pair.mObj2 == obj; });
    return inEnds(mgr.mXEnds) || inEnds(mgr.mYEnds) || inPairs;
}

class CollisionMgrTest : public BallTest {
protected:
    void SetUp() override
    {
        BallTest::SetUp();
        // With no gravity, a ball's update moves it by exactly its velocity, e.g. x 0 to 1 at vx
        // 1.
        Quib::PhysObj::mGravity = 0;
    }

    CollisionMgr mMgr;
};

// A radius-6 ball at 0 has a box from -6 to 6. A box starting at 6 counts as overlapping because
// edges are inclusive; one starting at 6.01 does not. A pair needs at least one ball, and a probe
// ball does not pair with a real ball.
TEST_F(CollisionMgrTest, PairsNeedAMovingBallAndOverlappingBoxes)
{
    struct Case {
        const char* name;
        std::function<SmartPtr<PhysObj>()> first;
        std::function<SmartPtr<PhysObj>()> second;
        bool paired;
    } cases[] = {
        {"two static objects", [] { return MakeBox(0, 0, 10, 10); }, [] { return SmartPtr<PhysObj>(MakePeg(5, 5).Get()); },
         false},
        {"ball and object touching at an edge", [] { return SmartPtr<PhysObj>(MakeBall(0, 0).Get()); },
         [] { return MakeBox(6, -3, 20, 3); }, true},
        {"ball and object apart", [] { return SmartPtr<PhysObj>(MakeBall(0, 0).Get()); },
         [] { return MakeBox(6.01f, -3, 20, 3); }, false},
        {"two real balls", [] { return SmartPtr<PhysObj>(MakeBall(0, 0).Get()); },
         [] { return SmartPtr<PhysObj>(MakeBall(5, 5).Get()); }, true},
        {"probe ball and real ball",
         [] {
             SmartPtr<Ball> probe = MakeBall(0, 0);
             probe->mPlaySounds = false;
             return SmartPtr<PhysObj>(probe.Get());
         },
         [] { return SmartPtr<PhysObj>(MakeBall(5, 5).Get()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionMgr mgr;
        SmartPtr<PhysObj> a = c.first();
        SmartPtr<PhysObj> b = c.second();
        mgr.AddObj(a.Get());
        mgr.AddObj(b.Get());
        EXPECT_EQ(mgr.mPairs.size(), c.paired ? 1u : 0u);
        if (c.paired) {
            // In every paired case the pair's ball slot is the first object made.
            EXPECT_EQ(mgr.mPairs.begin()->mBall, a.Get());
        }
    }
}

TEST_F(CollisionMgrTest, SortingFindsPairsAsBoxesMoveAndTouchingBoxesAlternate)
{
    SmartPtr<Ball> ball = MakeBall(0, 0);
    SmartPtr<PhysObj> box = MakeBox(40, -3, 60, 3);
    mMgr.AddObj(ball.Get());
    mMgr.AddObj(box.Get());
    EXPECT_TRUE(mMgr.mPairs.empty());

    ball->SetPos(30, 0);
    // Update(true) also collects the tick's contacts in mCollisions.
    mMgr.Update(true);
    EXPECT_TRUE(mMgr.mPairs.empty());
    // At x 34 the ball's box ends at 40, exactly where the box begins.
    ball->SetPos(34, 0); // edges meet at 40
    std::vector<bool> paired;
    // Equal end points swap places on every sort. So the pair is added when the box's min passes
    // below the ball's max, and removed when they swap back, giving true, false, true, false
    // without any movement.
    for (int tick = 0; tick < 4; ++tick) {
        mMgr.Update(true);
        paired.push_back(!mMgr.mPairs.empty());
    }
    EXPECT_EQ(paired, (std::vector<bool>{true, false, true, false}));
    ball->SetPos(50, 0);
    mMgr.Update(true);
    // At x 50 the boxes overlap well inside, so the pair is steady.
    EXPECT_EQ(mMgr.mPairs.size(), 1u);
    ball->SetPos(50, 20);
    mMgr.Update(true);
    EXPECT_TRUE(mMgr.mPairs.empty());
}

// The sort as plain insertion with a swap per crossing, to hold the
// manager's shortcuts to.
struct PlainSort {
    // Two distinct objects can pair only if at least one is a ball; unlike the manager, this
    // ignores probe balls and static pegs.
    static bool Pairable(PhysObj* a, PhysObj* b)
    {
        const bool ballA = a->mShape == Quib::SHAPE_BALL;
        const bool ballB = b->mShape == Quib::SHAPE_BALL;
        return a != b && (ballA || ballB);
    }
    static bool Overlap(PhysObj* a, PhysObj* b)
    {
        return b->mBoxMaxX >= a->mBoxMinX && a->mBoxMaxX >= b->mBoxMinX && b->mBoxMaxY >= a->mBoxMinY &&
            a->mBoxMaxY >= b->mBoxMinY;
    }
    // Two balls are ordered by smaller sort id first; otherwise the ball comes first.
    static Quib::CollisionPair Pair(PhysObj* a, PhysObj* b)
    {
        if (a->mShape == Quib::SHAPE_BALL && b->mShape == Quib::SHAPE_BALL)
            return a->mSortId < b->mSortId ? Quib::CollisionPair{a, b} : Quib::CollisionPair{b, a};
        return a->mShape == Quib::SHAPE_BALL ? Quib::CollisionPair{a, b} : Quib::CollisionPair{b, a};
    }
    // An insertion sort that also swaps equal values. A min moving below a max adds the pair if
    // the boxes overlap; a max moving below a min removes it. Two mins or two maxes crossing
    // change nothing.
    void Sort(std::vector<CollisionMgr::EndPoint>& ends)
    {
        for (size_t i = 1; i < ends.size(); ++i) {
            // mValue points into an object's box, so the sort reads the current edges.
            for (size_t j = i; j > 0 && *ends[j].mValue <= *ends[j - 1].mValue; --j) {
                const auto& moving = ends[j];
                const auto& passed = ends[j - 1];
                if (moving.mIsMin != passed.mIsMin && Pairable(moving.mObj, passed.mObj)) {
                    if (!moving.mIsMin)
                        mPairs.erase(Pair(moving.mObj, passed.mObj));
                    else if (Overlap(moving.mObj, passed.mObj))
                        mPairs.insert(Pair(moving.mObj, passed.mObj));
                }
                // The swap comes after the pair update because moving and passed refer into the
                // vector.
                std::swap(ends[j], ends[j - 1]);
            }
        }
    }
    CollisionMgr::PairSet mPairs;
};

// Forty objects, every eighth a ball, are placed on a 10-unit grid. Each round moves three of
// them. The manager's end order and pair set must then match the one-swap-per-crossing sort
// exactly.
TEST_F(CollisionMgrTest, RunsOfEqualEndPointsSortExactlyAsSwappingOneByOne)
{
    // Boxes on a coarse grid, so many edges share a value, balls among them.
    Quib::MTRand random(99);
    // Gives 0, 10, 20, 30 or 40, so many edges share a value.
    auto coord = [&random] { return 10.0f * float(random.Next() % 5); };
    std::vector<SmartPtr<PhysObj>> objects;
    for (int i = 0; i < 40; ++i) {
        if (i % 8 == 0) {
            SmartPtr<Ball> ball = MakeBall(0, 0);
            objects.push_back(SmartPtr<PhysObj>(ball.Get()));
        } else {
            // The zero box is replaced by place() before the object is added.
            objects.push_back(MakeBox(0, 0, 0, 0));
        }
    }
    auto place = [&](PhysObj* obj) {
        obj->mBoxMinX = coord();
        obj->mBoxMaxX = obj->mBoxMinX + coord();
        obj->mBoxMinY = coord();
        obj->mBoxMaxY = obj->mBoxMinY + coord();
    };
    for (SmartPtr<PhysObj>& obj : objects) {
        place(obj.Get());
        mMgr.AddObj(obj.Get());
    }
    PlainSort plain;
    // Starting from the manager's state after adding, both sorts see the same initial order.
    plain.mPairs = mMgr.mPairs;
    std::vector<CollisionMgr::EndPoint> xEnds = mMgr.mXEnds;
    std::vector<CollisionMgr::EndPoint> yEnds = mMgr.mYEnds;
    // The lists are compared by object and by min/max flag; the values come from the same boxes.
    auto same = [](const std::vector<CollisionMgr::EndPoint>& a, const std::vector<CollisionMgr::EndPoint>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
            return p.mObj == q.mObj && p.mIsMin == q.mIsMin;
        });
    };
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        for (int moved = 0; moved < 3; ++moved)
            place(objects[random.Next() % objects.size()].Get());
        mMgr.Update(false);
        plain.Sort(xEnds);
        plain.Sort(yEnds);
        ASSERT_TRUE(same(mMgr.mXEnds, xEnds));
        ASSERT_TRUE(same(mMgr.mYEnds, yEnds));
        ASSERT_EQ(mMgr.mPairs.size(), plain.mPairs.size());
        ASSERT_TRUE(std::equal(mMgr.mPairs.begin(), mMgr.mPairs.end(), plain.mPairs.begin(),
            [](const auto& p, const auto& q) { return p.mBall == q.mBall && p.mObj2 == q.mObj2; }));
    }
}

// The object added first and moving (sort id 7) still ends up in the pair's second slot, and the
// contact is recorded with ball 4 first. Collecting contacts does not leave a notify hook
// installed.
TEST_F(CollisionMgrTest, TwoBallsPairUnderTheSmallerSortIdWhichRunsTheTest)
{
    SmartPtr<Ball> seven = MakeBall(0, 0, 1, 0);
    SmartPtr<Ball> four = MakeBall(11, 0);
    seven->mSortId = 7;
    four->mSortId = 4;
    mMgr.AddObj(seven.Get());
    mMgr.AddObj(four.Get());
    ASSERT_EQ(mMgr.mPairs.size(), 1u);
    EXPECT_EQ(mMgr.mPairs.begin()->mBall, four.Get());
    EXPECT_EQ(mMgr.mPairs.begin()->mObj2, seven.Get());

    mMgr.Update(true);
    ASSERT_EQ(mMgr.mCollisions.size(), 1u);
    EXPECT_EQ(mMgr.mCollisions[0].mBall.Get(), four.Get());
    EXPECT_EQ(mMgr.mCollisions[0].mObj2.Get(), seven.Get());
    EXPECT_EQ(Quib::PhysObj::mNotifyCollisionFunc, nullptr);
}

// A 40 by 20 hole; out may be null, for a hole that sends balls nowhere.
SmartPtr<Quib::Hole> MakeHole(float x, float y, PhysObj* out)
{
    SmartPtr<Quib::Hole> hole = new Quib::Hole();
    hole->SetSize(40, 20);
    hole->SetPos(x, y);
    hole->mOutObject = out;
    return hole;
}

// Balls with a pair take the contact pass and move by their velocity in it. The lone ball gets no
// pass and keeps x 200, with mMovedThisTick clear, for the free move. The peg is 24 below the
// first ball's box, so it forms no pair.
TEST_F(CollisionMgrTest, EveryBallWithPairsTakesOneContactPassAndTheOthersNone)
{
    SmartPtr<Ball> paired = MakeBall(0, 0, 1, 0);
    SmartPtr<PhysObj> ignored = MakeBox(-10, -10, 10, 10);
    SmartPtr<Ball> overHole = MakeBall(100, 0, 1, 0);
    SmartPtr<Quib::Hole> hole = MakeHole(100, 15, nullptr);
    SmartPtr<Ball> alone = MakeBall(200, 0, 1, 0);
    SmartPtr<Ball> peg = MakePeg(0, 30);
    for (PhysObj* obj : std::vector<PhysObj*>{paired.Get(), ignored.Get(), overHole.Get(), hole.Get(), alone.Get(),
             peg.Get()})
        mMgr.AddObj(obj);
    // Each ball updates first so that its box covers the tick's move before the walk.
    for (Ball* ball : {paired.Get(), overHole.Get(), alone.Get()})
        ball->Update();
    mMgr.Update(true);
    EXPECT_TRUE(paired->mMovedThisTick);
    EXPECT_EQ(paired->mX, 1);
    EXPECT_TRUE(overHole->mMovedThisTick);
    EXPECT_EQ(overHole->mX, 101);
    EXPECT_FALSE(alone->mMovedThisTick);
    EXPECT_EQ(alone->mX, 200);
    EXPECT_TRUE(mMgr.mCheckObjs.empty());
    EXPECT_TRUE(mMgr.mCollisions.empty());
}

// The falling ball's box (-26 to -4) overlaps the peg's (-6 to 6), so one contact is recorded on
// the first tick. After the bounce there are none.
TEST_F(CollisionMgrTest, ContactsOfTheTickReachTheRules)
{
    SmartPtr<Ball> ball = MakeBall(0, -20, 0, 10);
    SmartPtr<Ball> peg = MakePeg(0, 0);
    mMgr.AddObj(ball.Get());
    mMgr.AddObj(peg.Get());
    ball->Update();
    mMgr.Update(true);
    ASSERT_EQ(mMgr.mCollisions.size(), 1u);
    EXPECT_EQ(mMgr.mCollisions[0].mBall.Get(), ball.Get());
    EXPECT_EQ(mMgr.mCollisions[0].mObj2.Get(), peg.Get());
    ball->Update();
    mMgr.Update(true);
    EXPECT_TRUE(mMgr.mCollisions.empty());

    // Cleared so that only the direct calls below are counted.
    mMgr.mCollisions.clear();
    Quib::PhysObj::mNotifyCollisionData = &mMgr;
    CollisionMgr::NotifyCollision(peg.Get(), ball.Get());
    CollisionMgr::NotifyCollision(peg.Get(), peg.Get());
    // A (peg, ball) report is stored with the ball first. A report with no ball (peg, peg) is
    // dropped.
    ASSERT_EQ(mMgr.mCollisions.size(), 1u);
    EXPECT_EQ(mMgr.mCollisions[0].mBall.Get(), ball.Get());
}

TEST_F(CollisionMgrTest, RemovedObjectsLeaveNoTrace)
{
    SmartPtr<Ball> ball = MakeBall(0, 0);
    SmartPtr<Ball> other = MakeBall(5, 0);
    SmartPtr<Ball> peg = MakePeg(0, 10);
    SmartPtr<Ball> stranger = MakePeg(0, 10);
    for (PhysObj* obj : {ball.Get(), other.Get(), peg.Get()})
        mMgr.AddObj(obj);
    // The pairs are ball-other, ball-peg and other-peg, with the peg's box at 4..16 reaching both
    // balls.
    ASSERT_EQ(mMgr.mPairs.size(), 3u);

    // Removing an object that was never added changes nothing: there are still 3 pairs and 2 x end
    // points per object.
    mMgr.RemoveObj(stranger.Get());
    EXPECT_EQ(mMgr.mPairs.size(), 3u);
    EXPECT_EQ(mMgr.mXEnds.size(), 6u);
    // Removing the ball drops its two pairs and its end points, leaving the other-peg pair and 4 y
    // end points.
    mMgr.RemoveObj(ball.Get());
    EXPECT_FALSE(Refers(mMgr, ball.Get()));
    EXPECT_EQ(mMgr.mPairs.size(), 1u);
    EXPECT_EQ(mMgr.mYEnds.size(), 4u);
    mMgr.Clear();
    EXPECT_TRUE(mMgr.mPairs.empty());
    EXPECT_TRUE(mMgr.mXEnds.empty());
}

TEST_F(CollisionMgrTest, RemovalFromTheContactHookKeepsTheWalkValid)
{
    // Three balls, each over a peg: a contact of the first removes the second.
    std::vector<SmartPtr<Ball>> balls;
    std::vector<SmartPtr<Ball>> pegs;
    for (int i = 0; i < 3; ++i) {
        balls.push_back(MakeBall(100.0f * float(i), -20, 0, 10));
        pegs.push_back(MakePeg(100.0f * float(i), 0));
    }
    for (int i = 0; i < 3; ++i) {
        mMgr.AddObj(balls[i].Get());
        mMgr.AddObj(pegs[i].Get());
    }
    // Static because the hook is a plain function pointer, and a lambda that converts to one
    // cannot capture.
    static CollisionMgr* sMgr;
    static PhysObj* sVictim;
    sMgr = &mMgr;
    sVictim = balls[1].Get();
    for (SmartPtr<Ball>& ball : balls)
        ball->Update();
    // Without collecting contacts the walk keeps the hook it finds.
    Quib::PhysObj::mNotifyCollisionFunc = [](PhysObj* ball, PhysObj*) {
        if (ball != sVictim)
            sMgr->RemoveObj(sVictim);
    };
    // The first ball's contact removes the second ball before its turn. The second ball gets no
    // pass, and the third is still reached.
    mMgr.Update(false);
    EXPECT_TRUE(balls[0]->mMovedThisTick);
    EXPECT_FALSE(balls[1]->mMovedThisTick);
    EXPECT_TRUE(balls[2]->mMovedThisTick);
    EXPECT_FALSE(Refers(mMgr, balls[1].Get()));
}

// The non-fireball cache keeps the near peg, the other ball and the non-peg rock, but not the peg
// 300 away. The fireball cache drops the peg and keeps the rest.
TEST_F(CollisionMgrTest, SingleBallQueryCachesItsSurroundings)
{
    SmartPtr<Ball> probe = MakeBall(0, -20, 0, 10);
    probe->mPlaySounds = false;
    SmartPtr<Ball> near = MakePeg(0, 0);
    SmartPtr<Ball> rock = MakePeg(50, 0, 6, false);
    SmartPtr<Ball> far = MakePeg(300, 0);
    SmartPtr<Ball> other = MakeBall(0, 0);
    for (PhysObj* obj : {near.Get(), rock.Get(), far.Get(), other.Get()})
        mMgr.AddObj(obj);

    struct Case {
        bool fireball;
        std::vector<PhysObj*> cached;
    } cases[] = {
        {false, {near.Get(), other.Get(), rock.Get()}},
        {true, {other.Get(), rock.Get()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fireball);
        mMgr.mOneBallFireball = c.fireball;
        mMgr.BeginUpdateOneBall(probe.Get());
        std::vector<PhysObj*> cached = mMgr.mOneBallObjs;
        std::vector<PhysObj*> want = c.cached;
        // The cache order is not fixed, so both lists are sorted by sort id before comparing.
        auto bySort = [](PhysObj* a, PhysObj* b) { return a->mSortId < b->mSortId; };
        std::sort(cached.begin(), cached.end(), bySort);
        std::sort(want.begin(), want.end(), bySort);
        EXPECT_EQ(cached, want);
    }
    mMgr.mOneBallFireball = false;
    mMgr.BeginUpdateOneBall(probe.Get());

    // A tick against the cache: the probe bounces off the peg and ignores the ball.
    QuibVector2 contact(-1, -1);
    probe->Update();
    EXPECT_TRUE(mMgr.UpdateOneBall(probe.Get(), &contact));
    // Two radius-6 circles touch with their centres 12 apart, so the probe stops just above -12
    // over the peg at 0 and turns upward. The real ball in the cache is not pushed.
    EXPECT_NEAR(contact.y, -11.99f, 1e-4);
    EXPECT_LT(probe->mVelY, 0);
    EXPECT_EQ(other->mVelY, 0);

    // Only a hole with an out object is tested, and it sends the ball on at once.
    SmartPtr<Ball> exit = MakePeg(600, 600, 6, false);
    SmartPtr<Quib::Hole> dead = MakeHole(0, 300, nullptr);
    SmartPtr<Quib::Hole> teleport = MakeHole(0, 400, exit.Get());
    mMgr.AddObj(dead.Get());
    mMgr.AddObj(teleport.Get());
    InstallHook();
    // The probe is set inside each hole with no speed. Only the hole with an out object reports a
    // contact, and the probe leaves through it at once to the exit at x 600.
    for (float y : {300.0f, 400.0f}) {
        probe->SetAbsPos(0, y);
        probe->SetVelocity(0, 0);
        probe->Update();
        EXPECT_FALSE(mMgr.UpdateOneBall(probe.Get(), nullptr));
    }
    EXPECT_TRUE(mMgr.mOneBallHoleHit);
    ASSERT_EQ(gContacts.size(), 1u);
    EXPECT_EQ(gContacts[0].second, teleport.Get());
    EXPECT_EQ(probe->mX, 600);

    // Away from everything it just moves, after refilling the cache.
    probe->SetAbsPos(1000, 1000);
    probe->SetVelocity(1, 1);
    probe->Update();
    EXPECT_FALSE(mMgr.UpdateOneBall(probe.Get(), nullptr));
    EXPECT_TRUE(mMgr.mOneBallObjs.empty());
    EXPECT_EQ(probe->mX, 1001);
}

// Removing the peg also removes it from the cache. Clear must drop it as well: the probe then
// falls from -20 to -10, through where the peg's box was.
TEST_F(CollisionMgrTest, RemovedObjectsLeaveTheSingleBallCache)
{
    SmartPtr<Ball> probe = MakeBall(0, -20, 0, 10);
    SmartPtr<Ball> peg = MakePeg(0, 0);
    mMgr.AddObj(peg.Get());
    mMgr.BeginUpdateOneBall(probe.Get());
    ASSERT_EQ(mMgr.mOneBallObjs.size(), 1u);
    mMgr.RemoveObj(peg.Get());
    EXPECT_TRUE(mMgr.mOneBallObjs.empty());

    mMgr.AddObj(peg.Get());
    mMgr.BeginUpdateOneBall(probe.Get());
    mMgr.Clear();
    probe->Update();
    EXPECT_FALSE(mMgr.UpdateOneBall(probe.Get(), nullptr));
    EXPECT_EQ(probe->mY, -10);
}

} // namespace
} // namespace BallTest
