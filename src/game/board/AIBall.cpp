#include "game/board/AIBall.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <list>
#include <vector>

#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/LightningCorridor.h"
#include "game/board/LogicMgr.h"
#include "game/effects/LightningOrb.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/CollisionRules.h"
#include "game/playfield/Hole.h"
#include "core/OrvCommon.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

constexpr int32_t kRecordVersion = 82;
constexpr int32_t kTimedContacts = 2;
constexpr int32_t kTimedPegContacts = 3;
constexpr int64_t kBucketPrize = 5000;
constexpr int64_t kBucketMouthPrize = 2500;
constexpr int64_t kLastOrangeBucketCost = 15000;
constexpr int64_t kPurpleCap = 10000;
constexpr float kBombReachSq = 80 * 80;
constexpr float kBlastReachSq = 100 * 100;
constexpr float kSplitSpeedX = 0.75f;
constexpr float kSplitSpeedY = -3.5f;
// The private world's lightning reaches a little wider than the real one.
constexpr float kLightningMargin = 60;

float DistSq(const QuibVector2& a, const QuibVector2& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The skill of the player the search serves.
int32_t Skill()
{
    return AIMgr::mSkillLevel;
}

} // namespace

AIBall::AIBall()
{
    // Not a real ball: it plays no sounds and meets no other ball.
    mPlaySounds = false;
}

AIBall::~AIBall() = default;

PhysObj* AIBall::CopyOf(const PhysObj* real) const
{
    if (!mAIMgr)
        return nullptr;
    const int32_t own = mAIMgr->OwnCopyIndex(real);
    if (own >= 0)
        return size_t(own) < mOwnObjects.size() ? mOwnObjects[size_t(own)].Get() : nullptr;
    return mAIMgr->SharedCopyOf(real);
}

void AIBall::Update()
{
    if (mDoneState != kFlying)
        return;
    if (mReplaying) {
        // The flight's end is due, or a moving object comes near and meets
        // the ball: this frame differs from the cycle's.
        if (mStartDelay + kMaxFlightTicks < mThinkCount) {
            StopReplaying();
        } else if (!NearMovingObject(mCycleBox)) {
            // The frame passes by itself.
            return;
        } else {
            CatchUp(mThinkCount - 1);
            if (FlyCycleFrame())
                return;
            StopReplaying();
        }
    }
    mFrameLoud = false;
    if (mFrameCounter < mStartDelay) {
        mCollidable = false;
        ++mFrameCounter;
        mFrameLoud = true;
        return;
    }
    if (mFrameCounter == mStartDelay && mStartDelay > 0) {
        mCollidable = true;
        SetVelocity(mStartVelX, mStartVelY);
        mFrameLoud = true;
    }
    ++mFrameCounter;
    if (mBombTick >= 0 && mThinkCount % kBombCheckPeriod == 0)
        DoTimeBomb();
    // The ball is never judged stuck: its flight is cut off by time.
    mStuckCount = 0;
    if (mLeader) {
        // The path comes from the leader after the contact pass.
        mFollowedThisFrame = true;
        if (mStartDelay + kMaxFlightTicks < mThinkCount && mBombTick < 0)
            Retire();
        return;
    }
    Ball::Update();
    if (mStartDelay + kMaxFlightTicks < mThinkCount && mBombTick < 0)
        Retire();
    // Most searches copy nothing per ball.
    if (!mOwnObjects.empty()) {
        if (!mIsSecondary)
            for (const SmartPtr<PhysObj>& obj : mOwnObjects)
                obj->Update();
        UpdateOwnPairs();
    }
    // The box the broad phase sorts this frame.
    FrameRecord& frame = mFrames[size_t(mFrameCount) % mFrames.size()];
    frame.mSweptBox[0] = mBoxMinX;
    frame.mSweptBox[1] = mBoxMinY;
    frame.mSweptBox[2] = mBoxMaxX;
    frame.mSweptBox[3] = mBoxMaxY;
    // Whether a moving copy came near is asked later, of the frames of a
    // cycle found, which could repeat otherwise.
    if (!StillMayRepeat())
        mFrameLoud = true;
}

// --- replaying a settled cycle ---

namespace {

void CountUp(int32_t& count)
{
    if (count < std::numeric_limits<int32_t>::max())
        ++count;
}

} // namespace

namespace {

// The contacts of a frame flown outside the collision manager.
std::vector<PhysObj*> gCycleContacts;

void NoteCycleContact(PhysObj* ball, PhysObj* other)
{
    gCycleContacts.push_back(IsBall(ball) ? other : ball);
}

// The narrow phase's list of a frame flown outside the manager, built as
// the manager builds it from the ball's pairs.
std::vector<PhysObj*> gCycleCandidates;

} // namespace

