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
    // Adds `frames` frames of `channels` channels into the interleaved
    // stereo `mix`: left samples times `left`, right samples times `right`,
    // a mono sample into both sides. Exactly what adding the frames of
    // Render would give; false, with nothing added, when Render would have
    // said silence. `scratch` holds 2 × `frames` samples for a source that
    // needs to render first, which is what this default does; a source that
    // can read its frames where they are adds them in one pass instead.
    virtual bool MixInto(float* mix, uint32_t frames, uint32_t channels, float left, float right, float* scratch);
};

} // namespace Quib
