#include "game/screens/IntroScreen.h"

namespace Quib {

IntroScreen::IntroScreen(BramblewickApp* app) : mApp(app) {}

} // namespace Quib
