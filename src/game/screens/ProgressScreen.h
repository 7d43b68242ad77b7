#pragma once
// The portrait wall and the master trophies: reveals the portraits of the
// stages completed and presents the trophies won.
#include <cstdint>

#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;

class ProgressScreen : public Widget {
public:
    // Where the Continue button leads.
    enum ECloseTo : int32_t {
        CLOSE_TO_ADVENTURE = 0, // the adventure overview, over this screen
        CLOSE_TO_STORY = 1,
        CLOSE_TO_MAIN_MENU = 2,
        CLOSE_TO_CREDITS = 4, // the curtain falls first
    };
    enum EState : int32_t {
        STATE_INITIAL = 0,
        STATE_IDLE = 1,
        STATE_IDLE_PLACED = 2,
        STATE_SPOTLIGHT_PORTRAIT = 3,
        STATE_PORTRAIT_REVEAL = 4,
        STATE_SPOTLIGHT_TROPHY = 5,
        STATE_TROPHY_AWARD = 6,
        STATE_CLOSING = 7,
    };

    ProgressScreen(BramblewickApp* app, ECloseTo closeTo);

    BramblewickApp* mApp;
    EState mState = STATE_INITIAL;
    ECloseTo mCloseTo;
};

} // namespace Quib
