// Whole searches on a few fixed boards, each boiled down to one digest: every
// simulated ball's path (sampled after each board tick), its account of the
// flight and its score, the angle chosen, the shot's delay and the state of
// the game's generator after the search. The search is part of every
// recorded game, so a change to how fast it runs must leave every one of
// these values as it was; the expected digests were taken from the search
// as it stood before its speed work.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "AIFixture.h"
#include "core/MTRand.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"
#include "sim/WorldFixtures.h"

namespace AITest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;
using Quib::PEG_POWERUP;
using Quib::PEG_SCORE;
using Quib::PowerupType;

class SearchDigest : public AIFixture {
protected:
    // Folds values into a 64-bit FNV-1a hash, floats by their bits.
    struct Digest {
        uint64_t mHash = 1469598103934665603ull;
        template <class T>
        void Add(const T& value)
        {
            static_assert(std::is_arithmetic_v<T>);
            unsigned char bytes[sizeof(T)];
            std::memcpy(bytes, &value, sizeof(T));
            for (unsigned char b : bytes)
                mHash = (mHash ^ b) * 1099511628211ull;
        }
    };

    // Orange and blue rows, green and purple pegs, a crumbling peg, a gate
    // that swings when hit, a peg that circles, the swinging bucket.
    void Build(int32_t skill, bool gate = true)
    {
        NewBoard();
        Driver::LevelBuilder level;
        AddSearchField(level, gate);
        Quib::Ball* circling = new Quib::Ball(true);
        circling->SetRadius(Driver::LevelBuilder::kPegRadius);
        circling->SetPos(150, 420);
        circling->SetIsPeg(true);
        circling->SetPegType(PEG_NORMAL);
        circling->mMover = new Quib::Mover();
        circling->mMover->mType = 1;
        circling->mMover->mRadius = 40;
        circling->mMover->mPeriod = 150;
        circling->mMover->SetPos(150, 420);
        circling->mMover->mX = 150;
        circling->mMover->mY = 420;
        circling->SetMoveUpdateCnt(0);
        level.Add(circling);
        Start(level, skill);
        Peg(5)->mPegInfo->mCrumble = true;
    }

