/*
 * Display images pick, per drawing call, between the OpenGL drawing layer and the software drawing
 * they inherit from MemoryImage, using mDrawsToRenderer, which the display sets only on its own
 * screen image. Each method checks that flag first and forwards its arguments to the matching
 * D3DInterface call, adapting them where the signatures differ (clip rectangles passed by pointer,
 * integer positions widened to float). Construction and destruction keep the display's set of live
 * images current, and the display clears mDDInterface when it goes first. Additive fills drawn in
 * software take their own saturating path instead of the inherited one.
 */
#include "framework/graphics/DDImage.h"

#include <algorithm>

#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/SWBlend.h"
#include "framework/graphics/SWCompose.h"

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDInterface.h"

namespace Quib {

// Registering under the display's lock puts the image in the set the display's destructor walks to
// unbind survivors.
DDImage::DDImage(DDInterface* display) : MemoryImage(display->mApp), mDDInterface(display) {
    mDDInterface->AddDDImage(this);
}

DDImage::~DDImage() {
    // Null once the display's destructor has unbound this image, so there is no set left to leave.
    if (mDDInterface)
        mDDInterface->RemoveDDImage(this);
}

bool DDImage::Check3D(const Image* image) {
    // The cast yields null for any image that is not a display image, so plain memory images and
    // null always give false.
    auto* display = dynamic_cast<const DDImage*>(image);
    return display && display->mDrawsToRenderer;
}

void DDImage::Create(int width, int height) {
    // The pixels are dropped, not resized; with the sizes set below, the next use builds them at
    // the new size.
    mBits.reset();
    // A palettized form describes the old size; rebuilding pixels from it would overrun them.
    mColorIndices.reset();
    mColorTable.reset();
    mWidth = width;
    mHeight = height;
    BitsChanged();
}

bool DDImage::PolyFill3D(const TPoint<int>* points, int count, const TRect<int>* clip, const Color& color,
                         int drawMode, int tx, int ty, bool convex) {
    // Off the renderer the inherited fill runs, convexity flag included; the renderer path ignores
    // the convex flag.
    if (!mDrawsToRenderer)
        return MemoryImage::PolyFill3D(points, count, clip, color, drawMode, tx, ty, convex);
    mDDInterface->m3DInterface->FillPoly(points, count, clip, color, drawMode, tx, ty);
    return true;
}

void DDImage::FillRect(const TRect<int>& rect, const Color& color, int drawMode) {
    if (mDrawsToRenderer)
        mDDInterface->m3DInterface->FillRect(rect, color, drawMode);
    else if (drawMode == DRAW_ADDITIVE)
        AdditiveFillRect(rect, color);
    else
        MemoryImage::FillRect(rect, color, drawMode);
}

// Dim additive squares (sparks, glimmers) filled source-over would be dark
// specks on the screen instead of faint light.
void DDImage::AdditiveFillRect(const TRect<int>& rect, const Color& color) {
    // Each channel is clamped to 0..255 and scaled by the weight before adding, e.g. a weight of
    // 128 with red 255 adds 128*255/255 = 128 to red.
    const uint32_t alpha = SWBlend::WeightAlpha(color);
    const uint32_t red = alpha * uint32_t(std::clamp(color.mRed, 0, 255)) / 255;
    const uint32_t green = alpha * uint32_t(std::clamp(color.mGreen, 0, 255)) / 255;
    const uint32_t blue = alpha * uint32_t(std::clamp(color.mBlue, 0, 255)) / 255;
    const uint8_t* saturate = mApp->GetAddSaturationTable();
    uint32_t* bits = GetBits();
    // Clipping to the image's bounds keeps the row pointer below inside the pixel buffer, whatever
    // rectangle the caller passes.
    const TRect<int> area = rect.Intersection(Bounds());
    for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
        // Rows are mWidth pixels apart; the size_t product avoids int overflow on large images.
        uint32_t* row = bits + size_t(y) * size_t(mWidth) + size_t(area.mX);
        for (int x = 0; x < area.mWidth; ++x)
            row[x] = SWCompose::AddSaturated(saturate, row[x], red, green, blue);
    }
    // The pixels were written directly, so the change is announced once after the whole rectangle.
    BitsChanged();
}

void DDImage::DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode) {
    if (mDrawsToRenderer)
        mDDInterface->m3DInterface->DrawLine(startX, startY, endX, endY, color, drawMode);
    else
        MemoryImage::DrawLine(startX, startY, endX, endY, color, drawMode);
}

void DDImage::DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                         int drawMode) {
    // OpenGL lines are not antialiased.
    if (mDrawsToRenderer)
        mDDInterface->m3DInterface->DrawLine(startX, startY, endX, endY, color, drawMode);
    else
        MemoryImage::DrawLineAA(startX, startY, endX, endY, color, drawMode);
}

