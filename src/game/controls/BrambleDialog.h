#pragma once
// The base of every dialog of the game: the game's box, fonts, colours and
// buttons, a vertical slide in from above or below and off the top (with an
// optional overshoot, a queued second slide and a sideways drift), a chain
// that can hang the box from the top of the screen, and Return pressing the
// only button of a one-button dialog.
//
// While a slide runs the dialog ignores mouse presses. A slide off takes the
// dialog out of the application's dialog table at once, so a new dialog of
// the same id can open while it is still leaving.
#include <cstdint>

#include "framework/widgets/Dialog.h"

namespace Quib {

class BrambleButton;

class BrambleDialog : public Dialog {
public:
    static constexpr int32_t NO_SCROLL = -100000;

    using DrawHook = void (*)(BrambleDialog* dialog, Graphics* g);

    int32_t mScrollTarget = NO_SCROLL; // y the running slide moves to
    int32_t mQueuedScrollTarget = NO_SCROLL; // starts when the running slide ends
    int32_t mScrollStepX = 0; // added to x on every update of a slide
    int32_t mScrollDirection = -1; // > 0 moving down, < 0 moving up
    bool mScrollingOff = false;
    bool mDeleteAfterScroll = false;
    bool mFastScrollOff = true; // slide off at the top speed
    bool mShowChain = false;
    int32_t mScrollBounce = 0; // pixels a downward slide overshoots before it rises back
    int32_t mChainSpacing = 35;
    int32_t mRestingY = 0; // where the last slide started or ended
    bool mAlwaysDirty = false;
    DrawHook mDrawHook = nullptr; // extra drawing after the dialog's own
    // Set by a dialog that shows a picture above its box (the new user's
    // certificate): a dialog opened over it is placed lower.
    bool mPictureLayout = false;

    BrambleDialog(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                  const std::string& footer, int32_t buttonMode);

    // A game button in place of the framework's one, which is deleted; null for null.
    BrambleButton* MakeButtonCopy(DialogButton* button);
    // Slides in to the current y (100 when above the screen): from above for
    // a positive direction, else from below.
    void DoScroll(int direction);
    // Slides off the top, leaving the dialog table at once; removed from its
    // parent at the end, and deleted when asked.
    void DoScrollOff(bool deleteAfter);
    // Puts the dialog at the target now; the next update ends the slide.
    void FinishScroll();
    // Stops where the dialog is.
    void CancelScroll();
    bool IsScrolling();

    // The content area inside the insets, in the parent's coordinates.
    int GetLeft();
    int GetRight();
    int GetWidth();
    // Where the body begins under the header.
    int GetTop();

    void Update() override;
    void Draw(Graphics* g) override;
    void KeyDown(KeyCode key) override;
    using Dialog::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    using Dialog::ButtonPress;
    void ButtonPress(int32_t id) override;

private:
    void StepScroll();
    void EndScroll();
    void DrawChain(Graphics* g);
};

} // namespace Quib
