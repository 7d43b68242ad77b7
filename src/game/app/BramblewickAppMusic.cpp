// What the game's music asks of the application: its music interface and
// the volumes the player has set.
#include "game/app/BramblewickApp.h"

namespace Quib {

MusicInterface* BramblewickApp::GetMusicInterface()
{
    return mMusicInterface;
}

void BramblewickApp::ApplyMusicVolume()
{
    SetMusicVolume(GetMusicVolume());
}

bool BramblewickApp::IsMusicMuted()
{
    return mMuteCount > 0;
}

} // namespace Quib
