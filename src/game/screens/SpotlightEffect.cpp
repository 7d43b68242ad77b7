#include "game/screens/SpotlightEffect.h"

#include <cmath>
#include <cstdlib>

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The spot settles only this far from its target, so that a travel is seen.
constexpr float kMinTravelDistance = 200;
// The travel curve runs its range over this many pixels in a second.
constexpr float kTravelPixelsPerSecond = 500;
constexpr int kSettleSlowdownTicks = 25;
constexpr int kSettleTicks = 30;

float Distance(const QuibVector2& a, const QuibVector2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

SpotlightEffect::SpotlightEffect()
{
    Reset();
}

void SpotlightEffect::Reset()
{
    mAlphaCurve.SetCurve("b+0,1,0.01,0.5,####         ~g###");
    mWanderXCurve.SetCurve("b+-1,1,0.01,1.5,P5aD  P~###     #####  PPc?9");
    mWanderYCurve.SetCurve("b+-1,1,0.01,1.5,P71r :~###  O####  Q~###  O#### :Pe>k");
    mTravelCurve.SetCurve("b+0,1,0.01,1,####         ~~###");
    mWanderPhase = 0;
    mTotalTicks = 0;
    setState(STATE_OFF);
    mPos = QuibVector2(kScreenWidth / 2, kScreenHeight / 2);
    mScale = 0;
    mTargetScale = 0;
    mStartScale = 0;
}

void SpotlightEffect::Start(const QuibVector2& target, float scale)
{
    Reset();
    mTargetScale = scale;
    mTargetPos = target;
    setState(STATE_WANDER);
}

void SpotlightEffect::setState(EState state)
{
    mStateTicks = 0;
    mMinWanderTicks = 0;
    mState = state;
    if (state == STATE_WANDER) {
        mWanderPhase += float(random() % 150);
        mMinWanderTicks = int32_t(random() % 25 + 170);
    } else if (state == STATE_TRAVEL) {
        mStartPos = mPos;
    }
}

void SpotlightEffect::Update()
{
    switch (mState) {
    case STATE_WANDER:
        mWanderPhase += 1;
        Wander();
        if (mTotalTicks >= mMinWanderTicks && Distance(mPos, mTargetPos) > kMinTravelDistance)
            setState(STATE_SETTLE);
        break;
    case STATE_SETTLE:
        // The roaming slows to a stop before the travel begins.
        if (mStateTicks < kSettleSlowdownTicks)
            mWanderPhase += 1.0f - float(mStateTicks) / float(kSettleSlowdownTicks);
        Wander();
        if (mStateTicks > kSettleTicks)
            setState(STATE_TRAVEL);
        break;
    case STATE_TRAVEL:
        Travel();
        break;
    case STATE_OFF:
    case STATE_HOLD:
    case STATE_FADE_OUT:
        break;
    }
    ++mStateTicks;
    ++mTotalTicks;
}

void SpotlightEffect::Wander()
{
    const double u = std::fmod(mWanderPhase, 150.0f) / 100.0f;
    mPos.x = float(mWanderXCurve.GetOutVal(u) * 250 + 400);
    mPos.y = float(mWanderYCurve.GetOutVal(u) * 80 + 300 + 50);
}

// The travel curve is stretched over the distance at a fixed pace: a short
// travel reaches the curve's end early and rests there, a long one is cut
// short where the curve has got to. Either way the spot holds after 100
// updates.
void SpotlightEffect::Travel()
{
    const float dx = mTargetPos.x - mStartPos.x;
    const float dy = mTargetPos.y - mStartPos.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const double elapsed = mStateTicks / 100.0;
    // A travel to where the spot already stands has arrived.
    const double u = length > 0 ? elapsed / (length / kTravelPixelsPerSecond) : mTravelCurve.mInMax;
    const double v = mTravelCurve.GetOutVal(u);
    if (mTargetScale != mStartScale)
        mScale = float(mStartScale + (mTargetScale - mStartScale) * v);
    mPos.x = float(mStartPos.x + dx * v);
    mPos.y = float(mStartPos.y + dy * v);
    if (elapsed / mTravelCurve.mInMax >= 1) {
        mStartScale = mScale;
        setState(STATE_HOLD);
    }
}

bool SpotlightEffect::GetDarkness(double* alpha)
{
    switch (mState) {
    case STATE_OFF:
        return false;
    case STATE_FADE_OUT: {
        // The fade-in played backwards.
        const double t = mStateTicks / 100.0;
        const double end = mAlphaCurve.mInMax;
        if (!(end > t))
            return false;
        *alpha = mAlphaCurve.GetOutVal(end - t);
        return true;
    }
    default:
        *alpha = mAlphaCurve.GetOutVal(mTotalTicks / 100.0);
        return true;
    }
}

// Four rectangles darken everything around the spot image's rectangle; the
// image, drawn in the same colour, shapes the spot itself.
void SpotlightEffect::Draw(Graphics* g)
{
    double alpha = 0;
    if (!GetDarkness(&alpha))
        return;
    Image* spot = IMAGE_TROPHY_SPOTLIGHT;
    int w = spot ? spot->mWidth : 0;
    int h = spot ? spot->mHeight : 0;
    if (mScale > 0) {
        w = int(float(w) * (1 + mScale));
        h = int(float(h) * (1 + mScale));
    }
    g->SetColor(Color(0, 0, 0, int(alpha * 255)));
    g->SetColorizeImages(true);
    const int x0 = int(mPos.x - float(w / 2));
    const int y0 = int(mPos.y - float(h / 2));
    g->FillRect(0, 0, x0, kScreenHeight);
    g->FillRect(x0 + w, 0, kScreenWidth, kScreenHeight);
    g->FillRect(x0, 0, w, y0);
    g->FillRect(x0, y0 + h, w, kScreenHeight);
    if (spot)
        g->DrawImage(spot, x0, y0, w, h);
    g->SetColorizeImages(false);
}

} // namespace Quib
