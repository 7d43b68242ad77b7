#pragma once
// The broad phase: which objects a moving ball may touch this tick. Every
// registered object's box is kept as end points on the x and the y axis,
// each list sorted by insertion sort (sweep and prune: between two ticks
// boxes move little, so a sort costs about one pass plus the crossings), and
// the pairs whose boxes overlap on both axes are kept while one of the two
// is a moving ball. Update hands each ball its candidates for the exact
// swept tests and collects the tick's contacts for the rules.
//
// A tick costs what moves, not what exists. The manager also runs the
// objects' updates (UpdateObjects, in the order they were added), and an
// object whose Update has nothing left to do sleeps: its Update is skipped
// and its end points move to the still lists, which stay sorted. Each end
// point of the moving lists (mXEnds, mYEnds) counts the still end points
// before it (mSlot), so together they form the one list the sort has always
// kept; the sort moves only the moving end points through the still ones,
// with the same crossings, pairs and order as sorting the whole list. An
// object wakes when its box changes (SetBox tells the manager), when a
// contact touches it, or when the rules call Wake after changing it. Without
// UpdateObjects nothing sleeps and the moving lists hold every end point.
//
// The single-ball query serves the simulations of one ball on its own (the
// aiming guide, the fever check, the wrap-around test): it caches the
// objects around the ball and advances the ball one tick against them.
//
// The manager holds plain pointers: objects must be removed before they go,
// and an object is registered with one manager at a time. Removing one in
// the middle of Update (from the contact hook) or of UpdateObjects is
// allowed; the walk then goes on with the pair or object after it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/graphics/QuibVector.h"
#include "game/playfield/CollisionInfo.h"
#include "game/playfield/CollisionPair.h"
#include "game/playfield/CollisionPairSet.h"

namespace Quib {

class Ball;
class Graphics;
class Hole;
class PhysObj;

class CollisionMgr {
public:
    struct EndPoint {
        PhysObj* mObj;
        float* mValue; // one of the object's box edges, so the list sees the current box
        bool mIsMin;
        // The value read at the start of a sort: the boxes stand still while
        // it runs, and reading the objects once keeps it in the list's memory.
        float mSortValue;
        // In the moving lists: how many still end points come before this one.
        int32_t mSlot;
    };
    using PairSet = CollisionPairSet;

    CollisionMgr();
    ~CollisionMgr();
    CollisionMgr(const CollisionMgr&) = delete;
    CollisionMgr& operator=(const CollisionMgr&) = delete;

    // Forgets every object.
    void Clear();
    void AddObj(PhysObj* obj);
    // Nothing happens for an object that is not registered.
    void RemoveObj(PhysObj* obj);
    // Every awake object's Update, in the order the objects were added; an
    // object with nothing left to do falls asleep.
    void UpdateObjects();
    // A sleeping object's Update has work again.
    void WakeObj(PhysObj* obj);
    // The object's box has changed (from SetBox): a still object moves again.
    void BoxChanged(PhysObj* obj);
    // One tick: sorts the end points, then lets every ball with pairs run
    // its contact pass once. With collectContacts the contacts of the tick
    // go to mCollisions.
    void Update(bool collectContacts);
    // The contact hook Update installs: records (ball, other) in the manager
    // in mNotifyCollisionData.
    static void NotifyCollision(PhysObj* a, PhysObj* b);
    // Caches the objects within 75 units of the ball.
    void BeginUpdateOneBall(Ball* ball);
    // Advances the ball one tick against the cache, refreshing it when the
    // ball has left it; true when a contact changed the ball's path.
    bool UpdateOneBall(Ball* ball, QuibVector2* contactPos);
    void DrawDebug(Graphics* g);

    // Brings both lists in order for the boxes as they stand; the rules
    // sort them before they add a fired ball, so it enters a current list.
    void SortEndPoints();

    bool mOneBallHoleHit = false; // only the callers clear it
    std::vector<EndPoint> mXEnds; // the moving end points
    std::vector<EndPoint> mYEnds;
    std::vector<EndPoint> mStillXEnds; // the end points of sleeping objects
    std::vector<EndPoint> mStillYEnds;
    PairSet mPairs;
    std::vector<PhysObj*> mCheckObjs;
    std::vector<CollisionInfo> mCollisions;
    float mOneBallMinX = 0;
    float mOneBallMaxX = 0;
    float mOneBallMinY = 0;
    float mOneBallMaxY = 0;
    std::vector<PhysObj*> mOneBallObjs;
    bool mOneBallFireball = false; // the cache leaves out pegs
    int32_t mOneBallSuperball = 0; // kept here by the callers of the query

private:
    // What the manager keeps of a registered object (PhysObj::mCollisionRecord).
    struct ObjRecord {
        PhysObj* mObj = nullptr; // null: a free record
        uint64_t mSerial = 0;    // the order of adding, which the update walk follows
        bool mAsleep = false;    // its Update is skipped
        bool mStill = false;     // its end points are in the still lists
        bool mLeaving = false;   // joining the still lists
        float mStillBox[4] = {}; // min x, max x, min y, max y as the still lists hold them
    };
    struct AwakeObj {
        uint64_t mSerial;
        int32_t mRecord; // -1: fell asleep or was removed during the walk
    };
    // A crossing of a moving ball's end point with a still one, kept until
    // the axis is sorted: the sort would meet it at mKey (the old place in
    // the whole list of the end point that moves down).
    struct StillCrossing {
        size_t mKey;
        CollisionPair mPair;
        bool mInsert;
    };
    struct Axis {
        std::vector<EndPoint>& mEnds;
        std::vector<EndPoint>& mStill;
        std::vector<size_t>& mStillRuns; // start and length of each run of equal still values
        int mBox;                        // index of the axis's minimum in mStillBox
    };

