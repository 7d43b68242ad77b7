/*
 * Gives the graphics tests two kinds of destination. MakeImage, MakeFilled, Pixels and At build
 * and read MemoryImages as row-major 32-bit pixel vectors for tests of drawn results, while
 * RecordingImage overrides the Image primitives to log what Graphics forwards.
 */
#pragma once
// Tiny images with known pixels, and an image that records what a drawing
// context forwards to it.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SoftwareGraphicsHost.h"
#include "support/GraphicsPrint.h"

namespace GraphicsTest {

using Quib::Color;
using Quib::TRect;

// A memory image registered with its own stand-in host, so registration
// can be checked and no test depends on a global.
inline Quib::SoftwareGraphicsHost& Host() {
    // A function-local static, built on first use and shared by every image made here for the rest
    // of the run.
    static Quib::SoftwareGraphicsHost host;
    return host;
}

inline std::unique_ptr<Quib::MemoryImage> MakeImage(int width, int height, const std::vector<uint32_t>& pixels) {
    auto image = std::make_unique<Quib::MemoryImage>(&Host());
    image->SetBits(pixels.data(), width, height);
    return image;
}

inline std::unique_ptr<Quib::MemoryImage> MakeFilled(int width, int height, uint32_t pixel) {
    // Width and height are multiplied as size_t, so the pixel count is not formed in int.
    return MakeImage(width, height, std::vector<uint32_t>(size_t(width) * size_t(height), pixel));
}

inline std::vector<uint32_t> Pixels(Quib::MemoryImage& image) {
    const uint32_t* bits = image.GetBits();
    // Copies exactly width times height words from the start of the bits, row after row.
    return std::vector<uint32_t>(bits, bits + size_t(image.mWidth) * size_t(image.mHeight));
}

inline uint32_t At(Quib::MemoryImage& image, int x, int y) {
    // Row-major index y*width+x with no bounds check; x and y must lie inside the image.
    return image.GetBits()[size_t(y) * size_t(image.mWidth) + size_t(x)];
}

// Rows of the image as text, one character per pixel, using the legend for
// known words and '?' for anything else; makes shape tests readable.
std::vector<std::string> Picture(Quib::MemoryImage& image, uint32_t background, uint32_t ink);

// Records every call as text, "FillRect 3,4,10,10 ..." and so on.
class RecordingImage : public Quib::Image {
public:
    // Only the size is set and no pixels exist, so drawing to or from it is only logged.
    RecordingImage(int width, int height) {
        mWidth = width;
        mHeight = height;
    }

    // One entry per forwarded call, in call order.
    std::vector<std::string> mCalls;
    // Returned by PolyFill3D; the default false lets Graphics go on to its own scan conversion,
    // while true stands for a destination that drew the polygon itself.
    bool mAnswerPolyFill3D = false;

    bool PolyFill3D(const Quib::TPoint<int>* points, int count, const TRect<int>* clip, const Color& color,
                    int drawMode, int tx, int ty, bool convex) override;
    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void DrawRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                  int drawMode) override;
    void FillScanLines(const Quib::Span* spans, int count, const Color& color, int drawMode) override;
    void Blt(Quib::Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) override;
    void BltF(Quib::Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
              const Color& color, int drawMode) override;
    void BltRotated(Quib::Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) override;
    void StretchBlt(Quib::Image* image, const TRect<int>& destRect, const TRect<int>& srcRect,
                    const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch) override;
    void BltMatrix(Quib::Image* image, float x, float y, const Quib::QuibMatrix3& matrix, const TRect<int>& clipRect,
                   const Color& color, int drawMode, const TRect<int>& srcRect, bool blend) override;
    void BltTrianglesTex(Quib::Image* texture, const Quib::TriVertex (*vertices)[3], int numTriangles,
                         const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                         bool blend) override;
    void BltMirror(Quib::Image* image, int x, int y, const TRect<int>& srcRect, const Color& color,
                   int drawMode) override;
    void StretchBltMirror(Quib::Image* image, const TRect<int>& destRect, const TRect<int>& srcRect,
                          const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch) override;
};

} // namespace GraphicsTest
