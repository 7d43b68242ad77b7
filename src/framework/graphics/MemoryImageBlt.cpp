// Straight copies of a rectangle of another memory image, source-over or
// additive, optionally tinted. Each member has its own rounding, which is part
// of the drawn output.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SWBlend.h"
#include "framework/graphics/SWBlit.h"

namespace Quib {

using namespace SWBlend;

bool SWBlit::ClipToImages(int& x, int& y, TRect<int>& srcRect, int srcWidth, int srcHeight, int destWidth,
                          int destHeight) {
    int64_t left = std::max<int64_t>({0, -int64_t(srcRect.mX), -int64_t(x)});
    int64_t right = std::min<int64_t>({srcRect.mWidth, int64_t(srcWidth) - srcRect.mX, int64_t(destWidth) - x});
    int64_t top = std::max<int64_t>({0, -int64_t(srcRect.mY), -int64_t(y)});
    int64_t bottom =
        std::min<int64_t>({srcRect.mHeight, int64_t(srcHeight) - srcRect.mY, int64_t(destHeight) - y});
    if (right <= left || bottom <= top)
        return false;
    x += int(left);
    y += int(top);
    srcRect = TRect<int>(srcRect.mX + int(left), srcRect.mY + int(top), int(right - left), int(bottom - top));
    return true;
}

namespace {

struct Rgb {
    uint32_t red;
    uint32_t green;
    uint32_t blue;
};

// Walks the rectangle, handing each destination pixel and the index of its
// source pixel to body.
template <class Body>
void ForEachPixel(uint32_t* dest, int destWidth, int x, int y, const TRect<int>& r, int srcWidth, Body body) {
    for (int j = 0; j < r.mHeight; ++j) {
        uint32_t* destRow = dest + size_t(y + j) * size_t(destWidth) + size_t(x);
        size_t srcRow = size_t(r.mY + j) * size_t(srcWidth) + size_t(r.mX);
        for (int i = 0; i < r.mWidth; ++i)
            body(destRow[i], srcRow + size_t(i));
    }
}

// Onto an opaque destination: whole runs of opaque source pixels are copied
// and transparent runs skipped, guided by the source's run-length alpha table.
template <class Fetch>
void RunLengthCopy(uint32_t* dest, int destWidth, int x, int y, const TRect<int>& r, int srcWidth,
                   const uint8_t* runs, Fetch fetch) {
    for (int j = 0; j < r.mHeight; ++j) {
        uint32_t* destRow = dest + size_t(y + j) * size_t(destWidth) + size_t(x);
        size_t srcRow = size_t(r.mY + j) * size_t(srcWidth) + size_t(r.mX);
        int i = 0;
        while (i < r.mWidth) {
            int run = std::clamp(int(runs[srcRow + size_t(i)]), 1, r.mWidth - i);
            uint32_t alpha = fetch(srcRow + size_t(i)) >> 24;
            if (alpha == 255) {
                if constexpr (std::is_same_v<Fetch, SWBlit::DirectPixels>) {
                    // memmove: a blit within one image may overlap itself.
                    std::memmove(destRow + i, fetch.mBits + srcRow + size_t(i), size_t(run) * sizeof(uint32_t));
                } else {
                    for (int k = i; k < i + run; ++k)
                        destRow[k] = fetch(srcRow + size_t(k));
                }
            } else if (alpha != 0) {
                for (int k = i; k < i + run; ++k) {
                    uint32_t s = fetch(srcRow + size_t(k));
                    destRow[k] = 0xFF000000 | MixPairSplit(destRow[k], s, s >> 24);
                }
            }
            i += run;
        }
    }
}

} // namespace

void MemoryImage::Blt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) {
    if (drawMode == DRAW_NORMAL)
        NormalBlt(image, x, y, srcRect, color);
    else if (drawMode == DRAW_ADDITIVE)
        AdditiveBlt(image, x, y, srcRect, color);
}

