/*
 * Ages the sparks, drops the spent ones, and sometimes adds one at a random angle.
 */
#include "game/playfield/LightningSparkEffect.h"

#include <cstdlib>

namespace Quib {

namespace {
constexpr float kPi = 3.1415927f;
constexpr size_t kMaxSparksBeforeSpawn = 2;
} // namespace

void LightningSparkEffect::Update(bool spawn)
{
    mDuration = 40;
    for (auto& spark : mSparks)
        --spark.second;
    std::erase_if(mSparks, [](const auto& spark) { return spark.second <= 0; });
    if (!spawn)
        return;
    // Spawning has one chance in ten per tick, and only while at most two sparks live; the angle
    // spans a full turn and then gets a random sign.
    if (random() % 10 == 0 && mSparks.size() <= kMaxSparksBeforeSpawn) {
        float angle = float(double(random()) / 2147483647.0) * kPi * 2;
        if (random() % 2 == 0)
            angle = -angle;
        mSparks.emplace_back(angle, mDuration);
    }
}

} // namespace Quib
