// Replay files: whether the player has any. The replay screen and the
// replay browser come with their own work; until then showing a replay or
// viewing replays opens nothing.
#include "game/app/BramblewickApp.h"

#include "core/Common.h"
#include "core/Win32Emulation.h"

namespace Quib {

void BramblewickApp::ShowReplay(bool, Buffer*) {}

bool BramblewickApp::DoReplaysExist()
{
    WIN32_FIND_DATA found{};
    HANDLE search = Win32Emulation::FindFirstFile((GetAppDataFolder() + "userdata/replays/*.wobt").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    Win32Emulation::FindClose(search);
    return true;
}

void BramblewickApp::ViewReplays() {}

} // namespace Quib
