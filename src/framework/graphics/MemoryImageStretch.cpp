// Scaled copies of a rectangle of another memory image: nearest-pixel
// (fast) or a separable filter (slow) that averages areas where the image
// shrinks and interpolates where it grows. Either way each resampled pixel
// lands through the same members as a straight blit: source-over or
// additive, tinted by any colour but white.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Saturate.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/SWBlend.h"
#include "framework/graphics/SWCompose.h"

namespace Quib {

using namespace SWBlend;

namespace {

// Four accumulators per cell, in the order blue, green, red, alpha.
constexpr int CHANNELS = 4;

// Byte ch of the pixel, counted from the low end, goes to accumulator ch, so cell[0] takes blue
// and cell[3] alpha. The product is added to what the cell holds, so several source columns can
// sum into one output cell.
inline void AddWeighted(uint32_t* cell, uint32_t pixel, uint32_t weight) {
    for (int ch = 0; ch < CHANNELS; ++ch)
        cell[ch] += ((pixel >> (8 * ch)) & 0xFF) * weight;
}

// Overwrites the cell rather than adding: when growing, each cell takes exactly one pair of
// neighbouring pixels, whose weights sum to 257.
inline void SetMix(uint32_t* cell, uint32_t pixel0, uint32_t weight0, uint32_t pixel1, uint32_t weight1) {
    for (int ch = 0; ch < CHANNELS; ++ch)
        cell[ch] = ((pixel0 >> (8 * ch)) & 0xFF) * weight0 + ((pixel1 >> (8 * ch)) & 0xFF) * weight1;
}

// One line of cells weighted into another (all channels of every cell).
inline void AddLine(uint32_t* to, const uint32_t* from, size_t count, uint32_t weight) {
    // A line is a flat array of accumulators, so count is cells times CHANNELS, and every
    // accumulator of the source line is scaled and added.
    for (size_t i = 0; i < count; ++i)
        to[i] += from[i] * weight;
}

} // namespace

// Non-memory images are ignored. The clip is narrowed to this image's bounds, and the clipped
// destination is mapped back to a fractional source rectangle. fastStretch then picks
// nearest-pixel sampling over the filter.
void MemoryImage::StretchBlt(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect,
                             const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch) {
    if (!dynamic_cast<MemoryImage*>(image))
        return;
    TRect<double> source;
    TRect<int> dest;
    if (!StretchBltClipHelper(srcRect, clipRect.Intersection(Bounds()), destRect, source, dest))
        return;
    if (fastStretch)
        FastStretchBlt(image, dest, source, color, drawMode);
    else
        SlowStretchBlt(image, dest, source, color, drawMode);
}

// Example: a source 100 wide goes onto a destination at x 0 that is 200 wide, clipped to x 50 and
// 100 wide. Then scaleX is 0.5, the source starts 25 in, and it is 100 + (100 - 200) * 0.5 = 50
// wide.
bool MemoryImage::StretchBltClipHelper(const TRect<int>& srcRect, const TRect<int>& clipRect,
                                       const TRect<int>& destRect, TRect<double>& srcRectOut,
                                       TRect<int>& destRectOut) {
    destRectOut = destRect.Intersection(clipRect);
    // An empty destination would give an empty source too; stop before dividing by it.
    if (destRect.mWidth <= 0 || destRect.mHeight <= 0 || destRectOut.mWidth <= 0 || destRectOut.mHeight <= 0)
        return false;
    double scaleX = double(srcRect.mWidth) / destRect.mWidth;
    double scaleY = double(srcRect.mHeight) / destRect.mHeight;
    srcRectOut = TRect<double>(srcRect.mX + (destRectOut.mX - destRect.mX) * scaleX,
                               srcRect.mY + (destRectOut.mY - destRect.mY) * scaleY,
                               srcRect.mWidth + (destRectOut.mWidth - destRect.mWidth) * scaleX,
                               srcRect.mHeight + (destRectOut.mHeight - destRect.mHeight) * scaleY);
    return srcRectOut.mWidth > 0 && srcRectOut.mHeight > 0;
}

void MemoryImage::FastStretchBlt(Image* image, const TRect<int>& destRect, const TRect<double>& srcRect,
                                 const Color& color, int drawMode) {
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (source) {
        const uint32_t* src = source->GetBits();
        uint32_t* dest = GetBits();
        int lastColumn = source->mWidth - 1;
        int lastRow = source->mHeight - 1;
        // Source pixels per destination pixel: 50 source columns over 100 destination columns step
        // by 0.5, so each source column is read about twice.
        double stepX = srcRect.mWidth / destRect.mWidth;
        double stepY = srcRect.mHeight / destRect.mHeight;
        // Positions are kept inside the source even for rectangles that reach past it.
        std::vector<size_t> columns(size_t(destRect.mWidth));
        double srcX = srcRect.mX;
        for (size_t i = 0; i < columns.size(); ++i, srcX += stepX)
            columns[i] = size_t(std::clamp(SaturateToInt32(srcX), 0, lastColumn));
        // Nearest pixels are the source's own, so the additive members read
        // its translucency as a straight blit does.
        SWCompose::WithMember(color, drawMode, source->mHasTranslucency, mApp->GetAddSaturationTable(),
                              SWCompose::OverChannelSplit{}, [&](auto member) {
                                  double srcY = srcRect.mY;
                                  // srcY advances by stepY per destination row, and each row's
                                  // source row is clamped into the image like the columns.
                                  for (int j = 0; j < destRect.mHeight; ++j, srcY += stepY) {
                                      const uint32_t* row =
                                          src + size_t(std::clamp(SaturateToInt32(srcY), 0, lastRow)) *
                                                    size_t(source->mWidth);
                                      uint32_t* destRow =
                                          dest + size_t(destRect.mY + j) * size_t(mWidth) + size_t(destRect.mX);
                                      for (size_t i = 0; i < columns.size(); ++i)
                                          member(destRow[i], row[columns[i]]);
                                  }
                              });
    }
    BitsChanged();
}

void MemoryImage::SlowStretchBlt(Image* image, const TRect<int>& destRect, const TRect<double>& srcRect,
                                 const Color& color, int drawMode) {
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (!source)
        return;
    const TRect<int>& c = destRect;
    std::vector<uint32_t> unkept;
    // Holds width times height pixels in row order, so from below walks them without indexing.
    // unkept receives a copy too large to keep and lives until this function returns, as the
    // reference needs.
    const std::vector<uint32_t>& filtered = source->FilteredCopy(srcRect, c.mWidth, c.mHeight, unkept);
    // Empty when the source rectangle touches no pixel of the image.
    if (filtered.empty())
        return;
    uint32_t* dest = GetBits();
    // Filtered edges are translucent whatever the source holds, so additive
    // drawing always weighs by alpha.
    SWCompose::WithMember(color, drawMode, true, mApp->GetAddSaturationTable(), SWCompose::OverChannelSplit{},
                          [&](auto member) {
                              const uint32_t* from = filtered.data();
                              for (int j = 0; j < c.mHeight; ++j) {
                                  uint32_t* destRow = dest + size_t(c.mY + j) * size_t(mWidth) + size_t(c.mX);
                                  for (int k = 0; k < c.mWidth; ++k, ++from)
                                      member(destRow[k], *from);
                              }
                          });
    BitsChanged();
}

// Returns a width by height resampling of srcRect as 32-bit pixels. Copies of at most 64 x 64
// pixels live in mScaledCopy, and a repeat call with the same rectangle and size returns them
// unrebuilt. Larger copies are built into the caller's unkept.
const std::vector<uint32_t>& MemoryImage::FilteredCopy(const TRect<double>& srcRect, int width, int height,
                                                       std::vector<uint32_t>& unkept) {
    // Copies up to this size are kept; larger ones are built each time.
    constexpr size_t KEPT_PIXELS = 64 * 64;
    const uint32_t* src = GetBits();
    const bool keep = size_t(width) * size_t(height) <= KEPT_PIXELS;
    if (keep && mScaledCopy && mScaledCopy->mSource == srcRect && mScaledCopy->mWidth == width &&
        mScaledCopy->mHeight == height)
        return mScaledCopy->mPixels;
    std::vector<uint32_t>* out = &unkept;
    if (keep) {
        if (!mScaledCopy)
            mScaledCopy = std::make_unique<ScaledCopy>();
        *mScaledCopy = ScaledCopy{srcRect, width, height, std::move(mScaledCopy->mPixels)};
        out = &mScaledCopy->mPixels;
    }
    out->clear();

    const TRect<double>& s = srcRect;
    int srcWidth = mWidth;
    int srcHeight = mHeight;

    // The window of whole source pixels that the rectangle touches.
    int x0 = SaturateToInt32(std::floor(s.mX));
    int y0 = SaturateToInt32(std::floor(s.mY));
    // Example: a rectangle starting at x 2.5 and 3 wide gives x0 2 and cols ceil(0.5 + 3) = 4, the
    // pixels 2 to 5.
    int cols = SaturateToInt32(std::ceil(s.mX - x0 + s.mWidth));
    int rows = SaturateToInt32(std::ceil(s.mY - y0 + s.mHeight));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    // The window is cut to the image; if nothing is left, the copy stays empty.
    if (int64_t(x0) + cols > srcWidth)
        cols = srcWidth - x0;
    if (int64_t(y0) + rows > srcHeight)
        rows = srcHeight - y0;
    if (cols <= 0 || rows <= 0)
        return *out;

    // Output column k sits in cell k + 1. The cells from width + 1 to width + 3 take the extra
    // taps and the spill past the last column.
    const int cells = width + 4;
    const size_t lineSize = size_t(cells) * CHANNELS;
    // Columns are clamped because taps reach one pixel right of the window. Rows stay inside the
    // window, which lies inside the image.
    auto pixel = [&](int x, int y) {
        return src[size_t(y) * size_t(srcWidth) + size_t(std::clamp(x, 0, srcWidth - 1))];
    };

    // Horizontal pass: one line of cells per window row; output column k is cell k + 1.
    std::vector<uint32_t> horizontal(size_t(rows) * lineSize, 0);
    if (s.mWidth < width) {
        // Growing: samples are spread so the first sits at s.mX and the one for the last output
        // column at s.mX + s.mWidth - 1.
        double step = width == 1 ? s.mWidth : (s.mWidth - 1) / (width - 1);
        struct Tap {
            int column;
            uint32_t weight0;
            uint32_t weight1;
        };
        std::vector<Tap> taps;
        for (int j = 1; j <= width + 2; ++j) {
            double pos = (j - 1) * step + s.mX;
            int i = int(pos);
            // Weights sum to 257, so 255 times 257 is 65535, and after the vertical pass
            // multiplies by 256 the top 16 bits give back 255. Example: pos 3.25 gives column 3
            // weight 192 and column 4 weight 65.
            int weight0 = int((1 - (pos - i)) * 257);
            taps.push_back({i, uint32_t(weight0), uint32_t(257 - weight0)});
        }
        for (int r = 0; r < rows; ++r) {
            uint32_t* line = horizontal.data() + size_t(r) * lineSize;
            for (int j = 1; j <= width + 2; ++j) {
                const Tap& tap = taps[size_t(j - 1)];
                SetMix(line + size_t(j) * CHANNELS, pixel(tap.column, y0 + r), tap.weight0,
                       pixel(tap.column + 1, y0 + r), tap.weight1);
            }
        }
    } else {
        double scale = width / s.mWidth;
        uint32_t weight = uint32_t(int(scale * 257));
        for (int n = 0; n < cols; ++n) {
            // Shrinking: source column n covers start to start + scale in cell units, offset by 1
            // for the spare cell. A span inside one cell gives that cell the full weight; a span
            // across a boundary is split by overlap. Example: at scale 0.5 from x 0, column 1
            // starts at 1.5 and gives cell 1 weight 128 and cell 2 weight 0.
            double start = n * scale + (x0 - s.mX) * scale + 1.0;
            int a = int(start);
            int b = int(scale + start);
            uint32_t weightA = a == b ? weight : uint32_t(int((b - start) * 257));
            uint32_t weightB = uint32_t(int((scale + start - b) * 257));
            for (int r = 0; r < rows; ++r) {
                uint32_t* line = horizontal.data() + size_t(r) * lineSize;
                uint32_t p = pixel(x0 + n, y0 + r);
                // Cells outside the line are skipped, which drops the parts of edge columns that
                // fall beyond it.
                if (a >= 0 && a < cells)
                    AddWeighted(line + size_t(a) * CHANNELS, p, weightA);
                if (a != b && a + 1 >= 0 && a + 1 < cells)
                    AddWeighted(line + size_t(a + 1) * CHANNELS, p, weightB);
            }
        }
    }

    // Vertical pass: output row k is line k + 1.
    const int lines = height + 4;
    std::vector<uint32_t> vertical(size_t(lines) * lineSize, 0);
    auto hLine = [&](int r) { return horizontal.data() + size_t(r) * lineSize; };
    auto vLine = [&](int k) { return vertical.data() + size_t(k) * lineSize; };
    // Growing: each line mixes two horizontal lines with weights summing to 256, and the last
    // window row pairs with itself. Only cells 1 to width + 2 are filled.
    if (s.mHeight < height) {
        double step = height == 1 ? s.mHeight : (s.mHeight - 1) / (height - 1);
        for (int k = 1; k <= height; ++k) {
            // Positions count from the window's first row, so only the fractional part of s.mY is
            // added.
            double pos = (k - 1) * step + (s.mY - int(s.mY));
            int i = std::clamp(int(pos), 0, rows - 1);
            uint32_t weight0 = uint32_t(int((1 - (pos - int(pos))) * 256));
            uint32_t weight1 = 256 - weight0;
            const uint32_t* upper = hLine(i);
            const uint32_t* lower = i == rows - 1 ? upper : hLine(i + 1);
            uint32_t* line = vLine(k);
            for (size_t cell = CHANNELS; cell < size_t(width + 3) * CHANNELS; ++cell)
                line[cell] = upper[cell] * weight0 + lower[cell] * weight1;
        }
    } else {
        // Shrinking works as across, with weights out of 256 and whole lines added at once.
        double scale = height / s.mHeight;
        uint32_t weight = uint32_t(int(scale * 256));
        for (int r = 0; r < rows; ++r) {
            double start = scale * (y0 - s.mY) + 1.0 + scale * r;
            int a = int(std::floor(start));
            int b = int(std::floor(scale + start));
            if (a == b) {
                if (a >= 0 && a < lines)
                    AddLine(vLine(a), hLine(r), lineSize, weight);
                continue;
            }
            if (a >= 0 && a < lines)
                AddLine(vLine(a), hLine(r), lineSize, uint32_t(int((b - start) * 256)));
            if (b >= 0 && b < lines)
                AddLine(vLine(b), hLine(r), lineSize, uint32_t(int((scale + start - b) * 256)));
        }
    }

    // The top 16 bits of each accumulator are the filtered 8-bit value.
    out->resize(size_t(width) * size_t(height));
    uint32_t* to = out->data();
    for (int j = 0; j < height; ++j) {
        const uint32_t* line = vLine(j + 1);
        for (int k = 0; k < width; ++k, ++to) {
            // Cell k + 1 of line j + 1 is output pixel (k, j). Accumulators that exceed 255 after
            // the shift are clamped.
            const uint32_t* cell = line + size_t(k + 1) * CHANNELS;
            *to = std::min<uint32_t>(cell[3] >> 16, 255) << 24 | std::min<uint32_t>(cell[2] >> 16, 255) << 16 |
                  std::min<uint32_t>(cell[1] >> 16, 255) << 8 | std::min<uint32_t>(cell[0] >> 16, 255);
        }
    }
    return *out;
}

} // namespace Quib
