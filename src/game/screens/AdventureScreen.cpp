#include "game/screens/AdventureScreen.h"

namespace Quib {

AdventureScreen::AdventureScreen(BramblewickApp* app) : mApp(app) {}

} // namespace Quib
