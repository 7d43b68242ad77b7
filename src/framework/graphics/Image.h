#pragma once
// The abstract image: a named rectangle of pixels cut into a grid of cels,
// optionally animated, with every drawing operation as a virtual. The drawing
// context never touches pixels; it forwards to these on its destination. The
// base draws nothing except outlines and scan lines, which it builds on FillRect.
#include <memory>
#include <string>

#include "framework/graphics/AnimInfo.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/QuibMatrix.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/Span.h"
#include "framework/graphics/TriVertex.h"

namespace Quib {

enum DrawMode {
    DRAW_NORMAL = 0,   // source-over blending
    DRAW_ADDITIVE = 1, // channels added, saturating at 255
};

class Image {
public:
    std::string mPath;
    int mWidth = 0;
    int mHeight = 0;
    int mCelRows = 1;
    int mCelColumns = 1;
    std::unique_ptr<AnimInfo> mAnimInfo;

    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    // False: the caller scan-converts the polygon itself.
    virtual bool PolyFill3D(const TPoint<int>* points, int count, const TRect<int>* clip, const Color& color,
                            int drawMode, int tx, int ty, bool convex);
    virtual void FillRect(const TRect<int>& rect, const Color& color, int drawMode);
    // An outline of (width + 1) x (height + 1) pixels.
    virtual void DrawRect(const TRect<int>& rect, const Color& color, int drawMode);
    virtual void ClearRect(const TRect<int>& rect);
    virtual void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                          int drawMode);
    virtual void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                            int drawMode);
    virtual void FillScanLines(const Span* spans, int count, const Color& color, int drawMode);
    // Each span pixel is weighted by its own byte of a coverage block whose
    // rows are coverageRowLength bytes apart; the last argument is not used.
    virtual void FillScanLinesWithCoverage(const Span* spans, int count, const Color& color, int drawMode,
                                           const unsigned char* coverage, int coverageX, int coverageY,
                                           int coverageRowLength, int coverageRows);
    virtual void Blt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode);
    virtual void BltF(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                      const Color& color, int drawMode);
    // (rotCenterX, rotCenterY) is relative to the source rectangle's top-left.
    virtual void BltRotated(Image* image, float x, float y, const TRect<int>& srcRect,
                            const TRect<int>& clipRect, const Color& color, int drawMode, double rot,
                            float rotCenterX, float rotCenterY);
    virtual void StretchBlt(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect,
                            const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch);
    virtual void BltMatrix(Image* image, float x, float y, const QuibMatrix3& matrix, const TRect<int>& clipRect,
                           const Color& color, int drawMode, const TRect<int>& srcRect, bool blend);
    virtual void BltTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int numTriangles,
                                 const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                                 bool blend);
    virtual void BltMirror(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color,
                           int drawMode);
    virtual void StretchBltMirror(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect,
                                  const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetCelWidth() const { return mWidth / mCelColumns; }
    int GetCelHeight() const { return mHeight / mCelRows; }
    // Cels are numbered row by row.
    TRect<int> GetCelRect(int cel) const;
    TRect<int> GetCelRect(int column, int row) const;
    int GetAnimCel(int time) const;
    // The cel grid and the animation; size, path and pixels stay as they are.
    void CopyAttributes(const Image* from);
};

} // namespace Quib
