#pragma once
// The replay bar at the right edge of the screen while recorded shots play:
// it chooses the shot, plays it again, saves shots and ends the replay, and
// speeds the replay up while the right button is held over the field. The
// board makes one at construction. This is its idle form: the bar and its
// state without its buttons, which come with the replay.
#include <cstdint>

#include "game/controls/BrambleDialog.h"

namespace Quib {

class Board;

class ReplayDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 22;

    explicit ReplayDialog(Board* board);

    // Stored replay or instant replay, several shots or one; resetIndex
    // chooses the last shot again.
    void SetMode(bool storedReplay, bool multiShot, bool resetIndex);
    // Whether the bar's buttons take the mouse (the board's pause).
    void SetMouseVisibility(bool visible);
    // The right button is held over the board: four ticks per update.
    bool IsFast();
    // Draws the eye to the done button once an instant replay has run out.
    void BlinkDoneButton();

    Board* mBoard;
    int32_t mShotIndex = -1; // the chosen sync point; -1: the last one
    bool mSlowHeld = false;
    bool mMultiShot = false;
    bool mStoredReplay = false;
};

} // namespace Quib
