#pragma once
// The short scene shown once when a profile begins the adventure at its very
// start: the lounge seen through a dialog frame inside a dark blue border,
// the title "Welcome to the Institute" and two greetings in the lounge's
// speech bubble. The first click reveals a Continue button; the scene ends
// by asking the application for the story screen.
//
// The lounge's decals neither glow, nor tip, nor open anything here. Time
// counts in updates.
#include <cstdint>
#include <memory>

#include "game/screens/InstituteLounge.h"

namespace Quib {

class BrambleButton;
class MemoryImage;

class IntroScreen : public InstituteLounge {
public:
    enum { STATE_NONE = 0, STATE_FIRST_GREETING = 1, STATE_SECOND_GREETING = 2 };

    static constexpr int32_t kFirstGreetingUpdates = 400;
    static constexpr int32_t kSecondGreetingUpdates = 500;

    explicit IntroScreen(BramblewickApp* app);
    ~IntroScreen() override;

    using InstituteLounge::Draw;
    using InstituteLounge::MouseDown;
    using InstituteLounge::Update;

    void Update() override;
    void Draw(Graphics* g) override;
    // Anywhere on the screen: the first press reveals Continue, a later one
    // moves on to the second greeting.
    void MouseDown(int x, int y, int clickCount) override;
    void ButtonDepress(int32_t id) override;

    void SetState(int state);
    // Renders the dialog frame around the lounge into mBackgroundImage.
    void CacheBackgroundImage();

    int mState = STATE_NONE;
    int32_t mStateTick = 0; // updates since the state was entered
    int mButtonTargetX = 0;
    int mButtonTargetY = 0;
    BrambleButton* mContinueButton = nullptr; // a child widget
    std::unique_ptr<MemoryImage> mBackgroundImage;
    int mFrameOffsetY = -5; // shifts the frame's inner edge
    int mLoungeX = 120;     // where the lounge is drawn and updated
    int mLoungeY = 30;

private:
    void RevealContinue();
    void SlideButton();
    // Alpha of the black flash at a lounge tick, 0-255.
    static int FlashAlpha(int32_t tick);
};

} // namespace Quib
