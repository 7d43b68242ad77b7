// Sleeping objects and still end points change no result: a field stepped
// through the collision manager's update walk (objects fall asleep, their
// end points go still) against the same field with every object updated on
// every tick and nothing asleep, poked at as the rules may.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "BallTestSupport.h"
#include "core/MTRand.h"
#include "core/OrvCommon.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/Line.h"
#include "game/playfield/Poly.h"

namespace BallTest {
namespace {

using Quib::Ball;
using Quib::CollisionMgr;
using Quib::PhysObj;
using Quib::SmartPtr;

class Field {
public:
    Field(uint32_t seed, bool sleeps) : mSleeps(sleeps)
    {
        // A coarse grid: many box edges are equal, and balls rest on them.
        Quib::MTRand random(seed);
        auto grid = [&random](int cells) { return 10.0f * float(random.Next() % uint32_t(cells)); };
        Add(new Quib::Line(5, 0, 5, 400));
        Add(new Quib::Line(405, 0, 405, 400));
        for (int i = 0; i < 50; ++i) {
            if (i % 5 == 4) {
                auto* bar = new Quib::Poly();
                bar->InitFromRect(20 + grid(35), 60 + grid(30), 20, 10);
                Add(bar);
                continue;
            }
            SmartPtr<Ball> peg = MakePeg(20 + grid(38), 60 + grid(32), 5);
            Add(peg.Get());
        }
    }

    void Add(PhysObj* obj)
    {
        mObjects.push_back(obj);
        mMgr.AddObj(obj);
    }

    void Remove(size_t index)
    {
        mMgr.RemoveObj(mObjects[index].Get());
        mObjects.erase(mObjects.begin() + ptrdiff_t(index));
    }

    void Step()
    {
        if (mSleeps) {
            mMgr.UpdateObjects();
        } else {
            for (const SmartPtr<PhysObj>& obj : mObjects)
                obj->Update();
        }
        mMgr.Update(true);
        for (const SmartPtr<PhysObj>& obj : mObjects) {
            if (obj->mShape != Quib::SHAPE_BALL)
                continue;
            Ball* ball = static_cast<Ball*>(obj.Get());
            if (!ball->mMovedThisTick)
                ball->DoNonCollideUpdate();
        }
    }

    // The objects by their place in the list, as the pairs and the x list
    // name them.
    std::vector<std::pair<size_t, size_t>> Pairs() const
    {
        std::vector<std::pair<size_t, size_t>> pairs;
        for (const auto& pair : mMgr.mPairs)
            pairs.emplace_back(IndexOf(pair.mBall), IndexOf(pair.mObj2));
        return pairs;
    }

    std::vector<size_t> XOrder()
    {
        // A probe whose cache holds everything, in the x list's order.
        SmartPtr<Ball> probe = MakeBall(200, 200);
        probe->SetRadius(1.0e6f);
        mMgr.BeginUpdateOneBall(probe.Get());
        std::vector<size_t> order;
        for (PhysObj* obj : mMgr.mOneBallObjs)
            order.push_back(IndexOf(obj));
        return order;
    }

    size_t IndexOf(const PhysObj* obj) const
    {
        const auto at = std::find_if(mObjects.begin(), mObjects.end(),
            [obj](const SmartPtr<PhysObj>& held) { return held.Get() == obj; });
        return size_t(at - mObjects.begin());
    }

    CollisionMgr mMgr;
    std::vector<SmartPtr<PhysObj>> mObjects;
    bool mSleeps;
};

// A change the rules may make, the same in both fields.
void Poke(Field& field, Quib::MTRand& random)
{
    const uint32_t what = random.Next() % 40;
    const size_t pick = random.Next() % field.mObjects.size();
    PhysObj* obj = field.mObjects[pick].Get();
    const float x = 20 + 10.0f * float(random.Next() % 38);
    const float y = 10.0f * float(random.Next() % 3);
    if (what < 4) {
        SmartPtr<Ball> ball = MakeBall(x + (what % 2 ? 0.5f : 0), y);
        field.Add(ball.Get());
    } else if (what < 6 && obj->mShape == Quib::SHAPE_CIRCLE) {
        obj->SetPos(x, 60 + 10.0f * float(random.Next() % 32));
    } else if (what < 8 && obj->mPegInfo) {
        obj->mPegInfo->SetHit(true);
        obj->Wake();
    } else if (what < 9 && obj->mShape == Quib::SHAPE_CIRCLE) {
        field.Remove(pick);
    }
}

class CollisionSleepTest : public BallTest {};

TEST_F(CollisionSleepTest, SleepingAndStillObjectsChangeNoTick)
{
    Quib::PhysObj::mGravity = Quib::PhysObj::mDefaultGravity;
    for (uint32_t seed : {3u, 8u}) {
        SCOPED_TRACE(seed);
        Field sleeping(seed, true);
        Field walking(seed, false);
        Quib::MTRand pokes(seed);
        Quib::MTRand pokesAgain(seed);
        for (int tick = 0; tick < 600; ++tick) {
            SCOPED_TRACE(tick);
            Poke(sleeping, pokes);
            Poke(walking, pokesAgain);
            sleeping.Step();
            walking.Step();
            ASSERT_EQ(sleeping.mObjects.size(), walking.mObjects.size());
            for (size_t i = 0; i < sleeping.mObjects.size(); ++i) {
                const PhysObj& a = *sleeping.mObjects[i];
                const PhysObj& b = *walking.mObjects[i];
                ASSERT_TRUE(Quib::SameBits(a.mBoxMinX, b.mBoxMinX) && Quib::SameBits(a.mBoxMinY, b.mBoxMinY) &&
                    Quib::SameBits(a.mBoxMaxX, b.mBoxMaxX) && Quib::SameBits(a.mBoxMaxY, b.mBoxMaxY))
                    << "object " << i;
            }
            ASSERT_EQ(sleeping.Pairs(), walking.Pairs());
            ASSERT_EQ(sleeping.mMgr.mCollisions.size(), walking.mMgr.mCollisions.size());
            ASSERT_EQ(sleeping.XOrder(), walking.XOrder());
        }
        // The walk let most of what does not move sleep.
        const auto still = size_t(std::count_if(sleeping.mObjects.begin(), sleeping.mObjects.end(),
            [](const SmartPtr<PhysObj>& obj) { return obj->mShape != Quib::SHAPE_BALL; }));
        EXPECT_GT(sleeping.mMgr.mStillXEnds.size(), still);
    }
}

} // namespace
} // namespace BallTest
