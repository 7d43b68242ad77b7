#pragma once
// A ball the computer opponent fires into its private copy of the field for
// one candidate angle. It flies by the ordinary ball physics but keeps its
// own account of what the shot would be worth: the pegs it hit, a score
// weighted for the opponent, and the ticks of its first contacts, which the
// search's evaluation reads. It repeats the character powers in the private
// world, gives up once its outcome is settled, and under multiball brings a
// partner whose gains it credits to itself. Nothing it does touches the real
// board: it marks no peg, starts no text, sound or effect.
//
// The pegs it met are keyed by the peg record of the private copy it met;
// the powers walk the rules' real peg list and reach each peg's copy through
// the search.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/SmartPtr.h"
#include "game/catalogue/PowerupType.h"
#include "game/playfield/Ball.h"

namespace Quib {

class AIMgr;
class PegInfo;
class RefCount;

class AIBall final : public Ball {
public:
    static constexpr int32_t kMaxFlightTicks = 500;
    static constexpr int32_t kBombCheckPeriod = 20;
    static constexpr int32_t kCrumbleGraceTicks = 96;

    // Done states.
    static constexpr uint8_t kFlying = 0;
    static constexpr uint8_t kFinished = 1;
    static constexpr uint8_t kRetired = 2; // finished and out of the collision manager
    static constexpr uint8_t kDropped = 3; // left the search

    AIBall();
    ~AIBall() override;

    void Update() override;
    void NotifyCollision(PhysObj* obj) override;
    bool IsCollidableWith(PhysObj* obj) override;

    // Reads the ball's own copies of the objects that react to hits from
    // the search's queued bytes; the shared objects are registered first so
    // that references to them resolve. A damaged stream leaves none.
    void SyncObjects(const std::vector<uint8_t>& bytes, const std::vector<RefCount*>& shared);
    // Takes over the account of the ball a multiball split.
    void CopyAttributes(AIBall* other);

    // The powers in the private world.
    void DoMultiball(PhysObj* peg);
    void DoExploder(PhysObj* peg);
    void DoFeverTron(PhysObj* peg);
    void DoTimeBomb();
    void DoChainLightning(PhysObj* peg);

    // A ball resting among still objects often settles into a cycle of a
    // few frames that repeats bit for bit: the same start gives the same
    // frame. Once a cycle is seen, the ball leaves the collision manager and
    // replays it until something could make a frame differ (a moving object
    // comes near, or the flight's end is due); then it rejoins and flies on.
    // EndFrame, after the frame's contacts, notes the frame and looks for a
    // cycle; true when the ball starts replaying.
    bool EndFrame();
    bool IsReplaying() const { return mReplaying; }
    // A replaying ball's frames pass by themselves: it takes the one it
    // has come to only when something reads it, the search after its
    // frames of a tick (through the given frame), or the ball itself when
    // the cycle ends.
    void CatchUp(int32_t frame);
    // Whether the ball's Update this frame would do nothing but let a
    // frame of its cycle pass: it replays, its flight's end is not due, and
    // no moving copy comes into the cells of its cycle.
    bool RestsThisFrame() const
    {
        return mReplaying && mListedReplayer && mMovingNearFrame != mThinkCount &&
            mStartDelay + kMaxFlightTicks >= mThinkCount;
    }

    // Balls that end a frame in the same state, with nothing of their own
    // that acts on the path, fly the same next frame. Such a ball leaves the
    // collision manager and follows the first of them: it takes the
    // leader's frame after the contact pass (CopyLeaderFrame) and is handed
    // the leader's contacts for its own account; once their states part it
    // rejoins the manager (CheckLeader). Not under multiball, whose split
    // balls enter the search in the order of the contacts. Read at the end
    // of a frame, after the ball's EndFrame.
    bool MayFollow() const
    {
        // Nothing a frame's end changes of the ball counts here, and a ball
        // flying at the end has ended its frame.
        return mPowerup != POWERUP_MULTIBALL && !mHitCrumble && mDoneState == kFlying && mRepeatsAtEnd;
    }
    // The states agree in everything a frame of the ball reads.
    bool SameFlight(const AIBall& other) const;
    // A key of the place and speed at the end of the last frame recorded:
    // equal for balls whose SameFlight holds there.
    uint64_t EndStateKey() const { return mStateKeys[size_t(mFrameCount - 1) & 7]; }
    void Follow(AIBall* leader);
    bool IsFollowing() const { return bool(mLeader); }
    AIBall* Leader() const { return mLeader.Get(); }
    bool HasFollowers() const { return mFollowers > 0; }
    // True when the ball took the leader's frame this frame.
    bool CopyLeaderFrame();
    void CheckLeader()
    {
        if (mLeader)
            CheckSameFlightAsLeader();
    }
    // The leader's contacts of the frame, kept for its followers.
    std::vector<PhysObj*> mFrameContacts;
    int32_t mFrameContactsTick = -1;

