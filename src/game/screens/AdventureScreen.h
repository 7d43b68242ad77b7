#pragma once
// The adventure overview, always shown over a progress screen.
#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;

class AdventureScreen : public Widget {
public:
    explicit AdventureScreen(BramblewickApp* app);

    BramblewickApp* mApp;
};

} // namespace Quib
