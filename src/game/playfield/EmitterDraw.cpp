/*
 * Paints an emitter and its particles. Emitter::Draw sets the blend mode, asks each live particle
 * to draw itself, and then restores the graphics state. GameParticle::Draw reads the emitter's
 * curves at the particle's life fraction to get its colour, opacity, offset, rotation and scale,
 * and adds the spiral motion. DrawFrame adds the editor outline and the particle counts when an
 * outline colour is set.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Saturate.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/QuibMatrix.h"
#include "game/kit/ImageHelpers.h"
#include "game/playfield/Emitter.h"
#include "game/playfield/GameParticle.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFrameWidth = 3;
constexpr int kRingThickness = 5;
constexpr int kRingSegments = 32;
constexpr int kTextGap = 15;
constexpr int kParticleSize = 3;
// The spiral is drawn a little ahead of the particle's age.
constexpr double kSpiralLead = 0.8;

int32_t ToInt(double value)
{
    return SaturateToInt32(value);
}

// A colour curve's value as a channel.
int32_t Channel(double value)
{
    // The value is scaled to 0..255 and clamped, so a curve value of 1.2 gives 255.
    return std::clamp(ToInt(value * 255), 0, 255);
}

} // namespace

void Emitter::Draw(Graphics* g)
{
    // In software rendering with a rate of 0, no particles are emitted, so there is nothing to
    // draw.
    if (!GetGraphicsHost()->Is3DAccelerated() && mSoftwareRate == 0)
        return;
    if (mOutlineColor != 0)
        DrawFrame(g);
    if (mAdditive)
        g->SetDrawMode(DRAW_ADDITIVE);
    // Attached particles hold positions relative to the emitter. Detached ones hold positions in
    // level coordinates.
    const int ox = mEmitAttached ? ToInt(GetXPos()) : 0;
    const int oy = mEmitAttached ? ToInt(GetYPos()) : 0;
    for (int32_t i = 0; i <= mLastLive; ++i)
        mParticles[size_t(i)]->Draw(g, ox, oy);
    // The state is reset so that later drawing is not additive or tinted.
    g->SetColorizeImages(false);
    g->SetColor(Color::White);
    g->SetDrawMode(DRAW_NORMAL);
}

void Emitter::DrawFrame(Graphics* g)
{
    g->SetColor(Color(int(mOutlineColor)));
    const int cx = ToInt(mEmitX);
    const int cy = ToInt(mEmitY);
    if (mEmitCircular) {
        // Circular areas are outlined as an ellipse with the half-width and half-height as radii.
        DrawEllipse(g, cx, cy, ToInt(float(mEmitWidth) / 2), ToInt(float(mEmitHeight) / 2), kRingThickness,
                    kRingSegments);
    } else {
        const int left = ToInt(mBoxMinX);
        const int top = ToInt(mBoxMinY);
        // Three nested rectangles make a 3-pixel frame, and a black one pixel outside gives it
        // contrast.
        for (int i = 0; i < kFrameWidth; ++i)
            g->DrawRect(left + i, top + i, mEmitWidth - 2 * i, mEmitHeight - 2 * i);
        g->SetColor(Color::Black);
        g->DrawRect(left - 1, top - 1, mEmitWidth + 2, mEmitHeight + 2);
    }
    Font* font = FONT_PLAIN;
    // Without the font, only the outline is drawn.
    if (!font)
        return;
    char text[48];
    g->SetFont(font);
    g->SetColor(Color::White);
    // The counts are placed 15 pixels to the right of the area's right edge.
    const int x = ToInt(double(cx) + mEmitWidth / 2 + kTextGap);
    std::snprintf(text, sizeof text, "%d particles", mLastLive + 1);
    g->DrawString(text, x, cy);
    std::snprintf(text, sizeof text, "(%d peak)", mPeakLive);
    g->DrawString(text, x, cy + kTextGap);
}

void GameParticle::Draw(Graphics* g, int ox, int oy)
{
    Emitter& em = *mEmitter;
    const double t = GetLifeFraction();
    double alpha = em.mEmitAlphaCurve.GetOutVal(t);
    // Fade-in and fade-out exclude each other. Fading in 10 ticks at age 5 halves alpha. Fading
    // out from tick 50 over a 75-tick life, age 60 gives 1 - 10/25 = 0.6.
    if (mFadeInTicks > 0 && mAge < mFadeInTicks)
        alpha *= double(mAge) / mFadeInTicks;
    else if (mFadeOutTick >= 0 && mAge >= mFadeOutTick)
        alpha *= 1 - double(mAge - mFadeOutTick) / double(mLifetime - mFadeOutTick);
    // Colour curves above 1 or below 0 stop at full or no colour rather than
    // spilling into the neighbouring channel.
    const int32_t rgb = Channel(em.mColorRCurve.GetOutVal(t)) << 16 | Channel(em.mColorGCurve.GetOutVal(t)) << 8 |
                        Channel(em.mColorBCurve.GetOutVal(t));
    // Opaque white needs no colourising, so that state change is skipped.
    const bool tinted = !(alpha == 1 && rgb == 0xFFFFFF);
    if (tinted) {
        g->SetColorizeImages(true);
        g->SetColor(Color(rgb, ToInt(255 * std::clamp(alpha, 0.0, 1.0))));
    }
    double px = mPartX + ox + em.mPosXCurve.GetOutVal(t);
    double py = mPartY + oy + em.mPosYCurve.GetOutVal(t);
    double dx = 0;
    double dy = 0;
    // The radius shrinks linearly from mSpiralRadius toward 0 as the phase nears the lifetime. The
    // angle sweeps mPartSpiral turns over that span, starting at the particle's random phase.
    if (mPartSpiral != 0 && mLifetime > 0) {
        const double lead = mAge + kSpiralLead;
        const double phase = lead - double(mLifetime) * (ToInt(lead) / mLifetime);
        const double angle = 2 * kPi * (phase / mLifetime * mPartSpiral + mSpiralPhase);
        const double radius = (mLifetime - phase) / mLifetime * mSpiralRadius;
        dx = radius * std::cos(angle);
        dy = radius * std::sin(angle);
        // dx and dy are kept, because orienting to velocity counts the spiral offset as motion.
        px += dx;
        py += dy;
    }
    double rotation = mPartRotation + em.mRotationCurve.GetOutVal(t) / 180 * kPi;
    if (!mPartImage) {
        // Without an image, a 3 by 3 block is filled with its corner at the position.
        g->FillRect(ToInt(px), ToInt(py), kParticleSize, kParticleSize);
    } else {
        // The particle's random scale offset is added to the scale curve.
        const double scale = mPartScale + em.mScaleCurve.GetOutVal(t);
        const int width = mPartImage->GetWidth();
        const int height = mPartImage->GetHeight();
        if (rotation == 0 && !mOrientToVel) {
            // The fast path draws scaled and centred: a width of 32 at scale 1.5 is drawn 48 wide,
            // starting 24 pixels to the left of the position.
            const int drawW = ToInt(width * scale);
            const int drawH = ToInt(height * scale);
            g->DrawImage(mPartImage, TRect<int>(ToInt(px - drawW / 2), ToInt(py - drawH / 2), drawW, drawH),
                         TRect<int>(0, 0, width, height));
        } else {
            if (mOrientToVel) {
                const double ex = dx + mPartVelX + em.mVelXCurve.GetOutVal(t);
                const double ey = dy + mPartVelY + em.mVelYCurve.GetOutVal(t);
                // The velocity's direction is found from ex/ey, with a half turn added when moving
                // up. It is skipped when there is no horizontal motion.
                if (ex != 0)
                    rotation += std::atan(ex / ey) + (ey < 0 ? kPi : 0);
            }
            QuibTransform2D transform;
            transform.Scale(float(scale), float(scale));
            transform.RotateRad(float(rotation));
            g->DrawImageMatrix(mPartImage, transform, float(px - width / 2), float(py - height / 2));
        }
    }
    // The tint is undone only after a particle that set one.
    if (tinted) {
        g->SetColorizeImages(false);
        g->SetColor(Color::White);
    }
}

} // namespace Quib
