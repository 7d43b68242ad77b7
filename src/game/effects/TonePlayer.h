#pragma once
// A player of note lists on up to four sounds. The game keeps one but
// plays nothing through it.
#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "game/effects/Tone.h"

namespace Quib {

// A note list being played.
using ToneVectorMgr = std::vector<Tone>;

class TonePlayer {
public:
    std::list<ToneVectorMgr> mPlaying;
    std::array<int32_t, 4> mSoundIds{-1, -1, -1, -1}; // -1: none
};

} // namespace Quib
