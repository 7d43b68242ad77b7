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

// The four source pixels around a sample and their alpha shares.
struct Sample {
    uint32_t pixel[4]; // top-left, top-right, bottom-left, bottom-right
    uint32_t share[4];
};

// Sums of channel times alpha share over the four pixels.
struct WeightedSums {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    uint32_t alpha = 0;
};

inline WeightedSums Sum(const Sample& sample) {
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

// Sample positions that keep the 2 x 2 footprint inside a width x height
// rectangle: whole part at least 0 and at most size - 2.
inline bool Inside(int64_t pos, int size) {
    return pos >= 0 && (pos >> 16) < size - 1;
}

// A 16.16 position; values past the int range (a centre far outside the
// image) saturate instead of overflowing, and then fail the range tests.
inline int64_t ToFixed(double value) {
    double fixed = value * 65536;
    if (!(fixed > -2147483648.0))
        return INT32_MIN;
    if (fixed >= 2147483647.0)
        return INT32_MAX;
    return int(fixed);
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
    TRect<double> box(minX, minY, maxX - minX, maxY - minY);
    destRect = box.Intersection(
        TRect<double>(clipRect.mX, clipRect.mY, clipRect.mWidth, clipRect.mHeight));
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

    double cosine = std::cos(rot);
    double sine = std::sin(rot);
    int64_t du = int(cosine * 65536);
    int64_t dv = int(sine * 65536);
    const int64_t width = srcRect.mWidth;
    const int64_t height = srcRect.mHeight;
    const bool tinted = color != Color::White;
    const uint32_t tintAlpha = uint32_t(color.mAlpha);
    const uint8_t* sat = mApp->GetAddSaturationTable();
    uint32_t kRed = 0, kGreen = 0, kBlue = 0;
    if (drawMode != DRAW_NORMAL && tinted) {
        kRed = tintAlpha * uint32_t(color.mRed) / 255;
        kGreen = tintAlpha * uint32_t(color.mGreen) / 255;
        kBlue = tintAlpha * uint32_t(color.mBlue) / 255;
    }

    uint32_t* dest = GetBits();
    const int srcStride = source->mWidth;
    const size_t srcOrigin = size_t(srcRect.mY) * size_t(srcStride) + size_t(srcRect.mX);
    SWBlit::WithSourcePixels(source, [&](auto fetch) {
        auto sampleAt = [&](int64_t u, int64_t v) {
            Sample sample;
            size_t index = srcOrigin + size_t(v >> 16) * size_t(srcStride) + size_t(u >> 16);
            sample.pixel[0] = fetch(index);
            sample.pixel[1] = fetch(index + 1);
            sample.pixel[2] = fetch(index + size_t(srcStride));
            sample.pixel[3] = fetch(index + size_t(srcStride) + 1);
            // Odd fractions: no weight is ever 0 or a full 65536.
            uint32_t fu = (uint32_t(u) & 0xFFFE) + 1;
            uint32_t fv = (uint32_t(v) & 0xFFFE) + 1;
            uint32_t weight[4] = {((65536 - fu) * (65536 - fv)) >> 16, ((65536 - fv) * fu) >> 16,
                                  ((65536 - fu) * fv) >> 16, (fu * fv) >> 16};
            for (int n = 0; n < 4; ++n)
                sample.share[n] = ((sample.pixel[n] >> 24) * weight[n]) >> 16;
            return sample;
        };

        const int left = int(box.mX);
        const int top = int(box.mY);
        for (int j = 0; j < box.mHeight; ++j) {
            float rx = float(left) - rotCenterX - x;
            float ry = float(top + j) - rotCenterY - y;
            int64_t u = ToFixed(cosine * rx - sine * ry + rotCenterX);
            int64_t v = ToFixed(sine * rx + cosine * ry + rotCenterY);

            // The columns whose 2 x 2 sample lies inside the source rectangle.
            int64_t first = 0;
            int64_t last = int(box.mWidth - 1.0);
            if (du > 0) {
                if ((u >> 16) >= width - 1)
                    continue;
                first = std::max<int64_t>(0, (65536 - u) / du);
                last = std::min(last, (width * 65536 - u - 0x17FFF) / du);
            } else if (du == 0) {
                if (u < 0 || u >= (width - 1) * 65536)
                    continue;
            } else {
                if ((u >> 16) < 0)
                    continue;
                first = std::max<int64_t>(0, (width * 65536 - u - 0x27FFF) / du);
                last = std::min(last, (0x7FFF - u) / du);
            }
            if (dv > 0) {
                if ((v >> 16) >= height - 1)
                    continue;
                first = std::max(first, (65536 - v) / dv);
                last = std::min(last, (height * 65536 - v - 0x17FFF) / dv);
            } else if (dv == 0) {
                if (v < 0 || v >= (height - 1) * 65536)
                    continue;
            } else {
                if ((v >> 16) < 0)
                    continue;
                first = std::max(first, (height * 65536 - v - 0x27FFF) / dv);
                last = std::min(last, (-v) / dv);
            }
            // The range above is exact; these only guard the unchecked reads.
            while (first <= last && !(Inside(u + first * du, int(width)) && Inside(v + first * dv, int(height))))
                ++first;
            while (first <= last && !(Inside(u + last * du, int(width)) && Inside(v + last * dv, int(height))))
                --last;

            u += first * du;
            v += first * dv;
            uint32_t* destRow = dest + size_t(top + j) * size_t(mWidth) + size_t(left);
            for (int64_t col = first; col <= last; ++col, u += du, v += dv) {
                Sample sample = sampleAt(u, v);
                uint32_t& d = destRow[col];
                if (drawMode == DRAW_NORMAL) {
                    if (tinted)
                        for (uint32_t& share : sample.share)
                            share = (share * tintAlpha) >> 8;
                    WeightedSums sums = Sum(sample);
                    if (sums.alpha == 0)
                        continue;
                    uint32_t red, green, blue;
                    if (tinted) {
                        red = (sums.red * (uint32_t(color.mRed) + 1)) >> 16;
                        green = ((sums.green >> 8) * (uint32_t(color.mGreen) + 1)) >> 8;
                        blue = ((sums.blue >> 8) * (uint32_t(color.mBlue) + 1)) >> 8;
                    } else {
                        red = sums.red >> 8;
                        green = sums.green >> 8;
                        blue = sums.blue >> 8;
                    }
                    if (sums.alpha >= 251) {
                        d = 0xFF000000 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
                        continue;
                    }
                    uint32_t k = 256 - sums.alpha;
                    uint32_t destAlpha = d >> 24;
                    uint32_t t = ((256 - destAlpha) * k) >> 8;
                    uint32_t q = 256 - t;
                    auto channel = [&](uint32_t c8, int shift) {
                        uint32_t dc = (d >> shift) & 0xFF;
                        return (((c8 * 256 + ((dc * destAlpha) >> 8) * k) / q) & 0xFF) << shift;
                    };
                    d = (255 - t) << 24 | channel(red, 16) | channel(green, 8) | channel(blue, 0);
                } else {
                    WeightedSums sums = Sum(sample);
                    if (sums.alpha == 0)
                        continue;
                    uint32_t red, green, blue;
                    if (tinted) {
                        red = ((sums.red >> 8) * kRed) >> 8;
                        green = (sums.green * kGreen) >> 16;
                        blue = (sums.blue * kBlue) >> 16;
                    } else {
                        red = sums.red >> 8;
                        green = sums.green >> 8;
                        blue = sums.blue >> 8;
                    }
                    d = (d & 0xFF000000) | Saturate(sat, ((d >> 16) & 0xFF) + red) << 16 |
                        Saturate(sat, ((d >> 8) & 0xFF) + green) << 8 | Saturate(sat, (d & 0xFF) + blue);
                }
            }
        }
    });
    BitsChanged();
}

// Both blits hand their vertices to the software triangle rasteriser, which
// is not connected to memory images yet; until it is, they draw nothing.
void MemoryImage::BltMatrix(Image*, float, float, const QuibMatrix3&, const TRect<int>&, const Color&, int,
                            const TRect<int>&, bool) {}

void MemoryImage::BltTrianglesTex(Image*, const TriVertex (*)[3], int, const TRect<int>&, const Color&, int, float,
                                  float, bool) {}

} // namespace Quib