// On the renderer path this call draws nothing at all.
void DDImage::FillScanLinesWithCoverage(const Span* spans, int count, const Color& color, int drawMode,
                                        const unsigned char* coverage, int coverageX, int coverageY,
                                        int coverageRowLength, int coverageRows) {
    if (!mDrawsToRenderer)
        MemoryImage::FillScanLinesWithCoverage(spans, count, color, drawMode, coverage, coverageX, coverageY,
                                               coverageRowLength, coverageRows);
}

// The integer position is widened to float; filtering is off, so the texture lands on whole
// pixels.
void DDImage::Blt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) {
    CommitBits();
    if (mDrawsToRenderer)
        mDDInterface->m3DInterface->Blt(image, float(x), float(y), srcRect, color, drawMode, false);
    else
        MemoryImage::Blt(image, x, y, srcRect, color, drawMode);
}

void DDImage::BltF(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                   const Color& color, int drawMode) {
    if (!mDrawsToRenderer) {
        MemoryImage::BltF(image, x, y, srcRect, clipRect, color, drawMode);
        return;
    }
    // The destination has the source's size at the fractional position; the clip is compared in
    // doubles so fractional edges count.
    TRect<double> dest(x, y, srcRect.mWidth, srcRect.mHeight);
    TRect<double> clip(clipRect.mX, clipRect.mY, clipRect.mWidth, clipRect.mHeight);
    TRect<double> visible = dest.Intersection(clip);
    // For example a 32x32 draw at (10,10) with clip (0,0,640,480) is wholly visible and goes
    // through the plain blit with filtering; with clip (0,0,20,480) only 10 columns show, so the
    // clipped blit runs; a zero-sized overlap draws nothing.
    if (visible.mWidth == dest.mWidth && visible.mHeight == dest.mHeight)
        mDDInterface->m3DInterface->Blt(image, x, y, srcRect, color, drawMode, true);
    else if (visible.mWidth != 0 && visible.mHeight != 0)
        mDDInterface->m3DInterface->BltClipF(image, x, y, srcRect, &clipRect, color, drawMode);
}

void DDImage::BltRotated(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                         const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) {
    // D3DInterface takes the source rectangle last and the clip by pointer, hence the reordering.
    if (mDrawsToRenderer)
        mDDInterface->m3DInterface->BltRotated(image, x, y, &clipRect, color, drawMode, rot, rotCenterX, rotCenterY,
                                               srcRect);
    else
        MemoryImage::BltRotated(image, x, y, srcRect, clipRect, color, drawMode, rot, rotCenterX, rotCenterY);
}

void DDImage::StretchBlt(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect,
                         const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch) {
    // The final false asks the renderer for an unmirrored stretch; this interface has no mirror
    // option.
    if (mDrawsToRenderer)
        mDDInterface->m3DInterface->StretchBlt(image, destRect, srcRect, &clipRect, color, drawMode, fastStretch,
                                               false);
    else
        MemoryImage::StretchBlt(image, destRect, srcRect, clipRect, color, drawMode, fastStretch);
}

void DDImage::BltMatrix(Image* image, float x, float y, const QuibMatrix3& matrix, const TRect<int>& clipRect,
                        const Color& color, int drawMode, const TRect<int>& srcRect, bool blend) {
    // The final true makes the renderer apply the matrix around the source's centre, placed at (x,
    // y); blend becomes the renderer's filtering flag.
    if (mDrawsToRenderer)
        mDDInterface->m3DInterface->BltTransformed(image, &clipRect, color, drawMode, srcRect, matrix, blend, x, y,
                                                   true);
    else
        MemoryImage::BltMatrix(image, x, y, matrix, clipRect, color, drawMode, srcRect, blend);
}

void DDImage::BltTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int numTriangles,
                              const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                              bool blend) {
    // The renderer takes the vertices first and the texture after the draw mode; blend again
    // becomes its filtering flag.
    if (mDrawsToRenderer)
        mDDInterface->m3DInterface->DrawTrianglesTex(vertices, numTriangles, color, drawMode, texture, tx, ty, blend,
                                                     &clipRect);
    else
        MemoryImage::BltTrianglesTex(texture, vertices, numTriangles, clipRect, color, drawMode, tx, ty, blend);
}

void DDImage::BltMirror(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) {
    CommitBits();
    if (mDrawsToRenderer)
        mDDInterface->m3DInterface->BltMirror(image, float(x), float(y), srcRect, color, drawMode, false);
    else
        MemoryImage::BltMirror(image, x, y, srcRect, color, drawMode);
}

} // namespace Quib