void MemoryImage::NormalBlt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color) {
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (!source)
        return;
    uint32_t* dest = GetBits();
    TRect<int> r = srcRect;
    if (SWBlit::ClipToImages(x, y, r, source->mWidth, source->mHeight, mWidth, mHeight)) {
        int srcWidth = source->mWidth;
        int destWidth = mWidth;
        bool untinted = color == Color::White;
        if (untinted && !mHasTransparency && !mHasTranslucency) {
            const uint8_t* runs = source->GetRLAlphaData();
            SWBlit::WithSourcePixels(source, [&](auto fetch) {
                RunLengthCopy(dest, destWidth, x, y, r, srcWidth, runs, fetch);
            });
        } else if (untinted) {
            SWBlit::WithSourcePixels(source, [&](auto fetch) {
                ForEachPixel(dest, destWidth, x, y, r, srcWidth, [&](uint32_t& d, size_t index) {
                    uint32_t s = fetch(index);
                    uint32_t alpha = s >> 24;
                    if (alpha != 0)
                        d = BlendPairSplit(d, s, alpha);
                });
            });
        } else if (color.mRed == color.mGreen && color.mGreen == color.mBlue) {
            uint32_t tint = uint32_t(color.mRed);
            uint32_t tintAlpha = WeightAlpha(color);
            SWBlit::WithSourcePixels(source, [&](auto fetch) {
                ForEachPixel(dest, destWidth, x, y, r, srcWidth, [&](uint32_t& d, size_t index) {
                    uint32_t s = fetch(index);
                    uint32_t weight = ((s >> 24) * tintAlpha) / 255;
                    if (weight == 0)
                        return;
                    uint32_t newA;
                    uint32_t f = SourceShare(d >> 24, weight, newA);
                    uint32_t rb = ((((d & RB) * (256 - f)) >> 8) + (((((s & RB) * tint) >> 8) & RB) * f >> 8)) & RB;
                    uint32_t g = ((((d & G) * (256 - f)) >> 8) + ((f * tint * (s & G)) >> 16)) & G;
                    d = newA << 24 | rb | g;
                });
            });
        } else {
            uint32_t tintRed = uint32_t(color.mRed);
            uint32_t tintGreen = uint32_t(color.mGreen);
            uint32_t tintBlue = uint32_t(color.mBlue);
            uint32_t tintAlpha = WeightAlpha(color);
            SWBlit::WithSourcePixels(source, [&](auto fetch) {
                ForEachPixel(dest, destWidth, x, y, r, srcWidth, [&](uint32_t& d, size_t index) {
                    uint32_t s = fetch(index);
                    uint32_t weight = ((s >> 24) * tintAlpha) / 255;
                    if (weight == 0)
                        return;
                    uint32_t newA;
                    uint32_t f = SourceShare(d >> 24, weight, newA);
                    uint32_t b = ((((d & 0xFF) * (256 - f)) >> 8) + (((s & 0xFF) * f * tintBlue) >> 16)) & 0xFF;
                    uint32_t g = ((((d & G) * (256 - f)) >> 8) + (((s & G) * f * tintGreen) >> 16)) & G;
                    uint32_t red = ((((d & 0xFF0000) * (256 - f)) >> 8) +
                                    ((((f * (s & 0xFF0000)) >> 8) * tintRed) >> 8)) &
                                   0xFF0000;
                    d = newA << 24 | red | g | b;
                });
            });
        }
    }
    BitsChanged();
}

void MemoryImage::AdditiveBlt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color) {
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (!source)
        return;
    uint32_t* dest = GetBits();
    TRect<int> r = srcRect;
    if (SWBlit::ClipToImages(x, y, r, source->mWidth, source->mHeight, mWidth, mHeight)) {
        const uint8_t* sat = mApp->GetAddSaturationTable();
        int srcWidth = source->mWidth;
        int destWidth = mWidth;
        // Each member gives the amounts to add for a source pixel; the sum is
        // saturated per channel and the destination alpha kept.
        auto addAll = [&](auto amounts) {
            SWBlit::WithSourcePixels(source, [&](auto fetch) {
                ForEachPixel(dest, destWidth, x, y, r, srcWidth, [&](uint32_t& d, size_t index) {
                    Rgb add = amounts(fetch(index));
                    d = (d & 0xFF000000) | Saturate(sat, ((d >> 16) & 0xFF) + add.red) << 16 |
                        Saturate(sat, ((d >> 8) & 0xFF) + add.green) << 8 | Saturate(sat, (d & 0xFF) + add.blue);
                });
            });
        };
        // Read as it stands, without a commit first.
        bool translucent = source->mHasTranslucency;
        if (color == Color::White) {
            if (translucent)
                addAll([](uint32_t s) {
                    uint32_t alpha = s >> 24;
                    return Rgb{(((s >> 16) & 0xFF) * alpha) >> 8, (((s >> 8) & 0xFF) * alpha) >> 8,
                               ((s & 0xFF) * alpha) >> 8};
                });
            else
                addAll([](uint32_t s) { return Rgb{(s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF}; });
        } else {
            uint32_t tintAlpha = uint32_t(color.mAlpha);
            uint32_t kRed = tintAlpha * uint32_t(color.mRed) / 255;
            uint32_t kGreen = tintAlpha * uint32_t(color.mGreen) / 255;
            uint32_t kBlue = tintAlpha * uint32_t(color.mBlue) / 255;
            if (translucent)
                addAll([=](uint32_t s) {
                    uint32_t alpha = s >> 24;
                    return Rgb{(((s >> 16) & 0xFF) * kRed * alpha) >> 16, (((s >> 8) & 0xFF) * kGreen * alpha) >> 16,
                               ((((s & 0xFF) * kBlue) >> 8) * alpha) >> 8};
                });
            else
                addAll([=](uint32_t s) {
                    return Rgb{(((s >> 16) & 0xFF) * kRed) >> 8, (((s >> 8) & 0xFF) * kGreen) >> 8,
                               ((s & 0xFF) * kBlue) >> 8};
                });
        }
    }
    BitsChanged();
}

} // namespace Quib
