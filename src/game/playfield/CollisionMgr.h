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
// with the same crossings, pairs and order as sorting the whole list. Of the
// crossings with still end points only a ball's with the still objects it is
// paired with or overlaps can change a pair; a grid of the still boxes
// (StillGrid) finds those objects. An object wakes when its box changes
// (SetBox tells the manager), when a contact touches it, or when the rules
// call Wake after changing it. Without UpdateObjects nothing sleeps and the
// moving lists hold every end point.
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
#include <utility>
#include <vector>

#include "framework/graphics/QuibVector.h"
#include "game/playfield/CollisionInfo.h"
#include "game/playfield/CollisionPair.h"
#include "game/playfield/CollisionPairSet.h"
#include "game/playfield/PhysObj.h"
#include "game/playfield/StillGrid.h"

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
        bool mIsBall; // the object is a moving ball
        // A ball's end point that stands before or after all still end
        // points of its own value keeps no slot (mLazy): it comes after the
        // still end points of lower value, and after those of equal value
        // exactly when mAfter is set, so its slot is counted when read. Its
        // pairs with still objects follow from values alone.
        bool mLazy;
        bool mAfter;
        // The value read at the start of a sort: the boxes stand still while
        // it runs, and reading the objects once keeps it in the list's memory.
        float mSortValue;
        // In the moving lists: how many still end points come before this one.
        int32_t mSlot;
        int32_t mRecord; // the object's record in the manager
    };
    using PairSet = CollisionPairSet;

    CollisionMgr();
    ~CollisionMgr();
    CollisionMgr(const CollisionMgr&) = delete;
    CollisionMgr& operator=(const CollisionMgr&) = delete;

    // Forgets every object.
    void Clear();
    void AddObj(PhysObj* obj);
    // An object its owner never updates, whose box stays as it is (a still
    // copy in a simulation that walks its own objects): it goes to the still
    // lists with the next sort and no contact wakes it. Should its box
    // change all the same, it moves with the others from then on.
    void AddFixedObj(PhysObj* obj);
    // Nothing happens for an object that is not registered.
    void RemoveObj(PhysObj* obj);
    // Every awake object's Update, in the order the objects were added; an
    // object with nothing left to do falls asleep.
    void UpdateObjects();
    // A sleeping object's Update has work again.
    void WakeObj(PhysObj* obj)
    {
        // Every contact wakes both objects: most are awake already.
        const ObjRecord* record = RecordOf(obj);
        if (record && record->mAsleep && !record->mFixed)
            Wake(*obj);
    }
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
    // A pair kept by hand: the computer opponent's balls pair with their own
    // copies of some objects, which the manager does not hold. Such a pair
    // goes when its ball is removed.
    void InsertPair(const CollisionPair& pair);
    // What a ball's pair with other asks of its contact pass: a hole's
    // catch and a contact with another ball happen at once; the shapes of
    // the swept tests join checks.
    static void MeetPair(Ball* ball, PhysObj* other, std::vector<PhysObj*>& checks);
    void ErasePair(const CollisionPair& pair);
    // The same for a pair whose entry is made already, without reading the objects.
    void InsertPair(const PairSet::Entry& entry);
    void ErasePair(const PairSet::Entry& entry);

    // The contacts of a tick as plain pointers, kept instead of mCollisions
    // when mPlainContacts is set: for an owner that holds every object for
    // longer than it reads the contacts, which then cost no counting.
    struct PlainContact {
        Ball* mBall;
        PhysObj* mObj2;
    };
    bool mPlainContacts = false;
    std::vector<PlainContact> mPlainCollisions;

    // The outcomes of resting balls' contact passes are kept and done again
    // (see PassOutcome); off, every pass runs. mPassesDoneAgain counts.
    bool mKeepPasses = true;
    uint64_t mPassesDoneAgain = 0;

    bool mOneBallHoleHit = false; // only the callers clear it
    std::vector<EndPoint> mXEnds; // the moving end points
    std::vector<EndPoint> mYEnds;
    // The end points of sleeping objects, sorted; a run of equal values may
    // stand in the reverse of its order in the whole list.
    std::vector<EndPoint> mStillXEnds;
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
        PhysObj* mObj = nullptr;     // null: a free record
        uint64_t mSerial = 0;        // the order of adding, which the update walk follows
        float mStillBox[4] = {};     // min x, max x, min y, max y as the still lists hold them
        int32_t mStillIndex[4] = {}; // where those end points stand in the still lists
        uint8_t mInRun = 0;          // bit k: end point k has a still neighbour of equal value
        bool mAsleep = false;        // its Update is skipped
        bool mStill = false;         // its end points are in the still lists
        bool mLeaving = false;       // joining the still lists
        bool mFixed = false;         // added by AddFixedObj: asleep for good
    };
    // What the pairs of a ball with still objects need of one of its end
    // points on the axis being sorted: where it stood before the sort.
    struct BallEnd {
        float mOld;       // its value in the last sort
        float mNew;       // and in this one
        int32_t mOldSlot; // the slot before the sort, when not mOldLazy
        uint32_t mIndex;  // in the moving list, before the sort
        bool mOldLazy;
        bool mOldAfter;
    };
    // Where a ball's pairs lie in mPairs (with others of its sort id), as
    // found in the pass mPass; none from an older one. Found again when the
    // pairs change or an object becomes still or moves again.
    struct PairRange {
        uint32_t mPass = 0;
        uint32_t mFirst = 0;
        uint32_t mEnd = 0;
        uint32_t mStill = 0; // pairs in the range whose other object is still
    };
    struct AwakeObj {
        uint64_t mSerial;
        // The record's object, so that the walk reads no record; not to be
        // read once mRecord is -1, as it may be gone.
        PhysObj* mObj;
        int32_t mRecord; // -1: fell asleep or was removed during the walk
    };
    // What a crossing does to a pair, kept until the axis is sorted and then
    // applied to the array in one pass. Only the last change of a pair
    // counts: the sort meets a pair's crossings in mOrder. A pair with a
    // still object gets one change, the outcome of all its crossings.
    struct PairChange {
        PairSet::Entry mEntry;
        size_t mOrder;
        bool mPresent;
    };
    // The runs of equal values in a still list. Equal values pass each
    // other on every sort, so each run turns round; that is kept as a flag
    // and done to the list only when its order is read (SettleRuns).
    struct StillRun {
        size_t mFirst;
        size_t mEnd;
    };
    struct StillRuns {
        std::vector<StillRun> mRuns;
        bool mTurned = false;
    };
    struct Axis {
        std::vector<EndPoint>& mEnds;
        std::vector<EndPoint>& mStill;
        StillRuns& mRuns;
        // The still values with kStillPad bounds at each end (-inf, the
        // values, +inf), so tests and scans around a slot need no range check.
        std::vector<float>& mStillValues;
        int mBox; // index of the axis's minimum in mStillBox
    };

    Axis XAxis() { return {mXEnds, mStillXEnds, mStillXRuns, mStillXValues, 0}; }
    Axis YAxis() { return {mYEnds, mStillYEnds, mStillYRuns, mStillYValues, 2}; }
    ObjRecord* RecordOf(const PhysObj* obj)
    {
        return obj->mCollisionMgr == this ? &mRecords[size_t(obj->mCollisionRecord)] : nullptr;
    }
    ObjRecord& RecordOf(const EndPoint& end) { return mRecords[size_t(end.mRecord)]; }
    void Wake(const PhysObj& obj);
    // An object that sleeps or is still must report a change of its box.
    static void Watch(ObjRecord& record) { record.mObj->mCollisionWatch = record.mAsleep || record.mStill; }

    // Sorting (defined apart).
    void SortAxis(const Axis& axis);
    // Insertion sort of the list with its crossings; valued: no end point's
    // value is NaN.
    void SortMoving(std::vector<EndPoint>& ends, bool valued);
    void SortFrom(std::vector<EndPoint>& ends, size_t i);
    void SortOne(std::vector<EndPoint>& ends, size_t& i);
    // The still objects whose pair with the ball the sort may change: those
    // it is paired with and those its box overlaps, into mCandidates from
    // its start; their count. The cell is the grid's ReachCell of its box.
    size_t GatherCandidates(int32_t record, const PhysObj* ball, size_t cell);
    // Finds the balls of the list (mAxisBalls) and where their end points
    // stand (mBallEnds), changing nothing; false when a value is missing
    // (NaN).
    bool FindBallEnds(const Axis& axis);
    // Takes in the values of a sort, and moves each moving end point's slot
    // to where its new value belongs.
    void TakeValues(const Axis& axis);
    // The pairs of each ball with still objects, from the crossings of its
    // end points with its candidates'.
    void NoteStillPairs(const Axis& axis);
    // The changes of the balls' pairs with still objects on the x and the
    // y axis, into the lists given for them (none: the axis is left).
    void NoteBallsStillPairs(std::vector<PairChange>* const (&changes)[2]);
    // What the sort does to the pair of a ball with a candidate on the
    // axis: -1 nothing, 0 parts them, 1 joins them. Clears apart when an
    // end point of the ball equals one of the candidate's.
    static int StillPairChange(const Axis& axis, const BallEnd (&ends)[2], const StillGrid::Entry& other,
        const float* ballBox, bool& apart);
    // Gives every ball end point without a slot its slot, before anything
    // reads the slots or changes the still lists.
    void CountLazySlots(const Axis& axis);
    void CountLazySlotsBoth();
    static std::vector<float> StillValuesOfNone();
    static constexpr size_t kStillPad = 8;
    void NotePairChange(const CollisionPair& pair, size_t order, bool present);
    void NoteParting(const CollisionPair& pair);
    // Whether the set holds the pair (of a ball of this manager).
    bool HasPair(const PairSet::Entry& entry);
    // Whether the current ranges show the pair of ball (its record given)
    // and other, that way round.
    bool RangeHolds(size_t record, const PhysObj* ball, const PhysObj* other) const;
    void ApplyPairChanges();
    // A change to the pair of a ball with a still object, outside a walk:
    // with the ranges current, looked for among the ball's own pairs, and
    // the ranges moved with it instead of found again.
    void ApplyStillChange(const PairSet::Entry& entry, bool present);
    bool PairRangesShared();
    // After a pair was added (by 1) or dropped (by -1) at i: the ranges of
    // the balls whose pairs stand after it move with them.
    void ShiftRanges(size_t i, int32_t ballRecord, int by);
    // The ranges kept current by changes are the ones the pairs give.
    // Checked in builds with assertions.
    void CheckPairRanges();
    // The first still end point below slot with a value at least value, and
    // the first from slot on with a value above it.
    static size_t FirstNotBelow(const std::vector<float>& values, size_t slot, float value);
    static size_t FirstAbove(const std::vector<float>& values, size_t slot, float value);
    // The whole list sorted at once: the end points of a box with no value
    // (NaN) stop the sort where they stand, which the split lists cannot follow.
    void SortWhole(const Axis& axis);
    // Moves the run of end points equal to the one at i the way the sort
    // would, when none of their crossings matters; false when one may.
    bool MoveEqualRun(std::vector<EndPoint>& ends, size_t& i);
    void Cross(const EndPoint& moving, const EndPoint& passed);
    // A crossing the sort settled without Cross changes nothing there.
    // Checked in builds with assertions.
    void CheckSkippedCrossing(const EndPoint& moving, const EndPoint& passed);
    // Whether the moving end point stands before the still end point i (all
    // stand before the end of the list), from its slot or, for a lazy one,
    // from its value: adding an object counts no slot.
    static bool StandsBefore(const Axis& axis, const EndPoint& end, size_t i);
    // Finds the runs of a still list in its true order and indexes it.
    void FindRuns(const Axis& axis);
    void SettleRuns(const Axis& axis);
    // Where the still end point at index i stands in the list's true order.
    static size_t TrueStillIndex(const Axis& axis, size_t i);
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
    void FindRunsBoth();
    // Files the still objects in the grid anew, with their places.
    void BuildGrid();
    void FindPairRanges();
    // The ball of the walk has seen all its pairs: its contact pass.
    void FinishWalkBall();
    // The contact pass of a ball through its memo (CollisionMgrMemo.cpp).
    void CollideWithMemo(Ball* ball);
    // The inputs of the ball's pass into mMemoKey; false when the pass may
    // not be kept (it would bring a polygon's edges up to date, or touches
    // what the key does not hold).
    bool MakeMemoKey(const Ball* ball);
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

    StillRuns mStillXRuns;
    StillRuns mStillYRuns;
    std::vector<float> mStillXValues = StillValuesOfNone();
    std::vector<float> mStillYValues = StillValuesOfNone();
    StillGrid mGrid;
    bool mGridStale = false;           // the still lists changed since the grid was built
    std::vector<uint32_t> mEntryOf;    // by record: a grid entry of a still object
    std::vector<StillGrid::Entry> mGridEntries;
    std::vector<PairRange> mPairRanges;          // by record
    // By record: set when the object became still, cleared when it moves
    // again; a record used again may keep it (the readers check mStill).
    std::vector<uint8_t> mStillFlags;
    bool mPairRangesStale = true;
    uint32_t mPairRangePass = 0;
    // In the pass mSharedPass, a ball's range holds pairs of another ball
    // (two balls of one sort id from different worlds).
    bool mPairRangesShared = false;
    uint32_t mSharedPass = 0;
    // One ball's candidates at a time, with room written ahead of counting.
    std::vector<const StillGrid::Entry*> mCandidates;
    // Scratch of an axis sort: where the balls' end points stand in the
    // moving lists before the sort (by record, written for every ball of
    // the sort), and those balls (mAxisBalls).
    struct BallEnds {
        uint32_t mAt[2][2]; // x axis, y axis; minimum, maximum
    };
    // The y axis's values were read with the x axis's (mYValued: none is
    // missing), and its changes to pairs with still objects noted then.
    bool mYReadAhead = false;
    bool mYValued = false;
    bool mYNoted = false;
    std::vector<BallEnds> mBallEnds;
    // What a ball's last look at its still pairs on each axis saw (by
    // record): a ball whose box, candidates and slots are as they were
    // then, and none of whose end points equalled a candidate's, crosses
    // none of them.
    struct StillLook {
        float mBox[2][4] = {};
        uint32_t mGrid[2] = {};
        bool mApart[2] = {};
    };
    std::vector<StillLook> mStillLooks;
    uint32_t mGridBuilds = 0;
    std::vector<int32_t> mAxisBalls; // the first mAxisBallCount
    size_t mAxisBallCount = 0;
    std::vector<uint32_t> mOutOfOrder; // scratch of SortMoving
    std::vector<ObjRecord> mRecords;
    std::vector<int32_t> mFreeRecords;
    uint64_t mNextSerial = 0;
    std::vector<AwakeObj> mAwake; // in serial order
    std::vector<AwakeObj> mWoken; // woken since the last update walk
    std::vector<AwakeObj> mMerged;
    std::vector<int32_t> mSleepers; // asleep and still among the moving end points
    bool mUpdatingObjects = false;
    bool mAwakeGaps = false; // the walk left entries of mAwake at -1
    size_t mUpdateIndex = 0;
    // Scratch of the sort.
    std::vector<PairChange> mPairChanges;
    size_t mCrossingChanges = 0; // of mPairChanges, noted at crossings among moving end points
    std::vector<PairChange> mStillChangesY; // noted on the x axis for the y axis
    struct ChangeKey {
        uint64_t mKey;
        uint32_t mKey2;
        uint32_t mIndex; // in mPairChanges
    };
    std::vector<ChangeKey> mChangeKeys;
    std::vector<const PairChange*> mLastChanges;
    size_t mCrossings = 0; // orders the crossings among moving end points
    // By record: the axis sort (mChangePass) in which a crossing last noted
    // the object joining a pair.
    std::vector<uint32_t> mJoinedIn;
    uint32_t mChangePass = 0;
    std::vector<PairSet::Entry> mMergedPairs;
    std::vector<EndPoint> mWhole;
    bool mUnorderedValue = false; // a moving end point had no value in the last sort

    // A ball at rest meets the same objects, standing as they stood, tick
    // after tick, and its contact pass then ends as it ended before: the
    // outcome of a pass is kept under everything the pass reads (the ball,
    // its candidates in their order and what the swept tests and the
    // response read of them) and done again without the tests. A few
    // outcomes per ball, for balls rocking between two or three states.
    struct PassOutcome {
        std::vector<uint32_t> mKey;
        float mPos[2];
        float mVel[2];
        float mBox[4];
        float mDraw[2];
        QuibVector2 mLastNormal;
        float mImpactSpeed;
        bool mResolved;
        bool mHitReset;   // the pass set mTicksSinceHit to 0
        bool mRollReset;  // mTicksSinceRoll
        bool mStuckReset; // mStuckCount
        bool mKissLeft;   // Line::mAllowKissCollision after the pass
        std::vector<PhysObj*> mContacts; // in the order they were reported
    };
    static constexpr size_t kPassOutcomes = 4;
    struct PassMemo {
        uint32_t mNext = 0; // the outcome to replace next
        uint32_t mCount = 0;
        uint32_t mMisses = 0; // passes since one was done again
        PassOutcome mOutcomes[kPassOutcomes];
    };
    // By record, grown for balls. A kept candidate may have gone and
    // another object taken its place in memory: one that matches the key
    // is met exactly as the old one was, so the outcome still holds.
    std::vector<PassMemo> mPassMemos;
    std::vector<uint32_t> mMemoKey;

    // Set while Update walks the pairs.
    bool mWalking = false;
    // RemoveObj already moved the walk on to the next pair.
    bool mWalkAdvanced = false;
    size_t mWalkIndex = 0;
    PhysObj* mWalkBall = nullptr;
    // Every body the walk listed for mWalkBall is round (as far as the
    // walk knows: false only tells nothing).
    bool mCheckRound = false;
};

} // namespace Quib
