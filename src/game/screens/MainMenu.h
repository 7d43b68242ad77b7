#pragma once
// The hub screen of the game, from which every mode starts.
#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;

class MainMenu : public Widget {
public:
    explicit MainMenu(BramblewickApp* app);

    // Starts the mode held in the application's game mode.
    void StartGame();

    BramblewickApp* mApp;
};

} // namespace Quib
