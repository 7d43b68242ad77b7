// The contact list after a physics step: what walls, the bucket's parts,
// flippers and level bumpers note on the ball, where holes send it, the
// ricochet sound, the click distance of the first hit and the end of fever's
// slow motion.
#include <algorithm>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include "ShotTestSupport.h"
#include "game/effects/EffectMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Line.h"
#include "game/playfield/Poly.h"

namespace RulesTest {

namespace {

using Quib::PEG_GOAL;

class Contacts : public ShotFixture {
protected:
    void StartPlain()
    {
        Driver::LevelBuilder level;
        level.PegRow(30, 400, 10, 20, PEG_GOAL);
        StartShot(level);
    }
    // An object of the level with the id, added after the level.
    Quib::PhysObj* AddTagged(Quib::PhysObj* obj, const char* id)
    {
        obj->mId = id;
        mBoard->AddObj(obj);
        return obj;
    }
    Quib::PhysObj* AddLine(const char* id) { return AddTagged(new Quib::Line(5, 0, 5, 560), id); }
    Quib::PhysObj* AddBox(const char* id)
    {
        Quib::Poly* poly = new Quib::Poly();
        poly->InitFromRect(300, 500, 50, 10);
        return AddTagged(poly, id);
    }
    Quib::Hole* AddHole(const char* id, int32_t points)
    {
        Quib::Hole* hole = new Quib::Hole();
        hole->SetPos(325, 500);
        hole->mScore = points;
        AddTagged(hole, id);
        return hole;
    }
    bool OnBoard(Quib::Ball* ball) const
    {
        return std::find(mBoard->mBalls.begin(), mBoard->mBalls.end(), ball) != mBoard->mBalls.end();
    }
};

// Three contacts are queued by hand: a wall, then two pegs. One CheckCollisions call must work
// through all of them in queue order, note the wall on the ball and empty the list.
TEST_F(Contacts, TheListIsJudgedInOrderAndEmptied)
{
    // StartPlain builds its one peg row before any object is added, so Peg(0) and Peg(1) come from
    // that row.
    StartPlain();
    Quib::PhysObj* wall = AddLine("wall");
    // The wall goes in first, so the two pegs must show up in mHitPegs in the order they were
    // queued, not sorted by object.
    mBoard->mCollisionMgr->mCollisions.emplace_back(mBall, wall);
    mBoard->mCollisionMgr->mCollisions.emplace_back(mBall, Peg(0));
    mBoard->mCollisionMgr->mCollisions.emplace_back(mBall, Peg(1));
    mLogic->CheckCollisions();

    // An emptied list means the next call cannot judge these same contacts a second time.
    EXPECT_TRUE(mBoard->mCollisionMgr->mCollisions.empty());
    EXPECT_TRUE(mLogic->mBallTouchedAny);
    // The first wall touch stamps mWallTick with the tick the shot started at.
    EXPECT_EQ(mBall->mWallTick, kShotTick);
    const std::list<Quib::SmartPtr<Quib::PhysObj>> hitOrder = {Peg(0), Peg(1)};
    EXPECT_EQ(mLogic->mHitPegs, hitOrder);
}

// The loop touches both the wall and the rim at 0, 9, 10 and 11 ticks after the shot's tick,
// because the advances add up.
TEST_F(Contacts, WallsAndTheBucketRimCountBouncesAfterTheFirstTouch)
{
    StartPlain();
    Quib::PhysObj* wall = AddLine("wall");
    Quib::PhysObj* rim = AddBox("freeball");
    // The first touch only sets the tick. The touch 9 ticks later is not counted. The touches at
    // 10 and 11 ticks make the count of 2 for both the wall and the rim.
    for (const int32_t ticksLater : {0, 9, 1, 1}) {
        Advance(ticksLater);
        Touch(wall);
        // The ball moves to x 100 before each rim touch, which keeps it inside the margins that
        // the rim checks.
        mBall->SetAbsPos(100, 500);
        Touch(rim);
    }
    EXPECT_EQ(mBall->mWallTick, kShotTick);
    EXPECT_EQ(mBall->mWallCount, 2) << "10 and 11 ticks after the first touch";
    EXPECT_EQ(mBall->mBucketTick, kShotTick);
    EXPECT_EQ(mBall->mBucketCount, 2);

    // The rim counts only inside the field's margins.
    Quib::Ball* edgeBall = Driver::AddBall(*mBoard, 15, 500, 0, 0);
    // At x 15 the rim touch leaves mBucketTick at 0. At x 16 the same touch stamps the state tick,
    // so the margin ends between those two positions.
    Touch(edgeBall, rim);
    EXPECT_EQ(edgeBall->mBucketTick, 0);
    edgeBall->SetAbsPos(16, 500);
    Touch(edgeBall, rim);
    EXPECT_EQ(edgeBall->mBucketTick, mLogic->mStateTick);
}

TEST_F(Contacts, FlippersBumpersAndThePyramidMarkTheBall)
{
    StartPlain();
    // mShotTicks starts at 1200, so the flipper's change to KILLBALL_TIME3 shows as a new value.
    mLogic->mShotTicks = 1200;
    Touch(AddLine("flipper"));
    EXPECT_TRUE(mBall->mHitFlipper);
    EXPECT_EQ(mLogic->mShotTicks, Quib::LogicMgr::KILLBALL_TIME3);

    Touch(AddBox("bumperhole"));
    EXPECT_TRUE(mBall->mHitBumperHole);

    // The effect looked up after the touch must point back at this bumper through mObj1.
    Quib::PhysObj* bumper = AddBox("lbump");
    Touch(bumper);
    Quib::Effect* flash = mBoard->mEffectMgr->GetEffectByType(Quib::EFFECT_LEVEL_BUMPER);
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->mObj1.Get(), bumper);
}

// Each row gives the fireball flag, whether the challenge keeps the cover, and whether the cover
// should stop colliding.
TEST_F(Contacts, AFireballBurnsTheBucketCoverUnlessTheChallengeKeepsIt)
{
    struct Case {
        bool mFireball;
        bool mCoverKept;
        bool mBurned;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.mFireball << " " << c.mCoverKept);
        // Every row gets a fresh board, so the cover burned by one row cannot carry into the next.
        NewBoard();
        StartPlain();
        Challenge().mFreeballCovered = c.mCoverKept;
        Quib::PhysObj* cover = AddBox("freeballcover");
        mBall->mFireball = c.mFireball;
        Touch(cover);
        // mBrokeCover and the fireball bounce sound follow the fireball flag alone. They are set
        // even when the challenge keeps the cover solid.
        EXPECT_EQ(mBall->mBrokeCover, c.mFireball);
        EXPECT_EQ(cover->mCollidable, !c.mBurned);
        EXPECT_EQ(Played(Quib::SOUND_FIREBALLBOUNCE), c.mFireball);
    }
}

