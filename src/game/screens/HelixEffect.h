#pragma once
// Yellow trails of glowing dots that spiral upwards around the adventure
// trophy while it rises: the half of each turn behind the trophy is drawn
// before it, the half in front after it. Every count is in updates; the
// particles draw from random(), as cosmetic as the rest of the room.
#include <cstdint>
#include <vector>

namespace Quib {

class Graphics;

class HelixEffect {
public:
    struct ParticleInfo {
        int32_t mAge = 0;
        int32_t mLife = 0;   // removed at this age: 100 to 149
        int32_t mPhase = 0;  // starting angle offset: 0 to 99
        int32_t mPeriod = 100; // updates for one rise of 150 pixels
        bool mFlip = false;  // circles the other way
    };

    // Without spawn no particle is added, but the existing ones live on.
    void Update(bool spawn);
    // front false draws the back half of every trail, true the front half.
    void Draw(Graphics* g, bool front);

    std::vector<ParticleInfo> mParticles;
    int32_t mSpawnCountdown = 0;
};

} // namespace Quib