void AIBall::NoteCandidates(FrameRecord& frame) const
{
    frame.mCandidateCount = -1;
    // A split ball sorts the lists in the middle of a frame.
    if (mPowerup == POWERUP_MULTIBALL)
        return;
    // A follower's frame was its leader's, and so were its pairs. A leader
    // that has just begun to replay the same cycle kept them for the frame.
    const AIBall* tested = mLeader ? mLeader.Get() : this;
    if (tested->mDoneState != kFlying || tested->mFrameCount <= 0)
        return;
    if (tested->mReplaying) {
        const FrameRecord& led = tested->mFrames[size_t(tested->mFrameCount - 1) % tested->mFrames.size()];
        frame.mCandidateCount = led.mCandidateCount;
        frame.mCandidates = led.mCandidates;
        return;
    }
    if (tested->mInOwnWalk) {
        int32_t count = 0;
        for (PhysObj* other : tested->WalkPairs()) {
            // Holes are met in the walk itself.
            if (other->mShape == SHAPE_HOLE || other->mShape == SHAPE_BALL || count == int32_t(frame.mCandidates.size()))
                return;
            frame.mCandidates[size_t(count++)] = other;
        }
        frame.mCandidateCount = count;
        return;
    }
    if (!tested->mCollisionMgr)
        return;
    const CollisionMgr::PairSet& pairs = tested->mCollisionMgr->mPairs;
    const uint64_t key = CollisionPairSet::BallKey(tested->mSortId);
    auto at = std::lower_bound(pairs.begin(), pairs.end(), key,
        [](const CollisionPairSet::Entry& entry, uint64_t k) { return entry.mKey < k; });
    int32_t count = 0;
    for (; at != pairs.end() && (at->mKey >> 32) == (key >> 32); ++at) {
        if (at->mBall != tested)
            continue;
        // Holes and balls are met in the walk itself.
        const PhysObj* other = at->mObj2;
        if (other->mShape == SHAPE_HOLE || other->mShape == SHAPE_BALL || count == int32_t(frame.mCandidates.size()))
            return;
        frame.mCandidates[size_t(count++)] = at->mObj2;
    }
    frame.mCandidateCount = count;
}

bool AIBall::FlyCycleFrame()
{
    const FrameRecord& next = mFrames[size_t(mCycleFirst + mCyclePhase) % mFrames.size()];
    if (next.mCandidateCount < 0 || !mAIMgr)
        return false;
    // Balls resting in one place come to the same frame: it is flown once
    // a frame for all of them. A frame's outcome rests on what SameFlight
    // compares and on the candidates.
    struct Flown {
        FrameRecord mStart;
        float mRadius;
        int32_t mSuperballState;
        bool mCollidable, mVisible;
        int32_t mHoleOutTicks;
        int32_t mCandidateCount;
        std::array<PhysObj*, kMaxFrameCandidates> mCandidates;
        bool mMetMoving;
        FrameRecord mEnd;
    };
    static std::vector<Flown> flownThisFrame;
    static uint64_t flownFrame = 0;
    if (flownFrame != mFrameSerial) {
        flownThisFrame.clear();
        flownFrame = mFrameSerial;
    }
    auto same = [](float a, float b) { return SameBits(a, b); };
    auto sameFrame = [&same](const FrameRecord& a, const FrameRecord& b) {
        return same(a.mX, b.mX) && same(a.mY, b.mY) && same(a.mVelX, b.mVelX) && same(a.mVelY, b.mVelY) &&
            same(a.mPrevX, b.mPrevX) && same(a.mPrevY, b.mPrevY) && same(a.mDrawX, b.mDrawX) &&
            same(a.mDrawY, b.mDrawY) && std::equal(std::begin(a.mBox), std::end(a.mBox), std::begin(b.mBox), same) &&
            same(a.mLastNormal.x, b.mLastNormal.x) && same(a.mLastNormal.y, b.mLastNormal.y) &&
            same(a.mImpactSpeed, b.mImpactSpeed) && (a.mTicksSinceHit == 0) == (b.mTicksSinceHit == 0) &&
            (a.mTicksSinceRoll == 0) == (b.mTicksSinceRoll == 0) && a.mStuckCount == b.mStuckCount &&
            a.mMovedThisTick == b.mMovedThisTick && a.mCollidedThisTick == b.mCollidedThisTick &&
            a.mHasCollided == b.mHasCollided;
    };
    for (const Flown& flown : flownThisFrame) {
        if (!(same(flown.mStart.mX, mX) && same(flown.mStart.mY, mY) && same(flown.mStart.mVelX, mVelX) &&
                same(flown.mStart.mVelY, mVelY) && same(flown.mRadius, mRadius) &&
                flown.mSuperballState == mSuperballState && flown.mCollidable == mCollidable &&
                flown.mVisible == mVisible && flown.mHoleOutTicks == mHoleOutTicks &&
                flown.mCandidateCount == next.mCandidateCount &&
                std::equal(next.mCandidates.begin(), next.mCandidates.begin() + next.mCandidateCount,
                    flown.mCandidates.begin())))
            continue;
        return !flown.mMetMoving && sameFrame(flown.mEnd, next);
    }
    Flown& flown = flownThisFrame.emplace_back();
    RecordFlight(flown.mStart);
    flown.mRadius = mRadius;
    flown.mSuperballState = mSuperballState;
    flown.mCollidable = mCollidable;
    flown.mVisible = mVisible;
    flown.mHoleOutTicks = mHoleOutTicks;
    flown.mCandidateCount = next.mCandidateCount;
    flown.mCandidates = next.mCandidates;
    flown.mMetMoving = true;
    const FrameRecord& start = flown.mStart;
    const int32_t startCounter = mFrameCounter;
    auto restore = [this, &start, startCounter] {
        TakeFlight(start);
        mTicksSinceHit = start.mTicksSinceHit;
        mTicksSinceRoll = start.mTicksSinceRoll;
        mFrameCounter = startCounter;
        return false;
    };

    // The frame as Update and the manager's walk run it.
    ++mFrameCounter;
    mStuckCount = 0;
    Ball::Update();
    std::vector<PhysObj*>& candidates = gCycleCandidates;
    candidates.assign(next.mCandidates.begin(), next.mCandidates.begin() + next.mCandidateCount);
    bool paired = !candidates.empty();
    const size_t own = candidates.size();
    for (PhysObj* moving : mAIMgr->MovingCopies()) {
        if (!PairRule(this, moving))
            continue;
        if (moving->mShape == SHAPE_HOLE || moving->mShape == SHAPE_BALL)
            return restore();
        paired = true;
        if (std::find(candidates.begin(), candidates.begin() + ptrdiff_t(own), moving) == candidates.begin() + ptrdiff_t(own))
            candidates.push_back(moving);
    }
    std::sort(candidates.begin(), candidates.end(),
        [this](PhysObj* a, PhysObj* b) { return CollisionPairLess()({this, a}, {this, b}); });
    std::erase_if(candidates, [this](PhysObj* obj) {
        return !IsCollidableWith(obj) ||
            !(obj->mShape == SHAPE_CIRCLE || obj->mShape == SHAPE_LINE || obj->mShape == SHAPE_POLY);
    });
    gCycleContacts.clear();
    const PhysObj::NotifyCollisionFunc hook = std::exchange(PhysObj::mNotifyCollisionFunc, NoteCycleContact);
    if (paired)
        DoCollideUpdate(candidates, nullptr);
    PhysObj::mNotifyCollisionFunc = hook;
    if (!mMovedThisTick)
        DoNonCollideUpdate();

    // The cycle's frame: no moving object met, and the flight the replay
    // would have taken.
    const std::vector<PhysObj*>& movingCopies = mAIMgr->MovingCopies();
    flown.mMetMoving = std::any_of(gCycleContacts.begin(), gCycleContacts.end(), [&movingCopies](PhysObj* met) {
        return std::find(movingCopies.begin(), movingCopies.end(), met) != movingCopies.end();
    });
    RecordFlight(flown.mEnd);
    if (flown.mMetMoving || !sameFrame(flown.mEnd, next))
        return restore();
    mCyclePhase = (mCyclePhase + 1) % mCycleLength;
    mReplayedTo = mThinkCount;
    return true;
}

