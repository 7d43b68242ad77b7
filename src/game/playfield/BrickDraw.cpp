/*
 * Draws a brick and its shadow. DrawBrick builds the variant's image if it is missing. When
 * drawing unturned in software, it places the quarter-pixel copy so its centre sits at the brick
 * centre plus the image offset; otherwise it draws the image itself, turned. The shadow of a peg
 * brick is its unhit colour variant tinted translucent black and shifted left and down by 3
 * pixels, followed by the peg's glow.
 */
#include "framework/graphics/Graphics.h"
#include "game/playfield/Brick.h"

namespace Quib {

namespace {
constexpr int kShadowOffset = 3;
constexpr int kShadowAlpha = 0x90;
} // namespace

void Brick::DrawBrick(Graphics* g, int variant)
{
    if (variant < 0 || variant >= kImageCount)
        return;
    CreateImage(variant);
    MemoryImage* image = mImages[variant].get();
    if (!image)
        return;
    if (!g->mIs3D && mRotation == 0 && !mUseFloatDraw) {
        BlendedImage& blended = mBlendedImages[variant];
        blended.Draw(g, mCenterX + mImageDX - float(blended.mSrcRect.mWidth / 2),
                     mCenterY + mImageDY - float(blended.mSrcRect.mHeight / 2));
    } else {
        PhysObj::DrawImage(g, image, mCenterX, mCenterY, mDrawAngle, g->mIs3D || mUseFloatDraw, false);
    }
}

void Brick::Draw(Graphics* g)
{
    if (mPegInfo)
        mPegInfo->DrawBrick(this, g, false);
    else
        Poly::Draw(g);
}

void Brick::DrawShadow(Graphics* g)
{
    if (!mDrawShadow)
        return;
    if (!mPegInfo || mPegInfo->mType == PEG_NONE) {
        Poly::DrawShadow(g);
        return;
    }
    if (g->mIs3D || (mRotation == 0 && !mUseFloatDraw)) {
        g->SetColorizeImages(true);
        g->SetColor(Color(0, 0, 0, kShadowAlpha));
        g->Translate(-kShadowOffset, kShadowOffset);
        DrawBrick(g, mPegInfo->mType - 1);
        // Undoes the shift by the same amounts so later drawing is not displaced.
        g->Translate(kShadowOffset, -kShadowOffset);
        g->SetColorizeImages(false);
    }
    mPegInfo->DrawGlow(this, g);
}

} // namespace Quib
