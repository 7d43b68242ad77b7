#pragma once
// One firefly of the loading screen: it follows a closed looping path over
// the screen and is pushed aside by the mouse pointer.
namespace Quib {

struct FireFly {
    float mCycle = 0;  // 0..1, position on its path
    float mPushX = 0;  // displacement by the mouse
    float mPushY = 0;
    float mX = 0;      // position on the path
    float mY = 0;
    float mAlpha = 0;  // 0..1, fades in after birth
};

} // namespace Quib
