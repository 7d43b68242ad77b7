#pragma once
// The pages of help, shown over the main menu or over a game.
#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;

class HelpScreen : public Widget {
public:
    // fromGame: opened from the in-game menu of a duel.
    HelpScreen(BramblewickApp* app, bool fromGame);

    BramblewickApp* mApp;
};

} // namespace Quib
