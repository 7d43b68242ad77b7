// Drawing of a floating text: straight from the font while it is neither
// scaled nor turned, else through an image of the text made once.
#include "game/effects/FloatingText.h"

#include <algorithm>
#include <cmath>

#include "core/Saturate.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Transform.h"
#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int32_t kBlinkPhase = 30;
constexpr int32_t kOpaque = 255;
constexpr int32_t kBoxAlpha = 100;
constexpr int32_t kShadowOffset = 2;
// The pointer swings back and forth at this many radians per tick.
constexpr double kPointerSwing = 0.015;
constexpr double kHalfPi = 1.5707963267948966;

// The left edge of a block of the width aligned at x.
float AlignedLeft(float x, int32_t width, int32_t hAlign)
{
    if (hAlign == 0)
        return x - float(width / 2);
    if (hAlign == 1)
        return x - float(width);
    return x;
}

void Tint(Graphics* g, int32_t alpha)
{
    if (alpha < kOpaque) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, alpha));
    }
}

void DrawCentered(Graphics* g, Image* image, float x, float y)
{
    g->DrawImage(image, RecordFloatToInt(x - float(image->GetWidth() / 2)),
                 RecordFloatToInt(y - float(image->GetHeight() / 2)));
}

} // namespace

int32_t FloatingText::Alpha() const
{
    if (mFadeIn > 0 && mTick < mFadeIn)
        return int32_t(int64_t(mTick) * kOpaque / mFadeIn);
    const int64_t fadeStart = int64_t(mLifetime) - mFadeOut;
    if (mFadeOut > 0 && mTick > fadeStart)
        return int32_t(std::max<int64_t>(kOpaque - (mTick - fadeStart) * kOpaque / mFadeOut, 0));
    return kOpaque;
}

void FloatingText::Draw(Graphics* g)
{
    if (mTick < 0 || (mBlink != 0 && (mBlink / kBlinkPhase) % 2 == 0))
        return;
    const int32_t alpha = Alpha();
    if (alpha <= 0)
        return;
    if (mScale == 1 && mAngle == 0 && !mTextImage)
        DrawDirect(g, alpha, mX, mY, mVAlign);
    else
        DrawCached(g, alpha);
}

void FloatingText::DrawCached(Graphics* g, int32_t alpha)
{
    if (!mTextImage)
        CreateTextImage();
    Transform transform;
    if (mScale != 1)
        transform.Scale(mScale, mScale);
    // In software a scaled text is not turned as well.
    if (mAngle != 0 && (g->mIs3D || mScale == 1))
        transform.RotateRad(mAngle);
    const int32_t halfWidth = mTextImage->GetWidth() / 2;
    const int32_t halfHeight = mTextImage->GetHeight() / 2;
    float cx = mX;
    float cy = mY;
    if (mHAlign == -1)
        cx += float(halfWidth);
    else if (mHAlign == 1)
        cx -= float(halfWidth);
    if (mVAlign == -1)
        cy += float(halfHeight);
    else if (mVAlign == 1)
        cy -= float(halfHeight);
    Tint(g, alpha);
    g->DrawImageTransform(mTextImage.get(), transform, float(RecordFloatToInt(cx)), float(RecordFloatToInt(cy)));
    g->SetColorizeImages(false);
}

void FloatingText::DrawDirect(Graphics* g, int32_t alpha, float x, float y, int32_t vAlign)
{
    Font* font = GetFontById(mFontId);
    if (!font)
        return;
    g->SetFont(font);
    const int32_t ascent = font->GetAscent();
    float baseline = y + float(ascent);
    if (vAlign == 0)
        baseline -= float(mHeight / 2);
    const float top = baseline - float(ascent);
    const float x0 = AlignedLeft(x, mWidth, mHAlign);

    if (mDrawBox && IMAGE_DLG_TEXTRECT) {
        g->SetColorizeImages(true);
        g->SetColor(Color(0, 0, 0, alpha * kBoxAlpha / kOpaque));
        const TRect<int> box(RecordFloatToInt(x0 - 7),
                             SaturateToInt32(int64_t(RecordFloatToInt(baseline - 5 - float(ascent))) - 2),
                             mWidth + 14, mHeight + 9);
        g->DrawImageBox(box, IMAGE_DLG_TEXTRECT);
        g->SetColorizeImages(false);
    }

    Color color(mColor, alpha);
    for (size_t i = 0; i < mLines.size(); ++i) {
        const std::string& line = mLines[i];
        const float left = AlignedLeft(x, mLineWidths[i], mHAlign);
        // Markup is read, never printed, in the shadow too.
        auto drawLine = [&](int32_t lineX, int32_t lineY) {
            if (mColorCodes)
                g->DrawStringColor(line, lineX, lineY);
            else
                g->DrawString(line, lineX, lineY);
        };
        if (mShadowColor != 0) {
            g->SetColor(Color(mShadowColor, alpha));
            drawLine(RecordFloatToInt(left + kShadowOffset), RecordFloatToInt(baseline + kShadowOffset));
        }
        g->SetColor(color);
        drawLine(RecordFloatToInt(left), RecordFloatToInt(baseline));
        // The colour in force at the end of a line carries on.
        if (mColorCodes)
            color = g->GetColor();
        baseline += float(font->GetLineSpacing());
    }
    if (mArrow != ARROW_NONE)
        DrawArrow(g, x, x0, top, alpha);
}

void FloatingText::DrawArrow(Graphics* g, float x, float x0, float top, int32_t alpha)
{
    Tint(g, alpha);
    if (mArrow == ARROW_TIP_TOP && IMAGE_TIPARROW) {
        g->DrawImageCel(IMAGE_TIPARROW, RecordFloatToInt(x0 - 30), RecordFloatToInt(top - 15), 0);
    } else if (mArrow == ARROW_TIP_BOTTOM && IMAGE_TIPARROW) {
        g->DrawImageCel(IMAGE_TIPARROW, RecordFloatToInt(x0 - 30), RecordFloatToInt(top + float(mHeight) - 15), 1);
    } else if (mArrow == ARROW_POINTER && IMAGE_CURSOR_POINTER) {
        const float left = mHAlign == 0 && !mLineWidths.empty() ? x - float(mLineWidths[0] / 2) : x0;
        // The pointer swings between its two ends.
        const double span = double(mPointerTo) - double(mPointerFrom);
        const double swing = span * std::sin(mTick * kPointerSwing - kHalfPi) * 0.5 + mPointerFrom +
                             double((int64_t(mPointerTo) - mPointerFrom) / 2);
        DrawCentered(g, IMAGE_CURSOR_POINTER, float(SaturateToInt32(swing)) + left, top + float(mPointerY));
    }
    g->SetColorizeImages(false);
}

void FloatingText::CreateTextImage()
{
    mTextImage.reset();
    auto image = std::make_unique<MemoryImage>();
    const int32_t width = mWidth + 5;
    int32_t height = mHeight + 5;
    // An odd height has a middle row for the text to sit on.
    if (height % 2 == 0)
        ++height;
    image->Create(width, height);
    image->SetImageMode(true, true);
    {
        // Unfaded and centred on the middle row; the drawn image gets the
        // alpha and the alignment of each frame.
        Graphics imageGraphics(image.get());
        const float x = mHAlign == 0 ? float(width / 2) : mHAlign == 1 ? float(width) : 0;
        DrawDirect(&imageGraphics, kOpaque, x, float(height / 2), 0);
    }
    image->BitsChanged();
    mTextImage = std::move(image);
}

} // namespace Quib