bool AIBall::MayRepeat() const
{
    // Nothing that counts time or changes the path by itself: no power,
    // effect, hole passage, partner, own copies or movement path.
    return mDoneState == kFlying && mFrameCounter > mStartDelay && mBombTick < 0 && !mFireball && !mElectrified &&
        mElectrifyDelay <= 0 && !mSparkEffect && !mHasHat && !mIsHat && !mIsStatic && mHoleOutTicks == 0 &&
        mBrickRunTicks == 0 && !mPartner && !mPlaySounds && mOwnObjects.empty() && mCollidable && !mMover &&
        !mPegInfo && mDeactivateTicks == 0 && mPendingMoveTicks == 0;
}

bool AIBall::IsQuietContact(const PhysObj* obj) const
{
    // As NotifyCollision would take it: nothing timed, no reaction, no
    // bucket part or hole, and a peg only when it was met before.
    if (mContacts < kTimedContacts || !obj->mLogic.empty() || obj->mShape == SHAPE_HOLE)
        return false;
    if (obj->mShape == SHAPE_POLY &&
        (obj->mId == "freeball" || obj->mId == "flipper" || obj->mId == "freeballcover" || obj->mId == "bumperhole"))
        return false;
    const PegInfo* info = obj->mPegInfo.Get();
    if (!info || info->mType == PEG_NONE || info->mHit)
        return true;
    if (mPegContacts < kTimedPegContacts || info->mCrumble)
        return false;
    return HasHit(info);
}

bool AIBall::NearMovingObject(const float (&box)[4])
{
    return NearMovingObject(box, mThinkCount);
}

bool AIBall::NearMovingObject(const float (&box)[4], int32_t frame)
{
    if (!mAIMgr)
        return true;
    assert(frame <= mThinkCount && mThinkCount - frame < 8);
    for (const AIMgr::Box& moving : mAIMgr->MovingBoxesOf(frame)) {
        // The rest lie further right still.
        if (moving.mMin[0] > box[2])
            return false;
        if (moving.mMax[0] >= box[0] && box[2] >= moving.mMin[0] && moving.mMax[1] >= box[1] && box[3] >= moving.mMin[1])
            return true;
    }
    return false;
}