    // The benchmark's field: 120 pegs in rows too tight for a ball, so most
    // balls come to rest against them, a quarter orange, moving polygons
    // and bricks.
    void BuildDense(int32_t skill)
    {
        NewBoard();
        Quib::DenseFixtureShape shape;
        shape.mPegs = 120;
        shape.mMovingPolys = 6;
        shape.mBricks = 20;
        Quib::PhysObjList fixture = Quib::MakeDenseFixture(shape);
        int32_t index = 0;
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : fixture)
            if (obj->mPegInfo)
                obj->SetPegType(index++ % 4 == 0 ? PEG_GOAL : PEG_NORMAL);
        Driver::LoadLevel(*mBoard, fixture);
        mLogic->mCurPlayer = 0;
        mLogic->mIsComputer[0] = true;
        mLogic->mPowerup[0] = Quib::POWERUP_NONE;
        mLogic->SetState(Quib::LOGIC_PRE_SHOT);
        Quib::AIMgr::mSkillLevel = skill;
    }

    void AddBall(Digest& digest, Quib::AIBall& ball)
    {
        digest.Add(ball.mX);
        digest.Add(ball.mY);
        digest.Add(ball.mVelX);
        digest.Add(ball.mVelY);
        digest.Add(ball.mDoneState);
        digest.Add(ball.mSimScore);
    }

    void AddAccount(Digest& digest, Quib::AIBall& ball)
    {
        digest.Add(ball.mLaunchAngle);
        digest.Add(ball.mStartDelay);
        digest.Add(ball.mIsSecondary);
        digest.Add(ball.mSimScore);
        digest.Add(ball.mPegValueSum);
        digest.Add(ball.mOrangeHits);
        digest.Add(ball.mOrangeLeft);
        digest.Add(ball.mFirstContactTick);
        digest.Add(ball.mFirstContactMoving);
        for (int32_t tick : ball.mPegTicks)
            digest.Add(tick);
        digest.Add(ball.mFirstOrangeTick);
        digest.Add(ball.mFirstGreenTick);
        digest.Add(ball.mFirstHoleTick);
        digest.Add(ball.mLightningScore);
        digest.Add(ball.mBombBestScore);
        digest.Add(ball.mBombTick);
        digest.Add(ball.mHitPegs.size());
        digest.Add(ball.mOrangeFirst);
        digest.Add(ball.mOrangeEarly);
        digest.Add(ball.mOrangeSoon);
        digest.Add(ball.mPegFirst);
        digest.Add(mAI->Score(ball, nullptr, 0));
    }

    // Runs the whole search to its shot.
    uint64_t Run(int32_t helperMode, float angle, int32_t budget)
    {
        Quib::SRand(1234);
        mAI->mFireDelay = helperMode == Quib::AIMgr::kComputer ? 100 : 0;
        mAI->mFrameBudget = budget;
        mAI->BeginThinking(false, angle, helperMode, helperMode == Quib::AIMgr::kStealthShot ? 8 : -1);
        Digest digest;
        digest.Add(mAI->mCandidates.size());
        for (float candidate : mAI->mCandidates)
            digest.Add(candidate);
        digest.Add(mAI->mBalls.size());
        digest.Add(mAI->mFramesToSimulate);
        int ticks = 0;
        while (mAI->mThinking && ticks < 3000) {
            mAI->Update();
            ++ticks;
            if (mAI->mFrameCount > mAI->mFramesToSimulate)
                continue;
            digest.Add(mAI->mBalls.size());
            for (const Quib::SmartPtr<Quib::Ball>& ball : mAI->mBalls)
                AddBall(digest, *static_cast<Quib::AIBall*>(ball.Get()));
        }
        digest.Add(ticks);
        for (const Quib::SmartPtr<Quib::Ball>& ball : mAI->mBalls)
            AddAccount(digest, *static_cast<Quib::AIBall*>(ball.Get()));
        digest.Add(mAI->mAngle);
        digest.Add(mAI->mBestBall ? mAI->mBestBall->mLaunchAngle : -100.0f);
        digest.Add(mAI->mBestDelay);
        digest.Add(mLogic->mComputerClickTick);
        digest.Add(Quib::Rand());
        return digest.mHash;
    }
};

TEST_F(SearchDigest, WholeSearchesGiveTheRecordedResults)
{
    using enum Quib::PowerupType;
    struct Case {
        const char* what;
        PowerupType power;
        bool charged; // the power's charge is the player's
        int32_t skill;
        int32_t helperMode;
        float angle;
        int32_t budget;
        uint64_t digest;
    };
    const Case cases[] = {
        {"plain opponent", POWERUP_NONE, false, 5, 0, 0, 10, 0xe8926e9eb3cd2ba9ull},
        {"top skill, multiball", POWERUP_MULTIBALL, false, 10, 0, 0, 10, 0x26cc5c8f55f64f6bull},
        {"space blast", POWERUP_SPACEBLAST, false, 5, 0, 0, 10, 0x2babef1fbf48c161ull},
        {"flower power", POWERUP_FLOWERPOWER, false, 10, 0, 0, 10, 0x5d2eb103bd9a0a95ull},
        {"time bomb charged", POWERUP_TIMEBOMB, true, 5, 0, 0, 10, 0x948ae42ee1020b8aull},
        {"fireball", POWERUP_FIREBALL, true, 5, 0, 0, 10, 0x86eb3a24e7d08073ull},
        {"guide", POWERUP_GUIDE, true, 5, 0, 0, 10, 0x9f9c737f79afac27ull},
        {"lightning opponent", POWERUP_CHAINLIGHTNING, true, 5, 0, 0, 10, 0x38822272a19de8d1ull},
        {"negative skill", POWERUP_NONE, false, -1, 0, 0, 10, 0xe577c126c75f32ccull},
        {"zen", POWERUP_NONE, false, 5, 1, -1.2f, 10000, 0x76617d048197fe8full},
        {"zen with lightning", POWERUP_CHAINLIGHTNING, true, 5, 1, -1.9f, 10000, 0xfa9c41785f944a92ull},
        {"zen, multiball", POWERUP_MULTIBALL, false, 5, 1, -1.5f, 10000, 0x4c447cb13fff2134ull},
        {"stealth", POWERUP_NONE, false, 5, 2, -1.4f, 75, 0xd0585e7b25a78a2full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.skill);
        mLogic->mPowerup[0] = c.power;
        if (c.charged)
            mLogic->mPowerupCharges[c.power][0] = 1;
        const uint64_t digest = Run(c.helperMode, c.angle, c.budget);
        EXPECT_EQ(digest, c.digest) << std::hex << "0x" << digest;
    }
}

