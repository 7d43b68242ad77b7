// Straight and mirrored copies of a rectangle of another memory image,
// source-over or additive, optionally tinted. Each member has its own
// rounding, which is part of the drawn output.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SWBlend.h"
#include "framework/graphics/SWBlit.h"
#include "framework/graphics/SWCompose.h"

namespace Quib {

using namespace SWBlend;

// Trims the rectangle so every copied pixel lies inside both images, moving x and y by the same
// amount as the source corner. The bounds are worked out in 64-bit so sums such as destWidth - x
// cannot overflow. Example: srcRect (5, 0, 10, 4) drawn at x = -3 from a 12-wide source into a
// 20-wide destination gives left = max(0, -5, 3) = 3 and right = min(10, 7, 23) = 7, so x becomes
// 0 and srcRect becomes (8, 0, 4, 4). Returns false, leaving the arguments untouched, when no
// pixel remains.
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

// Walks the rectangle, handing each destination pixel and the index of its
// source pixel to body; mirrored, each row is read from its right end.
template <bool Mirror, class Body>
void ForEachPixel(uint32_t* dest, int destWidth, int x, int y, const TRect<int>& r, int srcWidth, Body body) {
    for (int j = 0; j < r.mHeight; ++j) {
        // Offsets are formed in size_t so a large image cannot overflow int; callers pass a
        // rectangle already clipped to both images, so every index lands inside them.
        uint32_t* destRow = dest + size_t(y + j) * size_t(destWidth) + size_t(x);
        size_t srcRow = size_t(r.mY + j) * size_t(srcWidth) + size_t(r.mX);
        for (int i = 0; i < r.mWidth; ++i)
            body(destRow[i], srcRow + size_t(Mirror ? r.mWidth - 1 - i : i));
    }
}

// Onto an opaque destination: whole runs of opaque source pixels are copied
// and transparent runs skipped, guided by the source's run-length alpha
// table; mirrored, each run lands reversed from the row's right end.
template <bool Mirror, class Fetch>
void RunLengthCopy(uint32_t* dest, int destWidth, int x, int y, const TRect<int>& r, int srcWidth,
                   const uint8_t* runs, Fetch fetch) {
    // Mirrored, source column k of the rectangle lands at destination column width - 1 - k, while
    // the source itself is still read left to right.
    auto at = [&r](uint32_t* destRow, int k) -> uint32_t& { return destRow[Mirror ? r.mWidth - 1 - k : k]; };
    for (int j = 0; j < r.mHeight; ++j) {
        uint32_t* destRow = dest + size_t(y + j) * size_t(destWidth) + size_t(x);
        size_t srcRow = size_t(r.mY + j) * size_t(srcWidth) + size_t(r.mX);
        int i = 0;
        while (i < r.mWidth) {
            // Each table entry counts to the end of its run in the whole source row, which can
            // reach past the clipped rectangle, so the run is cut to the columns left; clamping to
            // at least 1 keeps a zero entry from stalling the loop.
            int run = std::clamp(int(runs[srcRow + size_t(i)]), 1, r.mWidth - i);
            // A run shares one alpha class, so its first pixel decides for all of it: opaque runs
            // are copied, transparent runs skipped and translucent runs blended pixel by pixel.
            uint32_t alpha = fetch(srcRow + size_t(i)) >> 24;
            if (alpha == 255) {
                if constexpr (!Mirror && std::is_same_v<Fetch, SWBlit::DirectPixels>) {
                    // memmove: a blit within one image may overlap itself.
                    std::memmove(destRow + i, fetch.mBits + srcRow + size_t(i), size_t(run) * sizeof(uint32_t));
                } else {
                    for (int k = i; k < i + run; ++k)
                        at(destRow, k) = fetch(srcRow + size_t(k));
                }
            } else if (alpha != 0) {
                for (int k = i; k < i + run; ++k) {
                    uint32_t s = fetch(srcRow + size_t(k));
                    uint32_t& d = at(destRow, k);
                    // The destination is opaque on this path, so only the colour is mixed by the
                    // source alpha and the result keeps alpha 255.
                    d = 0xFF000000 | MixPairSplit(d, s, s >> 24);
                }
            }
            i += run;
        }
    }
}

} // namespace

