// The saved-game check before a game starts, and the continue dialog. Saved
// games come with the board's state record; until then there is never one
// to continue.
#include "game/app/BramblewickApp.h"

namespace Quib {

bool BramblewickApp::CheckSaveGame(bool)
{
    return false;
}

} // namespace Quib
