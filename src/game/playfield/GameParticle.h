#pragma once
// One particle of an emitter's pool. Particles are plain records: the
// emitter fills them when it emits and recycles them when they die, so
// emitting allocates nothing. The curves that shape a particle over its life
// belong to the emitter.
#include <cstdint>

namespace Quib {

class Emitter;
class Graphics;
class Image;

class GameParticle {
public:
    explicit GameParticle(Emitter* emitter) : mEmitter(emitter) {}

    // One tick of motion, turning and scaling; false once the particle has
    // died (its life is over or its scale ran out).
    bool Update();
    // The fraction of its life the particle has lived, in single precision
    // as the curves are read with it.
    float GetLifeFraction() const;
    // Tinted, faded, spiralled, scaled and turned by the emitter's curves,
    // offset by (ox, oy).
    void Draw(Graphics* g, int ox, int oy);

    float mPartX = 0;
    float mPartY = 0;
    float mAccelX = 0; // added to the velocity every tick
    float mAccelY = 0;
    Image* mPartImage = nullptr; // the emitter's, from the image cache
    int32_t mAge = 0;      // ticks
    int32_t mLifetime = 0; // ticks
    Emitter* mEmitter;     // the owner; not counted
    float mPartVelX = 0;
    float mPartVelY = 0;
    int32_t mFadeOutTick = -1; // -1: no fade-out
    int32_t mFadeInTicks = 0;
    float mPartRotation = 0; // radians
    float mPartScale = 0;
    bool mOrientToVel = false;
    float mPartSpiral = 0; // turns over the particle's life
    int32_t mSpiralRadius = 0;
    float mSpiralPhase = 0; // 0..1
};

} // namespace Quib
