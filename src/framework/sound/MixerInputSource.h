#pragma once
// Anything that feeds a mixer input on the render thread: a playing sound,
// or a varispeed stage pulling from one.
#include <cstdint>

namespace Quib {

class MixerInputSource {
public:
    virtual ~MixerInputSource() = default;
    // Writes `frames` interleaved frames of the input's channel count into
    // `out`; false when all of them are silence.
    virtual bool Render(float* out, uint32_t frames) = 0;
};

} // namespace Quib
