#pragma once
// The circle body of the play field, in one of two roles fixed at
// construction: a moving ball (fired by the launcher, the extra balls of
// multiball, the test balls of the simulations) that falls, bounces, rolls
// and is caught, or a round static body (a round peg or obstacle of a level).
// A third kind, the hat ball, is a moving ball that rides above its owner
// and only reports the unhit pegs it overlaps.
//
// Per tick the board calls Update (gravity, speed cap, stuck detection,
// hold-out, the swept box), then the collision manager moves the ball
// through its contacts with DoCollideUpdate, and the board moves a ball that
// met nothing with DoNonCollideUpdate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/graphics/QuibVector.h"
#include "game/playfield/LightningSparkEffect.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

class SoundInstance;

// On a cache line of its own: a tick reads a ball's fields in four groups of
// at most a line each, which an unaligned ball would spread over more lines.
class alignas(64) Ball : public PhysObj {
public:
    // Radius of a new ball and of a ball whose fireball state ends.
    static float mDefRadius;
    static constexpr float kFireballRadius = 11.0f;
    static constexpr float kHatRadius = 20.0f;
    static constexpr int32_t kNoCount = 1000000; // mTicksSinceHit/Roll before any contact
    static constexpr int32_t kNoBrickTick = -1000;
    static constexpr int32_t kHistorySize = 5;

    // A moving ball unless isStatic; streams make moving balls.
    explicit Ball(bool isStatic = false);
    ~Ball() override;

    // "ball_radius" after the base keys; a moving ball refuses the mover_ keys.
    bool EditGetSetValHook(const std::string& key, bool set) override;
    void SyncState(DataSync& sync) override;
    int GetClass() override;
    // Final, so that the contact pass and the free move call them directly.
    void SetPos(float x, float y) final;
    void Translate(float dx, float dy) final;
    void SetVelocity(float vx, float vy) final;
    void Update() override;
    // Only a round static body without effects, at rest, can be idle.
    bool IsUpdateIdle() override;
    void UpdateSlowMo(float fraction) override;
    void AddedToGame() override;
    QuibVector2 GetCenter() override;
    float GetXPos() override;
    float GetYPos() override;
    bool IsCollidableWith(PhysObj* other) override;
    // A round peg or obstacle; a moving ball at its drawing position with
    // its looks (hat, swirl, sparks, fireball). A hat ball draws nothing.
    void Draw(Graphics* g) override;
    // Only round static bodies cast a shadow; a lit peg also glows.
    void DrawShadow(Graphics* g) override;
    // The hat riding above the ball, tilted by its sideways speed.
    void DrawHat(Graphics* g);

    // SetPos without motion: previous, drawing and hat positions follow.
    void SetAbsPos(float x, float y);
    void SetRadius(float r);
    // The board moves a ball that no contact pass moved this tick.
    void DoNonCollideUpdate();
    // DoNonCollideUpdate when no contact pass moved the ball this tick,
    // without a branch on which: flying balls meet something on no pattern.
    void FinishMove();
    // Sparks and the delayed lightning sound; the launcher also calls it for
    // its loaded ball. Most balls carry no effect at all: that test stays
    // inline, out of the call.
    void UpdateEffects()
    {
        if (mElectrifyDelay > 0 || mElectrified || mSparkEffect)
            UpdateCarriedEffects();
    }

    void SetFireball(bool on);
    void SetFireballRadius();
    void SetElectrified(bool on, int32_t delay);
    void SetSuperballState(int32_t state);
    // The magic hat; with manageHatBall a hat ball is made and joins the board.
    void SetHat(bool on, bool manageHatBall);
    // With ticks > 0 the ball leaves play and reappears at obj when they run
    // out; otherwise it is placed at obj at once.
    void SetHoleOut(PhysObj* obj, int32_t ticks);

    void StartFireballSound();
    void StopFireballSound();
    void StartLightningSound();
    void StopLightningSound();