    Axis XAxis() { return {mXEnds, mStillXEnds, mStillXRuns, 0}; }
    Axis YAxis() { return {mYEnds, mStillYEnds, mStillYRuns, 2}; }
    ObjRecord* RecordOf(const PhysObj* obj);

    // Sorting (defined apart).
    void SortAxis(const Axis& axis);
    void SortMoving(std::vector<EndPoint>& ends);
    // Walks a moving end point's slot to where its new value belongs and
    // notes the crossings a ball's end point makes on the way.
    void MoveThroughStill(const Axis& axis, size_t j);
    void NoteStillCrossing(size_t key, const EndPoint& moving, const EndPoint& passed);
    void ApplyStillCrossings();
    // The whole list sorted at once: the end points of a box with no value
    // (NaN) stop the sort where they stand, which the split lists cannot follow.
    void SortWhole(const Axis& axis);
    // Moves the run of end points equal to the one at i the way the sort
    // would, when none of their crossings matters; false when one may.
    bool MoveEqualRun(std::vector<EndPoint>& ends, size_t& i);
    void Cross(const EndPoint& moving, const EndPoint& passed);
    // Where the still end point at index i stands in the whole list.
    static size_t WholePosition(const std::vector<EndPoint>& ends, size_t i);
    // How many moving end points come before the whole list's position k.
    static size_t MovingBefore(const std::vector<EndPoint>& ends, size_t k);
    static float WholeValue(const Axis& axis, size_t k);
    static void FindStillRuns(const std::vector<EndPoint>& still, std::vector<size_t>& runs);
    static void ReverseStillRuns(const Axis& axis);
    // Inserts an end point of a new object the way a sorted insertion into
    // the whole list would, before the end points of equal value.
    void InsertEnd(const Axis& axis, PhysObj* obj, float* value, bool isMin);
    void EraseEnds(const Axis& axis, PhysObj* obj, bool still);
    // Sleeping objects' end points join the still lists, and a still
    // object's rejoin the moving ones, each at its place in the whole list.
    void MakeStill();
    void MoveToStill(const Axis& axis);
    void MakeMoving(ObjRecord& record);
    void MoveToMoving(const Axis& axis, ObjRecord& record);
    void FindStillRunsBoth();

    void InsertPair(const CollisionPair& pair);
    void ErasePair(const CollisionPair& pair);
    // The ball of the walk has seen all its pairs: its contact pass.
    void FinishWalkBall();
    void WalkPair(const CollisionPair& pair);
    void ErasePairsOf(PhysObj* obj);
    void ForgetCandidate(PhysObj* obj);
    void ForgetRecord(PhysObj* obj);
    void ResetOneBallCache();
    // A hole with an out object catching the simulated ball sends it on at
    // once; true when that changed the ball's path.
    bool CatchOneBall(Hole* hole, Ball* ball, QuibVector2* contactPos);
    // What sleeps must be as it was left: a still box unchanged, an asleep
    // Update idle. Checked in builds with assertions.
    void CheckSleepers();

    std::vector<size_t> mStillXRuns;
    std::vector<size_t> mStillYRuns;
    std::vector<ObjRecord> mRecords;
    std::vector<int32_t> mFreeRecords;
    uint64_t mNextSerial = 0;
    std::vector<AwakeObj> mAwake; // in serial order
    std::vector<AwakeObj> mWoken; // woken since the last update walk
    std::vector<int32_t> mSleepers; // asleep and still among the moving end points
    bool mUpdatingObjects = false;
    size_t mUpdateIndex = 0;
    // Scratch of the sort.
    std::vector<int32_t> mNewSlots;
    std::vector<StillCrossing> mStillCrossings;
    std::vector<EndPoint> mWhole;
    bool mUnorderedValue = false; // a moving end point had no value in the last sort

    // Set while Update walks the pairs.
    bool mWalking = false;
    // RemoveObj already moved the walk on to the next pair.
    bool mWalkAdvanced = false;
    size_t mWalkIndex = 0;
    PhysObj* mWalkBall = nullptr;
};

} // namespace Quib
