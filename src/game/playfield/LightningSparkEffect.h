#pragma once
// A small crackle of sparks around a point, owned by an electrified peg or
// ball (and by the lightning orb). Purely cosmetic: it draws from the C
// library's random(), never from the game's generator, so sparks cannot
// change a replay.
#include <cstdint>
#include <utility>
#include <vector>

namespace Quib {

class Graphics;

class LightningSparkEffect {
public:
    // Ages every spark by one tick and drops the spent ones; with spawn set a
    // new spark may be born (at most three live at once).
    void Update(bool spawn);
    int GetNumSparks() const { return int(mSparks.size()); }
    // Every spark centred at (x, y): a cel of the spark strip chosen by the
    // ticks it has left, turned by its angle in whole radians.
    void Draw(Graphics* g, int x, int y);

    int32_t mDuration = 40; // ticks a spark lives
    float mScale = 1.0f;    // drawing scale
    // Per spark: its angle in radians, whose sign also picks the cel order,
    // and the ticks it has left.
    std::vector<std::pair<float, int32_t>> mSparks;
};

} // namespace Quib
