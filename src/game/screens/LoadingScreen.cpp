#include "game/screens/LoadingScreen.h"

namespace Quib {

LoadingScreen::LoadingScreen(BramblewickApp* app) : mApp(app) {}

} // namespace Quib
