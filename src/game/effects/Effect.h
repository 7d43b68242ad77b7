#pragma once
// One transient visual of a game: a plain value record whose kind picks the
// routines that move and draw it (EffectKind.h). There are no subclasses;
// each kind gives the shared fields its own meaning. Effects live by value in
// the lists of the EffectMgr.
#include <cstdint>
#include <memory>

#include "core/SmartPtr.h"
#include "framework/graphics/Image.h"
#include "game/effects/EffectType.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

class DataSync;
class EffectMgr;
class Graphics;

class Effect {
public:
    Effect() = default;
    // Copies every field and reference but never the cached image: the copy
    // builds its own on its next draw.
    Effect(const Effect& other);
    Effect& operator=(const Effect& other);
    virtual ~Effect();

    // Zeroes every plain field (layer and kind included) and drops the
    // cached image; the three references stay as they are.
    void Reset();
    void CopyFrom(const Effect& other);

    // One tick; false when the effect has ended. The manager is where the
    // kind's step adds the effects it spawns. In slow motion an effect only
    // counts and runs its step here; UpdateSlowMo moves it.
    bool Update(EffectMgr& mgr, bool inSlowMo);
    // One slow-motion movement step by factor of the velocity; the counter
    // does not advance (unless the effect ignores slow motion, when this is
    // a full tick).
    bool UpdateSlowMo(EffectMgr& mgr, float factor);
    void Draw(Graphics* g);

    // The effect record of saved games and sync points, gated on the
    // enclosing board record's version. Reading starts from a default effect.
    void SyncState(DataSync& sync);

    int32_t mLayer = 0;           // -1..3: the list that holds the effect
    EffectType mType = EFFECT_NONE;
    int32_t mUpdateCnt = 0;       // raised at the start of every update; negative: a start delay
    int32_t mLife = 0;            // ends once the counter passes it; 0 means endless
    float mX = 0;                 // position in play-area pixels
    float mY = 0;
    float mVX = 0;                // velocity in pixels per tick, y down
    float mVY = 0;
    float mGravity = 0;           // added to mVY every tick when positive, which then stops at 10
    float mAngle = 0;
    float mSpin = 0;
    int32_t mSize = 0;
    int32_t mColor = 0;           // 0xRRGGBB for most kinds
    int32_t mKind = 0;            // a kind's variant, flags or counter (a record keeps 8 bits)
    int32_t mMode = 0;            // a kind's mode, threshold or seed (a record keeps 8 bits)
    bool mIgnoreSlowMo = false;   // runs at full speed in slow motion
    std::unique_ptr<Image> mCacheImage; // built by a kind on its first draw
    SmartPtr<PhysObj> mObj1;
    SmartPtr<PhysObj> mObj2;
    SmartPtr<PhysObj> mObj3;

private:
    void CopyFields(const Effect& other);
    // Moves by factor of the velocity, then lets gravity act.
    void Move(float factor);
};

} // namespace Quib
