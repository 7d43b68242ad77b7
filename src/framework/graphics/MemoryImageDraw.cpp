// Fills, clears, lines and coverage spans on a memory image's 32-bit pixels.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SWBlend.h"

namespace Quib {

using namespace SWBlend;

namespace {

// A double as the unsigned 16.16 error of the antialiased line: negative
// values (and NaN) give 0, values past the range give the top.
uint32_t ToFixedError(double value) {
    if (!(value > 0))
        return 0;
    if (value >= 4294967295.0)
        return 4294967295u;
    // Truncates toward zero, so 1.75 gives 1.
    return uint32_t(value);
}

} // namespace

// The draw mode is not read, so every fill is source-over.
void MemoryImage::FillRect(const TRect<int>& rect, const Color& color, int) {
    uint32_t src = color.ToInt();
    uint32_t alpha = src >> 24;
    uint32_t* bits = GetBits();
    // Clipping to Bounds keeps any rectangle, however large or negative, inside the pixels; an
    // empty intersection skips the loop.
    TRect<int> area = rect.Intersection(Bounds());
    for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
        uint32_t* row = bits + size_t(y) * size_t(mWidth) + size_t(area.mX);
        // Opaque colours overwrite, a colour with alpha 0 leaves the row untouched, and anything
        // in between is blended.
        if (alpha == 255) {
            std::fill(row, row + area.mWidth, src);
        } else if (alpha != 0) {
            // Over an opaque pixel the share is the alpha itself, so the
            // colour's part of the joint sum is the same for every pixel.
            uint32_t srcRB = (src & RB) * alpha;
            uint32_t srcG = (src & G) * alpha;
            for (int x = 0; x < area.mWidth; ++x) {
                uint32_t d = row[x];
                // Example at alpha 128: a destination channel of 200 and a colour channel of 100
                // give (200 * 128 + 100 * 128) >> 8 = 150. Destination pixels that are not opaque
                // take the general BlendJoint instead.
                if (d >> 24 == 255)
                    row[x] = 0xFF000000 | ((((d & RB) * (256 - alpha) + srcRB) >> 8) & RB) |
                             ((((d & G) * (256 - alpha) + srcG) >> 8) & G);
                else
                    row[x] = BlendJoint(d, src, alpha);
            }
        }
    }
    BitsChanged();
}

void MemoryImage::ClearRect(const TRect<int>& rect) {
    uint32_t* bits = GetBits();
    TRect<int> area = rect.Intersection(Bounds());
    for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
        uint32_t* row = bits + size_t(y) * size_t(mWidth) + size_t(area.mX);
        // Cleared pixels become 0, which includes alpha 0, so they are fully transparent.
        std::fill(row, row + area.mWidth, 0u);
    }
    BitsChanged();
}

void MemoryImage::FillScanLinesWithCoverage(const Span* spans, int count, const Color& color, int,
                                            const unsigned char* coverage, int coverageX, int coverageY,
                                            int coverageRowLength, int) {
    // The draw mode and the coverage row count are not read; spans are trusted to stay inside the
    // coverage mask.
    uint32_t src = color.ToInt();
    uint32_t alpha = WeightAlpha(color);
    uint32_t* bits = GetBits();
    for (int i = 0; i < count; ++i) {
        const Span& span = spans[i];
        // Spans on rows outside the image are skipped; first and last then clip the columns to the
        // image.
        if (span.mY < 0 || span.mY >= mHeight)
            continue;
        // The mask is addressed from its own origin coverageX, coverageY, with coverageRowLength
        // bytes per row.
        ptrdiff_t coverageStart =
            ptrdiff_t(span.mY - coverageY) * coverageRowLength + (span.mX - coverageX);
        uint32_t* row = bits + size_t(span.mY) * size_t(mWidth);
        int first = std::max(0, -span.mX);
        int last = std::min(span.mWidth, mWidth - span.mX);
        for (int j = first; j < last; ++j) {
            // Coverage plus one times the colour weight, over 256: at weight 255, coverage 255
            // gives 255, coverage 127 gives 127 and coverage 0 gives 0, so uncovered pixels skip
            // the blend.
            uint32_t weight = ((uint32_t(coverage[coverageStart + j]) + 1) * alpha) >> 8;
            if (weight != 0)
                row[span.mX + j] = BlendJoint(row[span.mX + j], src, weight);
        }
    }
    BitsChanged();
}

