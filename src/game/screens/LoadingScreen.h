#pragma once
// The screen shown while the resource-loading thread works; the application
// shows it at the end of its Init and leaves it for the main menu.
#include "framework/widgets/Widget.h"

namespace Quib {

class BramblewickApp;

class LoadingScreen : public Widget {
public:
    explicit LoadingScreen(BramblewickApp* app);

    BramblewickApp* mApp;
};

} // namespace Quib