TEST_F(Contacts, RicochetsSoundAfterAQuietSpellOrInAHole)
{
    struct Case {
        const char* mName;
        bool mHole;
        int32_t mSoundKind;
        int32_t mTicksSinceHit;
        bool mFireball;
        int32_t mSound; // 0: none
    };
    // A line with sound kind 4 rings only after at least 5 quiet ticks; 4 ticks is too few, and
    // kind 3 stays silent. A hole rings even at 0 ticks. A fireball plays its own bounce sound in
    // place of the ricochet.
    const Case cases[] = {
        {"after five quiet ticks", false, 4, 5, false, Quib::SOUND_RICHOCHET_ID},
        {"after four", false, 4, 4, false, 0},
        {"another sound kind", false, 3, 5, false, 0},
        {"a hole at once", true, 4, 0, false, Quib::SOUND_RICHOCHET_ID},
        {"a fireball", false, 4, 5, true, Quib::SOUND_FIREBALLBOUNCE_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        StartPlain();
        // The cast gives both arms of the conditional the same type, PhysObj*.
        Quib::PhysObj* obj = c.mHole ? static_cast<Quib::PhysObj*>(AddHole("", 0)) : AddLine("");
        obj->mSound = c.mSoundKind;
        mBall->mTicksSinceHit = c.mTicksSinceHit;
        mBall->mFireball = c.mFireball;
        Touch(obj);
        EXPECT_EQ(Played(Quib::SOUND_RICHOCHET), c.mSound == Quib::SOUND_RICHOCHET_ID);
        EXPECT_EQ(Played(Quib::SOUND_FIREBALLBOUNCE), c.mSound == Quib::SOUND_FIREBALLBOUNCE_ID);
    }
}

// A hole that has an out object keeps the ball and sends it on after mOutDelay. A hole without one
// pays its points and takes the ball off the board.
TEST_F(Contacts, HolesPayTheirPointsAndTakeTheBallOrSendItOn)
{
    StartPlain();
    Quib::Hole* exit = AddHole("", 0);
    Quib::Hole* linked = AddHole("", 300);
    linked->mOutObject = exit;
    linked->mOutDelay = 30;
    // The velocity is set before the touch so the swallow effect's mVX can be checked against the
    // ball's 1.5.
    mBall->SetVelocity(1.5f, 2.5f);
    Touch(linked);
    EXPECT_EQ(mLogic->mShotScore, 300);
    EXPECT_TRUE(OnBoard(mBall));
    EXPECT_EQ(mBall->mHoleOutTicks, 30);
    EXPECT_EQ(mBall->mHoleOutObj.Get(), exit);
    Quib::Effect* swallow = mBoard->mEffectMgr->GetEffectByType(Quib::EFFECT_BALL_HOLE);
    ASSERT_TRUE(swallow);
    EXPECT_EQ(swallow->mObj1.Get(), mBall);
    EXPECT_EQ(swallow->mObj2.Get(), linked);
    EXPECT_EQ(swallow->mVX, 1.5f);
    EXPECT_EQ(swallow->mLife, 10);

    // 300 from the linked hole plus 200 from this one gives the 500 expected in mShotScore.
    Quib::Hole* plain = AddHole("", 200);
    Touch(plain);
    EXPECT_EQ(mLogic->mShotScore, 500);
    EXPECT_FALSE(OnBoard(mBall));

    // A damaged level's hole may pay anything: the scores stop at the top.
    mLogic->mDuel = true;
    // Two balls fall into fever holes that each pay INT32_MAX on top of 500. The sum would
    // overflow, so mShotScore must stop at INT32_MAX.
    for (int i = 0; i < 2; ++i)
        Touch(Driver::AddBall(*mBoard, 300, 500, 0, 1), AddHole("fever", std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(mLogic->mShotScore, std::numeric_limits<int32_t>::max());
    // Adding the capped shot score twice to mScore[0] must also stop at INT32_MAX.
    mLogic->IncScore(mLogic->mShotScore, false);
    mLogic->IncScore(mLogic->mShotScore, false);
    EXPECT_EQ(mLogic->mScore[0], std::numeric_limits<int32_t>::max());
    mLogic->mDuel = false;

    // A spooky ball in a fever hole wraps around instead of leaving.
    Quib::Ball* spooky = Driver::AddBall(*mBoard, 300, 500, 0, 1);
    // With mWrapPending set, even a fever hole leaves the ball on the board.
    spooky->mWrapPending = true;
    Touch(spooky, AddHole("fever", 0));
    EXPECT_TRUE(OnBoard(spooky));
}

// Outside a duel the burst size goes up past 10000 and again past 50000. In a duel the steps are
// at 5000 and 25000. The first two sizes play FIREWORKS1 and the largest plays FIREWORKS2.
TEST_F(Contacts, FeverHolesBurstByThePointsTheyPay)
{
    struct Case {
        int32_t mPoints;
        bool mDuel;
        int32_t mSizeClass;
    };
    // The rows pair each boundary value with the value one above it: 10000 gives 0, 10001 gives 1,
    // 50000 gives 1 and 50001 gives 2.
    const Case cases[] = {{10000, false, 0}, {10001, false, 1}, {50000, false, 1}, {50001, false, 2},
                          {5000, true, 0},   {5001, true, 1},   {25001, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mPoints << " " << c.mDuel);
        NewBoard();
        StartPlain();
        mLogic->mDuel = c.mDuel;
        Touch(AddHole("fever", c.mPoints));
        EXPECT_EQ(mLogic->mShotScore, c.mPoints);
        EXPECT_FALSE(OnBoard(mBall));
        Quib::Effect* ray = mBoard->mEffectMgr->GetEffectByType(Quib::EFFECT_FEVER_RAY);
        ASSERT_TRUE(ray);
        EXPECT_EQ(ray->mKind, c.mSizeClass);
        EXPECT_EQ(Played(Quib::SOUND_FIREWORKS1), c.mSizeClass < 2);
        EXPECT_EQ(Played(Quib::SOUND_FIREWORKS2), c.mSizeClass == 2);
    }
}

// The shot counts as far from the click only when its first contact is more than 60 to the side of
// the click: 61 is far and 60 is not.
TEST_F(Contacts, TheFirstContactOfTheShotJudgesTheClickDistance)
{
    struct Case {
        const char* mName;
        bool mClickShown;
        bool mWallFirst;
        int mClickOffset;
        bool mFar;
    };
    const Case cases[] = {
        {"61 away", true, false, 61, true},
        {"60 away", true, false, 60, false},
        {"no click marker", false, false, 100, false},
        {"not the first contact", true, true, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        StartPlain();
        const Quib::QuibVector2 peg = Peg(0)->GetCenter();
        // The arm click is a screen position.
        mLogic->mArmClickX = int(peg.x) + c.mClickOffset + (int(peg.x) - Quib::ScreenToBoardX(int(peg.x)));
        mLogic->mArmClickY = int(peg.y) + (int(peg.y) - Quib::ScreenToBoardY(int(peg.y)));
        // With no click marker shown, even an offset of 100 leaves mFarFromClick false.
        mLogic->mNeedDrawClick = c.mClickShown;
        // Touching a wall first makes the peg hit the second contact, so the distance is not
        // judged.
        if (c.mWallFirst)
            Touch(AddLine("wall"));
        HitAt(Peg(0));
        EXPECT_EQ(mLogic->mFarFromClick, c.mFar);
    }
}

// Slow motion winds down only when every ball is at y 400 or more and has vx up to 3. The second
// ball sits low and moves slowly, so mBall alone decides each row.
TEST_F(Contacts, FeverSlowMotionWindsDownOnceEveryBallIsLowAndSlow)
{
    struct Case {
        const char* mName;
        float mY;
        float mVX;
        bool mWindsDown;
    };
    const Case cases[] = {
        {"low and slow", 400, 3, true},
        {"too high", 399, 0, false},
        {"too fast", 450, 3.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        StartPlain();
        mLogic->mFever = true;
        mBoard->mSlowMo = true;
        // mSlowMoTarget starts at 0 so a wind-down shows as 1000, with mSlowMoStep at 1.
        mBoard->mSlowMoTarget = 0;
        mBall->SetAbsPos(300, c.mY);
        mBall->SetVelocity(c.mVX, 0);
        Driver::AddBall(*mBoard, 100, 500, 0, 0.5f);
        mLogic->CheckCollisions();
        EXPECT_EQ(mBoard->mSlowMoTarget, c.mWindsDown ? 1000 : 0);
        if (c.mWindsDown) {
            EXPECT_EQ(mBoard->mSlowMoStep, 1);
        }
    }
}

} // namespace

} // namespace RulesTest