// Coordinates are truncated and both ends included: a horizontal line from x 2.7 to 5.2 fills
// columns 2 to 5, width 4. Equal endpoints take the first branch as a one-pixel fill. FillRect
// does not read the draw mode, so an additive straight line is filled source-over, and FillRect
// marks the change itself.
bool MemoryImage::FillStraightLine(double startX, double startY, double endX, double endY, const Color& color,
                                   int drawMode) {
    if (startY == endY) {
        int left = int(std::min(startX, endX));
        FillRect(TRect<int>(left, int(startY), int(std::max(startX, endX)) - left + 1, 1), color, drawMode);
        return true;
    }
    if (startX == endX) {
        int top = int(std::min(startY, endY));
        FillRect(TRect<int>(int(startX), top, 1, int(std::max(startY, endY)) - top + 1), color, drawMode);
        return true;
    }
    return false;
}

void MemoryImage::DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                           int drawMode) {
    // The straight-line fill has already called BitsChanged, so it is not repeated.
    if (FillStraightLine(startX, startY, endX, endY, color, drawMode))
        return;
    // An unknown mode returns before BitsChanged because nothing was drawn.
    if (drawMode == DRAW_NORMAL)
        NormalDrawLine(startX, startY, endX, endY, color);
    else if (drawMode == DRAW_ADDITIVE)
        AdditiveDrawLine(startX, startY, endX, endY, color);
    else
        return;
    BitsChanged();
}

void MemoryImage::DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                             int drawMode) {
    if (FillStraightLine(startX, startY, endX, endY, color, drawMode))
        return;
    // Only the normal mode has an antialiased form; other modes draw nothing unless the line was
    // straight.
    if (drawMode != DRAW_NORMAL)
        return;
    NormalDrawLineAA(startX, startY, endX, endY, color);
    BitsChanged();
}

namespace {

// The Bresenham walk shared by the normal and additive lines. Pixels are
// handed to plot(x, y) with x, y inside the image only.
template <class Plot>
void WalkLine(double x1, double y1, double x2, double y2, bool additive, bool opaque, int width, int height,
              Plot plot) {
    // The endpoints' bounding box: once a minor step leaves it the walk ends, so the error term
    // cannot carry the line past its end.
    double minX = std::min(x1, x2);
    double minY = std::min(y1, y2);
    double maxX = std::max(x1, x2);
    double maxY = std::max(y1, y2);
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            plot(x, y);
    };
    auto outside = [&](int x, int y) { return x < minX || y < minY || x > maxX || y > maxY; };