    // In the search's own broad phase (AIMgr::WalkOwnPairs) instead of its
    // collision manager, and the ball's pairs of the frame there, in the
    // manager's order of pairs.
    bool mInOwnWalk = false;
    std::span<PhysObj* const> WalkPairs() const { return {mWalkPairs.data(), mWalkCount}; }
    // The first mWalkCount are the pairs; the list only grows, so that a
    // frame writes its pairs without clearing it first.
    std::vector<PhysObj*> mWalkPairs;
    size_t mWalkCount = 0;
    // The still copies within a margin of the box the search last looked
    // around (min x, max x, min y, max y), as the search numbers them, in
    // the order of pairs: while the ball's box stays inside, its pairs with
    // still copies are among them.
    std::vector<uint32_t> mNearStatics;
    // Their boxes (min x, max x, min y, max y) and objects side by side, so
    // the test of each frame reads them in a row.
    struct NearStatic {
        float mBox[4];
        PhysObj* mObj;
    };
    std::vector<NearStatic> mNear;
    float mNearBox[4] = {1, 0, 1, 0};

    // Whether the ball has met the peg whose record this is.
    bool HasHit(const PegInfo* peg) const { return FindHit(peg) != nullptr; }
    // The ball's copy of a real object: its own copy of one that reacts to
    // hits, else the search's; null for one the search did not copy.
    PhysObj* CopyOf(const PhysObj* real) const;

    // Set by the search.
    static inline AIMgr* mAIMgr = nullptr;
    static inline int32_t mThinkCount = 0;
    // Counts every simulated frame of every search, never the same twice.
    static inline uint64_t mFrameSerial = 0;
    static inline PowerupType mPowerup = POWERUP_NONE;
    static inline bool mHadPowerup = false;