TEST_F(SearchDigest, SearchesAmongRestingBallsGiveTheRecordedResults)
{
    struct Case {
        const char* what;
        int32_t helperMode;
        float angle;
        int32_t budget;
        uint64_t digest;
    };
    const Case cases[] = {
        {"opponent", Quib::AIMgr::kComputer, 0, 10, 0x70a67c90d8e63a41ull},
        {"zen", Quib::AIMgr::kZenShot, -1.2f, 10000, 0xce774032cfebb049ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildDense(5);
        const uint64_t digest = Run(c.helperMode, c.angle, c.budget);
        EXPECT_EQ(digest, c.digest) << std::hex << "0x" << digest;
    }
}

// Settled balls replay their cycles, fly a cycle's frame beside a moving
// polygon that passes them without rejoining the collision manager, and balls
// in one state follow a leader; the search pairs its balls with the objects
// near them itself instead of sorting them in the collision manager, and runs
// each ball's whole frame in one go. Frame by frame the search must be the
// one that simulates every ball in the manager.
TEST_F(SearchDigest, SettledBallsFlyAsTheFullSimulation)
{
    struct Case {
        const char* what;
        bool dense;
        bool gate; // its own copy for every ball keeps the balls in the manager
        int32_t skill;
        int32_t helperMode;
        float angle;
        PowerupType power;
    };
    using enum Quib::PowerupType;
    const Case cases[] = {
        {"zen among resting balls", true, false, 5, Quib::AIMgr::kZenShot, -1.2f, POWERUP_NONE},
        {"opponent among resting balls", true, false, 10, Quib::AIMgr::kComputer, 0, POWERUP_NONE},
        {"zen over the bucket and the gate", false, true, 10, Quib::AIMgr::kZenShot, -1.5f, POWERUP_NONE},
        {"opponent over the bucket and the gate", false, true, 5, Quib::AIMgr::kComputer, 0, POWERUP_NONE},
        {"zen over the bucket", false, false, 10, Quib::AIMgr::kZenShot, -1.5f, POWERUP_NONE},
        {"fireball opponent over the bucket", false, false, 5, Quib::AIMgr::kComputer, 0, POWERUP_FIREBALL},
    };
    // The settle shortcuts, the search's own pairs and each ball's frame in
    // one go; then all but the last; then only the shortcuts; then none.
    const bool settings[][3] = {{true, true, true}, {true, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint64_t digests[4] = {};
        for (int k = 0; k < 4; ++k) {
            Quib::AIMgr::mSettleShortcuts = settings[k][0];
            Quib::AIMgr::mOwnBroadPhase = settings[k][1];
            Quib::AIMgr::mWholeFrames = settings[k][2];
            if (c.dense)
                BuildDense(c.skill);
            else
                Build(c.skill, c.gate);
            mLogic->mPowerup[0] = c.power;
            if (c.power != POWERUP_NONE)
                mLogic->mPowerupCharges[c.power][0] = 1;
            // One frame a tick: every frame of every ball goes into the digest.
            digests[k] = Run(c.helperMode, c.angle, 1);
        }
        Quib::AIMgr::mSettleShortcuts = true;
        Quib::AIMgr::mOwnBroadPhase = true;
        Quib::AIMgr::mWholeFrames = true;
        EXPECT_EQ(digests[0], digests[3]);
        EXPECT_EQ(digests[1], digests[3]);
        EXPECT_EQ(digests[2], digests[3]);
    }
}

} // namespace

} // namespace AITest
