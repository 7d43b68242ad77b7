/*
 * Draws a polygon from edge positions computed as EnsureLines would leave them, leaving the lazily
 * kept edges untouched. Draw takes one of three paths: the filled outline when there is no image
 * or only edges are shown, the image tiled over an unrotated rectangle, or the image at the centre
 * and draw angle, growing, dimmed or flashing as the counters say. DrawShadow repeats the image
 * pass as a black silhouette.
 */
#include <algorithm>
#include <cmath>

#include "core/Saturate.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/Poly.h"

namespace Quib {

bool Poly::mAllowDim = false;

namespace {

constexpr int kOutlineModeEdges = 1; // the image with its edges over it
constexpr int kOutlineModeOnly = 2;  // edges only
constexpr int kMaxFilledCorners = 100;
// A polygon whose image reaches this far down is dimmed while the rules ask.
constexpr float kDimBottom = 530;
constexpr int kDimAlpha = 240;
constexpr int kFlashTicks = 20;
constexpr int kFlashColor = 0x808080;
constexpr float kGrowTicks = 20;
constexpr float kShadowOffset = 3;
const char kFlipperId[] = "flipper";

} // namespace

std::vector<Poly::DrawEdge> Poly::GetDrawEdges() const
{
    std::vector<DrawEdge> edges(mLines.size());
    if (mRotationPending) {
        // As InitRotatedFromPoints would place them, term by term.
        const float c = std::cos(mRotation);
        const float s = std::sin(mRotation);
        auto rotated = [&](const QuibVector2& p) {
            // Example: at a rotation of pi/2, c is 0 and s is 1, so the point (1, 0) lands at
            // (centreX, centreY - 1).
            return QuibVector2(mCenterX + p.x * c + p.y * s, mCenterY + p.y * c - p.x * s);
        };
        // Also bounded by the points, so an edge without a point pair behind it keeps its default
        // value.
        for (size_t i = 0; i < edges.size() && i + 1 < mPoints.size(); ++i)
            edges[i] = {rotated(mPoints[i]), rotated(mPoints[i + 1])};
        return edges;
    }
    for (size_t i = 0; i < edges.size(); ++i) {
        const Line& edge = *mLines[i];
        if (mMovePending) {
            // As ActualSetPos would move them: the stored offset, then the
            // segment's own extent.
            const float x = mCenterX + mLineOffsets[i].x;
            const float y = mCenterY + mLineOffsets[i].y;
            edges[i] = {QuibVector2(x, y), QuibVector2(x + edge.mDX, y + edge.mDY)};
        } else {
            edges[i] = {QuibVector2(edge.mX1, edge.mY1), QuibVector2(edge.mX2, edge.mY2)};
        }
    }
    return edges;
}

bool Poly::GetDrawRect(TRect<int>& rect) const
{
    // Only an unrotated four-edge rectangle, taking edge 0's start as the top-left and edge 2's
    // start as the bottom-right, truncated toward zero: starts (10.7, 20) and (50.2, 40) give a
    // rectangle at (10, 20), 39 wide and 20 high.
    if (!mIsRect || mLines.size() != 4 || mRotation != 0)
        return false;
    const std::vector<DrawEdge> edges = GetDrawEdges();
    const QuibVector2& topLeft = edges[0].mStart;
    const QuibVector2& bottomRight = edges[2].mStart;
    rect = TRect<int>(SaturateToInt32(double(topLeft.x)), SaturateToInt32(double(topLeft.y)),
                      SaturateToInt32(double(bottomRight.x - topLeft.x)),
                      SaturateToInt32(double(bottomRight.y - topLeft.y)));
    return true;
}

void Poly::Draw(Graphics* g)
{
    if (!mImage || mOutlineMode == kOutlineModeOnly) {
        DrawPoly(g, int(mSolidColor), int(mOutlineColor));
        return;
    }
    TRect<int> rect;
    // Tiles run from the top-left, the last ones clipped by the source rectangle: a 50-wide
    // rectangle and a 32-wide image give tiles 32 and 18 wide. A zero-sized image draws nothing
    // rather than looping.
    if (mImageTile && GetDrawRect(rect)) {
        const int tileW = mImage->GetWidth();
        const int tileH = mImage->GetHeight();
        for (int i = 0; tileW > 0 && i < rect.mWidth; i += tileW)
            for (int j = 0; tileH > 0 && j < rect.mHeight; j += tileH)
                g->DrawImage(mImage, rect.mX + i, rect.mY + j,
                             TRect<int>(0, 0, std::min(tileW, rect.mWidth - i), std::min(tileH, rect.mHeight - j)));
    } else {
        // Background images are never smoothed; others are in 3D mode or when mDrawFloat is set.
        const bool smooth = !mBackground && (g->mIs3D || mDrawFloat);
        if (mGrowCount != 0 && mGrowType != 0) {
            // The grow pass gets the share of the animation left, e.g. 5 ticks of 20 gives 0.25,
            // and mGrowType with its flag bits; dimming and flashing wait until it ends.
            PhysObj::DrawImage(g, mCenterX, mCenterY, mDrawAngle, smooth, mGrowType, float(mGrowCount) / kGrowTicks);
        } else {
            BoardServices* board = GetBoardServices();
            // Dimmed only if allowed and asked for by the board, never for the flipper, and only
            // when the centre's y plus the full image height reaches kDimBottom.
            const bool dim = mAllowDim && board && board->IsDimmingPolys() && mId != kFlipperId &&
                             mCenterY + float(mImage->GetHeight()) >= kDimBottom;
            if (dim) {
                g->SetColorizeImages(true);
                g->SetColor(Color(255, 255, 255, kDimAlpha));
            }
            PhysObj::DrawImage(g, mCenterX, mCenterY, mDrawAngle, smooth, mImageMirror);
            if (dim) {
                g->SetColorizeImages(false);
                g->SetColor(Color::White);
            }
            // The flash blinks in phases of 20 ticks: counts 1 to 19 and 40 to 59 draw the extra
            // additive pass, 20 to 39 do not.
            if (mFlashCount > 0 && (mFlashCount / kFlashTicks) % 2 == 0) {
                g->SetColorizeImages(true);
                g->SetColor(Color(kFlashColor));
                g->SetDrawMode(DRAW_ADDITIVE);
                PhysObj::DrawImage(g, mCenterX, mCenterY, mDrawAngle, smooth, mImageMirror);
                g->SetDrawMode(DRAW_NORMAL);
                g->SetColorizeImages(false);
            }
        }
    }
    // Outline mode 1 draws white edges over the image, with no fill.
    if (mOutlineMode == kOutlineModeEdges)
        DrawPoly(g, 0, 0xFFFFFF);
}

void Poly::DrawPoly(Graphics* g, int fillColor, int outlineColor)
{
    const std::vector<DrawEdge> edges = GetDrawEdges();
    if (fillColor != 0) {
        g->SetColor(Color(fillColor));
        TRect<int> rect;
        if (GetDrawRect(rect)) {
            g->FillRect(rect);
        } else if (edges.size() >= 2) {
            // Other outlines fill from each edge's start point, at most 100 corners, and need at
            // least two edges.
            const size_t count = std::min(edges.size(), size_t(kMaxFilledCorners));
            std::vector<TPoint<int>> corners(count);
            for (size_t i = 0; i < count; ++i)
                corners[i] = TPoint<int>(SaturateToInt32(double(edges[i].mStart.x)),
                                         SaturateToInt32(double(edges[i].mStart.y)));
            g->PolyFill(corners.data(), int(count), mConvex);
        }
    }
    if (outlineColor != 0) {
        g->SetColor(Color(outlineColor));
        for (const DrawEdge& edge : edges)
            g->DrawLine(SaturateToInt32(double(edge.mStart.x)), SaturateToInt32(double(edge.mStart.y)),
                        SaturateToInt32(double(edge.mEnd.x)), SaturateToInt32(double(edge.mEnd.y)));
    }
}

void Poly::DrawShadow(Graphics* g)
{
    // Only in 3D, and only for an object with peg info, an image and its shadow flag; drawn 3
    // units left and 3 down.
    if (!mDrawShadow || !mPegInfo || !mImage || mOutlineMode == kOutlineModeOnly || !g->mIs3D)
        return;
    g->SetColorizeImages(true);
    g->SetColor(Color::Black);
    PhysObj::DrawImage(g, mCenterX - kShadowOffset, mCenterY + kShadowOffset, mDrawAngle, !mBackground,
                       mImageMirror);
    g->SetColorizeImages(false);
}

} // namespace Quib
