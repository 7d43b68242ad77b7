// Reads the input as a .wav, an .ogg and an .au file in turn: damaged data
// must give a whole converted sound or none, and never a read or write
// outside memory.
#include "framework/sound/SoundLoaders.h"
#include "FuzzCheck.h"

#include <cstdlib>
#include <string>

namespace {

using FuzzSupport::ScratchPath;

using Loader = bool (*)(Quib::SoundBuffer&, const std::string&, const Quib::SoundFormat&);

void Load(const uint8_t* data, size_t size, const std::string& extension, Loader load)
{
    const std::string path = ScratchPath("input" + extension);
    FuzzSupport::WriteScratch(path, data, size);
    Quib::SoundBuffer buffer;
    if (!load(buffer, path, Quib::SoundFormat::MixerFormat(44100, 2))) {
        if (buffer.mData || !buffer.mName.empty())
            std::abort();
        return;
    }
    const Quib::SoundFormat& format = buffer.mFormat;
    if (format.mChannelsPerFrame < 1 || format.mChannelsPerFrame > 2 || format.mSampleRate != 44100 ||
        buffer.GetInterleavedDataSize() != size_t(buffer.GetFrameCount()) * format.mBytesPerFrame)
        std::abort();
    if (buffer.GetInterleavedDataSize() > 0) {
        volatile uint8_t sum = buffer.GetInterleavedDataPtr()[0];
        sum = sum + buffer.GetInterleavedDataPtr()[buffer.GetInterleavedDataSize() - 1];
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Load(data, size, ".wav", Quib::LoadWAVSound);
    Load(data, size, ".ogg", Quib::LoadOGGSound);
    Load(data, size, ".au", Quib::LoadAUSound);
    return 0;
}