    // Contacts (defined with the collision response).
    //
    // Moves the ball through the rest of the tick against segments, polygons
    // and round static bodies; true when a contact was resolved. A fireball
    // passing a peg drops it from the list. firstContact, when given,
    // receives the centre at the first pass's contact. allRound: the caller
    // knows every candidate is a round static body.
    bool DoCollideUpdate(std::vector<PhysObj*>& candidates, QuibVector2* firstContact, bool allRound = false);
    void DoLineCollision(QuibVector2& vel, PhysObj* obj, QuibVector2& normal, QuibVector2& contact,
                         QuibVector2& objVel, QuibVector2& spinVel);
    void DoBallPegCollision(Ball* peg);
    // Whether DoCollideUpdate would take the ball through the candidates
    // among round static bodies only (a ball resting among pegs).
    bool TakesRoundPass(const std::vector<PhysObj*>& candidates) const;
    // The same for candidates known to be round static bodies.
    bool TakesRoundBodyPass() const { return !mIsStatic && (mCollidable || mIsHat) && !mFireball; }
    // DoCollideUpdate of such a ball for a caller whose hook would only
    // list the contacts: the pegs met are left in met, in order, untold.
    static constexpr int32_t kMaxContactPasses = 20;
    struct RoundContacts {
        int32_t mCount = 0;
        Ball* mMet[kMaxContactPasses];
    };
    bool CollideAmongRoundBodies(const std::vector<PhysObj*>& candidates, RoundContacts& met);
    void DoBallBallCollision(Ball* other);
    void DoBallCollision(Ball* other);
    // Resolves the contact when the two circles overlap.
    bool CheckBallCollision(Ball* other);
    // On a static body: the swept test of a moving circle against it.
    bool CheckCollision(const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                        QuibVector2& contact);
    // On a moving ball: whether its motion this tick meets the polygon or
    // round body before timeBound, with the radius grown by margin.
    bool CheckCollision(PhysObj* obj, float timeBound, float margin);

    // What a tick reads of a ball, and a swept test of a round peg (centre
    // and radius first), stands together, in few cache lines.
    float mX = 0;
    float mY = 0;
    float mRadius = 0;
    float mVelX = 0;
    float mVelY = 0;
    float mPrevX = 0;
    float mPrevY = 0;
    float mDrawX = 0;
    float mDrawY = 0;
    int32_t mStuckCount = 0;
    int32_t mTicksSinceHit = kNoCount;
    int32_t mTicksSinceRoll = kNoCount;
    int32_t mHoleOutTicks = 0;
    int32_t mBrickRunTicks = 0;
    int32_t mElectrifyDelay = 0;
    int32_t mSuperballState = 0;
    bool mIsStatic = false;
    bool mMovedThisTick = false;
    bool mCollidedThisTick = false;
    bool mHasCollided = false;
    bool mFireball = false;
    bool mElectrified = false;
    bool mIsHat = false;
    bool mHasHat = false;
    std::unique_ptr<LightningSparkEffect> mSparkEffect;
    QuibVector2 mLastNormal;
    float mImpactSpeed = 0;
    bool mPlaySounds = true;
    bool mCreepFlag = false;

