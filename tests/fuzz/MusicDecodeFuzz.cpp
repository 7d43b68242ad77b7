// Plays the input through the music player as a .wav, an .ogg and an .mp3
// stream and as a module, for a moment at two rates and after a jump in the
// position: damaged data must give no channel or one that plays, never a
// read or write outside memory, a hang, or memory sized by a damaged length.
#include "framework/sound/MusicPlayer.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = 512;
constexpr int kBlocks = 4;

using FuzzSupport::Check;
using FuzzSupport::ScratchPath;

void Render(Quib::MusicPlayer& player)
{
    std::vector<float> mix(size_t(kBlockFrames) * 2);
    for (int block = 0; block < kBlocks; ++block)
        player.Render(mix.data(), kBlockFrames, block % 2 ? kRate : 22050);
}

void Play(Quib::MusicPlayer& player, Quib::MusicHandle handle, bool module)
{
    if (handle == 0)
        return;
    Check(player.Play(handle, true));
    Render(player);
    if (module) {
        player.SetOrderPosition(handle, 1, 3);
        player.GetOrderPosition(handle);
    } else {
        player.SetBytePosition(handle, 4000);
    }
    player.SetAttributes(handle, 96000, 80, -30);
    Render(player);
    if (module)
        Check(player.FreeModule(handle));
    else
        Check(player.FreeStream(handle));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The process's one player, as the game has it; nothing but Render mixes it.
    static Quib::MusicPlayer* player = [] {
        Quib::LoadBassDLL();
        Check(Quib::gBass->Init(nullptr, kRate));
        Quib::gBass->Start();
        return Quib::gBass;
    }();
    for (const char* extension : {".wav", ".ogg", ".mp3"}) {
        const std::string path = ScratchPath(std::string("input") + extension);
        FuzzSupport::WriteScratch(path, data, size);
        Play(*player, player->CreateFileStream(path, Quib::kMusicLoop), false);
    }
    Play(*player, player->LoadModule(data, size, Quib::kMusicRamp, 0), true);
    Check(player->ChannelCount() == 0);
    return 0;
}
