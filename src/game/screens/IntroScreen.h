#pragma once
// The introduction shown before a player's first adventure.
#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;

class IntroScreen : public Widget {
public:
    explicit IntroScreen(BramblewickApp* app);

    BramblewickApp* mApp;
};

} // namespace Quib
