/*
 * Draws an image at quarter-pixel positions onto whole-pixel targets. It keeps up to four by four
 * shifted copies of a source rectangle and makes each copy the first time a draw needs that phase.
 * Create sets the source and drops the old copies. Draw picks the copy from the fractional parts
 * of x and y and draws it at their floors.
 */
#include "game/playfield/BlendedImage.h"

#include <cmath>

#include "framework/graphics/Graphics.h"

namespace Quib {

namespace {
// The quarter-pixel phase 0..3 of a coordinate; a coordinate that is no
// number at all draws as phase 0 rather than indexing outside the copies.
int PhaseOf(float coordinate)
{
    // For x = 10.6 the fraction 0.6 × 4 = 2.4 gives phase 2. For x = -0.3 the floor is -1, so the
    // fraction 0.7 gives phase 2. NaN fails both comparisons and gives 0.
    const float phase = (coordinate - floorf(coordinate)) * BlendedImage::kPhases;
    return phase >= 0 && phase < BlendedImage::kPhases ? int(phase) : 0;
}
} // namespace

void BlendedImage::Create(MemoryImage* image)
{
    Create(image, TRect<int>(0, 0, image->mWidth, image->mHeight));
}

void BlendedImage::Create(MemoryImage* image, const TRect<int>& rect)
{
    // Copies built from the previous source or rectangle are dropped so they are remade from the
    // new one.
    DeleteImages();
    mSource = image;
    mSrcRect = rect;
}

void BlendedImage::DeleteImages()
{
    for (auto& column : mImages)
        for (auto& copy : column)
            copy.reset();
}

void BlendedImage::Draw(Graphics* g, float x, float y)
{
    if (!mSource)
        return;
    const int px = PhaseOf(x);
    const int py = PhaseOf(y);
    if (!mImages[px][py])
        CreateImage(px, py);
    g->DrawImage(mImages[px][py].get(), int(floorf(x)), int(floorf(y)));
}

void BlendedImage::CreateImage(int px, int py)
{
    auto copy = std::make_unique<MemoryImage>();
    copy->Create(mSrcRect.mWidth, mSrcRect.mHeight);
    Graphics g(copy.get());
    // The source is drawn at offset (phase + 1) / 4 - 1: phase 0 gives -0.75 and phase 3 gives 0.
    g.DrawImageF(mSource, float(px + 1) * 0.25f - 1, float(py + 1) * 0.25f - 1, mSrcRect);
    mImages[px][py] = std::move(copy);
}

} // namespace Quib
