/*
 * Draws and drives the game's image-strip button on top of DialogButton: click sounds, hover
 * sounds spaced out in time, a blink counter counted down in Update and read when drawing, and an
 * additive glow while pressed. Drawing goes through Draw, which moves the label up on squeezed
 * buttons, then DrawLook. DrawLook picks the blink look by briefly changing base-class state (over
 * alpha, hover flag, cell rectangles) around a DialogButton::Draw call and restoring it
 * afterwards. Blinking only moves on while the application has focus, and hover sounds are spaced
 * by the application's update count.
 */
#include "game/controls/BrambleButton.h"

#include <algorithm>
#include <utility>

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"
#include "game/controls/ControlsHost.h"

namespace Quib {

namespace {

constexpr double kOverFadeOutSpeed = 0.08;
constexpr double kOverFadeInSpeed = 0.2;
constexpr float kPulseScale = 0.7f;
const Color kPressedGlow(0x404040);

// Whether the game is sliding a screen or panel; buttons stay quiet meanwhile.
bool WidgetsAreMoving()
{
    ControlsHost* host = GetControlsHost();
    return host && host->AreWidgetsMoving();
}

} // namespace

BrambleButton::BrambleButton(Image* componentImage, int32_t id, ButtonListener* listener)
    : DialogButton(componentImage, id, listener)
{
    // Fade speeds of the hover highlight, per update. The press offsets are zero, so the label
    // does not move when pressed.
    mOverAlphaFadeOutSpeed = kOverFadeOutSpeed;
    mOverAlphaFadeInSpeed = kOverFadeInSpeed;
    mPressOffsetX = 0;
    mPressOffsetY = 0;
    mHasAlpha = true;
    mPartlyTransparent = true;
}

void BrambleButton::Blink(int periods, bool exact)
{
    // The counter runs down from periods times mBlinkPeriod minus 1. With period 60 and 2 periods,
    // exact gives 119, which starts in a showing half (119/30 = 3, odd). Not exact adds 30 to give
    // 149, which starts hidden (149/30 = 4, even).
    mBlinkCounter = periods * mBlinkPeriod - 1;
    if (!exact)
        mBlinkCounter += mBlinkPeriod / 2;
}

void BrambleButton::StopBlink()
{
    mBlinkCounter = 0;
}

bool BrambleButton::IsPointVisible(int, int)
{
    return true;
}

void BrambleButton::MouseEnter()
{
    DialogButton::MouseEnter();
    // With mStopBlinkOnHover, hovering ends the blink for good rather than just hiding it while
    // the pointer is over the button.
    if (mStopBlinkOnHover)
        mBlinkCounter = 0;
    PlayHoverSound();
}

void BrambleButton::PlayHoverSound()
{
    QuibAppBase* app = gQuibAppBase;
    // Plays only when a sound is set, more than kHoverSoundGap updates have passed since the last
    // one, and no widgets are sliding. The starting tick of -1000 lets the first hover play.
    if (!app || mHoverSound < 0 || app->mUpdateCount - mLastHoverSoundTick <= kHoverSoundGap || WidgetsAreMoving())
        return;
    // A sound instance carries the pitch shift; without one, the plain sample plays at normal
    // pitch.
    SoundInstance* instance = app->mSoundManager ? app->mSoundManager->GetSoundInstance(unsigned(mHoverSound)) : nullptr;
    if (instance) {
        instance->AdjustPitch(mHoverPitch);
        instance->Play(false, true);
    } else {
        app->PlaySample(mHoverSound);
    }
    mLastHoverSoundTick = app->mUpdateCount;
}

void BrambleButton::MouseDown(int x, int y, int clickCount)
{
    if (mClickSound >= 0 && gQuibAppBase)
        gQuibAppBase->PlaySample(mClickSound);
    DialogButton::MouseDown(x, y, clickCount);
}

void BrambleButton::MouseUp(int x, int y, int clickCount)
{
    // Right-button releases come with negative click counts.
    mRightReleased = clickCount < 0;
    DialogButton::MouseUp(x, y, clickCount);
}

void BrambleButton::Update()
{
    DialogButton::Update();
    // The counter only runs while the application has focus, so a blink pauses in the background
    // instead of running out. Each step repaints.
    if (mBlinkCounter != 0 && gQuibAppBase && gQuibAppBase->mHasFocus) {
        --mBlinkCounter;
        MarkDirty();
    }
}

bool BrambleButton::IsBlinkShowing() const
{
    // Nothing blinks while pressed or hovered. A hard blink shows in the odd half-periods of the
    // counter; a pulse blink always shows, with its strength taken from PulseStrength.
    if (mBlinkCounter == 0 || mIsDown || mIsOver)
        return false;
    return mPulseBlink || (mBlinkCounter / (mBlinkPeriod / 2)) % 2 != 0;
}

float BrambleButton::PulseStrength() const
{
    const int half = mBlinkPeriod / 2;
    // One pulse cycle lasts mBlinkPeriod plus kPulseHold updates, 90 by default. Phases 0 to 29
    // ramp, 30 to 59 hold at full, and 60 to 89 ramp back. Phase 15 gives 0.5, squared 0.25,
    // scaled 0.175.
    const int phase = mBlinkCounter % (mBlinkPeriod + kPulseHold);
    float strength = 1.0f;
    if (phase < half)
        strength = float(phase) / float(half);
    else if (phase >= half + kPulseHold)
        strength = float(mBlinkPeriod + kPulseHold - phase) / float(half);
    return strength * strength * kPulseScale;
}

void BrambleButton::Draw(Graphics* g)
{
    if (!mShown || (mInterfaceOnly && !mInterfaceDraw))
        return;
    // The label's downward offset is made for the picture's full cell; a
    // button squeezed shorter than its cell (the options dialog's rows)
    // would have the label sit on its bottom edge, so the offset gives up
    // half of what the squeeze took.
    const int cellHeight = std::max(mNormalRect.mHeight, mOverRect.mHeight);
    const int offsetY = mTextOffsetY;
    if (mHeight < cellHeight)
        mTextOffsetY -= (cellHeight - mHeight) / 2;
    DrawLook(g);
    mTextOffsetY = offsetY;
}

void BrambleButton::DrawLook(Graphics* g)
{
    if (mFontColor != BUTTON_FONT_COLOR_NONE)
        SetButtonFontColor(mFontColor + int(mIsDown) + int(mIsOver), mFontAlpha);
    if (IsBlinkShowing()) {
        const double overAlpha = mOverAlpha;
        if (mPulseBlink) {
            // The pressed cell is what fades in.
            mOverAlpha = PulseStrength();
            mIsOver = false;
            // Swapping the rectangles puts the pressed picture in the over cell's place for this
            // one call.
            std::swap(mOverRect, mDownRect);
            DialogButton::Draw(g);
            std::swap(mOverRect, mDownRect);
        } else {
            mOverAlpha = 0;
            mIsOver = true;
            DialogButton::Draw(g);
            // mIsOver was already false, since IsBlinkShowing rejects hover, so this puts it back
            // as it was.
            mIsOver = false;
        }
        mOverAlpha = overAlpha;
        return;
    }
    DialogButton::Draw(g);
    // The glow is a second, additive, grey-tinted pass of the same look, drawn only while pressed
    // with the pointer still over the button. Draw mode and colorizing are reset afterwards.
    if (mPressedGlow && mIsDown && mIsOver) {
        g->SetDrawMode(DRAW_ADDITIVE);
        g->SetColorizeImages(true);
        g->SetColor(kPressedGlow);
        DialogButton::Draw(g);
        g->SetDrawMode(DRAW_NORMAL);
        g->SetColorizeImages(false);
    }
}

} // namespace Quib
