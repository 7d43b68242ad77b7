#pragma once
// A play field stepped without the board: the objects, one collision
// manager, the moving balls, optionally the launcher and a tick counter,
// stepped the way the board ticks and with a minimal stand-in for the game
// rules. Tests, benchmarks and tools use it to run the physics headless and
// to check that it gives the same result every time.
//
// One world at a time: constructing a world puts every class-wide setting of
// the play field back (the creation counter among them, as the board's Clear
// does), and the world installs itself as the board services while it
// steps. Objects made while an older world still runs are numbered for the
// newer one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/RecordSync.h"

namespace Quib {

class PhysWorld : public BoardServices {
public:
    static constexpr float kFieldWidth = 650;
    static constexpr float kFieldHeight = 560;
    // A ball leaves the world once it lies this far beyond the field.
    static constexpr float kFieldMargin = 10;
    // Stream version of the hash and the snapshots: that of saved games.
    static constexpr int32_t kRecordVersion = 82;
    static constexpr uint32_t kRandomSeed = 1;
    // Ticks every ball must rest before touched pegs are popped.
    static constexpr int32_t kRestTicks = 50;

    // A ball caught by a hole: when, and the hole's id.
    struct HoleCatch {
        int32_t mTick;
        std::string mHoleId;
    };

    PhysWorld();
    ~PhysWorld() override;
    PhysWorld(const PhysWorld&) = delete;
    PhysWorld& operator=(const PhysWorld&) = delete;

    // Adds the objects as a level brings them: written as an object list and
    // read back, so they are numbered in list order, as in a restored world.
    // Call it first, on a new world.
    void LoadObjects(PhysObjList& objects);
    // Adds an object to the list and the collision manager; a moving ball
    // that is not a hat ball also joins the balls and takes ball index 0 or
    // 1 when one is free. The object is told it was added.
    void AddObj(PhysObj* obj) override;
    void RemoveObj(PhysObj* obj) override;
    // The guide and the other single-ball simulations run on the world's manager.
    CollisionMgr* GetCollisionMgr() override;
    // The launcher is kept apart from the list and, as on the board, out of
    // the collision manager: a fired ball leaves the barrel overlapping its
    // tip, and the guide's test ball would meet it on its first step. It is
    // updated after the objects, and may be null.
    void SetLauncher(PhysObj* launcher);
    // A new moving ball at (x, y) with the velocity, added to the world.
    Ball* AddBall(float x, float y, float vx, float vy);
    // Adds a ball the launcher fired the way the rules do: both end-point
    // lists sorted first, then the ball added.
    void AddFiredBall(Ball* ball);

    // One tick of the board: every object's Update in list order (the
    // collision manager's walk, which skips objects with nothing to do), the
    // launcher's, the collision update, the balls no contact moved, balls
    // leaving the field, then the rules' handling of the contacts.
    void Step();
    void Run(int32_t ticks);

    // 64 bits over every object's saved-game record, the launcher's and
    // the tick (HashPlayfieldState).
    uint64_t StateHash();
    // The state in the snapshot variant, and a new world made from it; a
    // damaged snapshot throws DataReaderException. Taking a snapshot brings
    // lazily kept state (polygon edges) up to date, as the computer
    // opponent's snapshots do.
    std::vector<uint8_t> Snapshot();
    static std::unique_ptr<PhysWorld> Restore(const std::vector<uint8_t>& snapshot);

    bool Contains(const PhysObj* obj) const;

    PhysObjList mObjects;
    CollisionMgr mCollisionMgr;
    std::vector<SmartPtr<Ball>> mBalls; // oldest first
    SmartPtr<PhysObj> mLauncher;
    int32_t mTick = 0;
    // The rules' popping of touched pegs once every ball rests.
    bool mPopTouchedPegs = false;
    std::vector<HoleCatch> mHoleCatches;
    // The objects removed since the last step began, so that the contacts
    // of the tick (mCollisionMgr.mPlainCollisions) stay readable.
    PhysObjList mLeft;

private:
    // Where each of mBalls stands in mObjects, so that a ball leaving is
    // not searched for along the list.
    std::vector<PhysObjList::iterator> mBallEntries;
    // Adds without telling the object, for objects read with their state.
    void Adopt(PhysObj* obj);
    // The balls no contact moved move freely; balls beyond the field leave.
    void MoveFreeBallsAndRemoveLost();
    void HandleContacts();
    void HandleHoleContact(Ball* ball, PhysObj* obj);
    void PopTouchedPegsWhenRested();
    void SyncSnapshot(DataSync& sync);
};

} // namespace Quib
