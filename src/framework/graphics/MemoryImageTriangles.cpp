// The matrix blit and the triangle blit: both hand their corners to the
// software triangle rasteriser, which draws into this image's 32-bit pixels.
#include <cstdint>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/QuibMatrix.h"
#include "framework/raster/SWDrawShape.h"

namespace Quib {

namespace {

// Passes the colour on in alpha, red, green, blue order.
SWHelper::SWDiffuse Diffuse(const Color& color) { return {color.mAlpha, color.mRed, color.mGreen, color.mBlue}; }

SWHelper::SWClipRect Clip(const TRect<int>& rect) { return {rect.mX, rect.mY, rect.mWidth, rect.mHeight}; }

// The rasteriser reads the texture's 32-bit pixels (a palettized texture
// becomes a 32-bit one) and its transparency flags, brought up to date first.
SWHelper::SWTexture Texture(MemoryImage& image)
{
    image.CommitBits();
    SWHelper::SWTexture texture;
    texture.bits = image.GetBits();
    texture.width = image.mWidth;
    texture.height = image.mHeight;
    texture.hasTransparency = image.mHasTransparency;
    texture.hasTranslucency = image.mHasTranslucency;
    return texture;
}

} // namespace

// Picks one of two format codes for the rasteriser. It gives 0x888 only when mForcedMode is set
// and the image has neither transparent nor translucent pixels; otherwise it gives 0x8888.
int MemoryImage::RasterPixelFormat() const
{
    return mForcedMode && !mHasTransparency && !mHasTranslucency ? 0x888 : 0x8888;
}

// Non-memory and empty sources are skipped; the empty check also keeps the helper from dividing by
// a zero texture size. The pitch is mWidth * 4 bytes, one 32-bit pixel per column.
void MemoryImage::BltMatrix(Image* image, float x, float y, const QuibMatrix3& matrix, const TRect<int>& clipRect,
                            const Color& color, int drawMode, const TRect<int>& srcRect, bool blend)
{
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (!source || source->mWidth <= 0 || source->mHeight <= 0)
        return;
    // The rasteriser writes wherever the clip rectangle says; keep it on the image.
    const TRect<int> clip = clipRect.Intersection(Bounds());
    BltMatrixHelper(source, x, y, matrix, clip, color, drawMode, srcRect, blend, GetBits(), mWidth * 4,
                    RasterPixelFormat());
    BitsChanged();
}

void MemoryImage::BltMatrixHelper(MemoryImage* texture, float x, float y, const QuibMatrix3& matrix,
                                  const TRect<int>& clipRect, const Color& color, int drawMode,
                                  const TRect<int>& srcRect, bool blend, void* bits, int pitch, int pixelFormat)
{
    // The quad has srcRect's size and is centred on the origin, so the matrix acts about the
    // rectangle's centre before the quad moves to (x, y).
    const float hw = float(srcRect.mWidth) / 2;
    const float hh = float(srcRect.mHeight) / 2;
    // Texture coordinates are fractions of the whole texture. Example: srcRect at x 16, 32 wide,
    // on a 64-wide texture gives left 0.25 and right 0.75.
    const float left = float(srcRect.mX) / float(texture->mWidth);
    const float right = float(srcRect.mX + srcRect.mWidth) / float(texture->mWidth);
    const float top = float(srcRect.mY) / float(texture->mHeight);
    const float bottom = float(srcRect.mY + srcRect.mHeight) / float(texture->mHeight);
    // Corners go top-left, top-right, bottom-left, bottom-right, each with an all-ones vertex
    // colour.
    SWHelper::XYZStruct corners[4] = {{-hw, -hh, left, top, 0xFFFFFFFFu},
                                      {hw, -hh, right, top, 0xFFFFFFFFu},
                                      {-hw, hh, left, bottom, 0xFFFFFFFFu},
                                      {hw, hh, right, bottom, 0xFFFFFFFFu}};
    for (SWHelper::XYZStruct& c : corners) {
        // Each corner goes through the matrix as a point with a homogeneous 1. Only the x and y of
        // the product are used; they are then moved by (x, y) less half a pixel.
        const QuibVector3 p = matrix * QuibVector3(c.x, c.y, 1.0f);
        c.x = x + p.x - 0.5f;
        c.y = y + p.y - 0.5f;
    }
    const SWHelper::SWTexture source = Texture(*texture);
    SWHelper::SWDrawShape(corners, 4, &source, Diffuse(color), drawMode, Clip(clipRect), bits, pitch, pixelFormat,
                          blend, false);
}

// A non-memory texture casts to null, and the helper then draws untextured. Clipping to Bounds
// keeps the rasteriser's writes on the image.
void MemoryImage::BltTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int numTriangles,
                                  const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                                  bool blend)
{
    const TRect<int> clip = clipRect.Intersection(Bounds());
    BltTrianglesTexHelper(dynamic_cast<MemoryImage*>(texture), vertices, numTriangles, clip, color, drawMode, tx, ty,
                          blend, GetBits(), mWidth * 4, RasterPixelFormat());
    BitsChanged();
}

// Without a memory image to sample, the triangles draw untextured.
void MemoryImage::BltTrianglesTexHelper(MemoryImage* texture, const TriVertex (*vertices)[3], int numTriangles,
                                        const TRect<int>& clipRect, const Color& color, int drawMode, float tx,
                                        float ty, bool blend, void* bits, int pitch, int pixelFormat)
{
    // Filled only when there is a texture, and passed to the rasteriser only then.
    SWHelper::SWTexture source;
    if (texture)
        source = Texture(*texture);
    for (int t = 0; t < numTriangles; ++t) {
        SWHelper::XYZStruct corners[3];
        bool vertexColors = false;
        for (int i = 0; i < 3; ++i) {
            const TriVertex& v = vertices[t][i];
            // The offset tx, ty moves positions only; texture coordinates are taken as given.
            corners[i] = {v.x + tx, v.y + ty, v.u, v.v, v.color};
            // vertexColors is true when any corner of this triangle has a nonzero colour, and it
            // is worked out and passed per triangle.
            vertexColors = vertexColors || v.color != 0;
        }
        SWHelper::SWDrawShape(corners, 3, texture ? &source : nullptr, Diffuse(color), drawMode, Clip(clipRect),
                              bits, pitch, pixelFormat, blend, vertexColors);
    }
}

} // namespace Quib
