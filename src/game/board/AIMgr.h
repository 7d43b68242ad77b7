#pragma once
// The computer opponent of a board. It plays the computer's shots and serves
// the zen and helper shots: it copies the play field into a private world
// through the object records, fires one simulated ball (AIBall) for each
// candidate angle, advances them a frame budget per board tick, scores each
// flight, picks an angle, turns the launcher there like a player would and
// arms the shot. The board calls Update once per tick unless a replayed
// shot runs. The search draws from the game's generator in a fixed order,
// so it is part of the game.
#include <array>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/graphics/QuibVector.h"
#include "game/playfield/RecordSync.h"
#include "game/playfield/StillGrid.h"

namespace Quib {

class AIBall;
class Ball;
class Board;
class CollisionMgr;
class Graphics;
class LogicMgr;
class PhysObj;
class RefCount;

class AIMgr {
public:
    static constexpr int32_t kFramesToSimulate = 500;
    static constexpr int32_t kBombFramesToSimulate = 1000;
    static constexpr int32_t kNoBucketSpread = 2000;
    static constexpr int32_t kTurnStartTicks = 20;
    static constexpr size_t kMaxTopBalls = 13;

    // Helper modes.
    static constexpr int32_t kComputer = 0;
    static constexpr int32_t kZenShot = 1;
    static constexpr int32_t kStealthShot = 2;

    explicit AIMgr(Board* board);
    virtual ~AIMgr();
    AIMgr(const AIMgr&) = delete;
    AIMgr& operator=(const AIMgr&) = delete;
    // What the opponent draws over the field, and its debug view: nothing.
    virtual void Draw(Graphics* g);
    virtual void DrawDebug(Graphics* g);

    // Starts a search for the current player's shot: copies the field,
    // makes the candidates and their balls. The rules set the budgets and
    // the skill first. resimulate runs the previous best angle again;
    // angle is the centre of a helper search; lookAhead below 1 derives the
    // ticks until the shot from the budget and the delay.
    void BeginThinking(bool resimulate, float angle, int32_t helperMode, int32_t lookAhead);
    // One board tick of the search.
    void Update();
    // One simulated frame of the private world.
    void UpdateOneFrame();
    // Forgets the search.
    void Clear(bool all);
    // True and the point the opponent aims at (play-area coordinates) once
    // its simulation has finished, while it still aims.
    bool GetEyePos(QuibVector2& pos);
    // The angle that aims at the peg, with an allowance for gravity, in range.
    float GetAngleForPeg(PhysObj* peg);
    // The fallback aim when no ball scores.
    void CalcDefAngle();
    // Keeps the private bucket's travel radius in step with the rules' easing.
    void UpdateFreeBallRadius(int32_t ticks);
    // The launcher's range: canonical angle, then onto the sweep from 7
    // degrees above the horizontal on the right, down, to 7 above on the left.
    float ClampAngle(float angle) const;

    // The worth of a ball's flight for the choice, given the best ball so
    // far and its worth; sets the ball's flags.
    int64_t Score(AIBall& ball, const AIBall* best, int64_t bestScore);

    // What the simulated balls reach through the search.
    LogicMgr* Logic() const;
    CollisionMgr* GetCollisionMgr() const { return mCollisionMgr; }
    // Adds a multiball partner to the search's balls and the private world.
    void AddSplitBall(AIBall* ball);
    // Takes a ball out of the search (done state "dropped").
    void DropBall(AIBall* ball);
    // The search's copy of a real object; null for none or one that reacts
    // to hits (each ball has its own copy of those).
    PhysObj* SharedCopyOf(const PhysObj* real) const;
    // The place of a real object among the objects each ball copies for
    // itself, or -1.
    int32_t OwnCopyIndex(const PhysObj* real) const;
    // The objects each ball copies for itself, as the search wrote them,
    // and the objects those copies share with the private world.
    const std::vector<uint8_t>& QueuedBytes() const { return mQueuedBytes; }
    const std::vector<RefCount*>& SharedObjects() const { return mShared; }
    // The boxes of the copies that move in the private world, as they
    // stand this frame (min x, min y, max x, max y), by their left end;
    // boxes without value, which meet nothing, are left out.
    struct Box {
        float mMin[2];
        float mMax[2];
    };
    const std::vector<Box>& MovingBoxes() const { return mMovingBoxes; }
    // The same as they stood in one of the last eight frames.
    const std::vector<Box>& MovingBoxesOf(int32_t frame) const { return mPastMovingBoxes[size_t(frame) & 7]; }
    // The balls replaying a cycle, kept by the left end of the cycle's box
    // (min x, min y, max x, max y): each frame the moving copies mark those
    // whose cycle they may meet, and the others let the frame pass without
    // a call. False for a box without value, which is never left out.
    bool AddReplayer(AIBall* ball, const float (&box)[4]);
    void RemoveReplayer(AIBall* ball);
    const std::vector<PhysObj*>& MovingCopies() const { return mMovingCopies; }

