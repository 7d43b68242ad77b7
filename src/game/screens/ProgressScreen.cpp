#include "game/screens/ProgressScreen.h"

namespace Quib {

ProgressScreen::ProgressScreen(BramblewickApp* app, ECloseTo closeTo) : mApp(app), mCloseTo(closeTo) {}

} // namespace Quib
