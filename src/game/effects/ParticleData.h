#pragma once
// One particle of an AreaParticleEffect.
#include <cstdint>

namespace Quib {

class Image;

struct ParticleData {
    float mX = 0;
    float mY = 0;
    float mVelX = 0; // pixels per update
    float mVelY = 0;
    int32_t mAge = 0; // updates
    Image* mImage = nullptr; // not owned
    uint32_t mColor = 0xFFFFFF;
    float mAccelY = 0;
};

} // namespace Quib