void AIBall::RecordFlight(FrameRecord& frame) const
{
    frame.mX = mX;
    frame.mY = mY;
    frame.mVelX = mVelX;
    frame.mVelY = mVelY;
    frame.mPrevX = mPrevX;
    frame.mPrevY = mPrevY;
    frame.mDrawX = mDrawX;
    frame.mDrawY = mDrawY;
    frame.mBox[0] = mBoxMinX;
    frame.mBox[1] = mBoxMinY;
    frame.mBox[2] = mBoxMaxX;
    frame.mBox[3] = mBoxMaxY;
    frame.mLastNormal = mLastNormal;
    frame.mImpactSpeed = mImpactSpeed;
    frame.mTicksSinceHit = mTicksSinceHit;
    frame.mTicksSinceRoll = mTicksSinceRoll;
    frame.mStuckCount = mStuckCount;
    frame.mMovedThisTick = mMovedThisTick;
    frame.mCollidedThisTick = mCollidedThisTick;
    frame.mHasCollided = mHasCollided;
}

void AIBall::TakeCounters(const FrameRecord& frame)
{
    // The counters are the ball's own: the frame either restarted them or
    // counted them up.
    if (frame.mTicksSinceHit == 0)
        mTicksSinceHit = 0;
    else
        CountUp(mTicksSinceHit);
    if (frame.mTicksSinceRoll == 0)
        mTicksSinceRoll = 0;
    else
        CountUp(mTicksSinceRoll);
}

void AIBall::TakeFlight(const FrameRecord& frame)
{
    TakePath(frame);
    TakeCounters(frame);
}

void AIBall::TakePath(const FrameRecord& frame)
{
    mX = frame.mX;
    mY = frame.mY;
    mVelX = frame.mVelX;
    mVelY = frame.mVelY;
    mPrevX = frame.mPrevX;
    mPrevY = frame.mPrevY;
    mDrawX = frame.mDrawX;
    mDrawY = frame.mDrawY;
    SetBox(frame.mBox[0], frame.mBox[1], frame.mBox[2], frame.mBox[3]);
    mLastNormal = frame.mLastNormal;
    mImpactSpeed = frame.mImpactSpeed;
    mStuckCount = frame.mStuckCount;
    mMovedThisTick = frame.mMovedThisTick;
    mCollidedThisTick = frame.mCollidedThisTick;
    mHasCollided = frame.mHasCollided;
}

bool AIBall::EndFrame()
{
    if (mReplaying)
        return false;
    const size_t size = mFrames.size();
    const int32_t newest = mFrameCount;
    FrameRecord& frame = mFrames[size_t(newest) % size];
    RecordFlight(frame);
    // A quiet frame began as one that could repeat, and its contacts
    // changed nothing of the ball's own.
    mRepeatsAtEnd = !mFrameLoud || MayRepeat();
    frame.mRepeatable = !mFrameLoud && !mHitCrumble && mRepeatsAtEnd;
    frame.mSearchFrame = mThinkCount;
    frame.mCandidateCount = -1;
    uint64_t key = 0;
    std::memcpy(&key, &frame.mX, sizeof(uint64_t));
    uint64_t velocity = 0;
    std::memcpy(&velocity, &frame.mVelX, sizeof(uint64_t));
    key ^= velocity * 0x9e3779b97f4a7c15ull;
    mStateKeys[size_t(newest) & 7] = key;
    ++mFrameCount;
    mEndedFrame = mThinkCount;
    mRepeatRun = frame.mRepeatable ? std::min(mRepeatRun + 1, kMaxCycle) : 0;
    // Until the next Update, a frame is not the ball's own.
    mFrameLoud = true;
    // The frame's start was the end of the frame before it. When the end
    // of this frame equals the end of the one p frames back, and the p
    // frames since could repeat, they repeat from here on.
    static_assert(offsetof(FrameRecord, mVelY) == offsetof(FrameRecord, mX) + 3 * sizeof(float));
    const int32_t run = std::min(mRepeatRun, newest);
    for (int32_t p = 1; p <= run; ++p) {
        if (mStateKeys[size_t(newest - p) & 7] != key)
            continue;
        // Where the ball is and how it moves, to the bit.
        if (std::memcmp(&mFrames[size_t(newest - p) % size].mX, &frame.mX, 4 * sizeof(float)) != 0)
            continue;
        // A moving copy near one of those frames is near one of every
        // longer cycle's too.
        if (!ClearOfMoving(newest, p))
            break;
        mCycleFirst = (newest - p + 1) % int32_t(size);
        mCycleLength = p;
        mCyclePhase = 0;
        const float* first = mFrames[size_t(mCycleFirst)].mSweptBox;
        std::copy(first, first + 4, mCycleBox);
        for (int32_t i = 1; i < p; ++i) {
            const float* box = mFrames[size_t(mCycleFirst + i) % size].mSweptBox;
            mCycleBox[0] = std::min(mCycleBox[0], box[0]);
            mCycleBox[1] = std::min(mCycleBox[1], box[1]);
            mCycleBox[2] = std::max(mCycleBox[2], box[2]);
            mCycleBox[3] = std::max(mCycleBox[3], box[3]);
        }
        // The pairs of the frame just ended are still at hand; the cycle's
        // other frames count as unknown.
        NoteCandidates(frame);
        mReplaying = true;
        mReplayedTo = mThinkCount;
        if (mLeader) {
            --mLeader->mFollowers;
            mLeader = nullptr;
        }
        if (mAIMgr) {
            mAIMgr->LeaveBroadPhase(this);
            mAIMgr->AddReplayer(this, mCycleBox);
        }
        return true;
    }
    return false;
}

