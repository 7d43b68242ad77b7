#pragma once
// The credits scene: a trophy on a pedestal and the credit pages on a
// dot-matrix display, until the player leaves. It sizes itself.
#include <cstdint>

#include "framework/widgets/Widget.h"
#include "game/player/PlayerInfo.h"

namespace Quib {

class BramblewickApp;

class CreditsScreen : public Widget {
public:
    // trophy picks the picture on the pedestal; with count it selects lines of the script.
    CreditsScreen(BramblewickApp* app, ETrophy trophy, int32_t count);

    BramblewickApp* mApp;
    ETrophy mTrophy;
    int32_t mTrophyCount;
};

} // namespace Quib