    float mLaunchAngle = 0;
    int32_t mOrangeLeft = 0;
    // Wide: a long chain in a helper search sums far past 32 bits.
    int64_t mSimScore = 0;
    int64_t mPegValueSum = 0;
    int32_t mOrangeHits = 0;
    int32_t mFirstContactTick = -1;
    int32_t mPegTicks[3] = {-1, -1, -1};
    int32_t mFirstOrangeTick = -1;
    int32_t mFirstGreenTick = -1;
    int32_t mFirstHoleTick = -1;
    int64_t mLightningScore = -1;
    // By peg record; looked up, never walked. The tick of the hit, or for a
    // crumbling peg -1 after the first contact, -2 after the second and the
    // tick of the third. A flight meets few pegs, and a look-up comes with
    // every contact: a short array searched in order is the cheapest.
    struct HitPeg {
        const PegInfo* mPeg;
        int32_t mTick;
    };
    std::vector<HitPeg> mHitPegs;
    bool mHitCrumble = false; // a crumbling peg is among them
    uint8_t mDoneState = kFlying;
    bool mTouchedCover = false;
    int64_t mBombBestScore = -1;
    int32_t mBombTick = -1;
    int32_t mBombOrangeLeft = 100;
    bool mFirstContactMoving = false;
    bool mGainedBucketPower = false;
    float mStartVelX = 0;
    float mStartVelY = 0;
    int32_t mStartDelay = 0;
    int32_t mFrameCounter = 0;
    std::vector<SmartPtr<PhysObj>> mOwnObjects;
    std::vector<bool> mOwnPairs;
    AIBall* mPartner = nullptr;
    bool mIsSecondary = false;
    // Contacts counted so far (the first two are timed) and peg contacts
    // (the first three are timed).
    int32_t mContacts = 0;
    int32_t mPegContacts = 0;
    // The evaluation's flags of the ball.
    bool mOrangeFirst = false;
    bool mOrangeEarly = false;
    bool mOrangeSoon = false;
    bool mPegFirst = false;

private:
    static constexpr size_t kMaxFrameCandidates = 8;
    // What a frame leaves of the ball, and whether the frame can repeat.
    struct FrameRecord {
        float mX, mY, mVelX, mVelY;
        float mPrevX, mPrevY, mDrawX, mDrawY;
        float mBox[4];     // at the frame's end
        float mSweptBox[4]; // what the broad phase sorted
        QuibVector2 mLastNormal;
        float mImpactSpeed;
        int32_t mTicksSinceHit, mTicksSinceRoll, mStuckCount;
        bool mMovedThisTick, mCollidedThisTick, mHasCollided;
        // Only contacts that change nothing, no power or state that counts
        // time. Whether a moving copy came near is asked only of the frames
        // of a cycle found: they are few.
        bool mRepeatable;
        int32_t mSearchFrame; // the search's frame it was
        // What the frame was tested against, in the manager's order of
        // pairs: the ball's pairs of the frame; -1 when not known (kept for
        // the last frame of a cycle).
        int32_t mCandidateCount;
        std::array<PhysObj*, kMaxFrameCandidates> mCandidates;
    };
    static constexpr int32_t kMaxCycle = 5;
    // A frame's flight: where the ball is, how it moves, its box and counters.
    void RecordFlight(FrameRecord& frame) const;
    void TakeFlight(const FrameRecord& frame);
    // All of the flight but the counters.
    void TakePath(const FrameRecord& frame);
    void TakeCounters(const FrameRecord& frame);
    // Whether a frame of the ball now could repeat at all.
    bool MayRepeat() const;
    // The same at the start of a frame, before its contacts. What the
    // start of a frame changes only counts down to nothing (hole passage,
    // brick run, effects, timers) or up past the start delay, so a ball
    // that could repeat as the last frame ended still can.
    bool StillMayRepeat() const { return (mRepeatsAtEnd && mDoneState == kFlying) || MayRepeat(); }
    // The contact changes nothing of the ball's account or path.
    bool IsQuietContact(const PhysObj* obj) const;
    // What makes a contact quiet only ever grows (contacts counted, pegs
    // met) or stays (the copies' kinds and pegs), so an object once quiet
    // stays quiet for the ball: a wedged ball meets the same two or three
    // every pass. The last few such objects, newest replacing the oldest.
    static constexpr size_t kQuietMemo = 4;
    std::array<const PhysObj*, kQuietMemo> mQuietObjs{};
    uint32_t mQuietNext = 0;

public:
    // A contact with the object is known to change nothing: NotifyCollision
    // would return at once.
    bool KnownQuiet(const PhysObj* obj) const
    {
        static_assert(kQuietMemo == 4);
        return (mQuietObjs[0] == obj) | (mQuietObjs[1] == obj) | (mQuietObjs[2] == obj) | (mQuietObjs[3] == obj);
    }

private:
    // Keeps the pairs the frame just ended was tested against.
    void NoteCandidates(FrameRecord& frame) const;
    // A moving object near a replaying ball: the cycle's next frame is
    // flown against its own candidates and the moving objects the ball's
    // box meets. True when no moving object was met and the frame came out
    // as the cycle's; otherwise the ball is left as it was.
    bool FlyCycleFrame();
    // A moving object of the private world overlaps the box, in this
    // frame or in the given one of the last eight.
    static bool NearMovingObject(const float (&box)[4]);
    static bool NearMovingObject(const float (&box)[4], int32_t frame);
    // None came near the last p frames recorded, the newest given.
    bool ClearOfMoving(int32_t newest, int32_t p) const;
    void StopReplaying();
    void StopFollowing();
    void CheckSameFlightAsLeader();
    SmartPtr<AIBall> mLeader;
    int32_t mFollowers = 0;
    bool mFollowedThisFrame = false;
    // A ring of the last frames, a cycle's worth at least; its size a power
    // of two, so that a frame's slot is a mask of its number.
    std::array<FrameRecord, 8> mFrames{};
    static_assert(kMaxCycle + 1 <= 8);
    // A short key of each recorded frame's end place and speed, by the
    // frame's number modulo 8: the search for a cycle reads these side by
    // side, and a record only where its key matches.
    static_assert(kMaxCycle < 8);
    std::array<uint64_t, 8> mStateKeys{};
    int32_t mFrameCount = 0; // recorded frames, the newest at mFrameCount - 1 (mod size)
    int32_t mEndedFrame = -1; // the search frame whose end was recorded last
    int32_t mRepeatRun = 0;  // the newest of them that could repeat, up to a cycle's length
    bool mFrameLoud = true; // this frame cannot repeat
    bool mRepeatsAtEnd = false; // MayRepeat as the last frame ended
    bool mReplaying = false;
    int32_t mCycleFirst = 0;  // the cycle in mFrames, from this slot
    int32_t mCycleLength = 0;
    int32_t mCyclePhase = 0;
    int32_t mReplayedTo = 0; // the search frame whose state the ball holds while it replays
    float mCycleBox[4] = {}; // the union of its swept boxes
    // Set by the search: the frame a moving copy may meet the cycle, and
    // whether the search keeps the ball among its replayers at all.
    int32_t mMovingNearFrame = -1;
    bool mListedReplayer = false;
    // The ball's place in the search's order of balls.
    int32_t mOrderIndex = 0;
    friend class AIMgr;

    struct PegValue {
        int64_t mValue;
        bool mMultiplied;
        int32_t mLimit; // the weighting limit
    };
    // Newest first: a ball resting on pegs meets the ones it hit last.
    const int32_t* FindHit(const PegInfo* peg) const
    {
        for (auto hit = mHitPegs.rbegin(); hit != mHitPegs.rend(); ++hit)
            if (hit->mPeg == peg)
                return &hit->mTick;
        return nullptr;
    }
    int32_t* FindHit(const PegInfo* peg) { return const_cast<int32_t*>(std::as_const(*this).FindHit(peg)); }
    bool HandleShape(PhysObj* obj);
    void HandleHole(PhysObj* obj);
    void HandlePeg(PhysObj* obj);
    // Whether the contact with the peg is its first that counts.
    bool NoteHit(const PegInfo* info);
    PegValue BaseValue(const PegInfo& info, bool computer);
    static int32_t WeightingLimit();
    void ApplyPower(PhysObj* peg);
    void UpdateOwnPairs();
    void Retire() { mDoneState = kFinished; }
};

} // namespace Quib