    Board* mBoard;
    CollisionMgr* mCollisionMgr;
    PhysObjList mObjects;
    PhysObjList mStaticObjects;
    PhysObjList mBucketObjects;
    std::list<SmartPtr<Ball>> mBalls;
    SmartPtr<AIBall> mBestBall;
    SmartPtr<AIBall> mPrevBestBall;
    ConstSmartPtr<AIBall> mOwnAngleBall;
    ConstSmartPtr<AIBall> mBestPartner;
    // A search runs: the board passes no mouse moves to the rules meanwhile.
    bool mThinking = false;
    bool mResimulate = false;
    int32_t mFramesToSimulate = 0;
    int32_t mFrameBudget = 10; // simulated frames a tick
    int32_t mFrameCount = 0;
    QuibVector2 mEyePos;
    QuibVector2 mEyeTarget;
    int32_t mFireDelay = 30; // ticks from the found aim to the shot
    float mAngle = 0;
    int32_t mBestDelay = 0;
    bool mHasGuide = false;
    bool mHasFireball = false;
    bool mHasLightning = false;
    bool mHasTimeBomb = false;
    int32_t mSuperShots = 0;
    int32_t mHelperMode = kComputer;
    std::vector<SmartPtr<AIBall>> mTopBalls;
    float mMinAngleDeg = 0;
    float mMaxAngleDeg = 0;
    float mMinAngle = 0;
    float mMaxAngle = 0;
    int32_t mBoardTick = 0;
    int32_t mBucketRadiusTarget = 0;
    // The candidate angles of the search, in the order they were made.
    std::vector<float> mCandidates;

    // The skill of the player being served.
    static inline int32_t mSkillLevel = 0;
    // Settled balls replay their cycle and balls in the same state follow
    // one of them (AIBall); off, every ball is simulated in full, which the
    // tests compare them with.
    static inline bool mSettleShortcuts = true;
    // The simulated balls meet no other ball, so their pairs need no sort
    // of every end point: the search finds each ball's pairs itself, from a
    // grid of the still copies and the few moving ones (WalkOwnPairs). Off,
    // the balls go through the collision manager, which the tests compare.
    static inline bool mOwnBroadPhase = true;
    // The balls of the search's own walk meet only the copies, never each
    // other, and a follower comes after its leader: each ball's whole frame
    // (update, pairs, contacts, end) runs in one go while its state is in
    // the cache. Off, the frame runs step by step over all balls, which the
    // tests compare.
    static inline bool mWholeFrames = true;

    // A ball enters or leaves the broad phase the search uses: its own walk
    // or the collision manager.
    void JoinBroadPhase(AIBall* ball);
    void LeaveBroadPhase(AIBall* ball);
    bool InBroadPhase(const AIBall& ball) const;
    // After the frame's contacts: a finished ball leaves the broad phase for
    // good, a flying one nothing moved gets its plain update.
    void RetireOrCoast(AIBall* ball);

private:
    // The launch of every candidate ball.
    struct Launch {
        float mSpeed = 0;
        float mRadius = 0;
        float mPivotX = 0;
        float mPivotY = 0;
        float mStartX = 0;
        float mStartY = 0;
        int32_t mLookAhead = 0;
        int32_t mSpread = 0; // the time spread, 0 without
        int32_t mSpreadStep = 0;
    };

    void BeginThinking2(bool resimulate, float angle, int32_t lookAhead);
    void TakePlayerPowers();
    bool TakeSnapshot();
    int32_t LookAhead(int32_t lookAhead, bool resimulate) const;
    void SortCopies(int32_t lookAhead);
    void WriteQueued(PhysObjList& queued);
    Launch MakeLaunch(int32_t lookAhead);
    // The candidates of each kind of search.
    void HelperCandidates(float angle);
    void LightningCandidates(Launch& launch);
    void OpponentCandidates();
    void AddCandidate(float angle) { mCandidates.push_back(ClampAngle(angle)); }
    void LaunchBalls(const Launch& launch);
    AIBall* MakeBall(const Launch& launch, float angle, int32_t delay);
    // The angle at a peg before the range clamp.
    float AimAt(PhysObj* peg) const;
    void RankForLightning(AIBall* ball);
    void Evaluate();
    void StealthCheck(AIBall& ball, int64_t& score);
    void Choose(AIBall* best, std::vector<AIBall*>& pool);
    void AddAimError(const AIBall* best);
    void Turn();
    void Fire();

