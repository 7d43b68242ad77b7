/*
 * Implements the out-of-line helpers of EffectPaint: a colour fade, finding a cel by its number,
 * and drawing an image centred, under a transform or stretched to a square. Float positions become
 * pixels through Px, which saturates, so positions restored from records cannot overflow the int
 * arguments.
 */
#include "game/effects/EffectPaint.h"

#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"

namespace Quib::EffectPaint {

Color RgbFade(const Color& color, float factor)
{
    // Alpha is kept: red, green, blue of 200, 100, 50 at 0.5 become 100, 50, 25.
    return Color(Px(double(color.mRed) * factor), Px(double(color.mGreen) * factor),
                 Px(double(color.mBlue) * factor), color.mAlpha);
}

bool CelRect(const Image* image, int64_t cel, TRect<int>& rect)
{
    const int64_t columns = image->mCelColumns;
    const int64_t rows = image->mCelRows;
    // The checks come before the cel is split; cel 7 in 4 columns and 3 rows gives column 3, row
    // 1.
    if (columns <= 0 || rows <= 0 || cel < 0 || cel >= columns * rows)
        return false;
    rect = image->GetCelRect(int(cel % columns), int(cel / columns));
    return true;
}

void DrawCentered(Graphics* g, Image* image, const TRect<int>& source, float x, float y, bool subPixel)
{
    // Half the size is taken in whole numbers first: a width of 5 takes 2 off, so the odd pixel
    // falls right of x.
    const float left = x - float(source.mWidth / 2);
    const float top = y - float(source.mHeight / 2);
    if (subPixel)
        g->DrawImageF(image, left, top, source);
    else
        g->DrawImage(image, Px(left), Px(top), source);
}

void DrawCentered(Graphics* g, Image* image, float x, float y, bool subPixel)
{
    DrawCentered(g, image, TRect<int>(0, 0, image->GetWidth(), image->GetHeight()), x, y, subPixel);
}

void DrawTransformed(Graphics* g, Image* image, const Transform& transform, const TRect<int>& source, float x,
                     float y, bool subPixel)
{
    if (subPixel)
        g->DrawImageTransformF(image, transform, source, x, y);
    else
        g->DrawImageTransform(image, transform, source, x, y);
}

void DrawSquare(Graphics* g, Image* image, float x, float y, int64_t half)
{
    if (half <= 0)
        return;
    // The side is 2 × half, saturated: half = 3 draws a 6 by 6 square from (x − 3, y − 3).
    const int32_t side = SaturateToInt32(2 * half);
    g->DrawImage(image, TRect<int>(Px(double(x) - double(half)), Px(double(y) - double(half)), side, side),
                 TRect<int>(0, 0, image->GetWidth(), image->GetHeight()));
}

} // namespace Quib::EffectPaint
