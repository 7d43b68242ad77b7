#include "game/screens/HelpScreen.h"

namespace Quib {

HelpScreen::HelpScreen(BramblewickApp* app, bool) : mApp(app) {}

} // namespace Quib
