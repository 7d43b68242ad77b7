#pragma once
// The game's image-strip button: a dialog button with a label coloured from
// the button colour sets, click and hover sounds, blinking (a hard blink
// between the normal and hover cells, or a smooth pulse of the pressed cell)
// and an optional additive glow while pressed.
#include <cstdint>

#include "framework/widgets/DialogButton.h"
#include "game/kit/ButtonFontColor.h"

namespace Quib {

class BrambleButton : public DialogButton {
public:
    int32_t mClickSound = -1; // -1: none
    int32_t mHoverSound = -1; // -1: none
    float mHoverPitch = 0;    // semitones
    // The application's update count when the hover sound last played.
    int32_t mLastHoverSoundTick = -1000;
    bool mShown = true;
    int32_t mBlinkCounter = 0; // updates of blinking left; 0: not blinking
    bool mRightReleased = false;
    bool mPulseBlink = false;
    int32_t mBlinkPeriod = 60; // updates
    bool mStopBlinkOnHover = false;
    bool mPressedGlow = false;
    ButtonFontColor mFontColor = BUTTON_FONT_COLOR_NONE;
    float mFontAlpha = 1.0f;
    // A board's buttons are drawn by the interface panels rather than by the
    // widget tree: with mInterfaceOnly the button draws only while the panels
    // have set mInterfaceDraw.
    bool mInterfaceOnly = false;
    bool mInterfaceDraw = false;

    BrambleButton(Image* componentImage, int32_t id, ButtonListener* listener);

    // Blinks for the periods; a blink that is not exact starts half a period in.
    void Blink(int periods, bool exact);
    void StopBlink();

    // The whole rectangle takes the pointer, transparent parts included.
    bool IsPointVisible(int x, int y) override;
    void MouseEnter() override;
    using DialogButton::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    using DialogButton::MouseUp;
    void MouseUp(int x, int y, int clickCount) override;
    void Update() override;
    void Draw(Graphics* g) override;

private:
    static constexpr int32_t kHoverSoundGap = 30; // updates
    static constexpr int32_t kPulseHold = 30;     // updates at full strength

    void PlayHoverSound();
    bool IsBlinkShowing() const;
    void DrawLook(Graphics* g);
    float PulseStrength() const;
};

} // namespace Quib