bool SWBlit::ClipToImagesMirrored(int& x, int& y, TRect<int>& srcRect, int srcWidth, int srcHeight,
                                  int destWidth, int destHeight) {
    // Destination column i shows source column srcRect.mX + width - 1 - i.
    int64_t width = srcRect.mWidth;
    // The source column must stay below srcWidth, which holds from i = srcRect.mX + width -
    // srcWidth on; the right bound srcRect.mX + width keeps it at or above 0.
    int64_t left = std::max<int64_t>({0, -int64_t(x), int64_t(srcRect.mX) + width - srcWidth});
    int64_t right = std::min<int64_t>({width, int64_t(destWidth) - x, int64_t(srcRect.mX) + width});
    int64_t top = std::max<int64_t>({0, -int64_t(srcRect.mY), -int64_t(y)});
    int64_t bottom =
        std::min<int64_t>({srcRect.mHeight, int64_t(srcHeight) - srcRect.mY, int64_t(destHeight) - y});
    if (right <= left || bottom <= top)
        return false;
    x += int(left);
    y += int(top);
    // Kept destination columns left to right - 1 show source columns down to srcRect.mX + width -
    // right, the new left edge. Example: srcRect (0, 0, 10, 4) at x = 0 into a 6-wide destination
    // gives right = 6 and a new srcRect starting at 4 with width 6, so destination column 0 still
    // shows source column 9.
    srcRect = TRect<int>(int(srcRect.mX + width - right), srcRect.mY + int(top), int(right - left),
                         int(bottom - top));
    return true;
}

void MemoryImage::Blt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) {
    // Draw modes other than normal and additive draw nothing and leave the derived forms in place.
    if (drawMode == DRAW_NORMAL)
        NormalBlt(image, x, y, srcRect, color);
    else if (drawMode == DRAW_ADDITIVE)
        AdditiveBlt(image, x, y, srcRect, color);
}

void MemoryImage::BltMirror(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color,
                            int drawMode) {
    if (drawMode == DRAW_NORMAL)
        NormalBltMirror(image, x, y, srcRect, color);
    else if (drawMode == DRAW_ADDITIVE)
        AdditiveBltMirror(image, x, y, srcRect, color);
}

void MemoryImage::NormalBlt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color) {
    CopyBlt<false>(image, x, y, srcRect, color, DRAW_NORMAL);
}

void MemoryImage::AdditiveBlt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color) {
    CopyBlt<false>(image, x, y, srcRect, color, DRAW_ADDITIVE);
}

void MemoryImage::NormalBltMirror(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color) {
    CopyBlt<true>(image, x, y, srcRect, color, DRAW_NORMAL);
}

void MemoryImage::AdditiveBltMirror(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color) {
    CopyBlt<true>(image, x, y, srcRect, color, DRAW_ADDITIVE);
}

template <bool Mirror>
void MemoryImage::CopyBlt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) {
    // Only memory images expose their pixels here; any other source is ignored without marking a
    // change.
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (!source)
        return;
    // GetBits comes before clipping, and BitsChanged at the end runs even when clipping leaves
    // nothing, so the derived forms are dropped either way.
    uint32_t* dest = GetBits();
    TRect<int> r = srcRect;
    bool inside = Mirror ? SWBlit::ClipToImagesMirrored(x, y, r, source->mWidth, source->mHeight, mWidth, mHeight)
                         : SWBlit::ClipToImages(x, y, r, source->mWidth, source->mHeight, mWidth, mHeight);
    if (inside) {
        int srcWidth = source->mWidth;
        int destWidth = mWidth;
        // The run-length path is taken only for an untinted normal copy onto an image whose flags
        // mark it fully opaque, because RunLengthCopy writes every blended pixel with alpha 255.
        if (drawMode == DRAW_NORMAL && color == Color::White && !mHasTransparency && !mHasTranslucency) {
            const uint8_t* runs = source->GetRLAlphaData();
            // The reader handed in can differ in type by source; only the DirectPixels reader,
            // unmirrored, lets whole opaque runs be moved with memmove.
            SWBlit::WithSourcePixels(source, [&](auto fetch) {
                RunLengthCopy<Mirror>(dest, destWidth, x, y, r, srcWidth, runs, fetch);
            });
        } else {
            // The additive members weigh by alpha only for a source with
            // translucency, read as it stands, without a commit first.
            SWCompose::WithMember(color, drawMode, source->mHasTranslucency, mApp->GetAddSaturationTable(),
                                  SWCompose::OverPairSplit{}, [&](auto member) {
                                      SWBlit::WithSourcePixels(source, [&](auto fetch) {
                                          ForEachPixel<Mirror>(dest, destWidth, x, y, r, srcWidth,
                                                               [&](uint32_t& d, size_t index) {
                                                                   member(d, fetch(index));
                                                               });
                                      });
                                  });
        }
    }
    BitsChanged();
}

} // namespace Quib
