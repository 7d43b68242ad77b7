// The aiming guide in the headless physics world: where the test ball's path
// ends, what the first contact records, the peg search, and that the guide
// foretells exactly the flight of the ball then fired.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BallTestSupport.h"
#include "game/playfield/Gun.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"
#include "sim/PhysWorld.h"

namespace BallTest {
namespace {

using Quib::Ball;
using Quib::Gun;
using Quib::PhysObj;
using Quib::PhysObjList;
using Quib::PhysWorld;
using Quib::QuibVector2;
using Quib::SmartPtr;

constexpr float kPi = 3.1415927f;
constexpr float kDown = 3 * kPi / 2;
constexpr int32_t kAiming = 1;
constexpr int32_t kShot = 2;

// The world with the rules' side the launcher reads.
class GuideWorld : public PhysWorld {
public:
    int32_t GetLogicState() override { return mState; }
    int32_t GetShotTickCount() override { return mShotTicks; }

    int32_t mState = kAiming;
    int32_t mShotTicks = 0;
};

Quib::Poly* Rect(float cx, float cy, float w, float h, const char* id = "")
{
    auto* poly = new Quib::Poly();
    poly->InitFromRect(cx - (w - 1) / 2, cy - (h - 1) / 2, w, h);
    poly->mId = id;
    return poly;
}

Ball* Peg(const QuibVector2& at, const char* id)
{
    Ball* peg = new Ball(true);
    peg->SetRadius(10);
    peg->SetPos(at.x, at.y);
    peg->SetIsPeg(true);
    peg->mId = id;
    return peg;
}

// Swings slowly left and right about where it stands.
void PutOnPath(PhysObj* obj, float cx, float cy)
{
    auto* mover = new Quib::Mover();
    mover->mType = 2;
    mover->mRadius = 3;
    mover->mPeriod = 400;
    mover->SetPos(cx, cy);
    mover->mX = cx;
    mover->mY = cy;
    obj->mMover = mover;
    obj->SetMoveUpdateCnt(0);
}

class GunGuideTest : public BallTest {
protected:
    // The launcher where the board puts it, loaded, aimed, in a world of
    // the objects; registered with the world's collision manager when asked.
    void Start(PhysObjList objects, float angle, bool registerLauncher = true)
    {
        mWorld = std::make_unique<GuideWorld>();
        mWorld->LoadObjects(objects);
        mGun = new Gun();
        mGun->SetPos(325, 30);
        mGun->SetAngle(angle, true);
        mGun->Reload(new Ball(false));
        if (registerLauncher)
            mWorld->SetLauncher(mGun.Get());
    }

    // The path of the guide in an empty world, for placing objects on it.
    std::vector<QuibVector2> FreePath(float angle)
    {
        Start({}, angle, false);
        mGun->SetDoBouncyGuide(true);
        mGun->mZenGuide = true;
        mGun->UpdateBouncyGuide();
        return mGun->mGuidePath;
    }

    PhysObj* Find(const std::string& id)
    {
        for (const SmartPtr<PhysObj>& obj : mWorld->mObjects)
            if (obj->mId == id)
                return obj.Get();
        return nullptr;
    }

