/*
 * Draws a peg record's parts for the object that owns it: the hit flower and the pulse ring in the
 * light pass, the coloured glow under a lit peg other than blue, and the body of a round peg or
 * brick with its blink or glow overlay and sparks. Everything reads the timers that
 * PegInfo::Update advances. Drawing changes no timer, though the blink overlay sets mHit for a
 * moment to get the lit cel. DrawBall and DrawBrick call themselves once with overlay set, and
 * that inner call adds no sparks and no second overlay.
 */
#include "core/OrvCommon.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BallPegImages.h"
#include "game/playfield/Brick.h"
#include "game/playfield/PegInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The flower grows over the first ticks after the hit, shrinks back to its
// size, and fades out at the end.
constexpr int kFlowerGrowTicks = 10;
// The flower tick limits: FlowerScale reads the first two, DrawLight fades from kFlowerFadeStart
// and draws nothing after kFlowerEnd.
constexpr int kFlowerShrinkTicks = 20;
constexpr int kFlowerFadeStart = 81;
constexpr int kFlowerEnd = 99;
constexpr int kFlowerFadeTicks = 20;
constexpr int kPulseMaxPeriod = 9;
constexpr int kPulseBackwards = 2;
constexpr int kBlinkHalfPeriod = 20;
constexpr int kBlinkPause = 10;
constexpr int kBlinkAlpha = 200;

// Colour and alpha of the glow under a lit peg, by role; bricks glow at
// full alpha.
struct GlowLook {
    int mColor;
    int mAlpha;
};
// Goal and score have their own look; every other role takes the default. DrawGlow never asks for
// blue.
GlowLook GlowOf(int32_t type)
{
    switch (type) {
    case PEG_GOAL: return {0xFF8800, 127};
    case PEG_SCORE: return {0xFF55FF, 159};
    default: return {0x00FF00, 159};
    }
}
int BrickGlowColorOf(int32_t type)
{
    switch (type) {
    case PEG_GOAL: return 0xFF8800;
    case PEG_SCORE: return 0xFF00FF;
    default: return 0x00FF00;
    }
}

// Tick 4 gives 4*1.5/10+0.5 = 1.1 and tick 9 gives 1.85. Tick 10 jumps to 2.0, tick 15 gives 1.5,
// and from tick 20 the scale is 1.
float FlowerScale(int hitTicks)
{
    if (hitTicks < kFlowerGrowTicks)
        return float(hitTicks) * 1.5f / 10 + 0.5f;
    if (hitTicks < kFlowerShrinkTicks)
        return float(kFlowerShrinkTicks - hitTicks) / 10 + 1;
    return 1;
}

// Every overlay goes through this pair: additive mode with white tinted by alpha, then back to
// normal mode with colourising off. The colour itself is left set.
void StartOverlay(Graphics* g, int alpha)
{
    g->SetColor(Color(255, 255, 255, alpha));
    g->SetDrawMode(DRAW_ADDITIVE);
    g->SetColorizeImages(true);
}

void EndOverlay(Graphics* g)
{
    g->SetDrawMode(DRAW_NORMAL);
    g->SetColorizeImages(false);
}

// A blinking peg that is not lit gets its lit cel drawn over it, pulsing;
// otherwise a glowing peg gets it at the glow's strength. The overlay pass
// itself adds nothing more.
template <class Redraw>
void DrawOverlay(PegInfo& peg, Graphics* g, bool overlay, Redraw redraw)
{
    // Reading mHit as false gives the unlit cel, so setting it picks the lit cel (GetCel adds 4).
    // The inner redraw sees mHit set and adds nothing. mHit is restored before returning.
    if (peg.mFlashPeriod == PegInfo::kBlinkPeriod && peg.mFlashCnt != 0 && !peg.mHit) {
        peg.mHit = true;
        StartOverlay(g, int(PulseVal(peg.mFlashCnt, kBlinkHalfPeriod, kBlinkPause) * kBlinkAlpha));
        redraw();
        EndOverlay(g);
        peg.mHit = false;
    } else if (!overlay && peg.mGlow != 0) {
        StartOverlay(g, int(peg.mGlow * 255));
        redraw();
        EndOverlay(g);
    }
}

} // namespace