    int32_t mBallIndex = 0;
    float mHatX = 0;
    float mHatY = 0;
    QuibVector2 mPosHistory[kHistorySize];
    bool mReplaySynced = false;
    bool mHitFlipper = false;
    bool mBrokeCover = false;
    bool mWrapped = false;
    int32_t mBrickRunCount = 0;
    int32_t mLastBrickHitTick = kNoBrickTick;
    SmartPtr<PhysObj> mHoleOutObj;
    bool mWrapPending = false;
    bool mHitBumperHole = false;
    float mTrailDist = 0;
    int32_t mBucketTick = 0;
    int32_t mBucketCount = 0;
    int32_t mWallTick = 0;
    int32_t mWallCount = 0;
    int32_t mMinY = 10000;
    SoundInstance* mFireballSound = nullptr;
    SoundInstance* mLightningSound = nullptr;
    SmartPtr<Ball> mHat;

private:
    void UpdateCarriedEffects();
    void DrawStaticBody(Graphics* g);
    void DrawSmallBall(Graphics* g);
    void DrawBigBall(Graphics* g);
    void SetBoxAroundCenter();
    void SetRestPositions();
    void UpdateStuckCount();
    void CheckStuck();
    bool UpdateHoleOut();
    void UpdateHat();
    void CapSpeed();
    void SetSweptBox();
    void StartLoopSound(SoundInstance*& instance, int32_t sound);
    void StopLoopSound(SoundInstance*& instance);
    // The record after the base section (defined with it).
    struct RecordPresent;
    void SyncBallFields(DataSync& sync);
    void SyncMovingFields(DataSync& sync, const RecordPresent& present);
    static void RefuseCycle(DataSync& sync, const PhysObj* obj);
    // The outputs of one swept test: contact centre, normal, the obstacle's
    // velocity along the normal, the spinning material's velocity.
    struct Contact {
        QuibVector2 mPos;
        QuibVector2 mNormal;
        QuibVector2 mObjVel;
        QuibVector2 mSpinVel;
    };
    // The swept test of a circle against a segment, polygon or round body;
    // lowers time only for an earlier contact.
    static bool SweptTest(PhysObj* obj, const QuibVector2& pos, const QuibVector2& vel, float radius, float& time,
                          Contact& contact);
    // The candidate of the earliest contact within bound (lowered to its
    // time), or null; among equal times the first in the list.
    PhysObj* FindEarliestContact(const std::vector<PhysObj*>& candidates, float& bound, Contact& contact);
    // Restitution in the super-ball states.
    float AdjustedBounce(float bounce) const;
    // SetPos and Translate as the contact pass makes them, many times a
    // tick: the same sums, inline, and the box set as SetBox sets it.
    void PlaceAt(float x, float y);
    void ShiftBy(float dx, float dy);
    void StoreBox(float minX, float minY, float maxX, float maxY)
    {
        // Only a watched box has a change to report, through SetBox.
        if (mCollisionWatch) {
            SetBox(minX, minY, maxX, maxY);
            return;
        }
        mBoxMinX = minX;
        mBoxMinY = minY;
        mBoxMaxX = maxX;
        mBoxMaxY = maxY;
    }
    // The response to a round static body, all but telling the contact.
    void RespondToPeg(Ball* peg);
    // Its change of speed along the unit normal n (ball towards peg); false
    // for a fireball, which goes on through a peg.
    bool PushOffPeg(const Ball* peg, const QuibVector2& n);
    // Where a contact with a peg at one centre leaves the ball, whatever its
    // speed: the normal, and the centre and box pushed out of the peg; the
    // last two such of a contact pass.
    // Only mPeg starts set: the rest is read only once a spot holds a peg,
    // and the world's passes, which seldom wedge, should not pay to clear it.
    struct PegSpot {
        const Ball* mPeg = nullptr;
        uint32_t mAt[2];
        float mNormal[2];
        float mPos[2];
        float mBox[4];
    };
    struct PegSpots {
        PegSpot mSpot[2];
        int32_t mNext = 0;
    };
    // RespondToPeg after the ball is placed at the contact centre at,
    // taking what a recent contact at the same centre left in spots.
    void RespondToPegAt(Ball* peg, const QuibVector2& at, PegSpots& spots);
    // The contact pass when every candidate is a round static body: no
    // shape to ask about and no polygon outputs. The contacts are told, or
    // kept in met when it is given.
    bool RoundPasses(const std::vector<PhysObj*>& candidates, QuibVector2* firstContact, RoundContacts* met);
    void NotifyContact(PhysObj* other);
};

} // namespace Quib
