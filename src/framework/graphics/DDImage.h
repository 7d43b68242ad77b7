#pragma once
// A memory image bound to the display. The screen image of an accelerated
// display forwards each drawing operation to the OpenGL drawing layer, which
// draws straight into the frame; every other display image (and the screen
// image of a display without acceleration) draws in software as a memory
// image does, except that additive fills add as the renderer's do (a memory
// image fills source-over whatever the mode).
#include "framework/graphics/MemoryImage.h"

namespace Quib {

class DDInterface;

class DDImage : public MemoryImage {
public:
    // Registers with the display and with its application.
    explicit DDImage(DDInterface* display);
    ~DDImage() override;

    // True only for a display image whose drawing goes to the renderer.
    static bool Check3D(const Image* image);

    bool PolyFill3D(const TPoint<int>* points, int count, const TRect<int>* clip, const Color& color, int drawMode,
                    int tx, int ty, bool convex) override;
    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                  int drawMode) override;
    void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                    int drawMode) override;
    void FillScanLinesWithCoverage(const Span* spans, int count, const Color& color, int drawMode,
                                   const unsigned char* coverage, int coverageX, int coverageY,
                                   int coverageRowLength, int coverageRows) override;
    void Blt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) override;
    void BltF(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
              const Color& color, int drawMode) override;
    void BltRotated(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) override;
    void StretchBlt(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, bool fastStretch) override;
    void BltMatrix(Image* image, float x, float y, const QuibMatrix3& matrix, const TRect<int>& clipRect,
                   const Color& color, int drawMode, const TRect<int>& srcRect, bool blend) override;
    void BltTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int numTriangles,
                         const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                         bool blend) override;
    void BltMirror(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color,
                   int drawMode) override;

    // The display keeps these forms itself.
    void PurgeBits() override {}
    void ReInit() override {}
    void DeleteNativeData() override {}
    // Only the size: the pixels appear on first use, the transparency flags stay.
    void Create(int width, int height) override;

    // Adds the colour, weighed by its alpha, to every pixel of the rectangle,
    // saturating; the pixels' alpha stays.
    void AdditiveFillRect(const TRect<int>& rect, const Color& color);

    bool LockSurface() { return true; }
    bool UnlockSurface() { return true; }

    DDInterface* mDDInterface; // null once the display is gone
    bool mDrawsToRenderer = false;
};

} // namespace Quib
