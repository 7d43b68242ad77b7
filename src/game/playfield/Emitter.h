#pragma once
// A particle source placed in levels: an invisible object that never
// collides, spawns particles into a rectangular or elliptical area at a rate
// given by a curve, and moves them by their own velocities, accelerations,
// spirals and curves. An emitter may wait for a trigger (a named peg being
// hit) or stop at one.
//
// Particles are cosmetic: every random choice here comes from the C library's
// random(), never from the game's own generators, so emitters cannot change
// the course of a game or a replay.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "game/playfield/GameParticle.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

class Emitter : public PhysObj {
public:
    // Limits of what files and keys may set. The area is the divisor of the
    // random start positions; the pool is allocated in one piece.
    static constexpr int32_t kMinArea = 1;
    static constexpr int32_t kMaxArea = 100000;
    static constexpr int32_t kMaxPoolSize = 100000;
    // A level cannot ask for more fast-forward steps than this at its first
    // update.
    static constexpr int32_t kMaxFastForwardSteps = 100000;

    Emitter();
    ~Emitter() override;

    // The base keys, then the poly_width, poly_height and emitter_* keys.
    bool EditGetSetValHook(const std::string& key, bool set) override;
    // The emitter's own section after the base object's. A pool size outside
    // 0..kMaxPoolSize, or a record that says the position comes from a Mover
    // it does not have, is damaged data.
    void SyncState(DataSync& sync) override;
    int GetClass() override;
    void EditDrawOutline(Graphics* g) override;
    void SetPos(float x, float y) override;
    void Translate(float dx, float dy) override;
    void SetVelocity(float vx, float vy) override;
    // The base update, the fast-forward still owed, then one emission step.
    void Update() override;
    // An emitter draws random numbers every tick: never idle.
    bool IsUpdateIdle() override;
    // The live particles (nothing without acceleration unless the emitter
    // emits in software); with an outline colour also its area and counts.
    void Draw(Graphics* g) override;
    float GetXPos() override;
    float GetYPos() override;

    // The area, held within kMinArea..kMaxArea; the box is centred on the
    // position.
    void SetSize(int w, int h);
    // Grows or shrinks the pool; particles beyond the new size go, newest
    // first.
    void SetMaxParticles(int n);
    // A trigger-sleeping emitter falls asleep; a waiting one wakes and runs
    // its rate curve from the start.
    void Trigger();
    // One emission step: new particles by the rate, then the particle step.
    // Asleep, only the particles move.
    void updateSingle();
    // Moves every live particle; the dead swap places with the last live one.
    void updateParticles();
    // The next pooled particle, set up for a new life; null when the pool is
    // full or the particle image cannot be had.
    GameParticle* CreateParticle();
    // The emission multiplier of the current display: the hardware rate with
    // 3-D acceleration, the software rate without.
    float GetRateMultiplier();

    // A curve of the constant kind whose value is the given one.
    static bool IsConstantCurve(const CurvedVal& curve, double value);

    float mEmitX = 0;
    float mEmitY = 0;
    float mEmitVelX = 0;
    float mEmitVelY = 0;
    float mEmitAccum = 0; // running emission count
    int32_t mEmitWidth = 150;
    int32_t mEmitHeight = 150;
    bool mEmitCircular = false;
    int32_t mLastLive = -1; // the live particles are the pool's first mLastLive + 1
    int32_t mMaxParticles = 0;
    int32_t mPeakLive = 0;
    std::string mTriggerObj; // id of the peg whose hit triggers the emitter
    std::string mParticleImageName = "images/game/feverglowstar";
    Image* mParticleImage = nullptr; // the image cache's; fetched at the first emission
    CurvedVal mRateCurve;        // particles per tick
    CurvedVal mDistribCurve;     // spread of the random start positions
    CurvedVal mEmitAlphaCurve;   // the curves below take the particle's age / life
    CurvedVal mScaleCurve;
    CurvedVal mScaleVelCurve;    // scale change per tick
    CurvedVal mColorRCurve;
    CurvedVal mColorGCurve;
    CurvedVal mColorBCurve;
    CurvedVal mRotationCurve;    // degrees
    CurvedVal mRotationVelCurve; // degrees per tick
    CurvedVal mVelXCurve;        // extra motion per tick
    CurvedVal mVelYCurve;
    CurvedVal mPosXCurve;        // drawing offset
    CurvedVal mPosYCurve;
    float mRotationRand = 0; // degrees
    float mRandRate = 0;     // random extra particles per tick
    int32_t mFastForward = 100; // ticks simulated ahead at the first update
    int32_t mFastForwardLeft = 100;
    bool mAsleep = false;
    bool mTriggerSleep = true; // the trigger stops it; false: it waits for the trigger
    bool mRateIsLooping = true;
    bool mEmitAttached = false; // particles move with the emitter
    bool mAdditive = true;
    bool mOrientRotToVel = false;
    bool mRandomStart = true;
    float mSpiralCount = 0;
    float mScaleRand = 0;
    float mAlphaFadeAt = 0.5f; // seconds of life
    float mAlphaInto = 0.1f;   // seconds
    float mDuration = 0.75f;   // seconds
    float mSoftwareRate = 0;
    float mHardwareRate = 1.0f;
    float mPolarVel = 0;
    float mPolarVelRand = 0;
    float mPolarAcc = 0;
    float mVelRot = 0; // degrees; 90 points down
    float mVelRotRand = 0;
    float mVelXRand = 0;
    float mVelYRand = 0;
    float mAccX = 0;
    float mEmitGravity = 0;
    int32_t mEmitUpdateCnt = 0;
    std::vector<GameParticle*> mParticles; // the pool, owned

private:
    void DrawFrame(Graphics* g);
    void PlaceParticle(GameParticle* particle);
    bool LoadParticleImage();
    bool EditCurveKey(const std::string& key);
    bool EditFieldKey(const std::string& key);
    bool EditSideEffectKey(const std::string& key, bool set);
};

} // namespace Quib
