// The options dialog, which is the in-game menu over a board. The dialog
// comes with its own screen; until then it is never open and there is
// nothing to finish.
#include "game/app/BramblewickApp.h"

namespace Quib {

void BramblewickApp::DoOptionsDialog() {}

void BramblewickApp::FinishOptionsDialog(bool, bool) {}

} // namespace Quib
