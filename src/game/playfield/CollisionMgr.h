#pragma once
// The broad phase: which objects a moving ball may touch this tick. Every
// registered object's box is kept as end points on the x and the y axis,
// each list sorted by insertion sort (sweep and prune: between two ticks
// boxes move little, so a sort costs about one pass plus the crossings), and
// the pairs whose boxes overlap on both axes are kept while one of the two
// is a moving ball. Update hands each ball its candidates for the exact
// swept tests and collects the tick's contacts for the rules.
//
// The single-ball query serves the simulations of one ball on its own (the
// aiming guide, the fever check, the wrap-around test): it caches the
// objects around the ball and advances the ball one tick against them.
//
// The manager holds plain pointers: objects must be removed before they go.
// Removing one in the middle of Update (from the contact hook) is allowed;
// the walk then goes on with the pair after the removed one.
#include <cstdint>
#include <set>
#include <vector>

#include "framework/graphics/QuibVector.h"
#include "game/playfield/CollisionInfo.h"
#include "game/playfield/CollisionPair.h"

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
    };
    using PairSet = std::set<CollisionPair, CollisionPairLess>;

    CollisionMgr();
    ~CollisionMgr();
    CollisionMgr(const CollisionMgr&) = delete;
    CollisionMgr& operator=(const CollisionMgr&) = delete;

    // Forgets every object.
    void Clear();
    void AddObj(PhysObj* obj);
    // Nothing happens for an object that is not registered.
    void RemoveObj(PhysObj* obj);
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

    bool mOneBallHoleHit = false; // only the callers clear it
    std::vector<EndPoint> mXEnds;
    std::vector<EndPoint> mYEnds;
    PairSet mPairs;
    PairSet::iterator mPairIter;
    std::vector<PhysObj*> mCheckObjs;
    std::vector<CollisionInfo> mCollisions;
    float mOneBallMinX = 0;
    float mOneBallMaxX = 0;
    float mOneBallMinY = 0;
    float mOneBallMaxY = 0;
    std::vector<PhysObj*> mOneBallObjs;
    bool mOneBallFireball = false; // the cache leaves out pegs
    int32_t mOneBallSuperball = 0; // kept here by the callers of the query

    // Brings one list in order for the boxes as they stand; the rules sort
    // both before they add a fired ball, so it enters a current list.
    void SortEndPoints(std::vector<EndPoint>& ends);

private:
    // Moves the run of end points equal to the one at i the way the sort
    // would, when none of their crossings matters; false when one may.
    bool MoveEqualRun(std::vector<EndPoint>& ends, size_t& i);
    void Cross(const EndPoint& moving, const EndPoint& passed);
    // The ball of the walk has seen all its pairs: its contact pass.
    void FinishWalkBall();
    void WalkPair(const CollisionPair& pair);
    void ErasePairsOf(PhysObj* obj);
    void ForgetCandidate(PhysObj* obj);
    void ResetOneBallCache();
    // A hole with an out object catching the simulated ball sends it on at
    // once; true when that changed the ball's path.
    bool CatchOneBall(Hole* hole, Ball* ball, QuibVector2* contactPos);

    // Set while Update walks the pairs.
    bool mWalking = false;
    // RemoveObj already moved the walk on to the next pair.
    bool mWalkAdvanced = false;
    PhysObj* mWalkBall = nullptr;
};

} // namespace Quib
