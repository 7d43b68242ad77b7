#pragma once
// The trophy room's spotlight: the whole screen is darkened but for a spot
// that wanders about, settles, travels to a portrait or a trophy (growing or
// shrinking to fit it), holds there and finally lets the darkness fade away.
// Its owner updates it once per step and reads the state and its ticks to
// time its own presentation. Every count is in updates; the wander draws
// from random(), as cosmetic as the rest of the room.
#include <cstdint>

#include "framework/app/CurvedVal.h"
#include "framework/graphics/QuibVector.h"

namespace Quib {

class Graphics;

class SpotlightEffect {
public:
    enum EState : int32_t {
        STATE_OFF = 0,
        STATE_WANDER = 1,
        STATE_SETTLE = 2,
        STATE_TRAVEL = 3,
        STATE_HOLD = 4,
        STATE_FADE_OUT = 5,
    };

    SpotlightEffect();

    // Off, in the middle of the screen, unscaled; the darkness starts its
    // fade-in again.
    void Reset();
    // Reset, then wander before travelling to target and growing to scale.
    void Start(const QuibVector2& target, float scale);
    // Entering STATE_TRAVEL starts from where the spot stands.
    void setState(EState state);
    void Update();
    void Draw(Graphics* g);

    EState mState = STATE_OFF;
    int32_t mTotalTicks = 0;
    int32_t mStateTicks = 0;
    // Wandering lasts at least this long, counted in mTotalTicks.
    int32_t mMinWanderTicks = 0;
    // The spot is drawn at (1 + mScale) x its image size when above 0.
    float mScale = 0;
    float mTargetScale = 0;
    float mStartScale = 0;
    float mWanderPhase = 0;
    QuibVector2 mPos{400, 300};
    QuibVector2 mStartPos;
    QuibVector2 mTargetPos;
    CurvedVal mAlphaCurve;
    CurvedVal mWanderXCurve;
    CurvedVal mWanderYCurve;
    CurvedVal mTravelCurve;

private:
    void Wander();
    void Travel();
    // The darkness now; false when nothing is drawn.
    bool GetDarkness(double* alpha);
};

} // namespace Quib
