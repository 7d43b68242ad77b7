/*
 * Makes a peg brick's images. BuildStrip turns the outline into a triangle strip with texture
 * coordinates. CreateImage sizes an image to the strip's bounding box, draws the textured
 * triangles, softens the edges, may add the colour-blind mark, and hands the result to that
 * variant's blended image. An existing variant is never rebuilt, so callers that change shape or
 * texture delete the images first.
 */
#include "game/playfield/Brick.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Saturate.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TriVertex.h"
#include "game/playfield/AntialiasImage.h"
#include "game/playfield/BrickTextureSource.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A box no vertex can widen: every real vertex lies inside it.
constexpr float kBoxStart = 100000;

// The colour-blind mark of purple and green bricks, turned along the brick
// and never upside down.
void DrawColorblindIcon(Graphics& g, const MemoryImage& image, int32_t pegType, int variant, float rotation)
{
    // Only score and power-up pegs get a mark; any other type returns with the image unmarked.
    Image* icon = pegType == PEG_SCORE ? IMAGE_SCOREICON : pegType == PEG_POWERUP ? IMAGE_POWERUPICON : nullptr;
    if (!icon)
        return;
    // Variants above 3, the hit ones and the glow, use the icon's second cel.
    const TRect<int> cel = icon->GetCelRect(variant > 3 ? 1 : 0);
    // The rotation is folded into 180..359. For example, 90 becomes 270 and -90 also becomes 270,
    // so the icon is never drawn upside down.
    int32_t degrees = SaturateToInt32(double(rotation)) % 360;
    if (degrees < 0)
        degrees += 360;
    if (degrees < 180)
        degrees += 180;
    const double angle = (degrees + 90) * kPi / 180;
    g.DrawImageRotatedF(icon, float((image.mWidth - cel.mWidth) / 2), float((image.mHeight - cel.mHeight) / 2),
                        angle, &cel);
}

} // namespace

Image* Brick::GetTextureImage()
{
    return mPegInfo ? IMAGE_BRICK : nullptr;
}

std::vector<TriVertex> Brick::BuildStrip(float uLo, float uHi, float innerV, float outerV, float scale) const
{
    struct Side {
        int32_t mStart;
        int32_t mStep; // +1 or -1
        int32_t mCount;
        float mV;
    };
    // mCount counts both end points, and the step follows whether the side's indices rise or fall.
    auto makeSide = [](int32_t start, int32_t end, float v) {
        return Side{start, end >= start ? 1 : -1, std::abs(end - start) + 1, v};
    };
    const Side inner = makeSide(mCornerIdx[0], mCornerIdx[2], innerV);
    const Side outer = makeSide(mCornerIdx[1], mCornerIdx[3], outerV);
    const int32_t steps = std::max(inner.mCount, outer.mCount);
    std::vector<TriVertex> strip;
    strip.reserve(size_t(steps) * 2);
    for (int32_t i = 0; i < steps; ++i) {
        for (const Side* side : {&inner, &outer}) {
            // Integer scaling spreads the shorter side over the steps. With 4 inner and 2 outer
            // points there are 4 steps, and the outer side walks 0, 0, 1, 1, ending on its last
            // point.
            const int32_t walked = int32_t(int64_t(side->mCount) * i / steps);
            const QuibVector2& point = mPoints[size_t(side->mStart + side->mStep * walked)];
            // A side of one point gets u = uLo throughout.
            const float f = side->mCount > 1 ? float(walked) / float(side->mCount - 1) : 0;
            TriVertex vertex;
            vertex.x = point.x * scale;
            vertex.y = point.y * scale;
            vertex.u = uHi * f + uLo * (1 - f);
            vertex.v = side->mV;
            strip.push_back(vertex);
        }
    }
    return strip;
}

void Brick::CreateImage()
{
    if (!mPegInfo) {
        LoadImage();
        return;
    }
    const int32_t type = mPegInfo->mType;
    // A type outside normal to power-up takes the blue variant's slot. A hit adds 4.
    const int variant = (type >= PEG_NORMAL && type <= PEG_POWERUP ? type - 1 : 0) + (mPegInfo->mHit ? 4 : 0);
    CreateImage(variant);
}

void Brick::CreateImage(int variant)
{
    if (!mPegInfo) {
        LoadImage();
        return;
    }
    // Variant 9 is rejected here, and a built variant returns at once.
    if (variant < 0 || variant > kGlowVariant || mImages[variant])
        return;
    for (int32_t corner : mCornerIdx)
        if (corner < 0 || size_t(corner) >= mPoints.size())
            return;
    Image* celImage = GetTextureImage();
    BrickTextureSource* source = GetBrickTextureSource();
    Image* texture = source ? source->GetBrickTexture(variant) : nullptr;
    if (!celImage || !texture || celImage->GetCelWidth() <= 0 || celImage->GetCelHeight() <= 0)
        return;

    const float cw = float(celImage->GetCelWidth());
    const float ch = float(celImage->GetCelHeight());
    // The texture coordinates stay one texel inside the cel. A 64-wide cel gives u from 1/64 to
    // 63/64.
    const float vLo = 1 / ch;
    const float vHi = (ch - 1) / ch;
    // The glow is made at twice the outline's size.
    const float scale = variant == kGlowVariant ? 2.0f : 1.0f;
    std::vector<TriVertex> strip =
        BuildStrip(1 / cw, (cw - 1) / cw, mBrickTexFlip ? vHi : vLo, mBrickTexFlip ? vLo : vHi, scale);

    float minX = kBoxStart, minY = kBoxStart, maxX = -kBoxStart, maxY = -kBoxStart;
    for (const TriVertex& vertex : strip) {
        minX = std::min(minX, vertex.x);
        maxX = std::max(maxX, vertex.x);
        minY = std::min(minY, vertex.y);
        maxY = std::max(maxY, vertex.y);
    }
    // Sizes come from file values; a brick too large for an image (or with
    // no finite size) is drawn without one.
    const float spanX = maxX - minX + 1;
    const float spanY = maxY - minY + 1;
    if (!(spanX < float(kMaxImageSide) && spanY < float(kMaxImageSide)))
        return;
    // The vertices are shifted to start at 1, so adding 3 leaves a margin for the softened edge.
    // For x from -20 to 20, the span is 41, the width 44, and the vertices run from 1 to 41.
    const int width = int(spanX) + 3;
    const int height = int(spanY) + 3;
    if (width > kMaxImageSide || height > kMaxImageSide)
        return;
    // Only non-glow variants set the image offset, so a glow built later does not move where the
    // others are drawn.
    if (variant != kGlowVariant) {
        mImageDX = (minX + maxX) / 2;
        mImageDY = (minY + maxY) / 2;
    }
    for (TriVertex& vertex : strip) {
        vertex.x += 1 - minX;
        vertex.y += 1 - minY;
    }

    auto image = std::make_unique<MemoryImage>();
    image->Create(width, height);
    Graphics g(image.get());
    g.SetLinearBlend(true);
    // Each consecutive triple of strip vertices is one triangle.
    for (size_t k = 0; k + 2 < strip.size(); ++k)
        g.DrawTriangleTex(texture, strip[k], strip[k + 1], strip[k + 2]);
    AntialiasImage(image.get());
    if (PegInfo::mColorblind)
        DrawColorblindIcon(g, *image, mPegInfo->mType, variant, mBrickRotation);
    // The blended image is given the raw pointer before ownership moves into mImages. Moving the
    // unique_ptr leaves the image where it is, so the pointer stays valid.
    mBlendedImages[variant].Create(image.get());
    mImages[variant] = std::move(image);
}

} // namespace Quib
