#pragma once
// The kinds of game the application can be running (BramblewickApp::mGameMode).
#include <cstdint>

namespace Quib {

enum GameMode : int32_t {
    GAMEMODE_NONE = 0,       // no game yet
    GAMEMODE_ADVENTURE = 1,
    GAMEMODE_QUICKPLAY = 2,
    GAMEMODE_DUEL = 3,
    GAMEMODE_CHALLENGE = 4,
    GAMEMODE_REPLAY = 5,     // watching replay files
    GAMEMODE_DEMO = 6,       // the computer plays random levels (also the screen saver)
};

} // namespace Quib