bool AIBall::ClearOfMoving(int32_t newest, int32_t p) const
{
    // The moving copies' boxes are the ones each frame began with.
    for (int32_t back = 0; back < p; ++back) {
        const FrameRecord& frame = mFrames[size_t(newest - back) % mFrames.size()];
        if (NearMovingObject(frame.mSweptBox, frame.mSearchFrame))
            return false;
    }
    return true;
}

void AIBall::CatchUp(int32_t frame)
{
    if (!mReplaying || frame <= mReplayedTo)
        return;
    // Every frame counts the ball's counters up or restarts them: each
    // counter ends as the frames since the last of the due frames that
    // restarted it, which is among the last cycle's worth of them, or
    // counted up by all of them. The rest of the flight is the last frame's.
    const size_t size = mFrames.size();
    const int32_t due = frame - std::exchange(mReplayedTo, frame);
    mFrameCounter += due;
    const int32_t lastPhase = int32_t((int64_t(mCyclePhase) + due - 1) % mCycleLength);
    int32_t sinceHit = -1;
    int32_t sinceRoll = -1;
    for (int32_t back = 0; back < std::min(due, mCycleLength); ++back) {
        const int32_t phase = (lastPhase - back + mCycleLength) % mCycleLength;
        const FrameRecord& frame = mFrames[size_t(mCycleFirst + phase) % size];
        if (sinceHit < 0 && frame.mTicksSinceHit == 0)
            sinceHit = back;
        if (sinceRoll < 0 && frame.mTicksSinceRoll == 0)
            sinceRoll = back;
    }
    auto take = [due](int32_t& counter, int32_t since) {
        if (since >= 0)
            counter = since;
        else
            counter = counter > std::numeric_limits<int32_t>::max() - due ? std::numeric_limits<int32_t>::max()
                                                                         : counter + due;
    };
    take(mTicksSinceHit, sinceHit);
    take(mTicksSinceRoll, sinceRoll);
    mCyclePhase = (lastPhase + 1) % mCycleLength;
    TakePath(mFrames[size_t(mCycleFirst + lastPhase) % size]);
}

bool AIBall::SameFlight(const AIBall& other) const
{
    return SameBits(mX, other.mX) && SameBits(mY, other.mY) && SameBits(mVelX, other.mVelX) &&
        SameBits(mVelY, other.mVelY) && SameBits(mRadius, other.mRadius) && mSuperballState == other.mSuperballState &&
        mDoneState == other.mDoneState && mCollidable == other.mCollidable && mVisible == other.mVisible &&
        mHoleOutTicks == other.mHoleOutTicks;
}

void AIBall::Follow(AIBall* leader)
{
    mLeader = leader;
    ++leader->mFollowers;
    if (mAIMgr)
        mAIMgr->LeaveBroadPhase(this);
}

void AIBall::StopFollowing()
{
    --mLeader->mFollowers;
    mLeader = nullptr;
    mFollowedThisFrame = false;
    // A ball finished by a contact still meets what it touches once more.
    if (!mReplaying && (mDoneState == kFlying || mDoneState == kFinished) && mAIMgr)
        mAIMgr->JoinBroadPhase(this);
}

bool AIBall::CopyLeaderFrame()
{
    if (!mLeader || !std::exchange(mFollowedThisFrame, false))
        return false;
    const AIBall& leader = *mLeader;
    FrameRecord flight;
    leader.RecordFlight(flight);
    const bool hadCollided = mHasCollided;
    TakeFlight(flight);
    mHasCollided = hadCollided || leader.mCollidedThisTick;
    FrameRecord& frame = mFrames[size_t(mFrameCount) % mFrames.size()];
    // The leader may have ended its frame already (AIMgr::mWholeFrames).
    const int32_t led = leader.mFrameCount - (leader.mEndedFrame == mThinkCount ? 1 : 0);
    const float* swept = leader.mFrames[size_t(led) % leader.mFrames.size()].mSweptBox;
    std::copy(swept, swept + 4, frame.mSweptBox);
    if (!StillMayRepeat())
        mFrameLoud = true;
    return true;
}

void AIBall::CheckSameFlightAsLeader()
{
    const AIBall& leader = *mLeader;
    if (leader.mReplaying || leader.mLeader || !leader.MayFollow() || !MayFollow() || !SameFlight(leader))
        StopFollowing();
}

void AIBall::StopReplaying()
{
    // The frame due now is flown in full.
    CatchUp(mThinkCount - 1);
    mReplaying = false;
    mFrameCount = 0;
    mRepeatRun = 0;
    if (mAIMgr) {
        mAIMgr->RemoveReplayer(this);
        mAIMgr->JoinBroadPhase(this);
    }
}