// Only the roles 1 to 4 count; PEG_NONE and any other value draw nothing.
bool PegInfo::HasColorRole() const
{
    return mType >= PEG_NORMAL && mType <= PEG_POWERUP;
}

// A goal peg (2) gives cel 1 while unlit and cel 5 once hit.
int PegInfo::GetCel() const
{
    return mHit ? mType + 3 : mType - 1;
}

void PegInfo::DrawLight(PhysObj* owner, Graphics* g)
{
    const QuibVector2 center = owner->GetCenter();
    // Tick 0 means no hit is counting, so the flower shows on ticks 1 to 99 only.
    if (mHitTicks != 0 && mShowFlower && mHitTicks <= kFlowerEnd && IMAGE_FLOWER) {
        Transform transform;
        const float scale = FlowerScale(mHitTicks);
        if (scale != 1)
            transform.Scale(scale, scale);
        const bool fading = mHitTicks >= kFlowerFadeStart;
        if (fading) {
            g->SetColorizeImages(true);
            // Tick 81 gives 19*255/20 = 242 in integer maths; tick 99 gives 12.
            g->SetColor(Color(255, 255, 255, (100 - mHitTicks) * 255 / kFlowerFadeTicks));
        }
        g->DrawImageTransform(IMAGE_FLOWER, transform, center.x, center.y);
        // Reset on every path, so a fading frame never leaves colourising on.
        g->SetColorizeImages(false);
    }
    // A blinking peg (period kBlinkPeriod, above kPulseMaxPeriod) draws no ring.
    if (mFlashCnt != 0 && mFlashPeriod <= kPulseMaxPeriod && HasColorRole())
        DrawBigPulse(g, mType - 1, center.x, center.y, mFlashCnt, mFlashPeriod);
}

void PegInfo::DrawBigPulse(Graphics* g, int index, float x, float y, int counter, int period)
{
    if (index < 0 || index > PEG_POWERUP - 1)
        return;
    // For periods 1 and 2, the score and power-up roles take the images two ids further on.
    const bool second = period > 0 && (index == 2 || index == 3);
    Image* image = GetImageById(IMAGE_PULSE_NORMAL_ID + index + (second ? 2 : 0));
    if (!image)
        return;
    const int celCount = image->mCelRows * image->mCelColumns;
    int cel;
    // With animation info the cel follows the animation time, and the ring ends at its total time.
    // Without it, each cel lasts two ticks: counter 7 shows cel 3.
    if (image->mAnimInfo) {
        if (counter >= image->mAnimInfo->mTotalAnimTime)
            return;
        cel = image->GetAnimCel(counter);
    } else {
        cel = counter / 2;
        if (cel >= celCount)
            return;
    }
    // Period 2 plays the ring backwards: with 8 cels, cel 3 becomes cel 4.
    if (period == kPulseBackwards)
        cel = celCount - 1 - cel;
    StartOverlay(g, 255);
    // The half cel sizes are divided as integers before the subtraction.
    g->DrawImageCel(image, int(x - float(image->GetCelWidth() / 2)), int(y - float(image->GetCelHeight() / 2)), cel);
    EndOverlay(g);
}

