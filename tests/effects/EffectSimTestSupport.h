#pragma once
// A fixture for the effect simulation: the common generator seeded, the
// settable board installed with the manager under test as its own, the
// application's update count, and a graphics host whose 3-D answer the test
// picks (the answer changes how often some composers draw). DrawsTaken
// counts the draws an action takes from the common generator.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/MTRand.h"
#include "framework/app/UpdateCounter.h"
#include "framework/graphics/SoftwareGraphicsHost.h"
#include "game/effects/EffectMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/PlayfieldStatics.h"
#include "support/StandInBoard.h"

namespace EffectSimTest {

class ChosenAccelerationHost : public Quib::SoftwareGraphicsHost {
public:
    bool Is3DAccelerated() override { return mAccelerated; }
    bool mAccelerated = true;
};

// An object that stands at a point (its box has no size).
inline Quib::PhysObj* PointObj(float x, float y)
{
    auto* obj = new Quib::PhysObj();
    obj->mBoxMinX = obj->mBoxMaxX = x;
    obj->mBoxMinY = obj->mBoxMaxY = y;
    return obj;
}

class EffectSimTest : public ::testing::Test {
protected:
    static constexpr uint32_t kSeed = 4242;

    void SetUp() override
    {
        Quib::ResetPlayfieldStatics();
        Quib::SRand(kSeed);
        Quib::SetGraphicsHost(&mHost);
        Quib::SetUpdateCountSource(&mUpdateCount);
        mBoard.mEffectMgr = &mMgr;
        Quib::SetBoardServices(&mBoard);
    }
    void TearDown() override
    {
        Quib::SetBoardServices(nullptr);
        Quib::SetUpdateCountSource(nullptr);
        Quib::SetGraphicsHost(nullptr);
        Quib::ResetPlayfieldStatics();
    }

    // A moving ball on the board at the point.
    Quib::Ball* AddBall(float x, float y)
    {
        auto* ball = new Quib::Ball();
        ball->SetAbsPos(x, y);
        mBoard.mObjects.push_back(ball);
        mBoard.mBalls.push_back(ball);
        return ball;
    }

    // How many draws the action took from the common generator: where the
    // generator stands afterwards in the sequence it stood at before.
    static int DrawsTaken(const std::function<void()>& action, int limit = 20000)
    {
        Quib::MTRand before = Quib::gCommonMTRand;
        action();
        Quib::MTRand after = Quib::gCommonMTRand;
        const uint32_t next[3] = {after.Next(), after.Next(), after.Next()};
        std::vector<uint32_t> sequence;
        for (int i = 0; i < limit + 3; ++i)
            sequence.push_back(before.Next());
        for (int n = 0; n <= limit; ++n)
            if (sequence[n] == next[0] && sequence[n + 1] == next[1] && sequence[n + 2] == next[2])
                return n;
        return -1;
    }

    size_t Count(Quib::EffectType type)
    {
        std::vector<Quib::Effect*> found;
        mMgr.GetEffectsByType(found, type);
        return found.size();
    }

    std::vector<Quib::Effect*> All(Quib::EffectType type)
    {
        std::vector<Quib::Effect*> found;
        mMgr.GetEffectsByType(found, type);
        return found;
    }

    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            mMgr.Update(false);
    }

    ChosenAccelerationHost mHost;
    int32_t mUpdateCount = 1;
    Quib::EffectMgr mMgr;
    TestSupport::StandInBoard mBoard;
};

} // namespace EffectSimTest
