#pragma once
// The challenge screen: the challenges, page by page.
#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;

class TrophyScreen : public Widget {
public:
    explicit TrophyScreen(BramblewickApp* app);

    BramblewickApp* mApp;
};

} // namespace Quib
