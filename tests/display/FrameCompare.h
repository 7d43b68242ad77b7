#pragma once
// Presented frames as the display reads them back: comparing two within a
// tolerance, and writing them as screenshots into the build's artefacts.
#include <cstdint>
#include <string>
#include <vector>

namespace FrameCompare {

struct Frame {
    std::vector<uint32_t> pixels; // 0xAARRGGBB, top row first
    int width = 0;
    int height = 0;

    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The frames have the same size, their colours differ by little on average,
// and few pixels differ by much (edges of scaled and turned pictures may).
void ExpectAlike(const Frame& a, const Frame& b);
// Writes name.png into $BRAMBLEWICK_ARTEFACTS, when that is set.
void Save(const Frame& frame, const std::string& name);

} // namespace FrameCompare
