#include "game/playfield/CollisionMgr.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/playfield/Ball.h"
#include "game/playfield/Hole.h"

namespace Quib {

namespace {

constexpr float kOneBallMargin = 75.0f;

bool IsBall(const PhysObj* obj)
{
    return obj->mShape == SHAPE_BALL;
}

// Whether the two may form a pair at all: one is a moving ball, and two
// balls only when both are real balls (the simulations' probe balls play no
// sounds and never meet other balls).
bool Pairable(PhysObj* a, PhysObj* b)
{
    if (a == b)
        return false;
    const bool ballA = IsBall(a);
    const bool ballB = IsBall(b);
    if (ballA && ballB)
        return static_cast<Ball*>(a)->mPlaySounds && static_cast<Ball*>(b)->mPlaySounds;
    return ballA || ballB;
}

// Touching edges count as overlap.
bool BoxesOverlap(const PhysObj* a, const PhysObj* b)
{
    return b->mBoxMaxX >= a->mBoxMinX && a->mBoxMaxX >= b->mBoxMinX && b->mBoxMaxY >= a->mBoxMinY &&
        a->mBoxMaxY >= b->mBoxMinY;
}

bool PairRule(PhysObj* a, PhysObj* b)
{
    return Pairable(a, b) && BoxesOverlap(a, b);
}

CollisionPair MakePair(PhysObj* a, PhysObj* b)
{
    if (IsBall(a) && IsBall(b))
        return CollisionPairLess()({a, b}, {b, a}) ? CollisionPair{a, b} : CollisionPair{b, a};
    return IsBall(a) ? CollisionPair{a, b} : CollisionPair{b, a};
}

void InsertEnd(std::vector<CollisionMgr::EndPoint>& ends, PhysObj* obj, float* value, bool isMin)
{
    const auto at = std::lower_bound(ends.begin(), ends.end(), *value,
        [](const CollisionMgr::EndPoint& end, float v) { return *end.mValue < v; });
    ends.insert(at, CollisionMgr::EndPoint{obj, value, isMin, *value});
}

void EraseEnds(std::vector<CollisionMgr::EndPoint>& ends, PhysObj* obj)
{
    std::erase_if(ends, [obj](const CollisionMgr::EndPoint& end) { return end.mObj == obj; });
}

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

CollisionMgr::CollisionMgr() : mPairIter(mPairs.end())
{
    ResetOneBallCache();
}

CollisionMgr::~CollisionMgr() = default;

void CollisionMgr::ResetOneBallCache()
{
    // An empty box: the next query refills the cache whatever the ball's box.
    mOneBallMinX = mOneBallMinY = std::numeric_limits<float>::infinity();
    mOneBallMaxX = mOneBallMaxY = -std::numeric_limits<float>::infinity();
    mOneBallObjs.clear();
}

void CollisionMgr::Clear()
{
    mPairs.clear();
    mPairIter = mPairs.end();
    mXEnds.clear();
    mYEnds.clear();
    // The cache would otherwise keep pointers to objects that are gone.
    ResetOneBallCache();
    mCheckObjs.clear();
    mWalkBall = nullptr;
}

void CollisionMgr::AddObj(PhysObj* obj)
{
    for (const EndPoint& end : mXEnds)
        if (end.mIsMin && PairRule(obj, end.mObj))
            mPairs.insert(MakePair(obj, end.mObj));
    InsertEnd(mXEnds, obj, &obj->mBoxMinX, true);
    InsertEnd(mXEnds, obj, &obj->mBoxMaxX, false);
    InsertEnd(mYEnds, obj, &obj->mBoxMinY, true);
    InsertEnd(mYEnds, obj, &obj->mBoxMaxY, false);
}

void CollisionMgr::RemoveObj(PhysObj* obj)
{
    EraseEnds(mXEnds, obj);
    EraseEnds(mYEnds, obj);
    ErasePairsOf(obj);
    ForgetCandidate(obj);
    std::erase(mOneBallObjs, obj);
}

void CollisionMgr::ErasePairsOf(PhysObj* obj)
{
    for (auto it = mPairs.begin(); it != mPairs.end();) {
        if (it->mBall != obj && it->mObj2 != obj) {
            ++it;
            continue;
        }
        const bool atWalk = mWalking && it == mPairIter;
        it = mPairs.erase(it);
        if (atWalk) {
            mPairIter = it;
            mWalkAdvanced = true;
        }
    }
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

void CollisionMgr::SortEndPoints(std::vector<EndPoint>& ends)
{
    for (EndPoint& end : ends)
        end.mSortValue = *end.mValue;
    const size_t count = ends.size();
    size_t i = 1;
    while (i < count) {
        // Most end points stay where they are.
        if (ends[i].mSortValue > ends[i - 1].mSortValue) {
            ++i;
            continue;
        }
        if (ends[i].mSortValue == ends[i - 1].mSortValue && MoveEqualRun(ends, i))
            continue;
        // Equal values move too, so touching boxes cross on every update.
        for (size_t j = i; j > 0 && ends[j].mSortValue <= ends[j - 1].mSortValue; --j) {
            Cross(ends[j], ends[j - 1]);
            std::swap(ends[j], ends[j - 1]);
        }
        ++i;
    }
}

bool CollisionMgr::MoveEqualRun(std::vector<EndPoint>& ends, size_t& i)
{
    // Each end point equal to the one before it moves to the front of the
    // equal values sorted so far, so a run of k equal values turns round on
    // every update, at a cost of k * k / 2 swaps: rows of pegs on one line
    // make long runs. When no crossing in the run can change a pair, the
    // swaps are done at once.
    const float value = ends[i].mSortValue;
    size_t first = i - 1;
    while (first > 0 && ends[first - 1].mSortValue == value)
        --first;
    size_t end = i;
    while (end < ends.size() && ends[end].mSortValue == value)
        ++end;
    bool anyBall = false;
    bool anyMin = false;
    bool anyMax = false;
    for (size_t k = first; k < end; ++k) {
        anyBall = anyBall || IsBall(ends[k].mObj);
        (ends[k].mIsMin ? anyMin : anyMax) = true;
    }
    if (anyBall && anyMin && anyMax)
        return false;
    // The arriving end points each pass all before them: they end reversed,
    // ahead of the run already in place.
    std::reverse(ends.begin() + ptrdiff_t(i), ends.begin() + ptrdiff_t(end));
    std::rotate(ends.begin() + ptrdiff_t(first), ends.begin() + ptrdiff_t(i), ends.begin() + ptrdiff_t(end));
    i = end;
    return true;
}

void CollisionMgr::Cross(const EndPoint& moving, const EndPoint& passed)
{
    if (moving.mIsMin == passed.mIsMin)
        return;
    if (!moving.mIsMin) {
        // A maximum moving below a minimum: the boxes part on this axis.
        if (Pairable(moving.mObj, passed.mObj))
            mPairs.erase(MakePair(moving.mObj, passed.mObj));
    } else if (PairRule(moving.mObj, passed.mObj)) {
        mPairs.insert(MakePair(moving.mObj, passed.mObj));
    }
}

void CollisionMgr::Update(bool collectContacts)
{
    mCheckObjs.clear();
    if (collectContacts) {
        PhysObj::mNotifyCollisionFunc = NotifyCollision;
        PhysObj::mNotifyCollisionData = this;
        mCollisions.clear();
    }
    SortEndPoints(mXEnds);
    SortEndPoints(mYEnds);

    mWalking = true;
    mWalkBall = nullptr;
    for (mPairIter = mPairs.begin(); mPairIter != mPairs.end();) {
        if (mPairIter->mBall != mWalkBall) {
            if (mWalkBall) {
                FinishWalkBall();
                // A contact of that pass removed the pair the walk stood at.
                if (std::exchange(mWalkAdvanced, false))
                    continue;
            }
            mWalkBall = mPairIter->mBall;
        }
        WalkPair(*mPairIter);
        if (!std::exchange(mWalkAdvanced, false))
            ++mPairIter;
    }
    if (mWalkBall)
        FinishWalkBall();
    mWalking = false;
    mWalkAdvanced = false;
    mPairIter = mPairs.end();
    PhysObj::mNotifyCollisionFunc = nullptr;
}

void CollisionMgr::WalkPair(const CollisionPair& pair)
{
    // Copied: a contact may remove the pair from the set.
    Ball* ball = static_cast<Ball*>(pair.mBall);
    PhysObj* other = pair.mObj2;
    if (!ball->IsCollidableWith(other))
        return;
    switch (other->mShape) {
    case SHAPE_HOLE:
        static_cast<Hole*>(other)->CheckCollision(ball);
        break;
    case SHAPE_BALL:
        ball->CheckBallCollision(static_cast<Ball*>(other));
        break;
    case SHAPE_CIRCLE:
    case SHAPE_LINE:
    case SHAPE_POLY:
        mCheckObjs.push_back(other);
        break;
    default:
        break;
    }
}

void CollisionMgr::FinishWalkBall()
{
    Ball* ball = static_cast<Ball*>(mWalkBall);
    mWalkBall = nullptr;
    ball->DoCollideUpdate(mCheckObjs, nullptr);
    mCheckObjs.clear();
}

void CollisionMgr::NotifyCollision(PhysObj* a, PhysObj* b)
{
    CollisionMgr* mgr = PhysObj::mNotifyCollisionData;
    if (!mgr || (!IsBall(a) && !IsBall(b)))
        return;
    if (IsBall(a))
        mgr->mCollisions.emplace_back(static_cast<Ball*>(a), b);
    else
        mgr->mCollisions.emplace_back(static_cast<Ball*>(b), a);
}

void CollisionMgr::BeginUpdateOneBall(Ball* ball)
{
    mOneBallMinX = ball->mBoxMinX - kOneBallMargin;
    mOneBallMaxX = ball->mBoxMaxX + kOneBallMargin;
    mOneBallMinY = ball->mBoxMinY - kOneBallMargin;
    mOneBallMaxY = ball->mBoxMaxY + kOneBallMargin;
    mOneBallObjs.clear();
    for (const EndPoint& end : mXEnds) {
        PhysObj* obj = end.mObj;
        if (end.mIsMin || obj->mBoxMaxX < mOneBallMinX || mOneBallMaxX < obj->mBoxMinX ||
            obj->mBoxMaxY < mOneBallMinY || mOneBallMaxY < obj->mBoxMinY)
            continue;
        if (mOneBallFireball && obj->mPegInfo)
            continue;
        mOneBallObjs.push_back(obj);
    }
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
    mOneBallHoleHit = true;
    ball->SetHoleOut(out, 0);
    // A moving teleport sends the simulated ball somewhere new each time.
    if (!OnMovingPath(hole) && !OnMovingPath(out))
        return false;
    if (contactPos)
        *contactPos = QuibVector2(ball->mX, ball->mY);
    return true;
}

void CollisionMgr::DrawDebug(Graphics*) {}

} // namespace Quib
