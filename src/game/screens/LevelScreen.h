#pragma once
// Level selection for quick play, duels and challenges with a free level
// choice: one stage at a time.
#include <cstdint>

#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;

class LevelScreen : public Widget {
public:
    explicit LevelScreen(BramblewickApp* app);

    // Brings mStage into range and shows that stage's levels.
    void SyncStageNum();

    BramblewickApp* mApp;
    int32_t mStage = 0; // the stage shown
};

} // namespace Quib
