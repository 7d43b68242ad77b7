#pragma once
// The periodic path of a play-field object: it circles, swings, spins or
// slides about a centre. The Mover has no clock of its own; the object asks
// for the position of its movement tick (CalcPos). A Mover may ride on a base
// Mover, whose displacement it takes over before computing its own position,
// and Movers are shared by reference count.
#include <cstdint>
#include <string>

#include "core/SmartPtr.h"
#include "game/playfield/EditValObj.h"

namespace Quib {

class DataSync;
class Graphics;

class Mover : public EditValObj {
public:
    Mover();
    ~Mover() override = default;

    bool EditGetSetValHook(const std::string& key, bool set) override;

    // The defaults of a new path, without a base Mover; the base position stays.
    void InitDefaults();
    // Moves the path so that its centre is (x, y), keeping the current
    // position's offset from the centre.
    void SetPos(float x, float y);
    void Translate(float dx, float dy);
    // mX, mY and mCurRotation for a tick; subTick in [0, 1) places the path
    // that fraction of the way to the next tick (slow motion).
    void CalcPos(int tick, float subTick);
    // The phase reached at a tick as a fraction of the cycle, pauses included.
    float GetMovePos(int tick);
    // Ticks from the tick until the path reaches the phase (0..1); a path
    // already there answers 0 without pauses only when the distance is not a
    // negative whole number of cycles.
    int GetTimeTillPhase(int tick, float phase);
    // The path as a closed line, for the level tool.
    void DrawMovement(Graphics* g);
    // The Mover record: writes it when the sync has a writer, reads it
    // otherwise. A base Mover is stored by reference, so shared carriers stay
    // shared; a chain of carriers that leads back to the Mover being read, or
    // is longer than kMaxBaseChain, is damaged data. Reading keeps the phase
    // within 0..1 and the post-delay phase within -1..1.
    void SyncState(DataSync& sync);

    // Real paths ride on a carrier or two; each link costs a nested read and
    // a nested release.
    static constexpr int kMaxBaseChain = 32;

    int32_t mType = 0; // kind of path; a negative kind runs the other way
    int32_t mOffset = 0; // ticks added to the movement tick
    int32_t mRadius = 0;
    int32_t mPeriod = 200; // ticks per cycle
    float mPhase = 0;        // start phase, fraction of a cycle
    float mMoveRotation = 0; // turns the whole path about its centre
    int32_t mRadius2 = 0;    // y extent; 0 means mRadius
    int32_t mPause1 = 0;     // 0: no pauses
    int32_t mPhase1 = 0;     // percent of the cycle
    int32_t mPause2 = 0;
    int32_t mPhase2 = 0;
    float mMaxAngle = 0; // swing amplitude (0 means pi), or the fixed turn of a spin
    float mPostDelayPhase = 0; // shift of the paused cycle, fraction -1..1 of its length
    float mRotation = 0;       // added to the rotation output
    SmartPtr<Mover> mBaseMover;
    float mBaseX = 0; // the base Mover's position when last seen
    float mBaseY = 0;
    float mX = 0;
    float mY = 0;
    float mCenterX = 0;
    float mCenterY = 0;
    float mCurRotation = 0; // rotation output of CalcPos

private:
    void SyncBaseMover(DataSync& sync);

    // Set while the Mover's record is read: a carrier still being read is one
    // that this Mover carries.
    bool mReading = false;

    // The position and rotation of a kind at phase position t (sub-tick
    // fraction included) and m (without it).
    void CalcPathPos(float t, float m);
};

} // namespace Quib
