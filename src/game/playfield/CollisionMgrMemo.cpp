// The contact pass of a ball kept by its inputs (see PassOutcome). A kept
// outcome is done again only when every value the pass reads is the same
// to the bit, so the ball ends exactly where the pass would have put it,
// with the same contacts in the same order.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/Line.h"
#include "game/playfield/Poly.h"

namespace Quib {

namespace {

// A ball that has stayed within two units for a stuck check may be at
// rest: its first comparison comes at this count, and a ball that moved
// further starts again from 0. A ball on its way never meets its inputs
// again, and keeping or looking up its passes would cost without return.
constexpr int32_t kMemoStuckTicks = 20;
// A ball whose position and speed match no kept outcome keeps its first
// few passes and then one in so many, so that a ball creeping along
// without ever coming back to a state costs little.
constexpr uint32_t kEagerMisses = 8;
constexpr uint32_t kMissStride = 8;

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Writes a key into room made beforehand (Room tells how much a key of
// the candidates may need), without a check on each word.
class KeyWriter {
public:
    KeyWriter(std::vector<uint32_t>& key, size_t room) : mKey(key)
    {
        if (mKey.size() < room)
            mKey.resize(room);
        mAt = mKey.data();
    }
    ~KeyWriter()
    {
        assert(mAt <= mKey.data() + mKey.size());
        mKey.resize(size_t(mAt - mKey.data()));
    }
    KeyWriter(const KeyWriter&) = delete;
    KeyWriter& operator=(const KeyWriter&) = delete;

    static constexpr size_t kBallWords = 11;
    static constexpr size_t kSegmentWords = 15;
    // Pointer, shape, response, and the most a body adds beside its segments.
    static constexpr size_t kBodyWords = 3 + 4 + 4 + 6;
    static size_t Room(const std::vector<PhysObj*>& candidates)
    {
        size_t room = kBallWords;
        for (const PhysObj* obj : candidates) {
            const size_t segments = obj->mShape == SHAPE_POLY ? static_cast<const Poly*>(obj)->mLines.size() : 1;
            room += kBodyWords + kSegmentWords * segments;
        }
        return room;
    }

    void Float(float value) { *mAt++ = FloatBits(value); }
    void Int(int32_t value) { *mAt++ = uint32_t(value); }
    void Pointer(const void* pointer)
    {
        const uint64_t bits = uint64_t(reinterpret_cast<uintptr_t>(pointer));
        *mAt++ = uint32_t(bits);
        *mAt++ = uint32_t(bits >> 32);
    }
    void Box(const PhysObj& obj)
    {
        Float(obj.mBoxMinX);
        Float(obj.mBoxMinY);
        Float(obj.mBoxMaxX);
        Float(obj.mBoxMaxY);
    }
    // What the response to a contact reads of the object touched.
    void Response(const PhysObj& obj)
    {
        Float(obj.mBouncy);
        Float(obj.mRolly);
        Float(obj.mMaxBounceVel);
        Int(obj.mBallStopReset ? 1 : 0);
    }
    // What the swept tests read of a segment.
    void Segment(const Line& line)
    {
        Box(line);
        Float(line.mX1);
        Float(line.mY1);
        Float(line.mX2);
        Float(line.mY2);
        Float(line.mVelX);
        Float(line.mVelY);
        Float(line.mNormal.x);
        Float(line.mNormal.y);
        Float(line.mLineConst);
        Int((line.mSteep ? 1 : 0) | (line.mOneSided ? 2 : 0));
    }

private:
    std::vector<uint32_t>& mKey;
    uint32_t* mAt;
};

} // namespace

bool CollisionMgr::MakeMemoKey(const Ball* ball)
{
    KeyWriter key(mMemoKey, KeyWriter::Room(mCheckObjs));
    key.Float(ball->mX);
    key.Float(ball->mY);
    key.Float(ball->mVelX);
    key.Float(ball->mVelY);
    key.Float(ball->mRadius);
    key.Box(*ball);
    key.Int(ball->mSuperballState);
    key.Int(int32_t(mCheckObjs.size()));
    for (const PhysObj* obj : mCheckObjs) {
        key.Pointer(obj);
        key.Int(obj->mShape);
        switch (obj->mShape) {
        case SHAPE_CIRCLE: {
            const Ball* peg = static_cast<const Ball*>(obj);
            key.Float(peg->mX);
            key.Float(peg->mY);
            key.Float(peg->mRadius);
            key.Float(peg->mVelX);
            key.Float(peg->mVelY);
            key.Response(*peg);
            break;
        }
        case SHAPE_LINE:
            key.Response(*obj);
            key.Segment(*static_cast<const Line*>(obj));
            break;
        case SHAPE_POLY: {
            const Poly* poly = static_cast<const Poly*>(obj);
            // The pass would bring the edges up to date, which must happen
            // when it happens.
            if (poly->mRotationPending || poly->mMovePending)
                return false;
            key.Response(*poly);
            key.Box(*poly);
            key.Float(poly->mCenterX);
            key.Float(poly->mCenterY);
            key.Float(poly->mAngularVel);
            key.Int(poly->mNormalDir);
            key.Int((poly->mClosed ? 1 : 0) | (poly->mConvex ? 2 : 0));
            key.Int(int32_t(poly->mLines.size()));
            for (const SmartPtr<Line>& edge : poly->mLines)
                key.Segment(*edge);
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

void CollisionMgr::CollideWithMemo(Ball* ball)
{
    // Only a plain moving ball whose contacts come to this manager: a
    // fireball drops candidates as it goes and a hat ball tests other things.
    const bool keepable = ball->mStuckCount >= kMemoStuckTicks && mKeepPasses &&
        PhysObj::mNotifyCollisionFunc == NotifyCollision && PhysObj::mNotifyCollisionData == this &&
        !ball->mIsStatic && !ball->mIsHat && !ball->mFireball && ball->mCollidable && !ball->mCollisionWatch;
    if (!keepable) {
        ball->DoCollideUpdate(mCheckObjs, nullptr, mCheckRound);
        return;
    }
    const size_t record = size_t(ball->mCollisionRecord);
    if (mPassMemos.size() <= record)
        mPassMemos.resize(mRecords.size());
    PassMemo& memo = mPassMemos[record];
    // The key starts with the ball's position and speed.
    const uint32_t lead[4] = {FloatBits(ball->mX), FloatBits(ball->mY), FloatBits(ball->mVelX), FloatBits(ball->mVelY)};
    bool mayMatch = false;
    for (uint32_t k = 0; k < memo.mCount; ++k)
        mayMatch = mayMatch || std::equal(lead, lead + 4, memo.mOutcomes[k].mKey.begin());
    if (!mayMatch) {
        const uint32_t misses = memo.mMisses++;
        if (misses >= kEagerMisses && misses % kMissStride != 0) {
            ball->DoCollideUpdate(mCheckObjs, nullptr, mCheckRound);
            return;
        }
    }
    if (!MakeMemoKey(ball)) {
        ball->DoCollideUpdate(mCheckObjs, nullptr, mCheckRound);
        return;
    }
    for (uint32_t k = 0; mayMatch && k < memo.mCount; ++k) {
        const PassOutcome& outcome = memo.mOutcomes[k];
        if (outcome.mKey != mMemoKey)
            continue;
        memo.mMisses = 0;
        ++mPassesDoneAgain;
        ball->mMovedThisTick = true;
        Line::mAllowKissCollision = outcome.mKissLeft;
        ball->mX = outcome.mPos[0];
        ball->mY = outcome.mPos[1];
        ball->mVelX = outcome.mVel[0];
        ball->mVelY = outcome.mVel[1];
        ball->SetBox(outcome.mBox[0], outcome.mBox[1], outcome.mBox[2], outcome.mBox[3]);
        if (outcome.mResolved) {
            ball->mCollidedThisTick = true;
            ball->mHasCollided = true;
            ball->mDrawX = outcome.mDraw[0];
            ball->mDrawY = outcome.mDraw[1];
            ball->mLastNormal = outcome.mLastNormal;
            ball->mImpactSpeed = outcome.mImpactSpeed;
        }
        if (outcome.mHitReset)
            ball->mTicksSinceHit = 0;
        if (outcome.mRollReset)
            ball->mTicksSinceRoll = 0;
        if (outcome.mStuckReset)
            ball->mStuckCount = 0;
        for (PhysObj* touched : outcome.mContacts)
            NotifyCollision(ball, touched);
        return;
    }

    // The pass only ever sets these counters to 0: from 1 it shows whether it did.
    const int32_t hit = std::exchange(ball->mTicksSinceHit, 1);
    const int32_t roll = std::exchange(ball->mTicksSinceRoll, 1);
    const int32_t stuck = std::exchange(ball->mStuckCount, 1);
    const size_t contactsBefore = mPlainContacts ? mPlainCollisions.size() : mCollisions.size();
    const bool resolved = ball->DoCollideUpdate(mCheckObjs, nullptr, mCheckRound);

    PassOutcome& outcome = memo.mOutcomes[memo.mNext];
    memo.mNext = (memo.mNext + 1) % kPassOutcomes;
    memo.mCount = std::min(memo.mCount + 1, uint32_t(kPassOutcomes));
    outcome.mKey = mMemoKey;
    outcome.mPos[0] = ball->mX;
    outcome.mPos[1] = ball->mY;
    outcome.mVel[0] = ball->mVelX;
    outcome.mVel[1] = ball->mVelY;
    outcome.mBox[0] = ball->mBoxMinX;
    outcome.mBox[1] = ball->mBoxMinY;
    outcome.mBox[2] = ball->mBoxMaxX;
    outcome.mBox[3] = ball->mBoxMaxY;
    outcome.mDraw[0] = ball->mDrawX;
    outcome.mDraw[1] = ball->mDrawY;
    outcome.mLastNormal = ball->mLastNormal;
    outcome.mImpactSpeed = ball->mImpactSpeed;
    outcome.mResolved = resolved;
    outcome.mHitReset = ball->mTicksSinceHit == 0;
    outcome.mRollReset = ball->mTicksSinceRoll == 0;
    outcome.mStuckReset = ball->mStuckCount == 0;
    outcome.mKissLeft = Line::mAllowKissCollision;
    ball->mTicksSinceHit = outcome.mHitReset ? 0 : hit;
    ball->mTicksSinceRoll = outcome.mRollReset ? 0 : roll;
    ball->mStuckCount = outcome.mStuckReset ? 0 : stuck;
    outcome.mContacts.clear();
    if (mPlainContacts) {
        for (size_t c = contactsBefore; c < mPlainCollisions.size(); ++c)
            outcome.mContacts.push_back(mPlainCollisions[c].mObj2);
    } else {
        for (size_t c = contactsBefore; c < mCollisions.size(); ++c)
            outcome.mContacts.push_back(mCollisions[c].mObj2.Get());
    }
}

} // namespace Quib