// The ball's own copies are not in the collision manager; the ball keeps
// its pairs with them there itself, in the manager's order of pairs.
void AIBall::UpdateOwnPairs()
{
    CollisionMgr* mgr = mAIMgr ? mAIMgr->GetCollisionMgr() : nullptr;
    if (!mgr || mCollisionMgr != mgr)
        return;
    for (size_t i = 0; i < mOwnObjects.size() && i < mOwnPairs.size(); ++i) {
        PhysObj* obj = mOwnObjects[i].Get();
        const bool wanted = BoxesOverlap(this, obj) && IsCollidableWith(obj);
        if (wanted == mOwnPairs[i])
            continue;
        if (wanted)
            mgr->InsertPair(MakePair(this, obj));
        else
            mgr->ErasePair(MakePair(this, obj));
        mOwnPairs[i] = wanted;
    }
}

void AIBall::SyncObjects(const std::vector<uint8_t>& bytes, const std::vector<RefCount*>& shared)
{
    mOwnObjects.clear();
    mOwnPairs.clear();
    DataSync sync;
    sync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    sync.mVersion = kRecordVersion;
    PhysObjList objects;
    try {
        for (RefCount* object : shared)
            sync.AddRefCount(object);
        SyncObjectList(sync, objects);
    } catch (const DataReaderException&) {
        return;
    }
    for (const SmartPtr<PhysObj>& obj : objects) {
        obj->mSimCopy = true;
        mOwnObjects.push_back(obj);
    }
    mOwnPairs.assign(mOwnObjects.size(), false);
}

void AIBall::CopyAttributes(AIBall* other)
{
    mLaunchAngle = other->mLaunchAngle;
    mSimScore = other->mSimScore;
    mPegValueSum = other->mPegValueSum;
    mHitPegs = other->mHitPegs;
    mHitCrumble = other->mHitCrumble;
    mOwnObjects = other->mOwnObjects;
    mOrangeHits = other->mOrangeHits;
    mOrangeLeft = other->mOrangeLeft;
    mOwnPairs.assign(mOwnObjects.size(), false);
}

// --- contacts ---

void AIBall::NotifyCollision(PhysObj* obj)
{
    // A quiet contact changes nothing of the ball's account: most of a
    // resting ball's, and of its followers'.
    if (KnownQuiet(obj))
        return;
    if (IsQuietContact(obj)) {
        mQuietObjs[mQuietNext++ % kQuietMemo] = obj;
        return;
    }
    mFrameLoud = true;
    if (mContacts < kTimedContacts) {
        if (mContacts == 0) {
            mFirstContactTick = mThinkCount;
            mFirstContactMoving = obj->mMover && obj->mMoving;
        }
        ++mContacts;
    }
    // Only the private world's copies react; a real peg reached by a power
    // is never touched.
    if (!obj->mLogic.empty() && obj->mSimCopy)
        obj->NotifyCollision(this);
    if (obj->mShape == SHAPE_POLY && !HandleShape(obj))
        return;
    if (obj->mShape == SHAPE_HOLE) {
        HandleHole(obj);
        return;
    }
    HandlePeg(obj);
}

// The bucket and the flippers; false when nothing more follows.
bool AIBall::HandleShape(PhysObj* obj)
{
    const LogicMgr& logic = *mAIMgr->Logic();
    const bool computer = logic.mIsComputer[logic.mCurPlayer == 1 ? 1 : 0];
    if (obj->mId == "freeball") {
        if (Skill() <= 9) {
            if (mFireball)
                mSimScore += kBucketPrize;
            else
                Retire();
        } else if (mOrangeLeft == 1) {
            mSimScore -= kLastOrangeBucketCost;
        }
        if (mGainedBucketPower)
            Retire();
    } else if (obj->mId == "flipper") {
        Retire();
    } else if (obj->mId == "freeballcover") {
        if (!mTouchedCover) {
            mTouchedCover = true;
            if (mFireball)
                mSimScore += kBucketPrize;
        } else {
            Retire();
        }
    } else if (obj->mId == "bumperhole") {
        if (Skill() < 0)
            Retire();
        else if (Skill() > 9 && mOrangeLeft <= 2 && logic.mDuel && computer)
            mSimScore = int64_t(double(mSimScore) * 0.1);
    }
    return bool(obj->mPegInfo);
}

void AIBall::HandleHole(PhysObj* obj)
{
    Hole* hole = static_cast<Hole*>(obj);
    if (hole->mOutObject) {
        if (mFirstHoleTick == -1)
            mFirstHoleTick = mThinkCount;
        SetHoleOut(hole->mOutObject.Get(), hole->mOutDelay);
    } else {
        Retire();
    }
    const LogicMgr& logic = *mAIMgr->Logic();
    if (obj->mId == "freeball" && Skill() >= 10 && !logic.mDuel && mSimScore > 0 && !mGainedBucketPower)
        mSimScore += kBucketMouthPrize;
}

bool AIBall::NoteHit(const PegInfo* info)
{
    int32_t* tick = FindHit(info);
    if (!info->mCrumble) {
        if (tick)
            return false;
        mHitPegs.push_back({info, mThinkCount});
        return true;
    }
    // A crumbling peg counts once; its third contact starts its grace.
    if (!tick) {
        mHitPegs.push_back({info, -1});
        mHitCrumble = true;
        return true;
    }
    if (*tick == -1)
        *tick = -2;
    else if (*tick == -2)
        *tick = mThinkCount;
    return false;
}

int32_t AIBall::WeightingLimit()
{
    if (Skill() == 10)
        return 6;
    if (Skill() > 0)
        return 5;
    return Skill() == 0 ? 3 : 2;
}

