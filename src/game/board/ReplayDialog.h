#pragma once
// The replay bar at the right edge of the screen while recorded shots play:
// it chooses the shot, plays it again, saves shots and ends the replay; over
// the field the held left button slows the replay down, the held right
// button speeds it up. The board makes one at construction and shows it
// when a replay starts.
#include <array>
#include <cstdint>

#include "game/controls/BrambleDialog.h"

namespace Quib {

class Board;
class BrambleButton;

class ReplayDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 22;
    enum ButtonId : int32_t {
        REPLAY_AGAIN = 0,
        REPLAY_NEXT = 1,
        REPLAY_PREV = 2,
        REPLAY_SAVE = 3,
        REPLAY_DONE = 4,
    };

    explicit ReplayDialog(Board* board);
    ~ReplayDialog() override;
    ReplayDialog(const ReplayDialog&) = delete;
    ReplayDialog& operator=(const ReplayDialog&) = delete;

    // Stored replay or instant replay, several shots or one; resetIndex
    // chooses the last shot again.
    void SetMode(bool storedReplay, bool multiShot, bool resetIndex);
    // Whether the bar's buttons take the mouse (the board's pause).
    void SetMouseVisibility(bool visible);
    // The right button is held over the board: four ticks per update.
    bool IsFast();
    // Draws the eye to the done button once an instant replay has run out.
    void BlinkDoneButton();
    void StopBlinkingButtons();

    void Update() override;
    void Draw(Graphics* g) override;
    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    using BrambleDialog::DrawOverlay;
    void DrawOverlay(Graphics* g) override;
    using BrambleDialog::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    int GetPreferredHeight(int width) override;
    void ButtonPress(int32_t id) override;
    void ButtonDepress(int32_t id) override;

    Board* mBoard;
    BrambleButton* mReplayAgainButton = nullptr;
    BrambleButton* mNextButton = nullptr;
    BrambleButton* mPrevButton = nullptr;
    BrambleButton* mSaveButton = nullptr;
    BrambleButton* mDoneButton = nullptr;
    int32_t mShotIndex = -1; // the chosen sync point; -1: the last one
    bool mSlowHeld = false;
    bool mMultiShot = false;
    bool mStoredReplay = false;

private:
    // The purple buttons in id order.
    std::array<BrambleButton*, 4> PurpleButtons() const { return {mNextButton, mPrevButton, mSaveButton, mDoneButton}; }
    int32_t SegmentStep() const;
    void StartSlowMotion();
};

} // namespace Quib
