#include "game/playfield/CollisionMgr.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

#include "core/OrvCommon.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionRules.h"
#include "game/playfield/Hole.h"

namespace Quib {

namespace {

constexpr float kOneBallMargin = 75.0f;

bool OnMovingPath(const PhysObj* obj)
{
    return obj->mMover && obj->mMoving;
}

// Candidates in the order of the pair set: kind, then sort id.
bool CandidateLess(const PhysObj* a, const PhysObj* b)
{
    if (a->mShape != b->mShape)
        return a->mShape < b->mShape;
    if (a->mSortId != b->mSortId)
        return a->mSortId < b->mSortId;
    return a->GetSerial() < b->GetSerial();
}

} // namespace

CollisionMgr::CollisionMgr()
{
    ResetOneBallCache();
}

CollisionMgr::~CollisionMgr()
{
    Clear();
}

void CollisionMgr::ResetOneBallCache()
{
    // An empty box: the next query refills the cache whatever the ball's box.
    mOneBallMinX = mOneBallMinY = std::numeric_limits<float>::infinity();
    mOneBallMaxX = mOneBallMaxY = -std::numeric_limits<float>::infinity();
    mOneBallObjs.clear();
}

void CollisionMgr::Clear()
{
    for (ObjRecord& record : mRecords) {
        if (record.mObj) {
            record.mObj->mCollisionMgr = nullptr;
            record.mObj->mCollisionRecord = -1;
            record.mObj->mCollisionWatch = false;
        }
    }
    mRecords.clear();
    mFreeRecords.clear();
    mAwake.clear();
    mWoken.clear();
    mSleepers.clear();
    mPairs.clear();
    mWalkIndex = 0;
    mXEnds.clear();
    mYEnds.clear();
    mStillXEnds.clear();
    mStillYEnds.clear();
    mStillXRuns = StillRuns();
    mStillYRuns = StillRuns();
    mStillXValues = StillValuesOfNone();
    mStillYValues = StillValuesOfNone();
    mGrid = StillGrid();
    mGridStale = false;
    mEntryOf.clear();
    mStillFlags.clear();
    mPairRanges.clear();
    mPairRangesStale = true;
    mBallEnds.clear();
    mJoinedIn.clear();
    mStillLooks.clear();
    mPassMemos.clear();
    // The cache would otherwise keep pointers to objects that are gone.
    ResetOneBallCache();
    mCheckObjs.clear();
    mPlainCollisions.clear();
    mWalkBall = nullptr;
}

void CollisionMgr::AddObj(PhysObj* obj)
{
    int32_t index;
    if (mFreeRecords.empty()) {
        index = int32_t(mRecords.size());
        mRecords.emplace_back();
        mEntryOf.push_back(0);
        mPairRanges.emplace_back();
        mBallEnds.emplace_back();
        mJoinedIn.push_back(0);
        mStillLooks.emplace_back();
    } else {
        index = mFreeRecords.back();
        mFreeRecords.pop_back();
    }
    ObjRecord& record = mRecords[size_t(index)];
    record = ObjRecord();
    mStillLooks[size_t(index)] = StillLook();
    record.mObj = obj;
    record.mSerial = mNextSerial++;
    if (size_t(index) < mPassMemos.size()) {
        mPassMemos[size_t(index)].mCount = 0;
        mPassMemos[size_t(index)].mMisses = 0;
    }
    obj->mCollisionMgr = this;
    obj->mCollisionRecord = index;
    obj->mCollisionWatch = false;
    // The newest object: last in the update walk, also when added during it.
    mAwake.push_back({record.mSerial, obj, index});

    // Every registered object the new one overlaps; a still object pairs
    // only with a ball, which never sleeps, and a probe ball with no ball.
    // A level's objects come in before anything sleeps: the end points
    // tell which can pair without visiting their objects.
    const bool ball = IsBall(obj);
    const bool probe = ball && !static_cast<const Ball*>(obj)->mPlaySounds;
    auto pairs = [&](const EndPoint& end) {
        return end.mIsMin && (ball || end.mIsBall) && !(probe && end.mIsBall) && PairRule(obj, end.mObj);
    };
    if (ball) {
        // A ball comes in among the moving objects of a running field: the
        // few whose boxes it overlaps are picked out without a branch each.
        const float minX = obj->mBoxMinX;
        const float maxX = obj->mBoxMaxX;
        const float minY = obj->mBoxMinY;
        const float maxY = obj->mBoxMaxY;
        for (const EndPoint& end : mXEnds) {
            const PhysObj* other = end.mObj;
            const bool near = end.mIsMin & (other->mBoxMaxX >= minX) & (maxX >= other->mBoxMinX) &
                (other->mBoxMaxY >= minY) & (maxY >= other->mBoxMinY);
            if (near && pairs(end))
                InsertPair(MakePair(obj, end.mObj));
        }
    } else {
        for (const EndPoint& end : mXEnds)
            if (pairs(end))
                InsertPair(MakePair(obj, end.mObj));
    }
    if (ball) {
        if (mGridStale)
            BuildGrid();
        for (const StillGrid::Entry* still : mGrid.Query(obj->mBoxMinX, obj->mBoxMaxX, obj->mBoxMinY, obj->mBoxMaxY)) {
            if (still->mShape == SHAPE_BALL) {
                InsertPair(MakePair(obj, still->mObj));
                continue;
            }
            // The grid knows what the pair's place needs of the still
            // object, which then stays out of the cache.
            PairSet::Entry entry;
            entry.mBall = obj;
            entry.mObj2 = still->mObj;
            entry.mKey = PairSet::BallKey(obj->mSortId) | PairSet::Order(still->mShape);
            entry.mKey2 = PairSet::Order(still->mSortId);
            entry.mBallRecord = index;
            entry.mRecord2 = still->mId;
            InsertPair(entry);
        }
    }

    InsertEnd(XAxis(), obj, &obj->mBoxMinX, true);
    InsertEnd(XAxis(), obj, &obj->mBoxMaxX, false);
    InsertEnd(YAxis(), obj, &obj->mBoxMinY, true);
    InsertEnd(YAxis(), obj, &obj->mBoxMaxY, false);
}

bool CollisionMgr::StandsBefore(const Axis& axis, const EndPoint& end, size_t i)
{
    if (i >= axis.mStillValues.size() - 2 * kStillPad)
        return true;
    if (!end.mLazy)
        return size_t(end.mSlot) <= i;
    // The test CountLazySlots counts by, the other way round.
    const float still = axis.mStillValues[i + kStillPad];
    return !((still < end.mSortValue) | (end.mAfter & !(end.mSortValue < still)));
}

void CollisionMgr::InsertEnd(const Axis& axis, PhysObj* obj, float* value, bool isMin)
{
    // A lower bound in the whole list as it stands, probing as
    // std::lower_bound does: boxes may have moved since the last sort. A
    // moving end point j stands at its slot + j, which grows with j; the
    // moving end points before the bounds of the search are kept, and
    // those before a probe are searched between them.
    const std::vector<EndPoint>& ends = axis.mEnds;
    const float v = *value;
    size_t first = 0;
    size_t length = ends.size() + axis.mStill.size();
    size_t movingFirst = 0;         // moving end points before first
    size_t movingEnd = ends.size(); // and before first + length
    while (length > 0) {
        const size_t half = length >> 1;
        const size_t middle = first + half;
        size_t low = movingFirst;
        size_t high = std::min(movingEnd, middle);
        while (low < high) {
            const size_t mid = low + (high - low) / 2;
            if (StandsBefore(axis, ends[mid], middle - mid - 1))
                low = mid + 1;
            else
                high = mid;
        }
        const bool moving = low < ends.size() && StandsBefore(axis, ends[low], middle - low);
        // A still box is as the still list keeps it (CheckSleepers).
        const float probed = moving ? *ends[low].mValue : axis.mStillValues[middle - low + kStillPad];
        if (probed < v) {
            first = middle + 1;
            length = length - half - 1;
            movingFirst = low + (moving ? 1 : 0);
        } else {
            length = half;
            movingEnd = low;
        }
    }
    axis.mEnds.insert(axis.mEnds.begin() + ptrdiff_t(movingFirst),
        EndPoint{obj, value, isMin, IsBall(obj), false, false, v, int32_t(first - movingFirst), obj->mCollisionRecord});
}

void CollisionMgr::AddFixedObj(PhysObj* obj)
{
    AddObj(obj);
    const int32_t index = obj->mCollisionRecord;
    ObjRecord& record = mRecords[size_t(index)];
    record.mFixed = true;
    record.mAsleep = true;
    Watch(record);
    // AddObj put it last in the update walk.
    if (mUpdatingObjects) {
        mAwake.back().mRecord = -1;
        mAwakeGaps = true;
    }
    else
        mAwake.pop_back();
    mSleepers.push_back(index);
}

void CollisionMgr::RemoveObj(PhysObj* obj)
{
    if (ObjRecord* record = RecordOf(obj)) {
        const bool still = record->mStill;
        if (still) {
            CountLazySlotsBoth();
            SettleRuns(XAxis());
            SettleRuns(YAxis());
        }
        EraseEnds(XAxis(), obj, still);
        EraseEnds(YAxis(), obj, still);
        ForgetRecord(obj);
        if (still)
            FindRunsBoth();
    }
    ErasePairsOf(obj);
    ForgetCandidate(obj);
    std::erase(mOneBallObjs, obj);
}

void CollisionMgr::ForgetRecord(PhysObj* obj)
{
    const int32_t index = obj->mCollisionRecord;
    ObjRecord& record = mRecords[size_t(index)];
    const auto at = std::lower_bound(mAwake.begin(), mAwake.end(), record.mSerial,
        [](const AwakeObj& awake, uint64_t serial) { return awake.mSerial < serial; });
    if (at != mAwake.end() && at->mSerial == record.mSerial) {
        // The update walk may be standing in the list.
        if (mUpdatingObjects) {
            at->mRecord = -1;
            mAwakeGaps = true;
        }
        else
            mAwake.erase(at);
    }
    std::erase_if(mWoken, [index](const AwakeObj& woken) { return woken.mRecord == index; });
    std::erase(mSleepers, index);
    record = ObjRecord();
    // The flags are exact: the readers of a pair trust them.
    if (size_t(index) < mStillFlags.size())
        mStillFlags[size_t(index)] = 0;
    mFreeRecords.push_back(index);
    obj->mCollisionMgr = nullptr;
    obj->mCollisionRecord = -1;
    obj->mCollisionWatch = false;
}

void CollisionMgr::UpdateObjects()
{
    if (!mWoken.empty()) {
        auto bySerial = [](const AwakeObj& a, const AwakeObj& b) { return a.mSerial < b.mSerial; };
        std::sort(mWoken.begin(), mWoken.end(), bySerial);
        mMerged.resize(mAwake.size() + mWoken.size());
        std::merge(mAwake.begin(), mAwake.end(), mWoken.begin(), mWoken.end(), mMerged.begin(), bySerial);
        mAwake.swap(mMerged);
        mWoken.clear();
    }
    mUpdatingObjects = true;
    for (mUpdateIndex = 0; mUpdateIndex < mAwake.size(); ++mUpdateIndex) {
        const int32_t index = mAwake[mUpdateIndex].mRecord;
        if (index < 0)
            continue;
        PhysObj* obj = mAwake[mUpdateIndex].mObj;
        obj->Update();
        // Removed by its own update.
        if (mAwake[mUpdateIndex].mRecord < 0 || !obj->IsUpdateIdle())
            continue;
        ObjRecord& record = mRecords[size_t(index)];
        record.mAsleep = true;
        Watch(record);
        mAwake[mUpdateIndex].mRecord = -1;
        mAwakeGaps = true;
        if (!record.mStill)
            mSleepers.push_back(index);
    }
    mUpdatingObjects = false;
    if (std::exchange(mAwakeGaps, false))
        std::erase_if(mAwake, [](const AwakeObj& awake) { return awake.mRecord < 0; });
}

void CollisionMgr::Wake(const PhysObj& obj)
{
    ObjRecord* record = RecordOf(&obj);
    record->mAsleep = false;
    Watch(*record);
    const AwakeObj woken{record->mSerial, record->mObj, obj.mCollisionRecord};
    // Woken during the walk by an object before it: updated in its turn,
    // as walking every object would have.
    if (mUpdatingObjects && mAwake[mUpdateIndex].mSerial < woken.mSerial) {
        const auto at = std::upper_bound(mAwake.begin() + ptrdiff_t(mUpdateIndex), mAwake.end(), woken.mSerial,
            [](uint64_t serial, const AwakeObj& awake) { return serial < awake.mSerial; });
        mAwake.insert(at, woken);
        return;
    }
    mWoken.push_back(woken);
}

void CollisionMgr::BoxChanged(PhysObj* obj)
{
    ObjRecord* record = RecordOf(obj);
    if (!record)
        return;
    if (record->mStill)
        MakeMoving(*record);
    // A round body that moved has its previous position to follow.
    WakeObj(obj);
}

void CollisionMgr::InsertPair(const CollisionPair& pair)
{
    InsertPair(PairSet::MakeEntry(pair));
}

void CollisionMgr::InsertPair(const PairSet::Entry& entry)
{
    const size_t i = mPairs.Position(entry);
    if (mPairs.At(i, entry))
        return;
    mPairs.InsertAt(i, entry);
    mPairRangesStale = true;
    if (mWalking && i <= mWalkIndex)
        ++mWalkIndex;
}

void CollisionMgr::ErasePair(const CollisionPair& pair)
{
    ErasePair(PairSet::MakeEntry(pair));
}

void CollisionMgr::ErasePair(const PairSet::Entry& entry)
{
    const size_t i = mPairs.Position(entry);
    if (!mPairs.At(i, entry))
        return;
    mPairs.EraseAt(i);
    mPairRangesStale = true;
    if (!mWalking)
        return;
    if (i < mWalkIndex)
        --mWalkIndex;
    else if (i == mWalkIndex)
        mWalkAdvanced = true;
}

void CollisionMgr::ErasePairsOf(PhysObj* obj)
{
    size_t position = mWalkIndex;
    mPairRangesStale = true;
    const bool atWalk = mPairs.EraseIf(
        [obj](const CollisionPair& pair) { return pair.mBall == obj || pair.mObj2 == obj; }, position);
    if (!mWalking)
        return;
    mWalkIndex = position;
    if (atWalk)
        mWalkAdvanced = true;
}

void CollisionMgr::ForgetCandidate(PhysObj* obj)
{
    if (obj == mWalkBall) {
        mWalkBall = nullptr;
        mCheckObjs.clear();
        return;
    }
    std::erase(mCheckObjs, obj);
}

void CollisionMgr::Update(bool collectContacts)
{
    mCheckObjs.clear();
    if (collectContacts) {
        PhysObj::mNotifyCollisionFunc = NotifyCollision;
        PhysObj::mNotifyCollisionData = this;
        mCollisions.clear();
        mPlainCollisions.clear();
    }
    CheckSleepers();
    SortEndPoints();

    mWalking = true;
    mWalkBall = nullptr;
    for (mWalkIndex = 0; mWalkIndex < mPairs.size();) {
        const CollisionPair pair = mPairs[mWalkIndex];
        if (pair.mBall != mWalkBall) {
            if (mWalkBall) {
                FinishWalkBall();
                // A contact of that pass removed the pair the walk stood at.
                if (std::exchange(mWalkAdvanced, false))
                    continue;
            }
            mWalkBall = pair.mBall;
            mCheckRound = true;
        }
        WalkPair(pair);
        if (!std::exchange(mWalkAdvanced, false))
            ++mWalkIndex;
    }
    if (mWalkBall)
        FinishWalkBall();
    mWalking = false;
    mWalkAdvanced = false;
    mWalkIndex = mPairs.size();
    PhysObj::mNotifyCollisionFunc = nullptr;
}

void CollisionMgr::WalkPair(const CollisionPair& pair)
{
    // Copied: a contact may remove the pair from the set.
    MeetPair(static_cast<Ball*>(pair.mBall), pair.mObj2, mCheckObjs);
    // Segments and polygons are the only bodies listed that are not round.
    const int32_t shape = pair.mObj2->mShape;
    mCheckRound = mCheckRound & (shape != SHAPE_LINE) & (shape != SHAPE_POLY);
}

void CollisionMgr::MeetPair(Ball* ball, PhysObj* other, std::vector<PhysObj*>& checks)
{
    if (!ball->IsCollidableWith(other))
        return;
    switch (other->mShape) {
    case SHAPE_HOLE:
        // A catch lights the hole.
        if (static_cast<Hole*>(other)->CheckCollision(ball))
            other->Wake();
        break;
    case SHAPE_BALL:
        ball->CheckBallCollision(static_cast<Ball*>(other));
        break;
    case SHAPE_CIRCLE:
    case SHAPE_LINE:
    case SHAPE_POLY:
        checks.push_back(other);
        break;
    default:
        break;
    }
}

void CollisionMgr::FinishWalkBall()
{
    Ball* ball = static_cast<Ball*>(mWalkBall);
    mWalkBall = nullptr;
    CollideWithMemo(ball);
    mCheckObjs.clear();
}

void CollisionMgr::NotifyCollision(PhysObj* a, PhysObj* b)
{
    CollisionMgr* mgr = PhysObj::mNotifyCollisionData;
    if (!mgr || (!IsBall(a) && !IsBall(b)))
        return;
    Ball* ball = static_cast<Ball*>(IsBall(a) ? a : b);
    PhysObj* other = IsBall(a) ? b : a;
    if (mgr->mPlainContacts)
        mgr->mPlainCollisions.push_back({ball, other});
    else
        mgr->mCollisions.emplace_back(ball, other);
    // The rules may change what a contact touched.
    for (PhysObj* touched : {a, b})
        if (touched->mCollisionMgr)
            touched->mCollisionMgr->WakeObj(touched);
}

void CollisionMgr::BeginUpdateOneBall(Ball* ball)
{
    mOneBallMinX = ball->mBoxMinX - kOneBallMargin;
    mOneBallMaxX = ball->mBoxMaxX + kOneBallMargin;
    mOneBallMinY = ball->mBoxMinY - kOneBallMargin;
    mOneBallMaxY = ball->mBoxMaxY + kOneBallMargin;
    mOneBallObjs.clear();
    CountLazySlots(XAxis());
    auto consider = [this](const EndPoint& end) {
        PhysObj* obj = end.mObj;
        if (end.mIsMin || obj->mBoxMaxX < mOneBallMinX || mOneBallMaxX < obj->mBoxMinX ||
            obj->mBoxMaxY < mOneBallMinY || mOneBallMaxY < obj->mBoxMinY)
            return;
        if (mOneBallFireball && obj->mPegInfo)
            return;
        mOneBallObjs.push_back(obj);
    };
    // The x list in its whole order: each moving end point before the
    // still end point its slot names, runs of equal still values as they
    // stand turned.
    const std::vector<StillRun>& runs = mStillXRuns.mRuns;
    size_t run = 0;
    size_t j = 0;
    for (size_t i = 0; i < mStillXEnds.size(); ++i) {
        for (; j < mXEnds.size() && size_t(mXEnds[j].mSlot) <= i; ++j)
            consider(mXEnds[j]);
        while (run < runs.size() && runs[run].mEnd <= i)
            ++run;
        const bool turned = mStillXRuns.mTurned && run < runs.size() && runs[run].mFirst <= i;
        consider(mStillXEnds[turned ? runs[run].mFirst + runs[run].mEnd - 1 - i : i]);
    }
    for (; j < mXEnds.size(); ++j)
        consider(mXEnds[j]);
}

bool CollisionMgr::UpdateOneBall(Ball* ball, QuibVector2* contactPos)
{
    mCheckObjs.clear();
    if (ball->mBoxMaxX > mOneBallMaxX || mOneBallMinX > ball->mBoxMinX || mOneBallMinY > ball->mBoxMinY ||
        ball->mBoxMaxY > mOneBallMaxY)
        BeginUpdateOneBall(ball);

    bool changed = false;
    for (PhysObj* obj : mOneBallObjs) {
        if (!ball->IsCollidableWith(obj) || !BoxesOverlap(ball, obj))
            continue;
        switch (obj->mShape) {
        case SHAPE_HOLE:
            if (CatchOneBall(static_cast<Hole*>(obj), ball, contactPos))
                changed = true;
            break;
        case SHAPE_CIRCLE:
        case SHAPE_LINE:
        case SHAPE_POLY:
            mCheckObjs.push_back(obj);
            break;
        default:
            break;
        }
    }
    std::sort(mCheckObjs.begin(), mCheckObjs.end(), CandidateLess);
    mCheckObjs.erase(std::unique(mCheckObjs.begin(), mCheckObjs.end()), mCheckObjs.end());
    if (!mCheckObjs.empty() && ball->DoCollideUpdate(mCheckObjs, contactPos))
        changed = true;
    if (!ball->mMovedThisTick)
        ball->DoNonCollideUpdate();
    return changed;
}

bool CollisionMgr::CatchOneBall(Hole* hole, Ball* ball, QuibVector2* contactPos)
{
    PhysObj* out = hole->mOutObject.Get();
    if (!out || !hole->CheckCollision(ball))
        return false;
    // With a contact hook installed the catch lit the hole.
    hole->Wake();
    mOneBallHoleHit = true;
    ball->SetHoleOut(out, 0);
    // A moving teleport sends the simulated ball somewhere new each time.
    if (!OnMovingPath(hole) && !OnMovingPath(out))
        return false;
    if (contactPos)
        *contactPos = QuibVector2(ball->mX, ball->mY);
    return true;
}

void CollisionMgr::CheckSleepers()
{
#ifndef NDEBUG
    for (const ObjRecord& record : mRecords) {
        if (!record.mObj)
            continue;
        const PhysObj* obj = record.mObj;
        if (record.mStill) {
            // A still box changed without SetBox.
            assert(SameBits(obj->mBoxMinX, record.mStillBox[0]) && SameBits(obj->mBoxMaxX, record.mStillBox[1]) &&
                SameBits(obj->mBoxMinY, record.mStillBox[2]) && SameBits(obj->mBoxMaxY, record.mStillBox[3]));
        }
        // A sleeping object was given work without Wake.
        assert(!record.mAsleep || record.mFixed || record.mObj->IsUpdateIdle());
    }
#endif
}

void CollisionMgr::DrawDebug(Graphics*) {}

} // namespace Quib
