#pragma once
// What the game keeps of a loaded song: its channel and the sample rate the
// player reports for it, from which speed changes are worked out.
#include <cstdint>

namespace Quib {

struct MusicInfo {
    uint32_t mHandle = 0; // the module's channel when it has one, else the stream's
    uint32_t mFrequency = 0;
};

} // namespace Quib
