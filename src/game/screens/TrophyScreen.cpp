#include "game/screens/TrophyScreen.h"

namespace Quib {

TrophyScreen::TrophyScreen(BramblewickApp* app) : mApp(app) {}

} // namespace Quib