    std::unique_ptr<GuideWorld> mWorld;
    SmartPtr<Gun> mGun;
};

TEST_F(GunGuideTest, WithoutContactThePathRunsToTheLimitOrTheBottom)
{
    struct Case {
        const char* name;
        float angle;
        bool zen;
        size_t length; // 0: cut at the bottom
    };
    const Case cases[] = {
        {"high lob, 200 steps", kPi / 2 - 0.2f, false, 200},
        {"high lob, zen, cut at the bottom", kPi / 2 - 0.2f, true, 0},
        {"down, cut at the bottom", kDown + 0.5f, false, 0},
    };
    for (const Case& c : cases) {
        Start({}, c.angle, false);
        mGun->mZenGuide = c.zen;
        mGun->UpdateBouncyGuide();
        const std::vector<QuibVector2>& path = mGun->mGuidePath;
        EXPECT_EQ(mGun->mGuideHitStep, -1) << c.name;
        EXPECT_EQ(mGun->mGuideHoleStep, -1) << c.name;
        EXPECT_TRUE(mGun->mGuideMissesHole) << c.name;
        ASSERT_GE(path.size(), 2u) << c.name;
        if (c.length != 0) {
            EXPECT_EQ(path.size(), c.length) << c.name;
            continue;
        }
        // The last point is above 580; in free flight the next one is below.
        EXPECT_LT(path.size(), c.zen ? 300u : 200u) << c.name;
        const QuibVector2 last = path.back();
        const QuibVector2 before = path[path.size() - 2];
        EXPECT_LE(last.y, 580) << c.name;
        EXPECT_GT(2 * last.y - before.y + PhysObj::mGravity, 580) << c.name;
    }
}

TEST_F(GunGuideTest, PathEndsByWhatTheFirstContactWas)
{
    // The ball leaves the launcher down and to the right, meets a ledge at
    // about x 460 and bounces on to the right.
    const float angle = kDown + 0.6f;
    enum Extra { kLedgeOnly, kWallBehind, kLedgeMoves, kLedgeOnStillPath };
    struct Case {
        const char* name;
        Extra extra;
        bool bouncy;
        int32_t stepsAfter; // path length minus the first contact's step; 0: up to a second contact
        bool moving;
    };
    const Case cases[] = {
        {"dotted guide: the contact ends it", kLedgeOnly, false, 1, false},
        {"bouncing guide: 140 steps on", kLedgeOnly, true, 140, false},
        {"bouncing guide: not into a second contact", kWallBehind, true, 0, false},
        {"moving ledge, bouncing guide: 5 steps", kLedgeMoves, true, 5, true},
        {"moving ledge, dotted guide: 5 steps", kLedgeMoves, false, 5, true},
        {"ledge on a path that stands still", kLedgeOnStillPath, true, 140, false},
    };
    for (const Case& c : cases) {
        PhysObjList objects;
        Quib::Poly* ledge = Rect(460, 300, 120, 20, "ledge");
        if (c.extra == kLedgeMoves || c.extra == kLedgeOnStillPath)
            PutOnPath(ledge, 460, 300);
        ledge->mMoving = c.extra != kLedgeOnStillPath;
        objects.push_back(ledge);
        if (c.extra == kWallBehind)
            objects.push_back(Rect(560, 200, 20, 300));
        Start(objects, angle);
        mGun->SetDoBouncyGuide(c.bouncy);
        mGun->UpdateBouncyGuide();

        const int32_t hit = mGun->mGuideHitStep;
        ASSERT_GT(hit, 10) << c.name;
        EXPECT_EQ(mGun->mGuideHitMoving, c.moving) << c.name;
        EXPECT_NEAR(mGun->mGuideHitY, 284, 5) << c.name;
        EXPECT_NEAR(mGun->mGuideHitX, 460, 40) << c.name;
        // It bounced: the test ball was moving up and right.
        EXPECT_LT(mGun->mGuideHitAngle, 0) << c.name;
        EXPECT_GT(mGun->mGuideHitAngle, -kPi / 2) << c.name;
        const int32_t length = int32_t(mGun->mGuidePath.size());
        if (c.stepsAfter != 0) {
            EXPECT_EQ(length, hit + c.stepsAfter) << c.name;
            continue;
        }
        // The wall: the path stops short of it, well before 140 steps.
        EXPECT_LT(length, hit + 140) << c.name;
        EXPECT_LT(mGun->mGuidePath.back().x + 6, 550) << c.name;
        EXPECT_GT(mGun->mGuidePath.back().x + 6 + 4, 550) << c.name;
    }
}

TEST_F(GunGuideTest, HoleCatchIsNotedWithItsStep)
{
    const std::vector<QuibVector2> free = FreePath(kDown);
    PhysObjList objects;
    Ball* exit = new Ball(true);
    exit->SetPos(100, 100);
    exit->SetActive(false);
    objects.push_back(exit);
    auto* hole = new Quib::Hole();
    hole->SetSize(60, 20);
    hole->SetPos(free[40].x, free[40].y);
    hole->mOutObject = exit;
    objects.push_back(hole);
    Start(objects, kDown);
    mGun->UpdateBouncyGuide();
    EXPECT_FALSE(mGun->mGuideMissesHole);
    EXPECT_GT(mGun->mGuideHoleStep, 25);
    EXPECT_LE(mGun->mGuideHoleStep, 40);
    EXPECT_EQ(mGun->mGuideHitStep, -1);
    // The ball went on from the exit.
    const QuibVector2 after = mGun->mGuidePath[size_t(mGun->mGuideHoleStep)];
    EXPECT_NEAR(after.x, 100, 10);
    EXPECT_NEAR(after.y, 100, 10);

    // The flag is cleared for the next guide.
    mGun->SetAngle(kDown + 1, true);
    mGun->UpdateBouncyGuide();
    EXPECT_TRUE(mGun->mGuideMissesHole);
    EXPECT_EQ(mGun->mGuideHoleStep, -1);
}

TEST_F(GunGuideTest, NeedDrawMouseClickWhenTheGuideDoesNotReachTheContact)
{
    struct Case {
        bool bouncy;
        int32_t hitStep;
        bool need;
    };
    const Case cases[] = {
        {false, -1, true}, {false, 0, false}, {false, 40, false}, {false, 41, true},
        {true, -1, false}, {true, 80, false}, {true, 81, true},
    };
    SmartPtr<Gun> gun = new Gun();
    for (const Case& c : cases) {
        gun->SetDoBouncyGuide(c.bouncy);
        gun->mGuideHitStep = c.hitStep;
        EXPECT_EQ(gun->NeedDrawMouseClick(), c.need) << c.bouncy << " " << c.hitStep;
        EXPECT_EQ(gun->GetMaxGuideLength(), c.bouncy ? 80 : 40);
    }
}

TEST_F(GunGuideTest, GuideChangeMeasuresTheTurnOfTheFirstBounce)
{
    Start({Rect(460, 300, 120, 20)}, kDown + 0.6f);
    mGun->mGuideChange = 1000;
    mGun->UpdateBouncyGuide();
    EXPECT_EQ(mGun->mGuideChange, 1);
    EXPECT_FALSE(mGun->mMeasureGuideChange);
    const QuibVector2 d = mGun->mGuideDir;
    EXPECT_NEAR(d.x * d.x + d.y * d.y, 1, 1e-6);
    EXPECT_FLOAT_EQ(std::atan2(d.y, d.x), mGun->mGuideHitAngle);

    struct Case {
        const char* name;
        QuibVector2 previous;
        float change;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        // The same direction: no NaN from a product just above 1.
        {"same direction", d, 0.0001f},
        {"reversed", QuibVector2(-d.x, -d.y), 0.0001f},
        {"square", QuibVector2(-d.y, d.x), 1},
        {"45 degrees", QuibVector2(s * (d.x - d.y), s * (d.y + d.x)), 0.5f},
    };
    for (const Case& c : cases) {
        mGun->mGuideChange = 0.3f;
        mGun->mGuideDir = c.previous;
        mGun->mMeasureGuideChange = true;
        mGun->UpdateBouncyGuide();
        EXPECT_NEAR(mGun->mGuideChange, c.change, 1e-3) << c.name;
        EXPECT_GE(mGun->mGuideChange, 0.0001f) << c.name;
        EXPECT_EQ(mGun->mGuideDir.x, d.x) << c.name;
    }

    // Without a request nothing is measured.
    mGun->mGuideChange = 0.3f;
    mGun->mGuideDir = QuibVector2(1, 0);
    mGun->UpdateBouncyGuide();
    EXPECT_EQ(mGun->mGuideChange, 0.3f);
    EXPECT_EQ(mGun->mGuideDir.x, 1);
}

void OtherHook(PhysObj*, PhysObj*) {}

TEST_F(GunGuideTest, PegSearchFindsTheFirstUnhitVisiblePeg)
{
    const float downAngle = kDown;
    const float lobAngle = kPi / 2 - 0.2f;
    const std::vector<QuibVector2> down = FreePath(downAngle);
    const std::vector<QuibVector2> lob = FreePath(lobAngle);
    enum Kind { kUnhit, kHit, kInvisible };
    struct Case {
        const char* name;
        bool lob;
        size_t step; // where on the free path the peg stands
        Kind kind;
        bool floor;  // a wide peg below everything
        const char* found;
    };
    const Case cases[] = {
        {"unhit peg", false, 30, kUnhit, false, "peg"},
        {"hit peg, then the floor", false, 30, kHit, true, "floor"},
        {"invisible peg, then the floor", false, 30, kInvisible, true, "floor"},
        {"hit peg alone", false, 30, kHit, false, nullptr},
        {"reached within 120 steps", true, 110, kUnhit, false, "peg"},
        {"reached after 120 steps", true, 135, kUnhit, false, nullptr},
    };
    for (const Case& c : cases) {
        const std::vector<QuibVector2>& path = c.lob ? lob : down;
        PhysObjList objects;
        Ball* peg = Peg(path[c.step], "peg");
        // Off the path's centre, so a bounce sends the ball on.
        peg->SetPos(path[c.step].x - 12, path[c.step].y);
        peg->mPegInfo->mHit = c.kind == kHit;
        peg->mVisible = c.kind != kInvisible;
        objects.push_back(peg);
        if (c.floor) {
            Quib::Poly* floor = Rect(325, 340, 600, 20, "floor");
            floor->SetIsPeg(true);
            objects.push_back(floor);
        }
        Start(objects, c.lob ? lobAngle : downAngle);
        PhysObj::mNotifyCollisionFunc = &OtherHook;
        PhysObj* found = mGun->TryFindCollisionPeg();
        EXPECT_EQ(found, c.found ? Find(c.found) : nullptr) << c.name;
        EXPECT_EQ(PhysObj::mNotifyCollisionFunc, nullptr) << c.name;
        EXPECT_EQ(Gun::mTryFindCollisionPeg, nullptr) << c.name;
    }
}

// The guide foretells the fired ball bit for bit, tick by tick: both run
// the same single ball through the same level, one through the single-ball
// query, the other through the world's broad phase.
TEST_F(GunGuideTest, PathIsTheFlightOfTheBallFired)
{
    // Static pegs and blocks; no two boxes touch.
    auto level = [] {
        PhysObjList objects;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 9; ++col)
                objects.push_back(Peg(QuibVector2(80 + 60.0f * float(col) + 30.0f * float(row % 2),
                                                  200 + 55.0f * float(row)),
                                      "peg"));
        objects.push_back(Rect(150, 500, 140, 16));
        objects.push_back(Rect(480, 470, 100, 30));
        objects.push_back(Rect(20, 300, 20, 500));
        objects.push_back(Rect(630, 300, 20, 500));
        return objects;
    };
    const float angles[] = {kDown, kDown + 0.3f, kDown - 0.71f, kDown + 1.2f, 0.2f, kPi + 0.5f};
    for (float angle : angles) {
        Start(level(), angle);
        mGun->SetDoBouncyGuide(true);
        // The launcher computes the guide in the aiming ticks.
        mWorld->Run(3);
        const std::vector<QuibVector2> path = mGun->mGuidePath;
        const int32_t hit = mGun->mGuideHitStep;
        ASSERT_GE(hit, 0) << angle;

        SmartPtr<Ball> ball = mGun->Fire(false);
        ASSERT_TRUE(ball) << angle;
        mWorld->mState = kShot;
        mWorld->AddFiredBall(ball.Get());
        // Past the first contact too, while the ball stays in the world.
        for (int32_t tick = 0; tick < int32_t(path.size()); ++tick) {
            mWorld->Step();
            if (tick > hit && !mWorld->Contains(ball.Get()))
                break;
            ASSERT_EQ(ball->mX, path[size_t(tick)].x) << angle << " tick " << tick;
            ASSERT_EQ(ball->mY, path[size_t(tick)].y) << angle << " tick " << tick;
        }
    }
}

} // namespace
} // namespace BallTest
