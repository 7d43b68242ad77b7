#include "game/screens/LevelScreen.h"

namespace Quib {

LevelScreen::LevelScreen(BramblewickApp* app) : mApp(app) {}

void LevelScreen::SyncStageNum() {}

} // namespace Quib
