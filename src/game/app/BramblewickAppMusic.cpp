// The game's music on top of the music interface.
#include "game/app/BramblewickApp.h"

#include "framework/sound/BassMusicInterface.h"
#include "framework/sound/MusicPlayer.h"

namespace Quib {

void BramblewickApp::LoadMusic(int id, const std::string& path)
{
    if (mMusicInterface)
        mMusicInterface->LoadMusic(id, path);
    loadMusic(id);
}

void BramblewickApp::loadMusic(int id)
{
    auto* music = dynamic_cast<BassMusicInterface*>(mMusicInterface);
    if (!music || !gBass)
        return;
    auto song = music->mSongs.find(id);
    if (song == music->mSongs.end())
        return;
    MusicInfo& info = mMusicTracks[id];
    info.mHandle = song->second.GetHandle();
    int frequency = 0;
    if (gBass->GetAttributes(info.mHandle, &frequency, nullptr, nullptr))
        info.mFrequency = uint32_t(frequency);
}

} // namespace Quib