    // Real object to its copy, and to its place among the per-ball copies;
    // looked up, never walked.
    std::unordered_map<const PhysObj*, PhysObj*> mCopyOf;
    std::unordered_map<const PhysObj*, int32_t> mOwnIndexOf;
    std::vector<uint8_t> mQueuedBytes;
    std::vector<RefCount*> mShared;
    PhysObjList mQueued; // the copies the queued bytes were written from
    std::vector<AIBall*> mFrameBalls; // scratch of a frame
    std::vector<PhysObj*> mMovingCopies; // updated every frame
    std::vector<Box> mMovingBoxes;
    std::array<std::vector<Box>, 8> mPastMovingBoxes;
    struct Replayer {
        float mBox[4];
        AIBall* mBall;
    };
    std::vector<Replayer> mReplayers;
    float mReplayerWidth = 0; // no replayer's box is wider
    void MarkNearMoving();
    // The end of a frame: cycles, leaders and followers.
    void EndFrame();
    std::vector<AIBall*> mFollowingBalls; // scratch of a frame
    std::vector<AIBall*> mNewBalls;       // split off during the frame
    std::vector<AIBall*> mBallOrder;      // mBalls as a vector
    // Beside mBallOrder, so that the frame passes over the balls resting
    // in their cycle without reading them: the first frame a ball's Update
    // is due at (0 for every frame, the end of its flight for a listed
    // replayer), and the last frame a moving copy came near its cycle.
    std::vector<int32_t> mDueFrame;
    std::vector<int32_t> mNearFrame;
    void AddToOrder(AIBall* ball);
    void SetDueFrame(const AIBall& ball, int32_t frame);
    bool mDroppedBalls = false;           // mObjects holds dropped balls
    // The search's own broad phase, for a search whose balls are all
    // probes that pair with the copies of the private world only: no
    // multiball (split balls meet their partner) and no per-ball copies
    // (their pairs are kept in the manager by hand).
    bool mOwnWalk = false;
    void BuildStaticGrid();
    // Each ball of the walk, in the manager's order of balls, is paired
    // with every copy its box overlaps, touching edges counting, as the
    // manager pairs the boxes it has sorted; the pairs of each ball in the
    // manager's order; holes catch at once, the rest go to one contact pass.
    void WalkOwnPairs();
    // The boxes the walk pairs with, as they stand now.
    void PrepareWalk();
    // One ball's pairs and contact pass; the contacts go to the manager's
    // list through the walk's hook.
    void WalkBall(AIBall* ball);
    void GatherPairs(AIBall& ball);
    // The frame of each ball in one go (mWholeFrames).
    bool TakesWholeFrames() const;
    void WholeFrames();
    // The contacts of the frame, from the manager's list (of the one ball
    // given, if any), and those of a ball's leader when it follows.
    void TakeContacts(AIBall* only);
    void TakeLeaderContacts(AIBall* ball);
    // The end of one ball's frame: its cycle, its leader and whether it
    // follows another; the table of flights is cleared for the frame first.
    void ClearSameFlight(size_t balls);
    void EndBallFrame(AIBall* ball);
    bool mGrouping = false;
    std::vector<uint32_t> mAwake; // scratch of a frame: the places of the balls not resting
    size_t mSameFlightSlots = 0;
    struct StaticBox {
        float mBox[4]; // min x, max x, min y, max y
    };
    struct WalkPair {
        uint64_t mKey; // kind, then sort id, as the manager orders pairs
        uint64_t mSerial;
        PhysObj* mObj;
    };
    static WalkPair MakeWalkPair(PhysObj* obj);
    StillGrid mStaticGrid;
    std::vector<WalkPair> mStaticPairs; // by grid entry id
    std::vector<StaticBox> mStaticBoxes; // by grid entry id
    // Still copies tested one by one: a box without a finite value, or a
    // polygon whose edges are still to be placed, which may change its box.
    std::vector<PhysObj*> mOddStatics;
    // The boxes of those and of the moving copies as the walk begins, when
    // the manager would sort them.
    std::vector<StaticBox> mWalkBoxes;
    // The moving copies' boxes four to a group: four min x, four max x,
    // four min y, four max y.
    std::vector<float> mMovingLanes;
    std::vector<uint32_t> mStaticStamp; // by grid entry id: the gathering that met it
    uint32_t mStamp = 0;
    std::vector<WalkPair> mMovingPairs; // by moving copy
    std::vector<AIBall*> mWalkOrder;
    std::vector<WalkPair> mGathered; // the pairs other than with the near still copies
    std::vector<uint32_t> mPicked; // places in the ball's near list met this frame
    std::vector<PhysObj*> mCheckObjs;
    // Open addressing over the balls' states, twice as many slots as balls.
    std::vector<AIBall*> mSameFlight;
    std::vector<size_t> mSameFlightUsed; // its filled slots
};

} // namespace Quib
