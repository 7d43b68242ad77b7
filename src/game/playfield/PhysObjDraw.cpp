/*
 * Draws a physics object's image centred on a given position plus the object's image offset. The
 * image is drawn either whole (mirrored, turned or straight) or as a part chosen by a mode and a
 * fraction. The whole-image overload without an image argument forwards mImage. The reveal
 * overload asks RevealPartOf for the source rectangle and the shift of its corner, then makes the
 * same rotation and float-or-integer choice. DrawLight hands drawing to the peg info when there is
 * one.
 */
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

namespace {

// The part of a w x h image a reveal shows, and how far its top-left moves
// from the whole image's corner.
struct RevealPart {
    TRect<int> mSrc;
    int mShiftX = 0;
    int mShiftY = 0;
};

RevealPart RevealPartOf(int mode, int w, int h, int partW, int partH)
{
    switch (mode & 0xFF) {
    case 2: return {TRect<int>(w - partW, 0, partW, h), w - partW, 0};
    case 3: return {TRect<int>(w - partW, 0, partW, h), 0, 0};
    case 4: return {TRect<int>(0, 0, partW, h), w - partW, 0};
    case 5: return {TRect<int>((w - partW) / 2, 0, partW, h), (w - partW) / 2, 0};
    case 6: return {TRect<int>(0, h - partH, w, partH), 0, h - partH};
    case 7: return {TRect<int>(0, 0, w, partH), 0, h - partH};
    case 8: return {TRect<int>(0, 0, w, h), 0, 0};
    default: return {TRect<int>(0, 0, partW, h), 0, 0};
    }
}

} // namespace

void PhysObj::DrawLight(Graphics* g)
{
    if (mPegInfo)
        mPegInfo->DrawLight(this, g);
}

void PhysObj::DrawImage(Graphics* g, float x, float y, float rot, bool useFloat, bool mirror)
{
    DrawImage(g, mImage, x, y, rot, useFloat, mirror);
}

void PhysObj::DrawImage(Graphics* g, Image* image, float x, float y, float rot, bool useFloat, bool mirror)
{
    if (!image)
        return;
    // Half sizes put the image centre on (x + mImageDX, y + mImageDY).
    const float halfW = float(image->GetWidth()) / 2;
    const float halfH = float(image->GetHeight()) / 2;
    const float left = x + mImageDX - halfW;
    const float top = y + mImageDY - halfH;
    // Mirroring ignores both angles. Only the 3D path with float drawing keeps sub-pixel
    // placement, by flipping about the image centre; the other path truncates to ints.
    if (mirror) {
        if (useFloat && g->mIs3D) {
            Transform flip;
            flip.Scale(-1, 1);
            g->DrawImageTransformF(image, flip, left + halfW, top + halfH);
        } else {
            g->DrawImageMirror(image, int(left), int(top));
        }
        return;
    }
    const float turn = rot + mImageRot;
    // The pivot, given from the top-left, is (halfW - mImageDX, halfH - mImageDY), which lands on
    // (x, y): the image turns about the object position, not its own centre.
    if (turn != 0)
        g->DrawImageRotatedF(image, left, top, turn, halfW - mImageDX, halfH - mImageDY);
    else if (useFloat)
        g->DrawImageF(image, left, top);
    else
        g->DrawImage(image, int(left), int(top));
}

void PhysObj::DrawImage(Graphics* g, float x, float y, float rot, bool useFloat, int mode, float fraction)
{
    if (!mImage)
        return;
    const int w = mImage->GetWidth();
    const int h = mImage->GetHeight();
    // Without bit 0x100 in mode the shown part shrinks as fraction grows. Example: fraction 0.25,
    // bit clear, w=100 gives f=0.75 and partW 75.
    float f = std::clamp(fraction, 0.0f, 1.0f);
    if ((mode & 0x100) == 0)
        f = 1 - f;
    // partW and partH are truncated toward zero.
    const RevealPart part = RevealPartOf(mode, w, h, int(float(w) * f), int(float(h) * f));
    const float left = x + mImageDX - float(w) / 2 + float(part.mShiftX);
    const float top = y + mImageDY - float(h) / 2 + float(part.mShiftY);
    const float turn = rot + mImageRot;
    if (turn != 0)
        // Turned about the object position, so the part stays where it lies
        // in the whole image.
        g->DrawImageRotatedF(mImage, left, top, turn, x - left, y - top, &part.mSrc);
    else if (useFloat)
        g->DrawImageF(mImage, left, top, part.mSrc);
    else
        g->DrawImage(mImage, int(left), int(top), part.mSrc);
}

} // namespace Quib