void PegInfo::DrawGlow(PhysObj* owner, Graphics* g)
{
    if (!owner->mVisible || !mHit || mType == PEG_NORMAL || !HasColorRole())
        return;
    g->SetDrawMode(DRAW_ADDITIVE);
    g->SetColorizeImages(true);
    if (owner->GetClass() == CLASS_BRICK) {
        auto* brick = static_cast<Brick*>(owner);
        g->SetColor(Color(BrickGlowColorOf(mType)));
        const int roleVariant = mType - 1;
        // The glow image and the role image are made together the first time the glow image is
        // missing.
        if (!brick->mImages[Brick::kGlowVariant]) {
            brick->CreateImage(Brick::kGlowVariant);
            brick->CreateImage(roleVariant);
        }
        const MemoryImage* glow = brick->mImages[Brick::kGlowVariant].get();
        const MemoryImage* role = brick->mImages[roleVariant].get();
        // A role width of 3 would make the divisor zero, so such a brick draws no glow. Example:
        // glow 203 and role 103 wide give 200/100 = 2.
        if (glow && role && role->mWidth != 3) {
            // The glow image is twice the size: its offset from the brick's
            // centre grows with it.
            const float scale = float(glow->mWidth - 3) / float(role->mWidth - 3);
            // The offsets are put back so the brick's body keeps its own offset.
            const float savedDX = brick->mImageDX;
            const float savedDY = brick->mImageDY;
            brick->mImageDX *= scale;
            brick->mImageDY *= scale;
            brick->DrawBrick(g, Brick::kGlowVariant);
            brick->mImageDX = savedDX;
            brick->mImageDY = savedDY;
        }
    } else if (IMAGE_PEGGLOW) {
        const GlowLook look = GlowOf(mType);
        g->SetColor(Color(look.mColor, look.mAlpha));
        const QuibVector2 center = owner->GetCenter();
        const Transform identity;
        // Sub-pixel drawing in 3D or when the owner asks for it; otherwise the centre is truncated
        // to whole pixels.
        if (g->mIs3D || owner->mUseFloatDraw)
            g->DrawImageTransformF(IMAGE_PEGGLOW, identity, center.x, center.y);
        else
            g->DrawImageTransform(IMAGE_PEGGLOW, identity, float(int(center.x)), float(int(center.y)));
    }
    EndOverlay(g);
}

void PegInfo::DrawBall(Ball* ball, Graphics* g, bool overlay)
{
    if (!HasColorRole())
        return;
    Image* image = mColorblind ? IMAGE_BALLPEGCB : IMAGE_BALLPEG;
    const int cel = GetCel();
    const float left = ball->mX - ball->mRadius;
    const float top = ball->mY - ball->mRadius;
    if (image) {
        const TRect<int> celRect = image->GetCelRect(cel);
        // A moving peg uses the blended copy of its cel when one exists and the board is not 3D,
        // or else the padded cel at float positions; both start one pixel up and left to cover the
        // padding.
        const bool moving = ball->mMover != nullptr;
        BlendedImage* blended = gBallPegImage[cel];
        if (moving && !g->mIs3D && blended && blended->mSource) {
            blended->Draw(g, left - 1, top - 1);
        } else if (moving) {
            g->DrawImageF(image, left - 1, top - 1, celRect);
        } else {
            // The cel is padded by a pixel on every side for the moving copies.
            const TRect<int> inner(celRect.mX + 1, celRect.mY + 1, celRect.mWidth - 2, celRect.mHeight - 2);
            g->DrawImage(image, int(left), int(top), inner);
        }
    }
    DrawOverlay(*this, g, overlay, [&] { DrawBall(ball, g, true); });
    // Sparks are drawn once, in the outer pass, at the ball's truncated centre.
    if (!overlay && mSparks)
        mSparks->Draw(g, int(ball->mX), int(ball->mY));
}

void PegInfo::DrawBrick(Brick* brick, Graphics* g, bool overlay)
{
    if (!HasColorRole())
        return;
    brick->DrawBrick(g, GetCel());
    // The overlay pass redraws the brick through its own cel, as DrawBall does.
    DrawOverlay(*this, g, overlay, [&] { DrawBrick(brick, g, true); });
    if (!overlay && mSparks) {
        const QuibVector2 center = brick->GetCenter();
        mSparks->Draw(g, int(center.x), int(center.y));
    }
}

} // namespace Quib
