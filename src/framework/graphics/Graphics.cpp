/*
 * Implements the drawing context: each call adds the float translation to its coordinates, clips
 * against mClip, and hands the work to one operation of the destination image, with the colour or
 * image tint and the draw mode. PushState saves the current GraphicsState on mStateStack and
 * PopState restores it, while copying a Graphics gives an independent context that DrawImageBox
 * clips region by region. Lines are clipped and polygons scan-converted here, so the destination
 * receives either an already clipped segment or a list of spans. Transform drawing picks a path by
 * the transform's flags: a matrix, a rotation, a mirror or stretch, or a plain blit.
 */
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "framework/graphics/GraphicsHost.h"

namespace Quib {

namespace {

// Scan conversion keeps at most this many spans per polygon; more are dropped.
constexpr size_t MAX_POLY_SPANS = 8192;

} // namespace

Graphics::Graphics(Image* destination) : GraphicsState(destination) {}

// Copies only the GraphicsState part; mStateStack starts empty, so PopState on the copy cannot
// reach states pushed on the original.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics::~Graphics() = default;

// Goes through the copy constructor, so the new context has this one's state but an empty state
// stack.
Graphics* Graphics::Create() const {
    return new Graphics(*this);
}

void Graphics::PushState() {
    // Slicing to GraphicsState saves clip, translation, colour and the other state, but never the
    // stack itself.
    mStateStack.push_back(*this);
}

void Graphics::PopState() {
    if (mStateStack.empty())
        return;
    // Assigns only the base part, so mStateStack is untouched until the restored entry is popped.
    GraphicsState::operator=(mStateStack.back());
    mStateStack.pop_back();
}

// Offsets add up: Translate(5, 0) twice moves later drawing 10 pixels right until a PopState
// undoes it.
void Graphics::Translate(int dx, int dy) {
    mTranslateX += float(dx);
    mTranslateY += float(dy);
}

void Graphics::SetClipRect(int x, int y, int width, int height) {
    // The new clip is translated like drawing coordinates and ignores the old clip; only the
    // destination bounds limit it. With translation (10, 0) on a 100 x 100 destination,
    // SetClipRect(95, 0, 20, 20) gives (105, 0, 20, 20) intersected with (0, 0, 100, 100).
    mClip = TRect<int>(TransX(x), TransY(y), width, height)
                .Intersection(TRect<int>(0, 0, mDestination->mWidth, mDestination->mHeight));
}

void Graphics::SetClipRect(const TRect<int>& rect) {
    SetClipRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Graphics::ClipRect(int x, int y, int width, int height) {
    // Nested calls only narrow the clip; SetClipRect or ClearClipRect widen it again.
    mClip = mClip.Intersection(TRect<int>(TransX(x), TransY(y), width, height));
}

void Graphics::ClipRect(const TRect<int>& rect) {
    ClipRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Graphics::ClearClipRect() {
    // The whole destination, with no translation applied.
    mClip = TRect<int>(0, 0, mDestination->mWidth, mDestination->mHeight);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    // A fully transparent colour draws nothing, whatever the draw mode.
    if (mColor.mAlpha == 0)
        return;
    // Clipping happens here, so the destination only gets a rectangle inside mClip, possibly with
    // no area.
    TRect<int> rect = TRect<int>(TransX(x), TransY(y), width, height).Intersection(mClip);
    mDestination->FillRect(rect, mColor, mDrawMode);
}

void Graphics::FillRect(const TRect<int>& rect) {
    FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Graphics::DrawRect(int x, int y, int width, int height) {
    if (mColor.mAlpha == 0)
        return;
    // full covers every pixel of the outline; when the clip holds all of it, the destination draws
    // the outline in one call.
    TRect<int> full(TransX(x), TransY(y), width + 1, height + 1);
    if (full.Intersection(mClip) == full) {
        mDestination->DrawRect(TRect<int>(full.mX, full.mY, width, height), mColor, mDrawMode);
        return;
    }
    // Otherwise four clipped fills in context coordinates, since FillRect translates again: top
    // and bottom rows of width + 1, then the side columns of height - 1 between them, so no corner
    // is filled twice. For (0, 0, 4, 3): rows y 0 and 3 cover x 0..4, columns x 0 and 4 cover y
    // 1..2.
    FillRect(x, y, width + 1, 1);
    FillRect(x, y + height, width + 1, 1);
    FillRect(x, y + 1, 1, height - 1);
    FillRect(x + width, y + 1, 1, height - 1);
}

void Graphics::DrawRect(const TRect<int>& rect) {
    DrawRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Graphics::DrawLine(int startX, int startY, int endX, int endY) {
    // Sums are formed in float, as TransX does, then kept as doubles so clipped ends may fall
    // between pixels.
    double x1 = double(float(startX) + mTranslateX);
    double y1 = double(float(startY) + mTranslateY);
    double x2 = double(float(endX) + mTranslateX);
    double y2 = double(float(endY) + mTranslateY);

    // Clip against the inclusive pixel range of the clip rectangle; each slope
    // is taken from the end points as the earlier steps left them.
    if (x1 > x2) {
        // Ordering by x means only x1 can lie left of the clip and only x2 right of it.
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    double left = mClip.mX;
    double right = double(mClip.mX) + mClip.mWidth;
    if (x1 < left) {
        if (x2 < left)
            return;
        // Here x1 < left <= x2, so x2 - x1 is positive and the end slides along the line onto the
        // left edge.
        y1 += (y2 - y1) / (x2 - x1) * (left - x1);
        x1 = left;
    }
    if (x2 >= right) {
        if (x1 >= right)
            return;
        // right - 1 is the last column inside. With clip x 0, width 100, a line from (50, 0) to
        // (150, 100) ends at (99, 49).
        y2 += (y2 - y1) / (x2 - x1) * ((right - 1) - x2);
        x2 = right - 1;
    }
    // The x-clipped ends are swapped together, so the segment is unchanged; only the roles change
    // for the vertical pass.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    double top = mClip.mY;
    double bottom = double(mClip.mY) + mClip.mHeight;
    if (y1 < top) {
        if (y2 < top)
            return;
        // Here y1 < top <= y2, so the divisor is positive; a horizontal line outside the band has
        // already returned.
        x1 += (x2 - x1) / (y2 - y1) * (top - y1);
        y1 = top;
    }
    if (y2 >= bottom) {
        if (y1 >= bottom)
            return;
        // A line from (10, 90) to (30, 110) with clip y 0, height 100 ends at (29, 99).
        x2 += (x2 - x1) / (y2 - y1) * ((bottom - 1) - y2);
        y2 = bottom - 1;
    }
    // Both ends lie within the clip's pixel range and may be fractional.
    mDestination->DrawLine(x1, y1, x2, y2, mColor, mDrawMode);
}

void Graphics::PolyFill(const TPoint<int>* points, int count, bool convex) {
    // The convex path gets integer translation and untranslated points; if it reports success
    // nothing else runs, otherwise the scan conversion below handles convex shapes too.
    int tx = SaturateToInt32(double(mTranslateX));
    int ty = SaturateToInt32(double(mTranslateY));
    if (convex && mDestination->PolyFill3D(points, count, &mClip, mColor, mDrawMode, tx, ty, true))
        return;
    // order.front() and order.back() below need at least one vertex.
    if (count < 1)
        return;

    // Inclusive pixel bounds of the clip.
    const int minX = mClip.mX;
    const int maxX = mClip.mX + mClip.mWidth - 1;
    const int minY = mClip.mY;
    const int maxY = mClip.mY + mClip.mHeight - 1;
    const double transX = mTranslateX;
    const double transY = mTranslateY;
    // Vertex y plus the translation, as the single-precision sum.
    auto vertexY = [&](int i) { return double(float(points[i].mY) + mTranslateY); };

    // Vertices by y; equal y by index, so the order is always the same.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return points[a].mY != points[b].mY ? points[a].mY < points[b].mY : a < b;
    });

    // An active edge runs from vertex mIndex to the next vertex (wrapping).
    struct Edge {
        // The edge's x at the current row's centre, in destination coordinates.
        double mX;
        // Change of x per row, added after each row is filled.
        double mStep;
        // The edge's starting vertex, which also identifies it for removal and breaks ties in x.
        int mIndex;
    };
    std::vector<Edge> active;
    active.reserve(size_t(count));
    std::vector<Span> spans;
    // Starts with room for 1024 spans; the vector grows up to MAX_POLY_SPANS.
    spans.reserve(std::min<size_t>(MAX_POLY_SPANS, 1024));

    double top = points[order.front()].mY;
    double bottom = points[order.back()].mY;
    // Rows whose centre y + 0.5 lies between the polygon's translated top and bottom, within the
    // clip. Top 2 with no translation gives ceil(1.5) = 2, so row 2 (centre 2.5) is first; bottom
    // 5 gives floor(4.5) = 4, so row 4 is last.
    int firstRow = std::max(minY, SaturateToInt32(std::ceil(top - 0.5 + transY)));
    int lastRow = std::min(maxY, SaturateToInt32(std::floor(bottom - 0.5 + transY)));

    // Does nothing when no active edge has that id.
    auto remove = [&](int index) {
        auto it = std::find_if(active.begin(), active.end(), [&](const Edge& e) { return e.mIndex == index; });
        if (it != active.end())
            active.erase(it);
    };
    // Interpolates x at the row centre from the upper vertex. The caller only inserts an edge
    // whose far end lies below y + 0.5 while the near end is at or above it, so the two vertices
    // differ in y and the step is finite. From (0, 0) to (10, 10) with no translation, row 0
    // starts at x 0.5 with step 1.
    auto insert = [&](int index, int y) {
        const TPoint<int>& a = points[index];
        const TPoint<int>& b = points[index < count - 1 ? index + 1 : 0];
        const TPoint<int>& upper = a.mY < b.mY ? a : b;
        const TPoint<int>& lower = a.mY < b.mY ? b : a;
        double step = (double(lower.mX) - upper.mX) / (double(lower.mY) - upper.mY);
        double x = ((y + 0.5) - upper.mY - transY) * step + upper.mX + transX;
        active.push_back({x, step, index});
    };
    // The edge from vertex i to its neighbour n (edge index e) ends or starts on row y.
    auto updateEdge = [&](int neighbour, int edge, int y) {
        double ny = vertexY(neighbour);
        if (y - 0.5 >= ny)
            remove(edge);
        else if (ny > y + 0.5)
            insert(edge, y);
    };

    // k counts sorted vertices already handled; each is handled once, on the first row whose
    // centre y + 0.5 is not above it.
    int k = 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        while (k < count && y + 0.5 >= vertexY(order[size_t(k)])) {
            int i = order[size_t(k)];
            // Each vertex touches two edges, the one ending at it (id previous) and the one
            // starting at it (id i), wrapping at both ends of the array.
            int previous = i > 0 ? i - 1 : count - 1;
            int next = i < count - 1 ? i + 1 : 0;
            updateEdge(previous, previous, y);
            updateEdge(next, i, y);
            ++k;
        }
        // Re-sorted every row because stepped edges can cross; ties by id keep the pairing
        // deterministic.
        std::sort(active.begin(), active.end(), [](const Edge& a, const Edge& b) {
            return a.mX != b.mX ? a.mX < b.mX : a.mIndex < b.mIndex;
        });
        // Even-odd filling: edges 0-1, 2-3 and so on bound the inside; an odd last edge stays
        // unpaired.
        for (size_t e = 0; e + 1 < active.size(); e += 2) {
            // Pixels whose centres lie between the two edges, clamped to the clip: edges at 2.5
            // and 6.2 give ceil(2.0) = 2 and floor(5.7) = 5, so pixels 2..5.
            int left = std::max(minX, SaturateToInt32(std::ceil(active[e].mX - 0.5)));
            int right = std::min(maxX, SaturateToInt32(std::floor(active[e + 1].mX - 0.5)));
            if (spans.size() < MAX_POLY_SPANS && left <= right)
                spans.push_back({y, left, right - left + 1});
        }
        // Steps every edge to the next row centre; edges change only when a vertex is reached.
        for (Edge& edge : active)
            edge.mX += edge.mStep;
    }
    // All rows go to the destination in one call, even when no span was kept.
    mDestination->FillScanLines(spans.data(), int(spans.size()), mColor, mDrawMode);
}

void Graphics::DrawImage(Image* image, int x, int y) {
    // With scaling set, the whole image goes through the srcRect overload, which stretches.
    if (mScaleX != 1.0f || mScaleY != 1.0f) {
        DrawImage(image, x, y, TRect<int>(0, 0, image->mWidth, image->mHeight));
        return;
    }
    int destX = TransX(x);
    int destY = TransY(y);
    TRect<int> r = TRect<int>(destX, destY, image->mWidth, image->mHeight).Intersection(mClip);
    if (r.mWidth <= 0 || r.mHeight <= 0)
        return;
    // The source is offset by as much as the clip moved the corner: a clip that cuts 3 pixels off
    // the left starts the source at x 3.
    mDestination->Blt(image, r.mX, r.mY, TRect<int>(r.mX - destX, r.mY - destY, r.mWidth, r.mHeight), ImageTint(),
                      mDrawMode);
}

void Graphics::DrawImage(Image* image, int x, int y, const TRect<int>& srcRect) {
    // The source rectangle must lie within the image on every side.
    if (srcRect.mX < 0 || srcRect.mY < 0 || srcRect.mX + srcRect.mWidth > image->mWidth ||
        srcRect.mY + srcRect.mHeight > image->mHeight)
        return;
    int destX = TransX(x);
    int destY = TransY(y);
    if (mScaleX == 1.0f && mScaleY == 1.0f) {
        TRect<int> r = TRect<int>(destX, destY, srcRect.mWidth, srcRect.mHeight).Intersection(mClip);
        if (r.mWidth <= 0 || r.mHeight <= 0)
            return;
        mDestination->Blt(image, r.mX, r.mY,
                          TRect<int>(srcRect.mX + r.mX - destX, srcRect.mY + r.mY - destY, r.mWidth, r.mHeight),
                          ImageTint(), mDrawMode);
        return;
    }
    // Scaled: the position is scaled about (mScaleOriginX, mScaleOriginY) and floored, the size
    // scaled and rounded up, and the destination clips while stretching. At scale 2 about origin
    // 0, destX 10 and width 16 give x 20, width 32.
    TRect<int> dest(SaturateToInt32(double(std::floor((float(destX) - mScaleOriginX) * mScaleX) + mScaleOriginX)),
                    SaturateToInt32(double(std::floor((float(destY) - mScaleOriginY) * mScaleY) + mScaleOriginY)),
                    SaturateToInt32(double(std::ceil(float(srcRect.mWidth) * mScaleX))),
                    SaturateToInt32(double(std::ceil(float(srcRect.mHeight) * mScaleY))));
    mDestination->StretchBlt(image, dest, srcRect, mClip, ImageTint(), mDrawMode, mFastStretch);
}

// Stretches the whole image into the rectangle; mScaleX and mScaleY are not applied and the
// destination clips.
void Graphics::DrawImage(Image* image, int x, int y, int width, int height) {
    mDestination->StretchBlt(image, TRect<int>(TransX(x), TransY(y), width, height),
                             TRect<int>(0, 0, image->mWidth, image->mHeight), mClip, ImageTint(), mDrawMode,
                             mFastStretch);
}

void Graphics::DrawImage(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect) {
    mDestination->StretchBlt(image,
                             TRect<int>(TransX(destRect.mX), TransY(destRect.mY), destRect.mWidth, destRect.mHeight),
                             srcRect, mClip, ImageTint(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageF(Image* image, float x, float y) {
    DrawImageF(image, x, y, TRect<int>(0, 0, image->mWidth, image->mHeight));
}

void Graphics::DrawImageF(Image* image, float x, float y, const TRect<int>& srcRect) {
    // The float position keeps its fraction; clipping is left to the destination.
    mDestination->BltF(image, x + mTranslateX, y + mTranslateY, srcRect, mClip, ImageTint(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, bool mirror) {
    DrawImageMirror(image, x, y, TRect<int>(0, 0, image->mWidth, image->mHeight), mirror);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, const TRect<int>& srcRect, bool mirror) {
    if (!mirror) {
        DrawImage(image, x, y, srcRect);
        return;
    }
    int destX = TransX(x);
    int destY = TransY(y);
    // The same source bounds rule as DrawImage with srcRect.
    if (srcRect.mX < 0 || srcRect.mY < 0 || srcRect.mX + srcRect.mWidth > image->mWidth ||
        srcRect.mY + srcRect.mHeight > image->mHeight)
        return;
    TRect<int> r = TRect<int>(destX, destY, srcRect.mWidth, srcRect.mHeight).Intersection(mClip);
    if (r.mWidth <= 0 || r.mHeight <= 0)
        return;
    // Flipped left to right: what the clip cuts on the right comes off the source's left.
    TRect<int> source(srcRect.mX + (destX + srcRect.mWidth) - (r.mX + r.mWidth), srcRect.mY + r.mY - destY, r.mWidth,
                      r.mHeight);
    // With srcRect (0, 0, 10, 5), destX 95 and the clip ending at 100, r is 5 wide and the source
    // starts at 0 + 105 - 100 = 5, so columns 5..9, flipped, land on 95..99.
    mDestination->BltMirror(image, r.mX, r.mY, source, ImageTint(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect, bool mirror) {
    if (!mirror) {
        DrawImage(image, destRect, srcRect);
        return;
    }
    // Stretched and flipped; clipping is left to the destination.
    mDestination->StretchBltMirror(
        image, TRect<int>(TransX(destRect.mX), TransY(destRect.mY), destRect.mWidth, destRect.mHeight), srcRect,
        mClip, ImageTint(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double rot, float rotCenterX, float rotCenterY,
                                 const TRect<int>* srcRect) {
    // A null srcRect means the whole image.
    TRect<int> source = srcRect ? *srcRect : TRect<int>(0, 0, image->mWidth, image->mHeight);
    mDestination->BltRotated(image, x + mTranslateX, y + mTranslateY, source, mClip, ImageTint(), mDrawMode, rot,
                             rotCenterX, rotCenterY);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double rot, int rotCenterX, int rotCenterY,
                                const TRect<int>* srcRect) {
    DrawImageRotatedF(image, float(x), float(y), rot, float(rotCenterX), float(rotCenterY), srcRect);
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double rot, const TRect<int>* srcRect) {
    int width = srcRect ? srcRect->mWidth : image->mWidth;
    int height = srcRect ? srcRect->mHeight : image->mHeight;
    // Half the size in float: a 5-pixel-wide source turns about 2.5.
    DrawImageRotatedF(image, x, y, rot, float(width) * 0.5f, float(height) * 0.5f, srcRect);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double rot, const TRect<int>* srcRect) {
    int width = srcRect ? srcRect->mWidth : image->mWidth;
    int height = srcRect ? srcRect->mHeight : image->mHeight;
    // Integer halves: a 5-pixel-wide source turns about 2.
    DrawImageRotatedF(image, float(x), float(y), rot, float(width / 2), float(height / 2), srcRect);
}

void Graphics::DrawImageMatrix(Image* image, const QuibMatrix3& matrix, float x, float y) {
    DrawImageMatrix(image, matrix, TRect<int>(0, 0, image->mWidth, image->mHeight), x, y);
}

void Graphics::DrawImageMatrix(Image* image, const QuibMatrix3& matrix, const TRect<int>& srcRect, float x,
                               float y) {
    // The translation is added to the float position; the matrix is passed on as given.
    mDestination->BltMatrix(image, x + mTranslateX, y + mTranslateY, matrix, mClip, ImageTint(), mDrawMode, srcRect,
                            mLinearBlend);
}

void Graphics::DrawImageTransform(Image* image, const Transform& transform, float x, float y) {
    DrawImageTransformHelper(image, transform, TRect<int>(0, 0, image->mWidth, image->mHeight), x, y, false);
}

void Graphics::DrawImageTransform(Image* image, const Transform& transform, const TRect<int>& srcRect, float x,
                                  float y) {
    DrawImageTransformHelper(image, transform, srcRect, x, y, false);
}

void Graphics::DrawImageTransformF(Image* image, const Transform& transform, float x, float y) {
    DrawImageTransformHelper(image, transform, TRect<int>(0, 0, image->mWidth, image->mHeight), x, y, true);
}

void Graphics::DrawImageTransformF(Image* image, const Transform& transform, const TRect<int>& srcRect, float x,
                                   float y) {
    DrawImageTransformHelper(image, transform, srcRect, x, y, true);
}

void Graphics::DrawImageTransformHelper(Image* image, const Transform& t, const TRect<int>& srcRect, float x,
                                        float y, bool subPixel) {
    // Matrix mode always takes the matrix path; sub-pixel requests do too when the graphics host
    // says this destination draws to the renderer.
    if (t.mMatrixMode || (subPixel && GetGraphicsHost()->DrawsToRenderer(mDestination))) {
        DrawImageMatrix(image, t.GetMatrix(), srcRect, x, y);
        return;
    }
    // The transform acts about the source centre, so these halves put (x, y) at it.
    float halfWidth = float(srcRect.mWidth) * 0.5f;
    float halfHeight = float(srcRect.mHeight) * 0.5f;
    if (t.mHasRotation) {
        // The centre is relative to the drawn corner and shifted against the pre-translation; the
        // +0.5 makes truncation round non-negative positions. Width 16, x 10, no translations:
        // posX 2.5 becomes 2, and the centre lands at 2 + 8 = 10.
        float centerX = halfWidth - t.mPreTransX;
        float centerY = halfHeight - t.mPreTransY;
        double posX = x + t.mPostTransX - centerX + 0.5;
        double posY = y + t.mPostTransY - centerY + 0.5;
        if (subPixel)
            DrawImageRotatedF(image, float(posX), float(posY), t.mRotation, centerX, centerY, &srcRect);
        else
            DrawImageRotatedF(image, float(SaturateToInt32(posX)), float(SaturateToInt32(posY)), t.mRotation,
                              float(SaturateToInt32(double(centerX))), float(SaturateToInt32(double(centerY))),
                              &srcRect);
        return;
    }
    if (t.mHasScale) {
        float scaleX = t.mScaleX;
        float scaleY = t.mScaleY;
        // Only a pure horizontal flip takes the unscaled mirror blit, on whole pixels.
        if (scaleX == -1.0f && scaleY == 1.0f) {
            DrawImageMirror(image, SaturateToInt32(x + t.mPreTransX + t.mPostTransX - halfWidth + 0.5),
                            SaturateToInt32(y + t.mPreTransY + t.mPostTransY - halfHeight + 0.5), srcRect, true);
            return;
        }
        // Other scales stretch into the scaled size centred at x + mPostTransX: width 16 at scale
        // 2 and x 100 gives x 84, width 32; scaleX -1 also flips it.
        TRect<int> dest(SaturateToInt32(double(x + t.mPostTransX - halfWidth * scaleX)),
                        SaturateToInt32(double(y + t.mPostTransY - halfHeight * scaleY)),
                        SaturateToInt32(double(2 * halfWidth * scaleX)), SaturateToInt32(double(2 * halfHeight * scaleY)));
        DrawImageMirror(image, dest, srcRect, scaleX == -1.0f);
        return;
    }
    // Translation only: the source centre lands at (x, y) plus both translations. The sub-pixel
    // blit adds the context translation itself; DrawImage translates and clips.
    double posX = x + t.mPreTransX + t.mPostTransX - halfWidth + 0.5;
    double posY = y + t.mPreTransY + t.mPostTransY - halfHeight + 0.5;
    if (subPixel)
        mDestination->BltF(image, float(posX) + mTranslateX, float(posY) + mTranslateY, srcRect, mClip, ImageTint(),
                           mDrawMode);
    else
        DrawImage(image, SaturateToInt32(posX), SaturateToInt32(posY), srcRect);
}

void Graphics::DrawTriangleTex(Image* texture, const TriVertex& v1, const TriVertex& v2, const TriVertex& v3) {
    // Wraps the vertices as a one-triangle batch.
    TriVertex triangle[1][3] = {{v1, v2, v3}};
    mDestination->BltTrianglesTex(texture, triangle, 1, mClip, ImageTint(), mDrawMode, mTranslateX, mTranslateY,
                                  mLinearBlend);
}

void Graphics::DrawTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int numTriangles) {
    mDestination->BltTrianglesTex(texture, vertices, numTriangles, mClip, ImageTint(), mDrawMode, mTranslateX,
                                  mTranslateY, mLinearBlend);
}

// Cells split the image by integer division, so leftover pixels belong to no cell: 100 pixels in 3
// columns give 33-pixel cells. Out-of-range indices return false and leave celRect as it was.
bool Graphics::CelRect(const Image* image, int celCol, int celRow, TRect<int>& celRect) const {
    if (celCol < 0 || celRow < 0 || celRow >= image->mCelRows || celCol >= image->mCelColumns)
        return false;
    int celWidth = image->mWidth / image->mCelColumns;
    int celHeight = image->mHeight / image->mCelRows;
    celRect = TRect<int>(celCol * celWidth, celRow * celHeight, celWidth, celHeight);
    return true;
}

void Graphics::DrawImageCel(Image* image, int x, int y, int cel) {
    // cel counts across rows: with 4 columns, cel 6 is column 2, row 1. A negative cel gives a
    // negative column or row and draws nothing.
    DrawImageCel(image, x, y, cel % image->mCelColumns, cel / image->mCelColumns);
}

void Graphics::DrawImageCel(Image* image, int x, int y, int celCol, int celRow) {
    TRect<int> celRect;
    if (CelRect(image, celCol, celRow, celRect))
        DrawImage(image, x, y, celRect);
}

void Graphics::DrawImageCel(Image* image, const TRect<int>& destRect, int cel) {
    DrawImageCel(image, destRect, cel % image->mCelColumns, cel / image->mCelColumns);
}

void Graphics::DrawImageCel(Image* image, const TRect<int>& destRect, int celCol, int celRow) {
    TRect<int> celRect;
    if (CelRect(image, celCol, celRow, celRect))
        DrawImage(image, destRect, celRect);
}

void Graphics::DrawImageBox(const TRect<int>& destRect, Image* componentImage) {
    DrawImageBox(TRect<int>(0, 0, componentImage->mWidth, componentImage->mHeight), destRect, componentImage);
}

void Graphics::DrawImageBox(const TRect<int>& srcRect, const TRect<int>& destRect, Image* componentImage) {
    const TRect<int>& s = srcRect;
    const TRect<int>& d = destRect;
    if (s.mWidth <= 0 || s.mHeight <= 0)
        return;
    Image* image = componentImage;
    // Corners keep their size; the middle strips take the remainder and are never empty.
    int cw = s.mWidth / 3;
    int ch = s.mHeight / 3;
    // A 10-wide source gives corners 3 wide and a middle 4 wide.
    int mw = s.mWidth - 2 * cw;
    int mh = s.mHeight - 2 * ch;

    DrawImage(image, d.mX, d.mY, TRect<int>(s.mX, s.mY, cw, ch));
    DrawImage(image, d.mX + d.mWidth - cw, d.mY, TRect<int>(s.mX + cw + mw, s.mY, cw, ch));
    DrawImage(image, d.mX, d.mY + d.mHeight - ch, TRect<int>(s.mX, s.mY + ch + mh, cw, ch));
    DrawImage(image, d.mX + d.mWidth - cw, d.mY + d.mHeight - ch, TRect<int>(s.mX + cw + mw, s.mY + ch + mh, cw, ch));

    // Tiles needed to cover the gap, rounded up: 30 wide with corners 3 leaves 24, so 6 tiles; 31
    // gives 7, the last cut by the clip. No wider than the two corners, and no tiles draw.
    int columns = (mw + d.mWidth - 2 * cw - 1) / mw;
    int rows = (mh + d.mHeight - 2 * ch - 1) / mh;

    // Each region draws through its own clipped copy, so partial tiles stop at the region's edge
    // and this context's clip stays as it was.
    Graphics horizontal(*this);
    horizontal.ClipRect(d.mX + cw, d.mY, d.mWidth - 2 * cw, d.mHeight);
    for (int i = 0; i < columns; ++i) {
        horizontal.DrawImage(image, d.mX + cw + i * mw, d.mY, TRect<int>(s.mX + cw, s.mY, mw, ch));
        horizontal.DrawImage(image, d.mX + cw + i * mw, d.mY + d.mHeight - ch,
                             TRect<int>(s.mX + cw, s.mY + ch + mh, mw, ch));
    }

    Graphics vertical(*this);
    vertical.ClipRect(d.mX, d.mY + ch, d.mWidth, d.mHeight - 2 * ch);
    for (int j = 0; j < rows; ++j) {
        vertical.DrawImage(image, d.mX, d.mY + ch + j * mh, TRect<int>(s.mX, s.mY + ch, cw, mh));
        vertical.DrawImage(image, d.mX + d.mWidth - cw, d.mY + ch + j * mh,
                           TRect<int>(s.mX + cw + mw, s.mY + ch, cw, mh));
    }

    Graphics center(*this);
    center.ClipRect(d.mX + cw, d.mY + ch, d.mWidth - 2 * cw, d.mHeight - 2 * ch);
    // The centre fills every column of every row.
    for (int k = 0; k < columns; ++k)
        for (int i = 0; i < rows; ++i)
            center.DrawImage(image, d.mX + cw + k * mw, d.mY + ch + i * mh, TRect<int>(s.mX + cw, s.mY + ch, mw, mh));
}

} // namespace Quib