AIBall::PegValue AIBall::BaseValue(const PegInfo& info, bool computer)
{
    switch (info.mType) {
    case PEG_SCORE:
        return {500, true, WeightingLimit()};
    case PEG_GOAL:
        return {100, true, WeightingLimit()};
    case PEG_POWERUP:
        break;
    default:
        return {10, true, WeightingLimit()};
    }
    if (!computer)
        return {50, true, WeightingLimit()};
    switch (mPowerup) {
    case POWERUP_GUIDE:
    case POWERUP_SPOOKYBALL:
    case POWERUP_SHOTEXTENDER:
    case POWERUP_FIREBALL:
    case POWERUP_CHAINLIGHTNING:
        return {300, true, WeightingLimit()};
    case POWERUP_FLIPPERS:
    case POWERUP_PYRAMID:
        if (!mHadPowerup)
            mGainedBucketPower = true;
        return {300, true, WeightingLimit()};
    case POWERUP_ZENBALL:
        if (Skill() <= 10)
            return {300, true, WeightingLimit()};
        return {10, true, 5};
    case POWERUP_LUCKYSPIN:
        return {5000, false, WeightingLimit()};
    default:
        return {100, true, WeightingLimit()};
    }
}

void AIBall::HandlePeg(PhysObj* obj)
{
    const PegInfo* info = obj->mPegInfo.Get();
    if (!info || info->mType == PEG_NONE || info->mHit)
        return;
    if (mPegContacts < kTimedPegContacts)
        mPegTicks[mPegContacts++] = mThinkCount;
    if (!NoteHit(info))
        return;
    if (info->mType == PEG_GOAL && mFirstOrangeTick == -1)
        mFirstOrangeTick = mThinkCount;
    if (info->mType == PEG_POWERUP && mFirstGreenTick == -1)
        mFirstGreenTick = mThinkCount;

    LogicMgr& logic = *mAIMgr->Logic();
    const bool computer = logic.mIsComputer[logic.mCurPlayer == 1 ? 1 : 0];
    const PegValue base = BaseValue(*info, computer);
    int64_t v = base.mValue;
    const int64_t n = int64_t(mHitPegs.size());
    if (computer) {
        if (base.mLimit >= n) {
            const bool orange = info->mType == PEG_GOAL;
            if (n == 1 && mOrangeLeft == 1 && orange)
                v = int64_t(double(v) * 1.5);
            v = 10 * v / (n + 2);
            if (mOrangeLeft <= 2)
                v = 10 * v / (n + mOrangeLeft + 2);
            if (n == 1 && orange && logic.mDuel)
                v *= 4;
        } else {
            v = 0;
        }
    }
    if (base.mMultiplied)
        v *= logic.CalcScoreMult(mOrangeLeft);
    if (info->mType == PEG_SCORE)
        v = std::min(v, kPurpleCap);

    // Discharged before the chain runs, so the chain's pegs do not discharge again.
    if (mElectrified) {
        SetElectrified(false, 0);
        DoChainLightning(obj);
    }
    if (info->mType == PEG_POWERUP)
        ApplyPower(obj);

    mPegValueSum += v;
    const int64_t gain = mPegValueSum + (n - 1) * v;
    mSimScore += gain;
    if (info->mType == PEG_GOAL) {
        ++mOrangeHits;
        --mOrangeLeft;
        if (mIsSecondary && mPartner) {
            ++mPartner->mOrangeHits;
            --mPartner->mOrangeLeft;
        }
    }
    if (mIsSecondary && mPartner) {
        mPartner->mPegValueSum += v;
        mPartner->mSimScore += gain;
    }
}

void AIBall::ApplyPower(PhysObj* peg)
{
    switch (mPowerup) {
    case POWERUP_MULTIBALL:
        DoMultiball(peg);
        break;
    case POWERUP_SPACEBLAST:
        DoExploder(peg);
        break;
    case POWERUP_FLOWERPOWER:
        DoFeverTron(peg);
        break;
    case POWERUP_TIMEBOMB:
        mBombTick = 0;
        break;
    default:
        break;
    }
}

bool AIBall::IsCollidableWith(PhysObj* obj)
{
    if (mPartner && obj->mShape == SHAPE_BALL && obj != mPartner)
        return false;
    if (!Ball::IsCollidableWith(obj))
        return false;
    const PegInfo* info = obj->mPegInfo.Get();
    if (!info)
        return true;
    // Whether the peg was met matters only to these.
    const bool passes = (info->mType == PEG_POWERUP && mPowerup == POWERUP_MULTIBALL) || mFireball;
    if (!passes && !info->mCrumble)
        return true;
    const int32_t* tick = FindHit(info);
    if (!tick)
        return true;
    if (passes)
        return false;
    if (info->mCrumble && *tick >= 0)
        return mThinkCount < *tick + kCrumbleGraceTicks;
    return true;
}

// --- the powers in the private world ---

