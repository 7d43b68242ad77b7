#include "game/screens/MainMenu.h"

namespace Quib {

MainMenu::MainMenu(BramblewickApp* app) : mApp(app) {}

void MainMenu::StartGame() {}

} // namespace Quib
