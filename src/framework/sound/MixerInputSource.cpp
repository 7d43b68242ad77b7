/*
 * Default MixInto: renders the source into scratch, then adds it to the stereo mix with the mono
 * or stereo loop; silence adds nothing.
 */
#include "framework/sound/MixerInputSource.h"

#include "framework/sound/MixLoops.h"

namespace Quib {

bool MixerInputSource::MixInto(float* mix, uint32_t frames, uint32_t channels, float left, float right,
                               float* scratch)
{
    if (!Render(scratch, frames))
        return false;
    if (channels == 1)
        MixLoops::AddMono(mix, scratch, frames, left, right);
    else
        MixLoops::AddStereo(mix, scratch, frames, left, right);
    return true;
}

} // namespace Quib