    double dx = x2 - x1;
    double dy = y2 - y1;
    // The major axis is chosen from the truncated deltas; along it the walk always runs forward,
    // swapping endpoints when needed, while step moves the minor coordinate up or down.
    if (std::abs(int(dy)) < std::abs(int(dx))) {
        if (dx < 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            dx = -dx;
            dy = -dy;
        }
        int step = 1;
        if (dy < 0) {
            dy = -dy;
            step = -1;
        }
        put(int(x1), int(y1));
        int y = int(y1);
        int x = int(x1 + 1.0);
        // Doubled Bresenham terms: e1 is added when the minor coordinate holds, e2 when it steps,
        // m is the start. Example from (0, 0) to (4, 2): e1 = 4, e2 = -4, error = 0, giving pixels
        // (0, 0), (1, 0), (2, 1), (3, 1), (4, 2).
        int e1 = int(2 * dy);
        int e2 = int(2 * (dy - dx));
        int m = int(2 * dy - dx);
        // The normal line starts its error at the sub-pixel position of its first pixel.
        double c = opaque ? y1 : x1;
        // The additive walk starts at plain m; the opaque normal walk takes its fraction from y1,
        // the translucent one from x1.
        int error = additive ? m : int(m + e1 * (c - int(c)));
        // The first column was plotted before the loop; each further column is plotted while x
        // does not pass x2, so a whole-number x2 is included.
        while (!(x > x2)) {
            if (error > 0) {
                y += step;
                if (outside(x, y))
                    return;
                error += e2;
            } else {
                error += e1;
            }
            put(x, y);
            ++x;
        }
    } else {
        if (dy < 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            dx = -dx;
            dy = -dy;
        }
        int step = 1;
        if (dx < 0) {
            dx = -dx;
            step = -1;
        }
        put(int(x1), int(y1));
        int x = int(x1);
        int y = int(y1 + 1.0);
        int e1 = int(2 * dx);
        int e2 = int(2 * (dx - dy));
        int m = int(2 * dx - dy);
        // In the y-major walk the fraction always comes from x1, whatever the opacity.
        int error = additive ? m : int(m + e1 * (x1 - int(x1)));
        while (!(y > y2)) {
            if (error > 0) {
                x += step;
                if (outside(x, y))
                    return;
                error += e2;
            } else {
                error += e1;
            }
            put(x, y);
            ++y;
        }
    }
}

} // namespace

void MemoryImage::NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color) {
    uint32_t* bits = GetBits();
    uint32_t alpha = WeightAlpha(color);
    uint32_t channels[3] = {uint32_t(color.mRed) & 0xFF, uint32_t(color.mGreen) & 0xFF,
                            uint32_t(color.mBlue) & 0xFF};
    size_t width = size_t(mWidth);
    // An opaque line overwrites: each channel is scaled by 255/256 with rounding, so 255 gives
    // (255 * 255 + 127) >> 8 = 254.
    if (alpha == 255) {
        uint32_t word = 0xFF000000;
        for (int i = 0; i < 3; ++i)
            word |= ((channels[i] * 255 + 127) >> 8) << (16 - 8 * i);
        WalkLine(startX, startY, endX, endY, false, true, mWidth, mHeight,
                 [&](int x, int y) { bits[size_t(y) * width + size_t(x)] = word; });
        return;
    }
    uint32_t premultiplied[3];
    // The colour's share is worked out once per line; each pixel adds its own channel scaled by
    // 256 - alpha. Example at alpha 128: colour 200 gives a share of 100, destination 100 gives
    // 50, result 150, always written opaque.
    for (int i = 0; i < 3; ++i)
        premultiplied[i] = ((((alpha * channels[i] + 128) >> 8) * 255 + 127) >> 8);
    WalkLine(startX, startY, endX, endY, false, false, mWidth, mHeight, [&](int x, int y) {
        uint32_t& pixel = bits[size_t(y) * width + size_t(x)];
        uint32_t word = 0xFF000000;
        for (int i = 0; i < 3; ++i) {
            int shift = 16 - 8 * i;
            uint32_t d = (pixel >> shift) & 0xFF;
            word |= ((((d * (256 - alpha) + 127) >> 8) + premultiplied[i]) & 0xFF) << shift;
        }
        pixel = word;
    });
}

