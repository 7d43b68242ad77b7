#pragma once
// The lightning rod that rises out of the free-ball bucket while a ball of
// the field is electrified: it follows the moving bucket a little ahead,
// bobs, sheds rings and sparks, jitters while chain lightning strikes into
// it, and sinks again. The rules own one for their whole life, update it
// every tick and keep it in their record.
//
// It reaches the board through BoardServices; a zap draws from the common
// generator and so belongs to the game's random sequence.
#include <cstdint>
#include <vector>

#include "game/playfield/LightningSparkEffect.h"

namespace Quib {

class DataSync;
class Graphics;
class Image;
class LogicMgr;
class PhysObj;

class LightningOrb {
public:
    enum State : uint32_t {
        STATE_REST = 0,
        STATE_RISING = 1,
        STATE_HOVERING = 2,
        STATE_ZAPPING = 4, // entered by chain lightning
        STATE_AFTER_ZAP = 5,
        STATE_DROPPING = 6,
        STATE_CHARGE_LOST = 7,
        STATE_SINKING = 8,
        STATE_FADING = 9, // during fever
    };

    // At rest, for its owner.
    explicit LightningOrb(LogicMgr* logicMgr);

    // Back to rest; the rings, the sparks and the bobbing phase stay.
    void Reset();
    // One tick; nothing without a board or a bucket, or on a tick held back
    // by slow motion.
    void Update();
    // The x of the orb over a hole (null: the board's bucket), ahead of it
    // by up to lead + 32 pixels in the direction it is about to move; 0
    // without a hole. The first argument is not used.
    float GetPosX(int32_t, int32_t lead, PhysObj* hole);
    // Where the orb hovers over a hole (null: the board's bucket); 0 without one.
    float GetActivePosY(PhysObj* hole);
    // Rings behind, the rod with its sparks, rings in front; nothing once
    // the orb is below the screen or without a bucket.
    void Draw(Graphics* g);
    // The orb's section of the rules' record, from the record's version 76 on.
    void SyncState(DataSync& sync);

    uint32_t mState = STATE_REST;
    int32_t mX = 0;       // x without jitter (the rings use it)
    float mBaseY = 0;     // y the orb bobs and jitters about
    int32_t mDrawX = 0;   // x where the rod is drawn
    float mY = 586;
    float mVY = 0;
    float mActiveY = 512; // hovering height
    float mRestY = 586;
    int32_t mRingLife = 90;
    LogicMgr* mLogicMgr;
    LightningSparkEffect mSparks;
    int32_t mStateCnt = 0; // ticks since the state was entered
    int32_t mPulseCnt = 0; // bobbing phase
    int32_t mRingCnt = 0;  // ticks counted for ring spawning
    int32_t mPulsePeriod = 50;
    int32_t mRingInterval = 25;
    std::vector<int32_t> mRings; // ticks left of each ring

private:
    void SetState(uint32_t state);
    int32_t LeadingX();
    void Zap();
    void StepState(bool electrified, bool fever, PhysObj& bucket);
    Image* RodImage() const;
    void DrawRings(Graphics* g, Image* image);
};

} // namespace Quib