void AIBall::DoTimeBomb()
{
    const LogicMgr& logic = *mAIMgr->Logic();
    const QuibVector2 centre = GetCenter();
    int32_t orangeLeft = mOrangeLeft;
    int64_t pegsHit = int64_t(mHitPegs.size());
    int64_t sum = mPegValueSum;
    int64_t score = mSimScore;
    bool orange = mOrangeHits > 0;
    for (const SmartPtr<PhysObj>& peg : logic.mPegs) {
        const PegInfo& info = *peg->mPegInfo;
        const PhysObj* copy = CopyOf(peg.Get());
        if (info.mHit || !peg->mVisible || (copy && HasHit(copy->mPegInfo.Get())) ||
            DistSq(peg->GetCenter(), centre) > kBombReachSq)
            continue;
        const int64_t base = info.mType == PEG_SCORE ? 500 : info.mType == PEG_GOAL ? 100 : 10;
        const int64_t v = logic.CalcScoreMult(orangeLeft) * base;
        if (info.mType == PEG_GOAL) {
            --orangeLeft;
            orange = true;
        }
        sum += v;
        score += sum + v * pegsHit;
        ++pegsHit;
    }
    if (orange && score >= mBombBestScore) {
        mBombBestScore = score;
        mBombTick = mThinkCount;
        mBombOrangeLeft = orangeLeft;
    }
}

void AIBall::DoExploder(PhysObj* peg)
{
    const LogicMgr& logic = *mAIMgr->Logic();
    const QuibVector2 centre = peg->GetCenter();
    // The walk reaches pegs again through NotifyCollision; it holds them.
    const std::vector<SmartPtr<PhysObj>> pegs(logic.mPegs.begin(), logic.mPegs.end());
    for (const SmartPtr<PhysObj>& real : pegs) {
        if (real->mPegInfo->mHit || !real->mVisible || DistSq(real->GetCenter(), centre) > kBlastReachSq)
            continue;
        if (PhysObj* copy = CopyOf(real.Get()))
            NotifyCollision(copy);
    }
}

void AIBall::DoFeverTron(PhysObj* peg)
{
    const LogicMgr& logic = *mAIMgr->Logic();
    const QuibVector2 centre = peg->GetCenter();
    struct Near {
        PhysObj* mCopy;
        float mDistSq;
    };
    std::vector<Near> oranges;
    for (const SmartPtr<PhysObj>& real : logic.mPegs) {
        const PegInfo& info = *real->mPegInfo;
        PhysObj* copy = CopyOf(real.Get());
        if (info.mType != PEG_GOAL || info.mHit || !real->mVisible || !copy || HasHit(copy->mPegInfo.Get()))
            continue;
        oranges.push_back({copy, DistSq(real->GetCenter(), centre)});
    }
    // Equal distances keep list order.
    std::stable_sort(oranges.begin(), oranges.end(),
                     [](const Near& a, const Near& b) { return a.mDistSq < b.mDistSq; });
    size_t k = size_t(std::ceil(0.2 * double(logic.mGoalPegs.size())));
    if (k <= 1 && mOrangeLeft >= 2)
        k = 2;
    const std::vector<SmartPtr<PhysObj>> held = [&oranges] {
        std::vector<SmartPtr<PhysObj>> copies;
        for (const Near& near : oranges)
            copies.emplace_back(near.mCopy);
        return copies;
    }();
    for (size_t i = 0; i < k && i < held.size(); ++i)
        NotifyCollision(held[i].Get());
}

void AIBall::DoMultiball(PhysObj* peg)
{
    const LogicMgr& logic = *mAIMgr->Logic();
    const QuibVector2 centre = peg->GetCenter();
    float speedX = kSplitSpeedX;
    if (centre.x < mX || (centre.x == mX && (logic.mShotRand1 & 1) == 0))
        speedX = -kSplitSpeedX;
    SmartPtr<AIBall> split = new AIBall();
    split->CopyAttributes(this);
    split->SetAbsPos(centre.x, centre.y);
    split->SetVelocity(speedX, kSplitSpeedY);
    // Partners meet each other, and no other ball.
    mPlaySounds = true;
    split->mPlaySounds = true;
    mPartner = split.Get();
    split->mPartner = this;
    split->mIsSecondary = true;
    mAIMgr->AddSplitBall(split.Get());
}

void AIBall::DoChainLightning(PhysObj* peg)
{
    const LogicMgr& logic = *mAIMgr->Logic();
    PhysObj* bucket = mAIMgr->mBoard->GetBucket();
    if (!bucket || !logic.mLightningOrb)
        return;
    const float orbX = float(RecordFloatToInt(logic.mLightningOrb->GetPosX(0, 0, bucket)));
    const float orbY = logic.mLightningOrb->GetActivePosY(bucket);
    PhysObj* real = peg;
    for (const SmartPtr<PhysObj>& candidate : logic.mPegs)
        if (CopyOf(candidate.Get()) == peg)
            real = candidate.Get();
    // Measured without settling the real bricks' edges: the search changes
    // nothing of the real board.
    const LightningCorridor corridor(real->GetCenter(), QuibVector2(orbX, orbY));
    const std::vector<HitPegInfo> chain = corridor.FindChain(logic.mPegs, kLightningMargin, false);
    for (const HitPegInfo& joined : chain)
        if (PhysObj* copy = CopyOf(joined.mPeg))
            NotifyCollision(copy);
}

} // namespace Quib