void MemoryImage::AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color) {
    uint32_t* bits = GetBits();
    const uint8_t* saturate = mApp->GetAddSaturationTable();
    uint32_t alpha = uint32_t(color.mAlpha);
    // Each channel is scaled by alpha with integer division, so alpha 128 on 255 adds 128;
    // Saturate maps each sum through the application's table.
    uint32_t add[3] = {alpha * uint32_t(color.mRed) / 255, alpha * uint32_t(color.mGreen) / 255,
                       alpha * uint32_t(color.mBlue) / 255};
    size_t width = size_t(mWidth);
    // The opaque flag does not change the additive walk, which starts from the plain error term.
    WalkLine(startX, startY, endX, endY, true, color.mAlpha == 255, mWidth, mHeight, [&](int x, int y) {
        uint32_t& pixel = bits[size_t(y) * width + size_t(x)];
        uint32_t word = 0xFF000000;
        for (int i = 0; i < 3; ++i) {
            int shift = 16 - 8 * i;
            word |= Saturate(saturate, ((pixel >> shift) & 0xFF) + add[i]) << shift;
        }
        pixel = word;
    });
}

void MemoryImage::NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color) {
    uint32_t src = color.ToInt();
    uint32_t alpha = WeightAlpha(color);
    uint32_t* bits = GetBits();
    auto blend = [&](int x, int y, uint32_t weight) {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return;
        // For a translucent colour the weight is scaled by alpha + 1: weight 255 at alpha 127
        // becomes 127.
        if (alpha < 255)
            weight = (weight * (alpha + 1)) >> 8;
        if (weight == 0)
            return;
        uint32_t& pixel = bits[size_t(y) * size_t(mWidth) + size_t(x)];
        pixel = BlendJoint(pixel, src, weight);
    };

    double x1 = startX, y1 = startY, x2 = endX, y2 = endY;
    int ix1 = int(x1), iy1 = int(y1), ix2 = int(x2), iy2 = int(y2);
    // Endpoints are ordered so y grows; the x direction goes into dir and dx is flipped to match,
    // keeping the increments positive.
    if (iy2 < iy1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(ix1, ix2);
        std::swap(iy1, iy2);
    }
    double dx = x2 - x1;
    double dy = y2 - y1;
    int countY = iy2 - iy1;
    int countX = ix2 - ix1;
    int dir = 1;
    if (countX < 0) {
        dir = -1;
        countX = -countX;
        dx = -dx;
    }
    // The error is 16.16 fixed point starting at the product of both start fractions; the top byte
    // of its fraction splits the weight, so 0x4000 gives far weight 64 and near weight 191.
    uint32_t error = ToFixedError(std::abs(x1 - ix1) * std::abs(y1 - iy1) * 65536);
    auto nearWeight = [&] { return 255 - ((error >> 8) & 0xFF); };
    auto farWeight = [&] { return (error >> 8) & 0xFF; };

    // The loops cover only the countY - 1 or countX - 1 pixels between the two ends, which are
    // drawn separately.
    blend(ix1, iy1, nearWeight());
    int x = ix1;
    int y = iy1;
    if (countX < countY) {
        // Y-major: each row adds dx/dy in 16.16; when the sum passes 0xFFFF the fraction wraps and
        // x moves one column in dir. Example: dx/dy = 0.5 adds 0x8000, moving x every second row
        // from a zero start.
        uint32_t increment = ToFixedError(dx / dy * 65536);
        for (int i = 0; i < countY - 1; ++i) {
            error += increment;
            if (error > 0xFFFF) {
                error &= 0xFFFF;
                x += dir;
            }
            ++y;
            blend(x, y, nearWeight());
            // Only columns left of the last one get a neighbour, in either direction.
            if (x < mWidth - 1)
                blend(x + dir, y, farWeight());
        }
    } else {
        // X-major: the same with dy/dx, moving down a row on overflow; the neighbour below is
        // skipped on the image's last row.
        uint32_t increment = ToFixedError(dy / dx * 65536);
        for (int i = 0; i < countX - 1; ++i) {
            error += increment;
            if (error > 0xFFFF) {
                error &= 0xFFFF;
                ++y;
            }
            x += dir;
            blend(x, y, nearWeight());
            if (y < mHeight - 1)
                blend(x, y + 1, farWeight());
        }
    }
    // The end pixel takes its weight from the error the loop left behind.
    blend(ix2, iy2, nearWeight());
}

} // namespace Quib
