// The profile dialogs: the user list, a new user, renaming and deleting. The
// dialogs come with their own screens; until then no dialog opens.
#include "game/app/BramblewickApp.h"

namespace Quib {

void BramblewickApp::DoUserDialog() {}

void BramblewickApp::DoCreateUserDialog() {}

} // namespace Quib
