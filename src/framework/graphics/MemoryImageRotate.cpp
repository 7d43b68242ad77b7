// Sub-pixel and rotated copies of a rectangle of another memory image, with
// bilinear sampling in 16.16 fixed point; and the matrix and triangle blits,
// which belong to the software triangle rasteriser.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SWBlend.h"
#include "framework/graphics/SWBlit.h"

namespace Quib {

using namespace SWBlend;

namespace {

// The four source pixels around a sample (top-left, top-right, bottom-left,
// bottom-right) and their alpha shares.
struct Sample {
    uint32_t pixel[4];
    uint32_t share[4];
};

// Sums of channel times alpha share over the four pixels.
struct WeightedSums {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    uint32_t alpha = 0;
};

WeightedSums Sum(const Sample& sample) {
    WeightedSums sums;
    for (int n = 0; n < 4; ++n) {
        uint32_t p = sample.pixel[n];
        uint32_t a = sample.share[n];
        sums.red += ((p >> 16) & 0xFF) * a;
        sums.green += ((p >> 8) & 0xFF) * a;
        sums.blue += (p & 0xFF) * a;
        sums.alpha += a;
    }
    return sums;
}

// A 16.16 position; values past the int range (a centre far outside the
// image) saturate instead of overflowing, and then fail the range tests.
int64_t ToFixed(double value) {
    double fixed = value * 65536;
    if (!(fixed > -2147483648.0))
        return INT32_MIN;
    if (fixed >= 2147483647.0)
        return INT32_MAX;
    return int(fixed);
}

// Whether a sample's 2 x 2 footprint lies inside a rectangle of the given size.
bool Inside(int64_t pos, int64_t size) {
    return pos >= 0 && (pos >> 16) < size - 1;
}

// Narrows [first, last] to the columns whose sample lies inside the source
// rectangle along one axis, for a row starting at pos and stepping by step.
// lowMargin is how far short of 0 a backwards walk stops: half a pixel
// across, none down. False when the row has no such column.
bool NarrowColumns(int64_t pos, int64_t step, int64_t size, int64_t lowMargin, int64_t& first, int64_t& last) {
    if (step > 0) {
        if ((pos >> 16) >= size - 1)
            return false;
        first = std::max(first, (65536 - pos) / step);
        last = std::min(last, (size * 65536 - pos - 0x17FFF) / step);
    } else if (step == 0) {
        if (pos < 0 || pos >= (size - 1) * 65536)
            return false;
    } else {
        if ((pos >> 16) < 0)
            return false;
        first = std::max(first, (size * 65536 - pos - 0x27FFF) / step);
        last = std::min(last, (lowMargin - pos) / step);
    }
    return true;
}

// Source-over of the premultiplied colour (red, green, blue) with total alpha share A.
void Over(uint32_t& d, uint32_t alphaSum, uint32_t red, uint32_t green, uint32_t blue) {
    if (alphaSum >= 251) {
        d = 0xFF000000 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
        return;
    }
    uint32_t k = 256 - alphaSum;
    uint32_t destAlpha = d >> 24;
    uint32_t t = ((256 - destAlpha) * k) >> 8;
    uint32_t q = 256 - t;
    auto channel = [&](uint32_t c8, int shift) {
        uint32_t dc = (d >> shift) & 0xFF;
        return (((c8 * 256 + ((dc * destAlpha) >> 8) * k) / q) & 0xFF) << shift;
    };
    d = (255 - t) << 24 | channel(red, 16) | channel(green, 8) | channel(blue, 0);
}

void Add(uint32_t& d, const uint8_t* sat, uint32_t red, uint32_t green, uint32_t blue) {
    d = (d & 0xFF000000) | Saturate(sat, ((d >> 16) & 0xFF) + red) << 16 |
        Saturate(sat, ((d >> 8) & 0xFF) + green) << 8 | Saturate(sat, (d & 0xFF) + blue);
}

// Where and how the rotated rectangle is sampled.
struct RotatedBlit {
    uint32_t* dest;
    int destWidth;
    TRect<double> box;
    TRect<int> srcRect;
    int srcStride;
    float x, y, centerX, centerY;
    double cosine, sine;
};

// Walks the box row by row, sampling only where the 2 x 2 footprint lies
// inside the source rectangle, and hands each destination pixel and its
// sample to write.
template <class Fetch, class Write>
void DrawRotatedRows(const RotatedBlit& blit, Fetch fetch, Write write) {
    const int64_t du = int(blit.cosine * 65536);
    const int64_t dv = int(blit.sine * 65536);
    const int64_t width = blit.srcRect.mWidth;
    const int64_t height = blit.srcRect.mHeight;
    const size_t stride = size_t(blit.srcStride);
    const size_t origin = size_t(blit.srcRect.mY) * stride + size_t(blit.srcRect.mX);
    const int left = int(blit.box.mX);
    const int top = int(blit.box.mY);

    for (int j = 0; j < blit.box.mHeight; ++j) {
        float rx = float(left) - blit.centerX - blit.x;
        float ry = float(top + j) - blit.centerY - blit.y;
        int64_t u = ToFixed(blit.cosine * rx - blit.sine * ry + blit.centerX);
        int64_t v = ToFixed(blit.sine * rx + blit.cosine * ry + blit.centerY);

        int64_t first = 0;
        int64_t last = int(blit.box.mWidth - 1.0);
        if (!NarrowColumns(u, du, width, 0x7FFF, first, last) || !NarrowColumns(v, dv, height, 0, first, last))
            continue;
        // The range above is exact; these only guard the unchecked reads below.
        auto inside = [&](int64_t col) { return Inside(u + col * du, width) && Inside(v + col * dv, height); };
        while (first <= last && !inside(first))
            ++first;
        while (first <= last && !inside(last))
            --last;

        u += first * du;
        v += first * dv;
        uint32_t* destRow = blit.dest + size_t(top + j) * size_t(blit.destWidth) + size_t(left);
        for (int64_t col = first; col <= last; ++col, u += du, v += dv) {
            Sample sample;
            size_t index = origin + size_t(v >> 16) * stride + size_t(u >> 16);
            sample.pixel[0] = fetch(index);
            sample.pixel[1] = fetch(index + 1);
            sample.pixel[2] = fetch(index + stride);
            sample.pixel[3] = fetch(index + stride + 1);
            // Odd fractions: no weight is ever 0 or a full 65536.
            uint32_t fu = (uint32_t(u) & 0xFFFE) + 1;
            uint32_t fv = (uint32_t(v) & 0xFFFE) + 1;
            const uint32_t weight[4] = {((65536 - fu) * (65536 - fv)) >> 16, ((65536 - fv) * fu) >> 16,
                                        ((65536 - fu) * fv) >> 16, (fu * fv) >> 16};
            for (int n = 0; n < 4; ++n)
                sample.share[n] = ((sample.pixel[n] >> 24) * weight[n]) >> 16;
            write(destRow[col], sample);
        }
    }
}

} // namespace

void MemoryImage::BltF(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                       const Color& color, int drawMode) {
    BltRotated(image, x, y, srcRect, clipRect, color, drawMode, 0.0, 0.0f, 0.0f);
}

bool MemoryImage::BltRotatedClipHelper(float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                                       double rot, TRect<double>& destRect, float rotCenterX, float rotCenterY) {
    float c = std::cos(float(rot));
    float s = std::sin(float(rot));
    float w = float(srcRect.mWidth);
    float h = float(srcRect.mHeight);
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    double minX = 10000000, minY = 10000000, maxX = -10000000, maxY = -10000000;
    for (const auto& corner : corners) {
        float px = corner[0] - rotCenterX;
        float py = corner[1] - rotCenterY;
        float destX = x + rotCenterX + c * px + s * py;
        float destY = y + rotCenterY - s * px + c * py;
        minX = std::min(minX, double(destX));
        minY = std::min(minY, double(destY));
        maxX = std::max(maxX, double(destX));
        maxY = std::max(maxY, double(destY));
    }
    destRect = TRect<double>(minX, minY, maxX - minX, maxY - minY)
                   .Intersection(TRect<double>(clipRect.mX, clipRect.mY, clipRect.mWidth, clipRect.mHeight));
    return destRect.mWidth > 0 && destRect.mHeight > 0;
}

void MemoryImage::BltRotated(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                             const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) {
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (!source)
        return;
    // Samples are read without bounds tests, so the rectangle must lie in the source.
    if (srcRect.mX < 0 || srcRect.mY < 0 || srcRect.mWidth > source->mWidth - srcRect.mX ||
        srcRect.mHeight > source->mHeight - srcRect.mY)
        return;
    TRect<double> box;
    if (!BltRotatedClipHelper(x, y, srcRect, clipRect.Intersection(Bounds()), rot, box, rotCenterX, rotCenterY))
        return;

    uint32_t* dest = GetBits();
    const RotatedBlit blit{dest, mWidth, box, srcRect, source->mWidth, x, y, rotCenterX, rotCenterY,
                           std::cos(rot), std::sin(rot)};
    const bool tinted = color != Color::White;
    const uint32_t tintAlpha = WeightAlpha(color);
    const uint32_t tintRed = uint32_t(color.mRed) + 1;
    const uint32_t tintGreen = uint32_t(color.mGreen) + 1;
    const uint32_t tintBlue = uint32_t(color.mBlue) + 1;
    const uint8_t* sat = mApp->GetAddSaturationTable();
    const uint32_t kRed = tintAlpha * uint32_t(color.mRed) / 255;
    const uint32_t kGreen = tintAlpha * uint32_t(color.mGreen) / 255;
    const uint32_t kBlue = tintAlpha * uint32_t(color.mBlue) / 255;

    // One writer per member, so the row walk carries no mode tests.
    SWBlit::WithSourcePixels(source, [&](auto fetch) {
        if (drawMode == DRAW_NORMAL && tinted) {
            DrawRotatedRows(blit, fetch, [&](uint32_t& d, Sample sample) {
                for (uint32_t& share : sample.share)
                    share = (share * tintAlpha) >> 8;
                WeightedSums sums = Sum(sample);
                if (sums.alpha != 0)
                    Over(d, sums.alpha, (sums.red * tintRed) >> 16, ((sums.green >> 8) * tintGreen) >> 8,
                         ((sums.blue >> 8) * tintBlue) >> 8);
            });
        } else if (drawMode == DRAW_NORMAL) {
            DrawRotatedRows(blit, fetch, [&](uint32_t& d, const Sample& sample) {
                WeightedSums sums = Sum(sample);
                if (sums.alpha != 0)
                    Over(d, sums.alpha, sums.red >> 8, sums.green >> 8, sums.blue >> 8);
            });
        } else if (tinted) {
            DrawRotatedRows(blit, fetch, [&](uint32_t& d, const Sample& sample) {
                WeightedSums sums = Sum(sample);
                if (sums.alpha != 0)
                    Add(d, sat, ((sums.red >> 8) * kRed) >> 8, (sums.green * kGreen) >> 16, (sums.blue * kBlue) >> 16);
            });
        } else {
            DrawRotatedRows(blit, fetch, [&](uint32_t& d, const Sample& sample) {
                WeightedSums sums = Sum(sample);
                if (sums.alpha != 0)
                    Add(d, sat, sums.red >> 8, sums.green >> 8, sums.blue >> 8);
            });
        }
    });
    BitsChanged();
}

} // namespace Quib
