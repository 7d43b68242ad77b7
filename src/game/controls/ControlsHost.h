#pragma once
// What the game's controls need to know of the screens they sit on. The
// application installs itself while it exists; without a host the controls
// behave as on a plain screen with nothing moving.

namespace Quib {

class ControlsHost {
public:
    virtual ~ControlsHost() = default;
    // Dialogs opened over the main menu are placed beside its buttons.
    virtual bool IsMainMenuShown() = 0;
    // Whether a screen or panel is sliding; buttons keep quiet meanwhile.
    virtual bool AreWidgetsMoving() = 0;
};

// The installed host, or null.
ControlsHost* GetControlsHost();
void SetControlsHost(ControlsHost* host);

} // namespace Quib
