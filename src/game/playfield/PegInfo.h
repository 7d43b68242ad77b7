#pragma once
// The state of a peg of the game rules: its colour role, whether the current
// shot hit it, and the timers of its hit light, crumbling, flashing and glow.
// An object is a peg exactly when it holds one (PhysObj::mPegInfo); the
// object's Update advances the timers once per tick.
#include <cstdint>
#include <memory>
#include <string>

#include "game/playfield/EditValObj.h"
#include "game/playfield/LightningSparkEffect.h"

namespace Quib {

class Ball;
class Brick;
class DataSync;
class Graphics;
class PhysObj;

enum PegType : int32_t {
    PEG_NONE = 0,    // a record without a role: the rules treat the object as no peg
    PEG_NORMAL = 1,  // blue
    PEG_GOAL = 2,    // orange, must be cleared
    PEG_SCORE = 3,   // purple
    PEG_POWERUP = 4, // green
};

class PegInfo : public EditValObj {
public:
    PegInfo() = default;
    ~PegInfo() override = default;

    // "peg_type", "peg_variable", "peg_crumble".
    bool EditGetSetValHook(const std::string& key, bool set) override;
    // The peg part of an object record: role, flags and the running timers.
    // Glow and sparks are not stored. A role above PEG_POWERUP is damaged data.
    virtual void SyncState(DataSync& sync);

    // Clears every timer and the glow; the role and the hit stay.
    void Reset();
    void SetHit(bool hit);
    // One pulse of 100 ticks; the period picks the pulse images and direction.
    void DoFlash(int period);
    // Blinks the given number of times, 50 ticks each.
    void DoFlashBlink(int times);
    // A hit on a crumbling peg: counts up to 3; returns the count.
    int IncCrumble();
    // One tick of the timers; a crumbled peg switches its owner off.
    void Update(PhysObj* owner);
    // Whether Update would change nothing: no timer, flash, glow change or sparks.
    bool IsUpdateIdle() const;

    // Drawing. A record without a colour role (PEG_NONE) draws nothing.
    //
    // The flower after a hit and the pulse ring, in the board's light pass.
    void DrawLight(PhysObj* owner, Graphics* g);
    // The glow under a lit peg of a colour other than blue, drawn from the
    // shadow pass.
    void DrawGlow(PhysObj* owner, Graphics* g);
    // A round peg: its cel, then the blink or the glow drawn over it as an
    // additive overlay pass, then the sparks.
    void DrawBall(Ball* ball, Graphics* g, bool overlay);
    // The same for a brick, which draws its own images.
    void DrawBrick(Brick* brick, Graphics* g, bool overlay);
    // One frame of the pulse ring of a role (index = role - 1) centred at (x, y).
    void DrawBigPulse(Graphics* g, int index, float x, float y, int counter, int period);
    // The cel of the peg images for the role and the hit: 0..3 unlit, 4..7 lit.
    int GetCel() const;
    bool HasColorRole() const;

    int32_t mType = PEG_NORMAL;
    bool mHit = false;
    bool mVariable = true; // the rules may give it a new role each game
    bool mCrumble = false;
    bool mShowFlower = false;
    int32_t mHitTicks = 0;   // ticks since the hit; 0 = not counting
    int32_t mCrumbleCnt = 0; // raised by hits up to 3, then by ticks up to 100
    int32_t mFlashCnt = 0;   // 0 = no flash
    int32_t mFlashPeriod = 0; // 0, 1, 2: one pulse; kBlinkPeriod: blinking
    float mGlow = 0;
    // The glow moves towards it; exactly kSparkGlow means full glow with sparks.
    float mGlowTarget = 0;
    std::unique_ptr<LightningSparkEffect> mSparks;

    static constexpr int32_t kBlinkPeriod = 10;
    static constexpr float kSparkGlow = 2.0f;

    // Pegs are drawn from the colour-blind image while set.
    static bool mColorblind;
};

} // namespace Quib
